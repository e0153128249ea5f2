/*
 * Renders one open document as a complete HTML page in a string. RenderDocumentHtml looks the
 * document up and gives it to a Renderer, whose Page writes the head with a style rule for each
 * paragraph format, then the flows, then the footnotes. Flows are walked down through elements to
 * paragraphs and from there to pieces of text, and the result is appended to one buffer, out_.
 * Footnotes are collected and numbered while the text is rendered, so their section has to come
 * last. Text hidden by its conditions is left out at the level of piece, paragraph and table row.
 */
#include "app/html_render.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>

#include "platform/document_model.h"
#include "platform/file_format.h"
#include "platform/file_format_names.h"

namespace app {
namespace {

using namespace platform::model;

// Control characters (other than tab and line breaks) have no place in an
// HTML page; they are written as references, so that they stay visible to a
// reader of the source and never reach a terminal raw.
void AppendCharacter(std::string& out, char c) {
    // The cast keeps bytes from 0x80 up out of the control range, so UTF-8 text passes unchanged,
    // as the page's charset needs. An escape byte, 0x1B, becomes "&#x1B;", which with its end mark
    // takes 7 of the 8 characters below.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte != 0x7F) || c == '\t' || c == '\n' || c == '\r') {
        out += c;
        return;
    }
    char reference[8];
    std::snprintf(reference, sizeof reference, "&#x%X;", byte);
    out += reference;
}

// Serves element text and quoted attribute values alike, which is why both kinds of quote are
// replaced as well.
std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: AppendCharacter(out, c);
        }
    }
    return out;
}

// A color name as CSS: letters and digits only, lower case.
std::string CssColor(const std::string& name) {
    // "Dark Green" gives "darkgreen". A name without a letter or digit gives "inherit", so that
    // the style still holds a value and the text keeps the color around it.
    std::string css;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) css += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return css.empty() ? "inherit" : css;
}

// A paragraph format's class: its name made safe for CSS, each byte but an
// ASCII letter, digit or hyphen written as _XX, so that no two names share
// a class.
std::string FormatClass(const std::string& name) {
    // "Body Text" gives "pf-Body_20Text". An underscore in the name is itself escaped, to "_5F",
    // so a format really named "Body_20Text" gets a different class. The prefix keeps a class from
    // beginning with a digit and apart from the page's own, such as changebar.
    std::string css = "pf-";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || c == '-') {
            css += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "_%02X", byte);
            css += escaped;
        }
    }
    return css;
}

// The page's rule for the paragraphs of a format: lengths in points, and the
// format's words, which are CSS's own.
std::string FormatRule(const ParagraphFormat& format) {
    std::string rule;
    // Lengths and words that the format leaves unset are skipped, so the browser's own value stays
    // in force. A length of 0 is a set value and is written.
    auto length = [&rule](const char* property, const std::optional<int>& points) {
        if (points) rule += std::string(property) + ": " + platform::fileformat::PointsText(*points) + "pt; ";
    };
    auto word = [&rule](const char* property, const std::string& value) {
        if (!value.empty()) rule += std::string(property) + ": " + value + "; ";
    };
    length("font-size", format.size);
    word("font-weight", format.weight);
    word("font-style", format.style);
    word("font-family", format.family);
    length("margin-top", format.spaceAbove);
    length("margin-bottom", format.spaceBelow);
    length("margin-left", format.indent);
    if (format.preformatted) rule += "white-space: pre-wrap; ";
    return "." + FormatClass(format.name) + " { " + rule + "}\n";
}

