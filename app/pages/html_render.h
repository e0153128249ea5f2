// A document as an HTML page: its flows (main flow first), paragraphs,
// tables and footnotes, with the colors and styles of its format overrides,
// change bars, hidden conditional text left out, hypertext markers as links
// and a legend of the colors and styles it shows. Every element carries an
// anchor named by its unique id. Elements whose definition shows a date show
// the given day after their own text. A paragraph whose definition names a
// paragraph format shows in it: one class per format in the page's style.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "app/pages/site_links.h"
#include "host/records.h"
#include "platform/model/document_model.h"

namespace app {

// A rule of the active coloring scheme, as the legend lists it.
struct LegendRule {
    std::string color;  // a color name, or one of the scheme's words ("<skip>", "<refresh EDD>")
    int style = 0;      // the scheme's style number
    bool matchAll = false;
    bool overrides = false;
    std::vector<std::pair<std::string, std::vector<std::string>>> attributes;  // name, values
};

struct PageOptions {
    // The pages that links reach; a page alone reaches only itself.
    const SitePages* site = nullptr;
    std::string indexPage;               // "" when the page belongs to no site
    std::vector<LegendRule> schemeRules;  // the active coloring scheme's, in order
    bool reportSummary = false;          // a validation report: a summary of its findings first
};

// "" when `doc` is not an open document. Dates shown are today's, in local time.
std::string RenderDocumentHtml(ObjectId doc);
std::string RenderDocumentHtml(ObjectId doc, const std::chrono::year_month_day& today);
// Any document, open or not.
std::string RenderPageHtml(const platform::model::Document& doc, const PageOptions& options,
                           const std::chrono::year_month_day& today);
std::chrono::year_month_day LocalToday();

// The head of a page up to and with <body>, with the styles every page
// shares and then `styles`.
std::string PageStart(const std::string& title, const std::string& styles = "");
// The legend's list of the coloring scheme's rules; "" without rules.
std::string SchemeRulesHtml(const std::vector<LegendRule>& rules);

}  // namespace app
