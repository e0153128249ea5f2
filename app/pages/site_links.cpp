#include "app/pages/site_links.h"

#include <algorithm>
#include <cctype>

#include "platform/control/document_control.h"
#include "platform/files/file_format.h"

namespace app {
namespace {

namespace fileformat = platform::fileformat;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The file name without its extension, every byte but letters, digits, '-'
// and '_' made '_', so that the name needs no escaping in an href.
std::string PageStem(const std::string& path) {
    std::string stem = fileformat::FileNameOf(path);
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return stem.empty() ? "page" : stem;
}

std::string WithAnchor(const std::string& page, const std::string& anchor) {
    if (anchor.empty()) return page.empty() ? "#" : page;
    return page + "#" + anchor;
}

// The page a command's PATH leads to, with `anchor` after it.
std::optional<Href> PageHref(const SitePages& site, const std::string& path, const std::string& folder,
                             const std::string& anchor) {
    if (path.empty()) return std::nullopt;
    const std::optional<std::string> page = site.PageOf(fileformat::AbsolutePath(path, folder));
    if (!page) return std::nullopt;
    return Href{WithAnchor(*page, anchor), false};
}

}  // namespace

std::string SitePages::Add(const std::string& path) {
    if (const std::optional<std::string> known = PageOf(path)) return *known;
    const std::string stem = PageStem(path);
    std::string page = stem + ".html";
    for (int n = 2; taken_.contains(Lower(page)); ++n) page = stem + "-" + std::to_string(n) + ".html";
    Take(path, page);
    return page;
}

void SitePages::AddAs(const std::string& path, const std::string& page) { Take(path, page); }

// Letter case is ignored, as some file systems ignore it; the index is the site's own.
void SitePages::Take(const std::string& path, const std::string& page) {
    pages_[path] = page;
    taken_.insert(Lower(page));
}

std::optional<std::string> SitePages::PageOf(const std::string& path) const {
    const auto found = pages_.find(path);
    if (found == pages_.end()) return std::nullopt;
    return found->second;
}

bool IsWebAddress(const std::string& text) {
    const std::string lower = Lower(text.substr(0, 8));
    return (lower.starts_with("http://") && text.size() > 7) || (lower.starts_with("https://") && text.size() > 8);
}

std::optional<Href> HrefOfCommand(const SitePages& site, const std::string& command, const std::string& folder) {
    if (IsWebAddress(command)) return Href{command, true};
    const std::optional<platform::HypertextTarget> target = platform::ParseHypertext(command);
    if (!target) return std::nullopt;
    if (!target->uniqueId) return PageHref(site, target->path, folder, "");
    // Unique ids are positive: no element carries any other as its anchor.
    if (*target->uniqueId <= 0) return std::nullopt;
    return PageHref(site, target->path, folder, std::to_string(*target->uniqueId));
}

std::optional<Href> HrefOfSource(const SitePages& site, const std::string& source, const std::string& folder) {
    if (IsWebAddress(source)) return Href{source, true};
    if (fileformat::IsUrl(source)) return std::nullopt;
    return PageHref(site, source, folder, "");
}

}  // namespace app
