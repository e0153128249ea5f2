/*
 * Turns the requested books and documents into a list of finished pages, and writes such a list to
 * a folder. SiteBuilder first builds a tree of entries, reading components that are not open from
 * their files, and gives every document that could be read its page name. Only then does it
 * render, because a link on one page can lead to any other page and needs its name. The index is
 * made from the same tree. WriteSite is a separate step that works on the finished strings alone,
 * and undoes the folders it made when writing fails.
 */
#include "app/pages/site_render.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/pages/html_text.h"
#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/files/file_format.h"
#include "platform/model/book_model.h"

namespace app {
namespace {

using namespace platform::model;
namespace fileformat = platform::fileformat;

// A component's document read from its file for the site only: never one
// of the session's open documents, and gone with the site's rendering.
struct ClosedCopy {
    // Owned: the destructor discards it. Copying is ruled out because two owners would discard the
    // same document twice.
    Document* doc = nullptr;
    ClosedCopy() = default;
    ClosedCopy(const ClosedCopy&) = delete;
    ClosedCopy& operator=(const ClosedCopy&) = delete;
    ~ClosedCopy() {
        if (doc) DiscardDocument(doc->id);
    }
};

// One line of the index: a document with its page, a file that has none,
// or a book inside the book with its own components.
struct Entry {
    explicit Entry(std::string file) : path(std::move(file)) {}
    std::string path;
    const Document* doc = nullptr;
    bool closed = false;  // read from its file for the site
    // Set together with doc; it stays empty for books and for files that could not be read.
    std::string page;
    std::string error;    // why it has no page
    bool book = false;
    bool listedAbove = false;  // a book inside itself: its components are those of a book around it
    std::vector<Entry> components;
};

struct SiteBook {
    std::string path;  // "" for the documents given one by one
    std::vector<Entry> entries;
};

// Used for one call of Pages: the books, page names and written pages it gathers are not reset
// afterwards. It keeps a reference to the request, which must outlive it.
class SiteBuilder {
  public:
    explicit SiteBuilder(const SiteRequest& request) : request_(request) {}

    std::vector<SitePage> Pages(const std::chrono::year_month_day& today) {
        for (ObjectId file : request_.files) AddFile(file);
        const Document* report = FindDocument(request_.report);
        // The listed files have taken their names by now, so the report gives way when names
        // clash. A report that is also a listed file gets the page name it already has.
        if (report) reportPage_ = pages_.Add(report->path);
        std::vector<SitePage> pages;
        for (const SiteBook& book : books_) AddDocumentPages(book.entries, today, pages);
        // A report among the listed files was rendered with them, so it is added here only when
        // its page is not yet written.
        if (report && !written_.contains(reportPage_)) pages.push_back(DocumentPage(*report, reportPage_, today));
        pages.push_back({"index.html", IndexHtml(report)});
        return pages;
    }

  private:
    void AddFile(ObjectId file) {
        if (const platform::books::Book* book = platform::books::FindBook(file)) {
            std::vector<std::string> paths;
            for (const auto& component : book->components) paths.push_back(component->path);
            // Starts empty for each requested book, since no book surrounds it.
            std::vector<std::string> within;
            books_.push_back(SiteBook{book->path, BookComponents(book->path, paths, within)});
            return;
        }
        const Document* doc = FindDocument(file);
        if (!doc) return;
        // Documents that follow each other share one group without a path; a book ends the group.
        // Documents A and B, book C and document D give three groups: A with B, C, and D.
        if (books_.empty() || !books_.back().path.empty()) books_.push_back({});
        Entry entry(doc->path);
        entry.doc = doc;
        entry.page = pages_.Add(doc->path);
        books_.back().entries.push_back(std::move(entry));
    }

    // The entries of the book at `path`, whose components are at `paths`;
    // `within` holds the books around it, the outermost first. A link to
    // the book leads to the index.
    std::vector<Entry> BookComponents(const std::string& path, const std::vector<std::string>& paths,
                                      std::vector<std::string>& within) {
        // Several books may share the index this way, so the name is set directly instead of being
        // made unique.
        pages_.AddAs(path, "index.html");
        within.push_back(path);
        std::vector<Entry> entries;
        for (const std::string& component : paths) entries.push_back(ComponentEntry(component, within));
        // Taken off again so that only the books around an entry count. The same book listed twice
        // side by side is then shown with its components both times.
        within.pop_back();
        return entries;
    }

    // A book inside a book is listed with its components: the open book's,
    // or those its file names.
    Entry BookEntry(const std::string& path, std::vector<std::string>& within) {
        Entry entry(path);
        entry.book = true;
        // Ends the recursion for books that contain each other. If A holds B and B holds A, the
        // inner A finds its own path in `within` and gets no components. Paths are compared as
        // exact text.
        if (std::find(within.begin(), within.end(), path) != within.end()) {
            entry.listedAbove = true;
            return entry;
        }
        std::vector<std::string> paths;
        if (const platform::books::Book* open = platform::books::FindBook(platform::FindOpenFile(path))) {
            for (const auto& component : open->components) paths.push_back(component->path);
        } else {
            std::vector<fileformat::BookEntry> read;
            // The entry keeps the reason and has no components. It returns before BookComponents
            // maps the path to the index, so this entry gives links to the book no target.
            if (!fileformat::ReadBook(path, &read, &entry.error)) return entry;
            for (const fileformat::BookEntry& component : read) paths.push_back(component.path);
        }
        entry.components = BookComponents(path, paths, within);
        return entry;
    }

