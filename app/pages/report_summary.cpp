/*
 * Builds the summary in two steps: ReadFindings walks the paragraphs of the report's main flow and
 * turns them into a flat list of findings, then ReportSummaryHtml counts that list by rule, by
 * file and by both at once. A heading line supplies the rule and the anchor, and the first later
 * link that names an element supplies the file. The report is only read, so the table depends on
 * nothing but its text, markers and element ids.
 */
#include "app/pages/report_summary.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "app/pages/html_text.h"
#include "platform/control/document_control.h"
#include "platform/files/file_format.h"

namespace app {
namespace {

using namespace platform::model;

struct RuleHeading {
    int number = 0;
    std::string title;  // "Rule 1 (Invalid syntax)"
};

struct Finding {
    RuleHeading rule;
    std::string path;  // the file it is in
    int anchor = 0;    // the unique id of its heading in the report, 0 when it has none
};

// "Rule 12 (What it checks):" as its number and title.
std::optional<RuleHeading> ReadRuleHeading(const std::string& text) {
    const std::string prefix = "Rule ";
    if (!text.starts_with(prefix) || !text.ends_with("):")) return std::nullopt;
    int number = 0;
    const char* begin = text.data() + prefix.size();
    const auto [end, fault] = std::from_chars(begin, text.data() + text.size(), number);
    // The text is known to end in "):", so at least two characters follow the digits and the
    // two-character view stays inside it. A number too large for an int makes from_chars fail, and
    // the line then counts as ordinary text.
    if (fault != std::errc() || end == begin || std::string_view(end, 2) != " (") return std::nullopt;
    return RuleHeading{number, text.substr(0, text.size() - 1)};
}

// The file of an "openObjectId PATH:5 ID" command, or nothing.
std::optional<std::string> FindingPath(const std::string& command) {
    const std::optional<platform::HypertextTarget> target = platform::ParseHypertext(command);
    // A command without an element id leads to a file as a whole, so it does not complete a
    // finding.
    if (!target || !target->uniqueId) return std::nullopt;
    return target->path;
}

std::vector<std::string> HypertextCommands(const Document& doc, const Paragraph& para) {
    std::vector<std::string> commands;
    for (const Anchor& anchor : para.Anchors()) {
        const Marker* marker = doc.Find<Marker>(anchor.object);
        // An anchor whose object is not a marker, or whose marker type is not found, is passed
        // over.
        const MarkerType* type = marker ? doc.Find<MarkerType>(marker->type) : nullptr;
        if (type && type->name == "Hypertext") commands.push_back(marker->text);
    }
    return commands;
}

std::vector<Finding> ReadFindings(const Document& report) {
    std::vector<Finding> findings;
    if (!report.mainFlow) return findings;
    // The heading still waiting for its link. Another heading before any link replaces it, and the
    // first is then not counted. Once a link has completed it, further links are ignored until the
    // next heading.
    std::optional<Finding> pending;
    for (const Paragraph* para = report.mainFlow->first; para; para = para->next) {
        if (std::optional<RuleHeading> heading = ReadRuleHeading(VisibleText(*para, 0, para->Length()))) {
            pending = Finding{*heading, "", para->element ? para->element->uniqueId : 0};
            continue;
        }
        for (const std::string& command : HypertextCommands(report, *para)) {
            const std::optional<std::string> path = FindingPath(command);
            if (!pending || !path) continue;
            pending->path = *path;
            findings.push_back(*pending);
            pending.reset();
        }
    }
    return findings;
}

// A count, linking to the first of the findings it counts.
struct Tally {
    int count = 0;
    int first = 0;
    void Add(const Finding& finding) {
        // The count is tested before it grows, so the anchor is that of the first finding even
        // when it is 0; the cell then shows a plain number.
        if (count++ == 0) first = finding.anchor;
    }
};

std::string TallyHtml(const Tally& tally) {
    if (tally.count == 0 || tally.first == 0) return "<td>" + std::to_string(tally.count) + "</td>";
    return "<td><a href=\"#" + std::to_string(tally.first) + "\">" + std::to_string(tally.count) + "</a></td>";
}

}  // namespace

std::string ReportSummaryHtml(const Document& report) {
    const std::vector<Finding> findings = ReadFindings(report);
    if (findings.empty()) return "";
    std::vector<std::string> files;  // in the order the report names them
    // Sorted by number, which sets the order of the rows. emplace keeps the first title met for a
    // number.
    std::map<int, std::string> rules;
    std::map<std::pair<int, std::string>, Tally> byRuleAndFile;
    std::map<int, Tally> byRule;
    std::map<std::string, Tally> byFile;
    Tally all;
    for (const Finding& finding : findings) {
        if (std::find(files.begin(), files.end(), finding.path) == files.end()) files.push_back(finding.path);
        rules.emplace(finding.rule.number, finding.rule.title);
        byRuleAndFile[{finding.rule.number, finding.path}].Add(finding);
        byRule[finding.rule.number].Add(finding);
        byFile[finding.path].Add(finding);
        all.Add(finding);
    }
    std::string html = "<section class=\"report-summary\">\n<h2>Summary of the findings</h2>\n<table>\n<thead><tr><th>Rule</th>";
    for (const std::string& path : files)
        html += "<th title=\"" + EscapeHtml(path) + "\">" + EscapeHtml(platform::fileformat::FileNameOf(path)) + "</th>";
    html += "<th>All files</th></tr></thead>\n<tbody>\n";
    for (const auto& [number, title] : rules) {
        html += "<tr><th>" + EscapeHtml(title) + "</th>";
        // A rule without findings in a file has no tally yet: operator[] makes an empty one here,
        // shown as 0. With findings of rule 2 in A, rule 1 in A and rule 2 in B, the rows read 1 0
        // 1 and 1 1 2, and the totals 2 1 3.
        for (const std::string& path : files) html += TallyHtml(byRuleAndFile[{number, path}]);
        html += TallyHtml(byRule[number]) + "</tr>\n";
    }
    html += "<tr><th>All rules</th>";
    for (const std::string& path : files) html += TallyHtml(byFile[path]);
    return html + TallyHtml(all) + "</tr>\n</tbody>\n</table>\n</section>\n";
}

}  // namespace app