// Indexed by month number less one, so May, month 5, is entry 4.
const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Begins with Sunday because c_encoding counts Sunday as 0; a Friday is 5.
const char* const WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Also gives the machine-readable datetime attribute in DateHtml, whatever form the visible date
// takes.
std::string IsoDate(const std::chrono::year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

// Short: 2024-05-17; long: Friday, 17 May 2024.
std::string DateText(const std::chrono::year_month_day& day, DateForm form) {
    if (form == DateForm::Short) return IsoDate(day);
    // The weekday is worked out from the date through sys_days and not stored with it.
    const unsigned weekday = std::chrono::weekday{std::chrono::sys_days{day}}.c_encoding();
    return std::string(WeekdayNames[weekday]) + ", " + std::to_string(static_cast<unsigned>(day.day())) + " " +
           MonthNames[static_cast<unsigned>(day.month()) - 1] + " " + std::to_string(static_cast<int>(day.year()));
}

std::chrono::year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: May 2024 arrives as 124 and 4, and leaves
    // as 2024 and 5.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

// Holds the state of one page. out_ and footnotes_ only grow and are not reset, so a Renderer is
// good for a single call of Page.
class Renderer {
  public:
    Renderer(const Document& doc, const std::chrono::year_month_day& today) : doc_(doc), today_(today) {}

    std::string Page() {
        std::string title = doc_.title.empty() ? platform::fileformat::FileNameOf(doc_.path) : doc_.title;
        out_ += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
                "</title>\n<style>\n"
                ".changebar { border-left: 3px solid black; padding-left: 6px; }\n"
                "table { border-collapse: collapse; margin: 1em 0; }\n"
                "td, th { border: 1px solid #888; padding: 2px 6px; vertical-align: top; }\n"
                "caption.below { caption-side: bottom; }\n";
        for (const ParagraphFormat& format : doc_.paragraphFormats) out_ += FormatRule(format);
        out_ += "</style>\n</head>\n<body>\n";
        // The main flow goes first wherever it stands in the document's list, and is skipped when
        // the list is walked so that it does not appear twice.
        std::vector<const Flow*> flows;
        if (doc_.mainFlow) flows.push_back(doc_.mainFlow);
        for (const Flow* flow : doc_.flows)
            if (flow != doc_.mainFlow) flows.push_back(flow);
        for (const Flow* flow : flows) RenderFlow(*flow);
        // Must follow the flows, since rendering them is what fills footnotes_.
        RenderFootnotes();
        out_ += "</body>\n</html>\n";
        return out_;
    }

  private:
    // One condition that is not shown is enough to hide the text, even if its other conditions are
    // shown. Text without conditions stays, and so does text whose condition id finds no format.
    // The document's showAllConditions overrides all of this.
    bool Hidden(std::uint32_t props) const {
        if (doc_.showAllConditions) return false;
        for (ObjectId id : doc_.propTable[props].conditions)
            if (auto* condition = doc_.Find<ConditionFormat>(id); condition && !condition->shown) return true;
        return false;
    }

    // The same rule as Hidden, but for conditions set on the row itself; RowHtml deals separately
    // with rows whose text is hidden.
    bool RowHidden(const TableRow& row) const {
        if (doc_.showAllConditions) return false;
        for (ObjectId id : row.conditions)
            if (auto* condition = doc_.Find<ConditionFormat>(id); condition && !condition->shown) return true;
        return false;
    }

    // An empty paragraph is not hidden: it starts as false here and is rendered as an empty block.
    // One visible piece is enough to keep a paragraph.
    bool FullyHidden(const Paragraph& para) const {
        bool allHidden = para.Length() > 0;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) { allHidden = allHidden && Hidden(piece.props); });
        return allHidden;
    }

    // Pieces that are hidden do not count, so a change in hidden text leaves no bar to hint at it.
    bool HasChangeBar(const Paragraph& para) const {
        bool found = false;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) {
            found = found || (doc_.propTable[piece.props].changeBar && !Hidden(piece.props));
        });
        return found;
    }

    std::string Style(const TextProps& props) const {
        std::string style;
        if (auto* color = doc_.Find<Color>(props.color)) style += "color: " + CssColor(color->name) + ";";
        // Each word brings its own leading blank, so underline with strikethrough gives
        // "text-decoration-line: underline line-through;". All lines share one property because a
        // second declaration would replace the first.
        std::string lines;
        if (props.underlining != UnderlineNone) lines += " underline";
        if (props.overline) lines += " overline";
        if (props.strikethrough) lines += " line-through";
        if (!lines.empty()) style += "text-decoration-line:" + lines + ";";
        if (props.underlining == UnderlineDouble) style += "text-decoration-style: double;";
        if (props.underlining == UnderlineNumeric) style += "text-decoration-style: dotted;";
        return style;
    }

    void RenderFlow(const Flow& flow) {
        out_ += "<section class=\"flow\" data-flow=\"" + Escape(flow.name) + "\">\n";
        // A structured flow is walked through its element tree, any other through its chain of
        // paragraphs, which then carry neither tag nor format class.
        if (flow.root) {
            RenderElement(*flow.root);
        } else {
            for (const Paragraph* para = flow.first; para; para = para->next) RenderParagraph(*para, "");
        }
        out_ += "</section>\n";
    }

    // Tables and paragraph elements are handled first; what is left is a container, written as a
    // div around its children. A paragraph element with no paragraph attached writes nothing.
    void RenderElement(const Element& element) {
        if (element.Type() == ElemTypeTable) return RenderTable(element);
        if (element.Role() == TextRole::Paragraph) {
            if (element.paragraph)
                RenderParagraph(*element.paragraph, element.def->tag, DateHtml(element.def->date),
                                FormatOf(*element.paragraph));
            return;
        }
        out_ += "<div data-tag=\"" + Escape(element.def->tag) + "\">\n";
        for (const Element* child = element.firstChild; child; child = child->next) RenderElement(*child);
        out_ += "</div>\n";
    }

    // today_ is fixed when the Renderer is made, so all dates on a page agree even if midnight
    // passes meanwhile.
    std::string DateHtml(DateForm form) const {
        if (form == DateForm::None) return "";
        return "<time datetime=\"" + IsoDate(today_) + "\">" + DateText(today_, form) + "</time>";
    }

    // The format of the paragraph element that owns it; none for a plain paragraph.
    const ParagraphFormat* FormatOf(const Paragraph& para) const {
        return para.element ? FindParagraphFormat(doc_, para.element->def->format) : nullptr;
    }

    // `after`: HTML that follows the paragraph's own text. A paragraph of a
    // format shows in its class; a preformatted one is a <pre>, whose line
    // breaks and spaces stay as they are even where the page's style is not read.
    void RenderParagraph(const Paragraph& para, const std::string& tag, const std::string& after = "",
                         const ParagraphFormat* format = nullptr) {
        // Leaves before `after` is written, so an element's date disappears together with its
        // hidden text.
        if (FullyHidden(para)) return;
        const std::string block = format && format->preformatted ? "pre" : "p";
        // A preformatted paragraph in a format named Code that has a change bar gets
        // class="pf-Code changebar".
        std::string classes = format ? FormatClass(format->name) : "";
        if (HasChangeBar(para)) classes += classes.empty() ? "changebar" : " changebar";
        out_ += "<" + block;
        if (!tag.empty()) out_ += " data-tag=\"" + Escape(tag) + "\"";
        if (!classes.empty()) out_ += " class=\"" + classes + "\"";
        out_ += '>';
        // A browser drops one line break right after <pre>: this one, and not the text's own.
        if (block == "pre") out_ += '\n';
        out_ += InlineHtml(para);
        out_ += after;
        out_ += "</" + block + ">\n";
    }

    void RenderBlocks(const Element& element) {
        for (const Element* child = element.firstChild; child; child = child->next) RenderElement(*child);
    }

    // The rows and the caption are built apart and written at the end, because HTML wants the
    // caption before the rows wherever the title stands among the table's parts, and because a
    // table left with neither is dropped whole.
    void RenderTable(const Element& table) {
        std::string rows;
        std::string caption;
        int position = static_cast<const Table*>(table.object)->titlePosition;
        for (const Element* part = table.firstChild; part; part = part->next) {
            if (part->Type() == ElemTypeTableTitle) {
                caption = Capture([&] { RenderBlocks(*part); });
                continue;
            }
            // Any part that is not a title, heading or footing counts as body. A section whose
            // rows are all hidden is left out with its tags.
            const char* section = part->Type() == ElemTypeTableHeading ? "thead"
                                  : part->Type() == ElemTypeTableFooting ? "tfoot" : "tbody";
            std::string body;
            for (const Element* row = part->firstChild; row; row = row->next) body += RowHtml(*row, section);
            if (!body.empty()) rows += std::string("<") + section + ">\n" + body + "</" + section + ">\n";
        }
        if (rows.empty() && caption.empty()) return;
        out_ += "<table data-tag=\"" + Escape(table.def->tag) + "\">\n";
        if (!caption.empty() && position != TitleNone)
            out_ += std::string("<caption") + (position == TitleBelow ? " class=\"below\"" : "") + ">\n" + caption +
                    "</caption>\n";
        out_ += rows + "</table>\n";
    }

    // Returns an empty string for a row that must not show, which RenderTable uses to leave out
    // empty sections.
    std::string RowHtml(const Element& row, const char* section) {
        if (row.Type() != ElemTypeTableRow || RowHidden(*static_cast<const TableRow*>(row.object))) return "";
        const char* cellTag = std::string(section) == "thead" ? "th" : "td";
        std::string cells;
        bool anyVisible = false, anyText = false;
        for (const Element* cell = row.firstChild; cell; cell = cell->next) {
            // The chain of paragraphs is followed up to the cell's own last one. anyText and
            // anyVisible are gathered over the whole row, so one visible paragraph in any cell
            // keeps all its cells and the columns stay aligned.
            for (const Paragraph* para = FirstParagraphOf(cell); para; para = para->next) {
                anyText = anyText || para->Length() > 0;
                anyVisible = anyVisible || !FullyHidden(*para);
                if (para == LastParagraphOf(cell)) break;
            }
            cells += std::string("<") + cellTag + ">" + Capture([&] { RenderBlocks(*cell); }) + "</" + cellTag + ">";
        }
        // A row whose text is all hidden goes with its text.
        if (anyText && !anyVisible) return "";
        return "<tr>" + cells + "</tr>\n";
    }

    // Runs `body` with an empty out_ and returns what it wrote, with the earlier output back in
    // place. Calls can nest, as for a table inside a cell, since each holds the outer text in its
    // own `saved`. Footnotes met on the way still go into footnotes_.
    template <class Body>
    std::string Capture(Body body) {
        std::string saved;
        saved.swap(out_);
        body();
        saved.swap(out_);
        return saved;
    }

    // `linkOpen` lasts for one paragraph. A Hypertext marker opens a link that runs to the next
    // such marker or to the paragraph's end, where it is closed so that the tags stay balanced.
    // Hidden pieces are skipped before their anchors are looked at, so a hidden footnote takes no
    // number.
    std::string InlineHtml(const Paragraph& para) {
        std::string html;
        bool linkOpen = false;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) {
            if (Hidden(piece.props)) return;
            if (piece.anchor) {
                html += AnchorHtml(piece.anchor, linkOpen);
                return;
            }
            if (piece.text.empty()) return;
            std::string text = Escape(std::string(piece.text));
            std::string style = Style(doc_.propTable[piece.props]);
            // The span is written only where the text has a style, and the style is escaped
            // because it stands in a quoted attribute.
            html += style.empty() ? text : "<span style=\"" + Escape(style) + "\">" + text + "</span>";
        });
        if (linkOpen) html += "</a>";
        return html;
    }

    // Tries the anchor's id as marker, footnote and cross-reference in turn; an id that is none of
    // these gives nothing, as does a marker of any type but Hypertext.
    std::string AnchorHtml(ObjectId anchored, bool& linkOpen) {
        if (auto* marker = doc_.Find<Marker>(anchored)) {
            auto* type = doc_.Find<MarkerType>(marker->type);
            if (!type || type->name != "Hypertext") return "";
            // The link before is closed first, because HTML does not allow one link inside
            // another.
            std::string html = linkOpen ? "</a>" : "";
            linkOpen = true;
            std::string command = Escape(marker->text);
            return html + "<a href=\"kelm:" + command + "\" title=\"" + command + "\">";
        }
        if (auto* note = doc_.Find<Footnote>(anchored)) {
            footnotes_.push_back(note);
            // Taken after the push, so the first note is 1. RenderFootnotes gives the same note,
            // at index 0, the id "footnote-1", and the two must keep counting alike for the links
            // to work.
            std::string number = std::to_string(footnotes_.size());
            return "<sup class=\"footnote-ref\"><a href=\"#footnote-" + number + "\">" + number + "</a></sup>";
        }
        if (auto* xref = doc_.Find<CrossRef>(anchored)) return CrossRefHtml(*xref);
        return "";
    }

    // A web address is a live link; a file is named by its file name.
    static std::string CrossRefHtml(const CrossRef& xref) {
        const std::string& source = xref.sourceFile;
        const bool url = platform::fileformat::IsUrl(source);
        // The stored display text is preferred; when it is empty, a web address shows in full and
        // a file by its name, with the whole source in the title.
        std::string shown = xref.display;
        if (shown.empty()) shown = url ? source : platform::fileformat::FileNameOf(source);
        if (url) return "<a class=\"xref\" href=\"" + Escape(source) + "\">" + Escape(shown) + "</a>";
        return "<span class=\"xref\" title=\"" + Escape(source) + "\">" + Escape(shown) + "</span>";
    }

    void RenderFootnotes() {
        if (footnotes_.empty()) return;
        out_ += "<section class=\"footnotes\">\n<ol>\n";
        // Footnotes inside footnotes join the list as they are met.
        for (std::size_t n = 0; n < footnotes_.size(); ++n) {
            out_ += "<li id=\"footnote-" + std::to_string(n + 1) + "\">\n";
            for (const Paragraph* para = footnotes_[n]->first; para; para = para->next)
                RenderParagraph(*para, "", "", FormatOf(*para));
            out_ += "</li>\n";
        }
        out_ += "</ol>\n</section>\n";
    }

    const Document& doc_;
    const std::chrono::year_month_day today_;
    std::string out_;
    std::vector<const Footnote*> footnotes_;
};

}  // namespace

std::string RenderDocumentHtml(ObjectId doc) { return RenderDocumentHtml(doc, LocalToday()); }

// Gives an empty string when the id finds no document; a document without text still gives a full
// page. Taking the date as an argument makes the output repeatable for a given day.
std::string RenderDocumentHtml(ObjectId doc, const std::chrono::year_month_day& today) {
    const Document* found = FindDocument(doc);
    return found ? Renderer(*found, today).Page() : "";
}

}  // namespace app
