#include "app/pages/site_render.h"

#include <memory>
#include <stdexcept>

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
    Document* doc = nullptr;
    ClosedCopy() = default;
    ClosedCopy(const ClosedCopy&) = delete;
    ClosedCopy& operator=(const ClosedCopy&) = delete;
    ~ClosedCopy() {
        if (doc) DiscardDocument(doc->id);
    }
};

// One line of the index: a document with its page, or a file that has none.
struct Entry {
    std::string path;
    const Document* doc = nullptr;
    bool closed = false;  // read from its file for the site
    std::string page;
    std::string error;    // why it has no page
};

struct SiteBook {
    std::string path;  // "" for the documents given one by one
    std::vector<Entry> entries;
};

class SiteBuilder {
  public:
    explicit SiteBuilder(const SiteRequest& request) : request_(request) {}

    std::vector<SitePage> Pages(const std::chrono::year_month_day& today) {
        for (ObjectId file : request_.files) AddFile(file);
        const Document* report = FindDocument(request_.report);
        if (report) reportPage_ = pages_.Add(report->path);
        std::vector<SitePage> pages;
        for (const SiteBook& book : books_)
            for (const Entry& entry : book.entries)
                if (entry.doc && !written_.contains(entry.page)) pages.push_back(DocumentPage(*entry.doc, entry.page, today));
        if (report && !written_.contains(reportPage_)) pages.push_back(DocumentPage(*report, reportPage_, today));
        pages.push_back({"index.html", IndexHtml(report)});
        return pages;
    }

  private:
    void AddFile(ObjectId file) {
        if (const platform::books::Book* book = platform::books::FindBook(file)) {
            // A link to the book leads to its index.
            pages_.AddAs(book->path, "index.html");
            SiteBook listed{book->path, {}};
            for (const auto& component : book->components) listed.entries.push_back(ComponentEntry(component->path));
            books_.push_back(std::move(listed));
            return;
        }
        const Document* doc = FindDocument(file);
        if (!doc) return;
        if (books_.empty() || !books_.back().path.empty()) books_.push_back({});
        books_.back().entries.push_back(Entry{doc->path, doc, false, pages_.Add(doc->path), ""});
    }

    // An open document, or else the file read for the site.
    Entry ComponentEntry(const std::string& path) {
        Entry entry{path, nullptr, false, "", ""};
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
        copies_.push_back(std::move(copy));
        return true;
    }

    SitePage DocumentPage(const Document& doc, const std::string& page, const std::chrono::year_month_day& today) {
        written_.insert(page);
        PageOptions options;
        options.site = &pages_;
        options.indexPage = "index.html";
        options.schemeRules = request_.schemeRules;
        options.reportSummary = doc.id == request_.report;
        return {page, RenderPageHtml(doc, options, today)};
    }

    static std::string EntryHtml(const Entry& entry) {
        const std::string name = EscapeHtml(fileformat::FileNameOf(entry.path));
        if (!entry.doc)
            return "<li class=\"unopenable\" title=\"" + EscapeHtml(entry.path) + "\">" + name +
                   " &mdash; cannot be opened: " + EscapeHtml(entry.error) + "</li>\n";
        std::string html = "<li><a href=\"" + EscapeHtml(entry.page) + "\" title=\"" + EscapeHtml(entry.path) + "\">" +
                           name + "</a>";
        if (entry.closed) html += " <span class=\"closed\">(not open: rendered from its file)</span>";
        return html + "</li>\n";
    }

    std::string IndexHtml(const Document* report) const {
        std::string title = "Documents";
        if (books_.size() == 1 && !books_.front().path.empty()) title = fileformat::FileNameOf(books_.front().path);
        std::string html = PageStart(title) + "<h1>" + EscapeHtml(title) + "</h1>\n";
        for (const SiteBook& book : books_) {
            const std::string heading = book.path.empty() ? "Documents" : fileformat::FileNameOf(book.path);
            if (books_.size() > 1) html += "<h2>" + EscapeHtml(heading) + "</h2>\n";
            html += "<ol class=\"components\">\n";
            for (const Entry& entry : book.entries) html += EntryHtml(entry);
            html += "</ol>\n";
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
    if (fields.size() > 1) rule.style = NumberOf(fields[1]);
    if (fields.size() > 2) rule.matchAll = NumberOf(fields[2]) != 0;
    if (fields.size() > 3) rule.overrides = NumberOf(fields[3]) != 0;
    for (std::size_t n = 4; n < fields.size(); ++n) {
        std::vector<std::string> values = Split(fields[n], ColoringLegendValue);
        std::string name = values.front();
        values.erase(values.begin());
        rule.attributes.emplace_back(std::move(name), std::move(values));
    }
    return rule;
}

}  // namespace

std::vector<LegendRule> SessionColoringRules() {
    std::vector<LegendRule> rules;
    for (const std::string& text : F_ApiGetStrings(0, 0, SessColoringLegend).items) rules.push_back(ReadPublishedRule(text));
    return rules;
}

std::vector<SitePage> RenderSite(const SiteRequest& request, const std::chrono::year_month_day& today) {
    return SiteBuilder(request).Pages(today);
}

void WriteSite(const std::filesystem::path& folder, const std::vector<SitePage>& pages) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + failure.message());
    for (const SitePage& page : pages) {
        const std::string path = (folder / page.name).string();
        if (const std::string reason = fileformat::WriteFileAtomically(path, page.html); !reason.empty())
            throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

}  // namespace app