    // An open document, or else the file read for the site.
    Entry ComponentEntry(const std::string& path, std::vector<std::string>& within) {
        if (fileformat::IsBookFile(path)) return BookEntry(path, within);
        Entry entry(path);
        if (const Document* open = FindDocument(platform::FindOpenFile(path))) {
            entry.doc = open;
        } else if (std::string error; !ReadClosed(path, &entry.doc, &error)) {
            entry.error = error;
            return entry;
        } else {
            entry.closed = true;
        }
        entry.page = pages_.Add(path);
        return entry;
    }

    bool ReadClosed(const std::string& path, const Document** doc, std::string* error) {
        // Held by the pointer from the start, so that each early return below discards a document
        // that was made but not fully read.
        auto copy = std::make_unique<ClosedCopy>();
        copy->doc = NewDocument();
        if (!copy->doc) {
            *error = "no room for another document";
            return false;
        }
        if (!fileformat::ReadDocument(*copy->doc, path, error)) return false;
        // Its links to itself and relative ones start from where its file lies.
        copy->doc->path = path;
        *doc = copy->doc;
        // The entries hold plain pointers to the document, so the copy must stay until the builder
        // is gone, after all pages are rendered.
        copies_.push_back(std::move(copy));
        return true;
    }

    // A page for each document listed, books inside books included, once.
    void AddDocumentPages(const std::vector<Entry>& entries, const std::chrono::year_month_day& today,
                          std::vector<SitePage>& pages) {
        for (const Entry& entry : entries) {
            if (entry.doc && !written_.contains(entry.page)) pages.push_back(DocumentPage(*entry.doc, entry.page, today));
            // Visited for every entry, since a book has no document of its own but its components
            // may. For other entries the list is empty.
            AddDocumentPages(entry.components, today, pages);
        }
    }

    SitePage DocumentPage(const Document& doc, const std::string& page, const std::chrono::year_month_day& today) {
        // Noted here, for both callers, because their checks against written_ are what keep a
        // document listed twice from being rendered twice.
        written_.insert(page);
        PageOptions options;
        // The map must be complete by now: a file added after this page is rendered would not be a
        // live link on it.
        options.site = &pages_;
        options.indexPage = "index.html";
        options.schemeRules = request_.schemeRules;
        options.reportSummary = doc.id == request_.report;
        return {page, RenderPageHtml(doc, options, today)};
    }

    static std::string EntryHtml(const Entry& entry) {
        const std::string name = EscapeHtml(fileformat::FileNameOf(entry.path));
        // Tested before the document: a book never has one and would otherwise be listed as a file
        // that cannot be opened. A book that could not be read carries an error and does go on to
        // that line.
        if (entry.book && entry.error.empty()) return BookEntryHtml(entry, name);
        if (!entry.doc)
            return "<li class=\"unopenable\" title=\"" + EscapeHtml(entry.path) + "\">" + name +
                   " &mdash; cannot be opened: " + EscapeHtml(entry.error) + "</li>\n";
        std::string html = "<li><a href=\"" + EscapeHtml(entry.page) + "\" title=\"" + EscapeHtml(entry.path) + "\">" +
                           name + "</a>";
        if (entry.closed) html += " <span class=\"closed\">(not open: rendered from its file)</span>";
        return html + "</li>\n";
    }

    static std::string ComponentsHtml(const std::vector<Entry>& entries) {
        std::string html = "<ol class=\"components\">\n";
        for (const Entry& entry : entries) html += EntryHtml(entry);
        return html + "</ol>\n";
    }

    // `name` arrives already escaped. Escaping it again would turn "A&amp;B" into "A&amp;amp;B"
    // and show the reference to the reader.
    static std::string BookEntryHtml(const Entry& entry, const std::string& name) {
        const std::string start = "<li class=\"book\" title=\"" + EscapeHtml(entry.path) + "\">" + name;
        if (entry.listedAbove) return start + " <span class=\"closed\">(a book it is part of: listed above)</span></li>\n";
        return start + "\n" + ComponentsHtml(entry.components) + "</li>\n";
    }

