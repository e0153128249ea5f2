/*
 * Finds the pages of a site on disk and decides for each link whether a reader would land
 * somewhere. JudgeLink sorts links by scheme: web addresses are judged by their target alone,
 * without any network access, and links without a scheme are resolved against their page and
 * looked up among the loaded pages. The lookup works only because ListPages and JudgeSiteLink
 * write paths in the same form, relative to the site with '/' between folders. A judging function
 * returns the reason as text, and an empty one means the link is good.
 */
#include "tests/browser/site_links.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace browsercheck {
namespace {

namespace fs = std::filesystem;

// The case of the extension does not matter, so INDEX.HTM is a page. A file named just ".html" is
// not, as its whole name counts as the stem.
bool IsPage(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".html" || extension == ".htm";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A URL's path or fragment with its %XX escapes as the bytes they stand for.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        // A '%' without two hex digits after it stays as it is, so "100%" is unchanged. The digits
        // are skipped after decoding and nothing is decoded twice: "%2541" becomes "%41", not "A".
        if (text[at] == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0 && HexValue(text[at + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
            at += 2;
        } else {
            out += text[at];
        }
    }
    return out;
}

// The scheme of a link ("https" of "https://…"), lowered; empty when the
// link is a path.
std::string SchemeOf(std::string_view href) {
    // A scheme is a letter, then letters, digits, '+', '-' or '.', up to a ':'. "mailto:x" gives
    // "mailto"; "page.html" has no ':' and "a/b:c" stops at the '/', so both are paths.
    if (href.empty() || !std::isalpha(static_cast<unsigned char>(href[0]))) return "";
    size_t at = 1;
    while (at < href.size() && (std::isalnum(static_cast<unsigned char>(href[at])) || href[at] == '+' ||
                                href[at] == '-' || href[at] == '.')) {
        ++at;
    }
    if (at >= href.size() || href[at] != ':') return "";
    std::string scheme(href.substr(0, at));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

std::string JudgeWebAddress(const DomLink& link) {
    return link.target == "_blank" ? "" : "a web address must open in a new tab (target=\"_blank\")";
}

// The page or file a link names, relative to the site's folder, and what
// follows its '#'.
struct LinkTarget {
    std::string file;
    std::string anchor;
};

// What is wrong with a link within the site; empty when it lands.
std::string JudgeSiteLink(const fs::path& site, const std::string& page, const DomLink& link,
                          const SitePages& pages) {
    const std::string_view href = link.href;
    if (href.empty()) return "an empty link leads nowhere";
    if (href.starts_with("//")) return "a link to another host needs a web address";
    const size_t hash = href.find('#');
    const std::string_view beforeHash = href.substr(0, hash);
    // The query is cut off before decoding, so that an escaped "%3F" or "%23" stays part of the
    // file name. On page "docs/a.html" the link "../b%20c.html?x=1#top" gives the path "../b
    // c.html", the file "b c.html" and the anchor "top".
    const std::string path = PercentDecoded(beforeHash.substr(0, beforeHash.find('?')));
    if (path.starts_with('/')) return "an absolute path leaves the site";
    const LinkTarget target{
        path.empty() ? page : (fs::path(page).parent_path() / path).lexically_normal().generic_string(),
        hash == std::string_view::npos ? "" : PercentDecoded(href.substr(hash + 1))};
    // After normalizing, a relative path that climbs out of the site has its ".." at the front, so
    // looking there is enough. A name such as "..a.html" is not caught by this.
    if (target.file == ".." || target.file.starts_with("../")) return "the link leaves the site's folder";
    if (path.ends_with('/') || fs::is_directory(site / target.file)) return "names a folder, not a page";
    const auto found = pages.find(target.file);
    if (found == pages.end()) {
        // A file that is no page needs only to exist, and its anchor is not checked because there
        // is no DOM to look in. A name with a page's extension must be among the loaded pages, in
        // exactly the same spelling.
        if (!IsPage(target.file) && fs::is_regular_file(site / target.file)) return "";
        return "there is no page " + target.file;
    }
    // An empty anchor, as in "a.html#", passes.
    if (!target.anchor.empty() && !found->second.anchors.contains(target.anchor)) {
        return "there is no anchor \"" + target.anchor + "\" on " + target.file;
    }
    return "";
}

std::string JudgeLink(const fs::path& site, const std::string& page, const DomLink& link, const SitePages& pages) {
    const std::string scheme = SchemeOf(link.href);
    if (scheme.empty()) return JudgeSiteLink(site, page, link, pages);
    if (scheme == "http" || scheme == "https") return JudgeWebAddress(link);
    return "a link is a page of the site or a web address, never " + scheme + ":";
}

void CheckPage(const fs::path& site, const std::string& page, const PageDom& dom, const SitePages& pages,
               std::vector<LinkProblem>& problems) {
    for (const DomLink& link : dom.links) {
        std::string reason = JudgeLink(site, page, link, pages);
        if (!reason.empty()) problems.push_back({page, link.href, std::move(reason)});
    }
    // Repeated ids are reported once per id, whether or not a link names them, with an empty href
    // as the problem belongs to the page.
    for (const auto& [id, count] : dom.anchors) {
        if (count > 1) {
            problems.push_back({page, "", "the id \"" + id + "\" occurs " + std::to_string(count) + " times"});
        }
    }
}

}  // namespace

std::vector<std::string> ListPages(const fs::path& site) {
    std::vector<std::string> pages;
    std::error_code error;
    // The error code keeps the walk from throwing when a folder is missing or cannot be read: the
    // loop ends and the names found so far are returned.
    for (fs::recursive_directory_iterator entry(site, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file() && IsPage(entry->path())) {
            pages.push_back(entry->path().lexically_relative(site).generic_string());
        }
    }
    // The file system gives entries in no fixed order; sorting keeps reports the same from run to
    // run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::vector<LinkProblem> CheckLinks(const fs::path& site, const SitePages& pages) {
    std::vector<LinkProblem> problems;
    for (const auto& [page, dom] : pages) CheckPage(site, page, dom, pages, problems);
    return problems;
}

std::vector<LinkProblem> CheckNesting(const std::string& page, const PageDom& source) {
    std::vector<LinkProblem> problems;
    for (const NestedLink& nested : source.nested) {
        problems.push_back(
            {page, nested.inner, "a link inside the link to \"" + nested.outer + "\", which the browser splits"});
    }
    return problems;
}

// The href part is left out for problems of the page itself, as in: a.html: the id "x" occurs 2
// times.
std::string Describe(const LinkProblem& problem) {
    std::string text = problem.page;
    if (!problem.href.empty()) text += ": href \"" + problem.href + "\"";
    return text + ": " + problem.reason;
}

}  // namespace browsercheck