    std::string IndexHtml(const Document* report) const {
        std::string title = "Documents";
        // A site of exactly one book is titled with the book's file name. The headings for each
        // group below appear only when there are several.
        if (books_.size() == 1 && !books_.front().path.empty()) title = fileformat::FileNameOf(books_.front().path);
        std::string html = PageStart(title) + "<h1>" + EscapeHtml(title) + "</h1>\n";
        for (const SiteBook& book : books_) {
            const std::string heading = book.path.empty() ? "Documents" : fileformat::FileNameOf(book.path);
            if (books_.size() > 1) html += "<h2>" + EscapeHtml(heading) + "</h2>\n";
            html += ComponentsHtml(book.entries);
        }
        if (report)
            html += "<p class=\"report\"><a href=\"" + EscapeHtml(reportPage_) + "\">Validation report</a> (" +
                    EscapeHtml(fileformat::FileNameOf(report->path)) + ")</p>\n";
        if (!request_.schemeRules.empty())
            html += "<aside class=\"legend\">\n" + SchemeRulesHtml(request_.schemeRules) + "</aside>\n";
        return html + "</body>\n</html>\n";
    }

    const SiteRequest& request_;
    SitePages pages_;
    std::vector<SiteBook> books_;
    std::vector<std::unique_ptr<ClosedCopy>> copies_;
    std::set<std::string> written_;  // pages made, so that a file named twice has one
    std::string reportPage_;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    // Starts with one empty part, so the result is never empty and callers may take the first part
    // without a check. Empty parts are kept: two separators in a row give an empty string between
    // them, which holds later fields in their places.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int NumberOf(const std::string& text) {
    try {
        // stoi reads leading digits and ignores what follows, so "3x" is 3. Text without a number,
        // or one out of int's range, throws and becomes 0.
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// COLOR, STYLE, MATCHALL, OVERRIDE, then the attributes, each NAME and its values.
LegendRule ReadPublishedRule(const std::string& text) {
    const std::vector<std::string> fields = Split(text, ColoringLegendField);
    LegendRule rule;
    rule.color = fields[0];
    // Each field is optional from here on; a missing one leaves the rule's default.
    if (fields.size() > 1) rule.style = NumberOf(fields[1]);
    if (fields.size() > 2) rule.matchAll = NumberOf(fields[2]) != 0;
    if (fields.size() > 3) rule.overrides = NumberOf(fields[3]) != 0;
    // The fields C, 2, 1, 0 and one that splits into N, V and W give color C, style 2, matchAll
    // true, overrides false and one attribute N with the values V and W.
    for (std::size_t n = 4; n < fields.size(); ++n) {
        std::vector<std::string> values = Split(fields[n], ColoringLegendValue);
        std::string name = values.front();
        values.erase(values.begin());
        rule.attributes.emplace_back(std::move(name), std::move(values));
    }
    return rule;
}

// Expects the deepest folder first, as a folder can be removed only once it is empty. One that
// still holds something stays, and errors are dropped so that the caller can report the failure
// that led here.
void RemoveFolders(const std::vector<std::filesystem::path>& folders) {
    std::error_code ignored;
    for (const std::filesystem::path& folder : folders) std::filesystem::remove(folder, ignored);
}

// Makes the folder and those above it that are missing; the ones it made,
// the deepest first.
std::vector<std::filesystem::path> MakeFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code failure;
    // With /a present, /a/b/c collects /a/b/c and then /a/b. A relative path ends when its parent
    // is empty.
    for (std::filesystem::path at = folder; !at.empty() && !std::filesystem::exists(at, failure); at = at.parent_path()) {
        missing.push_back(at);
        // A root is its own parent, so the loop would not end without this.
        if (at == at.parent_path()) break;
    }
    // Clears `failure` on success, so what an earlier exists() left in it does not count.
    std::filesystem::create_directories(folder, failure);
    if (!failure) return missing;
    // Some of the folders may have been made before the failure; those that were not are simply
    // not there to remove.
    RemoveFolders(missing);
    throw std::runtime_error("cannot make the folder " + folder.string() + ": " + failure.message());
}

// Every page into the folder, or none: "" or the reason.
std::string WritePages(const std::filesystem::path& folder, const std::vector<SitePage>& pages) {
    fileformat::FileGroup site;
    for (const SitePage& page : pages)
        if (std::string failure = site.Add((folder / page.name).string(), page.html); !failure.empty()) return failure;
    // Reached only when every page was added without a failure.
    return site.Place();
}

}  // namespace

std::vector<LegendRule> SessionColoringRules() {
    std::vector<LegendRule> rules;
    for (const std::string& text : F_ApiGetStrings(0, 0, SessColoringLegend).items) rules.push_back(ReadPublishedRule(text));
    return rules;
}

std::vector<SitePage> RenderSite(const SiteRequest& request, const std::chrono::year_month_day& today) {
    // The builder lives until the pages are returned, and its closed copies are discarded with it.
    // The pages are plain strings and do not refer to them.
    return SiteBuilder(request).Pages(today);
}

void WriteSite(const std::filesystem::path& folder, const std::vector<SitePage>& pages) {
    const std::vector<std::filesystem::path> made = MakeFolders(folder);
    const std::string failure = WritePages(folder, pages);
    if (failure.empty()) return;
    // Holds only folders that were missing before, so a folder that already existed is kept along
    // with its contents.
    RemoveFolders(made);
    throw std::runtime_error("cannot write the site " + folder.string() + ": " + failure);
}

}  // namespace app
