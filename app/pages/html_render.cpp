/*
 * Turns a document into one HTML string, working from its flows down through elements, paragraphs
 * and text pieces. A Renderer appends the body to out_ and, on the way, records the colors, text
 * styles and footnotes it meets. Page() then writes the head and legend from those records and
 * puts the body after them, so the body has to be rendered first. Footnotes are collected while
 * the flows are rendered and listed after the last flow. The free functions before the class build
 * small pieces of HTML and CSS and hold no state.
 */
#include "app/pages/html_render.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <optional>

#include "app/pages/css_colors.h"
#include "app/pages/html_text.h"
#include "app/pages/report_summary.h"
#include "platform/files/file_format.h"
#include "platform/files/file_format_names.h"

namespace app {
namespace {

using namespace platform::model;

// A paragraph format's class: its name made safe for CSS, each byte but an
// ASCII letter, digit or hyphen written as _XX, so that no two names share
// a class.
std::string FormatClass(const std::string& name) {
    // For example "Body Text" becomes "pf-Body_20Text". An underscore is itself escaped, as _5F,
    // so an underscore in the result marks an escape and nothing else.
    std::string css = "pf-";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || c == '-') {
            css += c;
        } else {
            // Room for the underscore, two hex digits and the terminating null.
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
    // A format named Note with weight bold and preformatted set gives ".pf-Note { font-weight:
    // bold; white-space: pre-wrap; }". The class comes from FormatClass, as it does in
    // RenderParagraph, so rule and paragraph match.
    std::string rule;
    // A length of zero is still written, since it can replace a browser's default margin; an unset
    // one is left to the browser.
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

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const WeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string IsoDate(const std::chrono::year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

// Short: 2024-05-17; long: Friday, 17 May 2024.
std::string DateText(const std::chrono::year_month_day& day, DateForm form) {
    if (form == DateForm::Short) return IsoDate(day);
    // c_encoding counts from Sunday as 0, the order of WeekdayNames: 17 May 2024 gives 5, Friday.
    // The day has to be a valid calendar date, as its month, less one, indexes MonthNames.
    const unsigned weekday = std::chrono::weekday{std::chrono::sys_days{day}}.c_encoding();
    return std::string(WeekdayNames[weekday]) + ", " + std::to_string(static_cast<unsigned>(day.day())) + " " +
           MonthNames[static_cast<unsigned>(day.month()) - 1] + " " + std::to_string(static_cast<int>(day.year()));
}

constexpr RgbColor PageBackground{255, 255, 255};

// A color name as the page writes it, and whether it reads on the page.
struct ColorLook {
    std::string css;               // "inherit" for a name without letters or digits
    std::optional<RgbColor> value;  // when CSS knows the name
    bool lowContrast = false;
};

// A name CSS does not know keeps its keyword in css, without a value. Browsers ignore such a
// declaration, so the text shows in the color around it. Without a value there is no contrast to
// measure, and lowContrast stays false.
ColorLook LookOfColor(const std::string& name) {
    ColorLook look;
    look.css = CssColorKeyword(name);
    if (look.css.empty()) look.css = "inherit";
    look.value = NamedCssColor(look.css);
    look.lowContrast = look.value && ContrastRatio(*look.value, PageBackground) < LegibleContrast;
    return look;
}

// The text styles the legend names: the property of a run that shows each.
struct TextStyleEntry {
    const char* name;
    int TextProps::*property;
    int value;
};

// The position of an entry is its bit in Renderer::stylesSeen_ and its place in the legend.
const TextStyleEntry TextStyles[] = {
    {"Underline", &TextProps::underlining, UnderlineSingle},
    {"Double underline", &TextProps::underlining, UnderlineDouble},
    {"Numeric underline", &TextProps::underlining, UnderlineNumeric},
    {"Overline", &TextProps::overline, 1},
    {"Strikethrough", &TextProps::strikethrough, 1},
};
// The first bit after those of TextStyles: with five entries it is bit 5, value 32. It moves by
// itself when an entry is added.
constexpr unsigned ChangeBarSeen = 1u << std::size(TextStyles);

bool Shows(const TextProps& props, const TextStyleEntry& style) {
    return style.value == 1 ? props.*style.property != 0 : props.*style.property == style.value;
}

// The coloring scheme's style numbers as a reader names them.
const char* const SchemeStyleNames[] = {
    "none",       "overline",          "strikethrough", "underline", "double underline",
    "change bar", "numeric underline", "change bar and numeric underline",
};

// The number is used as an index, so one outside the table reads as "none" instead of reaching
// past its end.
std::string SchemeStyleName(int style) {
    if (style < 0 || style >= static_cast<int>(std::size(SchemeStyleNames))) return "none";
    return SchemeStyleNames[style];
}

// The CSS of the lines a run carries, as one declaration.
std::string LinesCss(const TextProps& props) {
    // Each word brings its own leading space. A double underline with a strikethrough gives
    // "text-decoration-line: underline line-through;text-decoration-style: double;". CSS applies
    // the line style to the whole declaration, so the strikethrough is doubled too.
    std::string lines;
    if (props.underlining != UnderlineNone) lines += " underline";
    if (props.overline) lines += " overline";
    if (props.strikethrough) lines += " line-through";
    if (lines.empty()) return "";
    std::string css = "text-decoration-line:" + lines + ";";
    if (props.underlining == UnderlineDouble) css += "text-decoration-style: double;";
    if (props.underlining == UnderlineNumeric) css += "text-decoration-style: dotted;";
    return css;
}

// ` class="..." style="..."` for the classes and style given, each left out when empty.
std::string LookAttributes(const std::string& classes, const std::string& style) {
    // The style is escaped but the classes are written as they are, so callers pass plain class
    // names. Each attribute starts with a space and can follow a tag name directly.
    std::string attributes;
    if (!classes.empty()) attributes += " class=\"" + classes + "\"";
    if (!style.empty()) attributes += " style=\"" + EscapeHtml(style) + "\"";
    return attributes;
}

std::string Joined(const std::string& a, const std::string& b) { return a.empty() || b.empty() ? a + b : a + " " + b; }

std::string IdAttribute(const Element* element) {
    // Takes null, as not every paragraph or note has an element. An id of zero or less counts as
    // none.
    if (!element || element->uniqueId <= 0) return "";
    return " id=\"" + std::to_string(element->uniqueId) + "\"";
}

std::string EmptyAnchor(const Element& element) { return "<span" + IdAttribute(&element) + "></span>"; }

// The anchors of an element and everything under it, for content that is not
// shown, so that a link to it still lands where it would stand.
std::string AnchorsOf(const Element& element) {
    // An element without an id adds nothing itself, but its children are still visited, in
    // document order.
    std::string anchors = element.uniqueId > 0 ? EmptyAnchor(element) : "";
    for (const Element* child = element.firstChild; child; child = child->next) anchors += AnchorsOf(*child);
    return anchors;
}

// The byte at which the code point `count` of well-formed UTF-8 starts.
std::size_t ByteOfCodePoint(std::string_view utf8, int count) {
    // Continuation bytes, 10xxxxxx, are passed over, so only bytes that start a code point are
    // counted. In "aéb", whose é takes two bytes, count 2 gives byte 3. A count at or past the end
    // gives the size, which callers can use as the end of a slice.
    std::size_t byte = 0;
    for (int seen = 0; byte < utf8.size(); ++byte) {
        if ((static_cast<unsigned char>(utf8[byte]) & 0xC0) == 0x80) continue;
        if (seen++ == count) return byte;
    }
    return utf8.size();
}

std::string SwatchHtml(const ColorLook& look) {
    // A color without a known value gets the striped swatch of the page's style instead of a
    // filled one.
    if (!look.value) return "<span class=\"swatch none\"></span>";
    return "<span class=\"swatch\" style=\"background-color: " + HexOf(*look.value) + ";\"></span>";
}

// A color's name written in it, on the dark background when it needs one.
std::string ColorSampleHtml(const std::string& name) {
    const ColorLook look = LookOfColor(name);
    return SwatchHtml(look) + "<span" +
           LookAttributes(look.lowContrast ? "low-contrast" : "", "color: " + look.css + ";") + ">" +
           EscapeHtml(name) + "</span>";
}

// Empty for a color that needs no remark. Yellow, for example, has a contrast of about 1.07 with
// white and is noted as 1.1:1.
std::string ContrastNote(const std::string& name) {
    const ColorLook look = LookOfColor(name);
    if (!look.value) return " (not a color a browser knows by this name: its text shows in the page's color)";
    if (!look.lowContrast) return "";
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.1f", ContrastRatio(*look.value, PageBackground));
    return std::string(" (shown on a dark background: its contrast with the white page is ") + ratio +
           ":1, below 3:1)";
}

// The style's name written in it.
std::string StyleSampleHtml(const TextStyleEntry& style) {
    // The sample goes through LinesCss like a run of the document, so the legend shows the style
    // just as the text does.
    TextProps sample;
    sample.*style.property = style.value;
    return "<li class=\"legend-style\"><span style=\"" + LinesCss(sample) + "\">" + style.name + "</span></li>\n";
}

// An empty value, or one that starts with '<', is shown by RuleColorHtml as plain escaped text,
// without a swatch.
bool IsColorName(const std::string& name) { return !name.empty() && name.front() != '<'; }

std::string RuleColorHtml(const std::string& color) {
    return IsColorName(color) ? ColorSampleHtml(color) : EscapeHtml(color);
}

std::string RuleAttributesHtml(const LegendRule& rule) {
    std::string html;
    // Values are joined with commas and attributes with semicolons, so an attribute audience with
    // values a and b reads "audience: a, b". An attribute without values says so, rather than
    // ending at its colon.
    for (const auto& [name, values] : rule.attributes) {
        std::string shown;
        for (const std::string& value : values) shown += (shown.empty() ? "" : ", ") + value;
        html += (html.empty() ? "" : "; ") + EscapeHtml(name) + ": " + EscapeHtml(shown.empty() ? "(no value)" : shown);
    }
    if (rule.matchAll) html += " (all values must match)";
    if (rule.overrides) html += " (overrides the coloring of the elements inside)";
    return html;
}

}  // namespace

// Leaves the body element open: the caller adds the content and the closing tags. The title is
// escaped, but styles goes in as it is and must already be CSS. It stands after the built-in
// rules, so at equal specificity the caller's rules win.
std::string PageStart(const std::string& title, const std::string& styles) {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + EscapeHtml(title) +
           "</title>\n<style>\n"
           ".changebar { border-left: 3px solid black; padding-left: 6px; }\n"
           "table { border-collapse: collapse; margin: 1em 0; }\n"
           "td, th { border: 1px solid #888; padding: 2px 6px; vertical-align: top; }\n"
           "caption.below { caption-side: bottom; }\n"
           ".low-contrast { background-color: #3b3b3b; border-radius: 2px; }\n"
           ".inert-link { border-bottom: 1px dotted #888; }\n"
           "aside.legend { border: 1px solid #ccc; padding: 4px 10px; margin-bottom: 1em; font-size: 90%; }\n"
           ".swatch { display: inline-block; width: 0.9em; height: 0.9em; border: 1px solid #888; "
           "margin-right: 4px; vertical-align: middle; }\n"
           ".swatch.none { background: repeating-linear-gradient(45deg, #fff, #fff 2px, #ccc 2px, #ccc 4px); }\n"
           + styles + "</style>\n</head>\n<body>\n";
}

std::string SchemeRulesHtml(const std::vector<LegendRule>& rules) {
    // Without rules there is no table, not even its heading, so LegendHtml can append the result
    // unconditionally.
    if (rules.empty()) return "";
    std::string html =
        "<table class=\"scheme-rules\">\n<caption>The active coloring scheme's rules, in order</caption>\n"
        "<thead><tr><th>Rule</th><th>Color</th><th>Style</th><th>Attribute values</th></tr></thead>\n<tbody>\n";
    for (std::size_t n = 0; n < rules.size(); ++n) {
        const LegendRule& rule = rules[n];
        html += "<tr><td>" + std::to_string(n + 1) + "</td><td>" + RuleColorHtml(rule.color) + "</td><td>" +
                SchemeStyleName(rule.style) + "</td><td>" + RuleAttributesHtml(rule) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n";
}

std::chrono::year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this struct rather than a buffer shared between threads. Its years count
    // from 1900 and its months from 0, so 17 May 2024 arrives as 124, 4 and 17.
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

namespace {

// The wrapper a hypertext marker puts round the text after it: a link when
// its command leads somewhere on the site, else text that shows the command
// as its title. It opens before text only, and closes before a link that
// would nest in it, to open again after.
struct MarkerSpan {
    // Both tags are built together by OpenMarker, so the closing one fits whether the wrapper is a
    // link or a span.
    std::string opening;
    std::string closing;
    // Stays true while the wrapper is closed for a nested link, which is how the next text knows
    // to open it again.
    bool wanted = false;
    // True while the opening tag is written and its closing tag is still owed.
    bool open = false;
};

// Made for one page: the output, footnotes and legend records build up in members and are not
// reset, so Page() is to be called once per object. It keeps a reference to the document, which
// must outlive it.
class Renderer {
  public:
    Renderer(const Document& doc, const PageOptions& options, const std::chrono::year_month_day& today)
        : doc_(doc), options_(options), today_(today), folder_(platform::fileformat::FolderOf(doc.path)) {
        // Links are resolved against *options_.site, so it must point to something even for a
        // single page. It may then point into this very object, and a copied Renderer would still
        // refer to the alone_ of the first one.
        if (!options_.site) {
            alone_.AddAs(doc_.path, "");
            options_.site = &alone_;
        }
    }

    std::string Page() {
        std::vector<const Flow*> flows;
        // The main flow is put first here and skipped in the loop, so it is not rendered twice
        // when the list of flows holds it too.
        if (doc_.mainFlow) flows.push_back(doc_.mainFlow);
        for (const Flow* flow : doc_.flows)
            if (flow != doc_.mainFlow) flows.push_back(flow);
        for (const Flow* flow : flows) RenderFlow(*flow);
        // Has to follow the flows, whose references fill the footnote list, and come before the
        // legend, since footnote text can bring new colors and styles.
        RenderFootnotes();
        const std::string title = doc_.title.empty() ? platform::fileformat::FileNameOf(doc_.path) : doc_.title;
        std::string formats;
        for (const ParagraphFormat& format : doc_.paragraphFormats) formats += FormatRule(format);
        std::string page = PageStart(title, formats);
        if (!options_.indexPage.empty())
            page += "<nav class=\"site\"><a href=\"" + EscapeHtml(options_.indexPage) + "\">Contents</a></nav>\n";
        // A report starts with what it found; the legend follows.
        if (options_.reportSummary) page += ReportSummaryHtml(doc_);
        // Reads the colors and styles recorded while the body was rendered. That is why out_,
        // though finished earlier, is appended after it.
        page += LegendHtml();
        return page + out_ + "</body>\n</html>\n";
    }

  private:
    // One condition that is switched off hides the text, even when its other conditions are shown.
    // An id that finds no condition is ignored, and showing all conditions overrides the rest.
    bool Hidden(std::uint32_t props) const {
        if (doc_.showAllConditions) return false;
        for (ObjectId id : doc_.propTable[props].conditions)
            if (auto* condition = doc_.Find<ConditionFormat>(id); condition && !condition->shown) return true;
        return false;
    }

    // The same rule as Hidden, applied to the conditions set on the row itself rather than on its
    // text.
    bool RowHidden(const TableRow& row) const {
        if (doc_.showAllConditions) return false;
        for (ObjectId id : row.conditions)
            if (auto* condition = doc_.Find<ConditionFormat>(id); condition && !condition->shown) return true;
        return false;
    }

    // An empty paragraph is not counted as hidden, so it still shows as an empty block. Anchors
    // are pieces too: one visible footnote reference or marker is enough to keep the paragraph.
    bool FullyHidden(const Paragraph& para) const {
        bool allHidden = para.Length() > 0;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) { allHidden = allHidden && Hidden(piece.props); });
        return allHidden;
    }

    bool HasChangeBar(const Paragraph& para) const {
        bool found = false;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) {
            // A bar on hidden text does not count, or the page would mark a change the reader
            // can't see.
            found = found || (doc_.propTable[piece.props].changeBar && !Hidden(piece.props));
        });
        return found;
    }

    // The class and style of a run's text, noted for the legend.
    std::string RunAttributes(std::uint32_t props, const std::string& classes = "") {
        // Besides building the attributes this records the color and styles for the legend, so it
        // is to be called just for text that goes on the page.
        const TextProps& text = doc_.propTable[props];
        std::string style;
        std::string lookClass = classes;
        if (auto* color = doc_.Find<Color>(text.color)) {
            NoteColor(color->name);
            const ColorLook look = LookOfColor(color->name);
            style += "color: " + look.css + ";";
            // Added after the caller's classes: a pale cross-reference gets "xref low-contrast".
            if (look.lowContrast) lookClass = Joined(lookClass, "low-contrast");
        }
        style += LinesCss(text);
        for (std::size_t n = 0; n < std::size(TextStyles); ++n)
            if (Shows(text, TextStyles[n])) stylesSeen_ |= 1u << n;
        return LookAttributes(lookClass, style);
    }

    // Names are compared as written, so "Light Blue" and "lightblue" get separate legend entries
    // though they share a CSS color. The linear search keeps the order of first appearance.
    void NoteColor(const std::string& name) {
        if (std::find(colorsSeen_.begin(), colorsSeen_.end(), name) == colorsSeen_.end()) colorsSeen_.push_back(name);
    }

    std::string LegendHtml() const {
        std::string items;
        for (const std::string& name : colorsSeen_)
            items += "<li class=\"legend-color\">" + ColorSampleHtml(name) + ContrastNote(name) + "</li>\n";
        for (std::size_t n = 0; n < std::size(TextStyles); ++n)
            if (stylesSeen_ & (1u << n)) items += StyleSampleHtml(TextStyles[n]);
        if (stylesSeen_ & ChangeBarSeen)
            items += "<li class=\"legend-style\"><span class=\"changebar\">Change bar</span></li>\n";
        // The legend box is written even when nothing was recorded, with a sentence in place of
        // the list, and the scheme's rules follow either way.
        std::string html = "<aside class=\"legend\">\n<p><strong>Legend</strong></p>\n";
        html += items.empty() ? "<p>No colors or text styles on this page.</p>\n"
                              : "<ul>\n" + items + "</ul>\n";
        return html + SchemeRulesHtml(options_.schemeRules) + "</aside>\n";
    }

    void RenderFlow(const Flow& flow) {
        out_ += "<section class=\"flow\" data-flow=\"" + EscapeHtml(flow.name) + "\">\n";
        // A flow with an element tree is rendered through the tree, which brings tags, ids and
        // tables. One without is just its chain of paragraphs.
        if (flow.root) {
            RenderElement(*flow.root);
        } else {
            for (const Paragraph* para = flow.first; para; para = para->next) RenderParagraph(*para);
        }
        out_ += "</section>\n";
    }

    void RenderElement(const Element& element) {
        // Tables are taken out first because their parts need a fixed HTML structure. Paragraph
        // elements hand over to RenderParagraph, and other elements become a div around their
        // children, reached again through RenderBlocks.
        if (element.Type() == ElemTypeTable) return RenderTable(element);
        if (element.Role() == TextRole::Paragraph) {
            if (element.paragraph) RenderParagraph(*element.paragraph, DateHtml(element.def->date));
            return;
        }
        out_ += "<div data-tag=\"" + EscapeHtml(element.def->tag) + "\"" + IdAttribute(&element) + ">\n";
        RenderBlocks(element);
        out_ += "</div>\n";
    }

    std::string DateHtml(DateForm form) const {
        // Elements without a date get an empty string, which RenderParagraph appends without
        // effect. The datetime attribute is in ISO form whatever form the reader sees.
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
    void RenderParagraph(const Paragraph& para, const std::string& after = "") {
        // A hidden paragraph leaves no block and no date, just the anchors of its element and
        // those under it. A plain paragraph has no element and leaves nothing.
        if (FullyHidden(para)) {
            if (para.element) out_ += AnchorsOf(*para.element) + "\n";
            return;
        }
        const ParagraphFormat* format = FormatOf(para);
        const std::string block = format && format->preformatted ? "pre" : "p";
        std::string classes = format ? FormatClass(format->name) : "";
        if (HasChangeBar(para)) {
            classes = Joined(classes, "changebar");
            // The bar belongs to the paragraph, not to a run, so it is recorded here and not in
            // RunAttributes.
            stylesSeen_ |= ChangeBarSeen;
        }
        out_ += "<" + block;
        if (para.element) out_ += " data-tag=\"" + EscapeHtml(para.element->def->tag) + "\"" + IdAttribute(para.element);
        if (!classes.empty()) out_ += " class=\"" + classes + "\"";
        out_ += '>';
        // A browser drops one line break right after <pre>: this one, and not the text's own.
        if (block == "pre") out_ += '\n';
        // Can add footnotes to the list and records colors and styles, so the order in which
        // paragraphs are rendered sets the footnote numbers and the order of the legend.
        out_ += InlineHtml(para);
        out_ += after;
        out_ += "</" + block + ">\n";
    }

    void RenderBlocks(const Element& element) {
        for (const Element* child = element.firstChild; child; child = child->next) RenderElement(*child);
    }

    void RenderTable(const Element& table) {
        std::string rows;
        std::string caption;
        // Anchors with no cell or caption to stand in. Browsers move a span placed directly inside
        // a table, so these are written after it.
        std::string strayAnchors;
        int position = static_cast<const Table*>(table.OwnObject())->titlePosition;
        for (const Element* part = table.firstChild; part; part = part->next) {
            if (part->Type() == ElemTypeTableTitle) {
                // The blocks write to out_, so their HTML is captured and held until the table's
                // opening tag is written. The anchor makes the caption non-empty even when the
                // title has no text.
                caption = EmptyAnchor(*part) + Capture([&] { RenderBlocks(*part); });
                // A title that is switched off keeps its anchors beside the table.
                if (position == TitleNone) strayAnchors += AnchorsOf(*part);
                continue;
            }
            // A part that is neither title, heading nor footing is treated as body.
            const char* section = part->Type() == ElemTypeTableHeading ? "thead"
                                  : part->Type() == ElemTypeTableFooting ? "tfoot" : "tbody";
            std::string body;
            for (const Element* row = part->firstChild; row; row = row->next) {
                std::string html = RowHtml(*row, section);
                // An empty result means the row is not shown, so links to it or to its cells need
                // another place to land.
                if (html.empty()) strayAnchors += AnchorsOf(*row);
                body += html;
            }
            // The rows have already added their anchors above, so here the part adds just its own.
            // Using AnchorsOf would repeat the ids of the rows.
            if (body.empty())
                strayAnchors += EmptyAnchor(*part);
            else
                rows += std::string("<") + section + IdAttribute(part) + ">\n" + body + "</" + section + ">\n";
        }
        // Nothing is left to show, so the table is reduced to anchors. AnchorsOf covers the table
        // with its parts and rows, so strayAnchors is dropped; writing both would give the same id
        // twice.
        if (rows.empty() && caption.empty()) {
            out_ += AnchorsOf(table) + "\n";
            return;
        }
        out_ += "<table data-tag=\"" + EscapeHtml(table.def->tag) + "\"" + IdAttribute(&table) + ">\n";
        if (!caption.empty() && position != TitleNone)
            out_ += std::string("<caption") + (position == TitleBelow ? " class=\"below\"" : "") + ">\n" + caption +
                    "</caption>\n";
        out_ += rows + "</table>\n";
        // Rows that are not shown keep their anchors beside the table.
        if (!strayAnchors.empty()) out_ += strayAnchors + "\n";
    }

    std::string RowHtml(const Element& row, const char* section) {
        // The type is tested before the cast, as only a table row's own object can be read as a
        // TableRow.
        if (row.Type() != ElemTypeTableRow || RowHidden(*static_cast<const TableRow*>(row.OwnObject()))) return "";
        const char* cellTag = std::string(section) == "thead" ? "th" : "td";
        std::string cells;
        // Two flags, so that a row without any text stays as an empty row, while a row that has
        // text, all of it hidden, is left out.
        bool anyVisible = false, anyText = false;
        for (const Element* cell = row.firstChild; cell; cell = cell->next) {
            for (const Paragraph* para = FirstParagraphOf(cell); para; para = para->next) {
                anyText = anyText || para->Length() > 0;
                anyVisible = anyVisible || !FullyHidden(*para);
                // Ends at the cell's last paragraph, since the chain of next pointers may lead on
                // beyond the cell.
                if (para == LastParagraphOf(cell)) break;
            }
            // Cells are rendered before it is known whether the row stays, so they are gathered in
            // a string that can still be dropped.
            cells += std::string("<") + cellTag + IdAttribute(cell) + ">" + Capture([&] { RenderBlocks(*cell); }) +
                     "</" + cellTag + ">";
        }
        // A row whose text is all hidden goes with its text.
        if (anyText && !anyVisible) return "";
        return "<tr" + IdAttribute(&row) + ">" + cells + "</tr>\n";
    }

    // Runs body with out_ empty and returns what it wrote. The first swap sets the outer text
    // aside and the second brings it back, leaving the new text in saved. Calls can nest, as they
    // do for a table inside a cell.
    template <class Body>
    std::string Capture(Body body) {
        std::string saved;
        saved.swap(out_);
        body();
        saved.swap(out_);
        return saved;
    }

    // The inline elements that hold text rather than an anchor, by where they start.
    static std::vector<const Element*> TextInlines(const Paragraph& para) {
        // Inline elements with an object of their own are left out, because AnchorHtml writes the
        // ids of markers, footnotes and cross-references where they stand in the text.
        std::vector<const Element*> inlines;
        for (const Element* element : para.Inlines())
            if (!element->OwnObject()) inlines.push_back(element);
        // TextHtml walks this list once from front to back, so it must be in order of start. The
        // stable sort keeps elements that start at the same place in their given order.
        std::stable_sort(inlines.begin(), inlines.end(),
                         [](const Element* a, const Element* b) { return a->Start() < b->Start(); });
        return inlines;
    }

    std::string InlineHtml(const Paragraph& para) {
        std::string html;
        MarkerSpan marker;
        const std::vector<const Element*> inlines = TextInlines(para);
        // Carried from piece to piece, so an inline element's anchor is written once, however the
        // text is split into runs.
        std::size_t nextInline = 0;
        ForEachTextPiece(para, 0, para.Length(), [&](const TextPiece& piece) {
            // Skipped text leaves nextInline where it is. Elements that start in it get their
            // anchors at the next visible text, or after the loop.
            if (Hidden(piece.props)) return;
            if (piece.anchor) {
                html += AnchorHtml(piece, marker);
                return;
            }
            if (piece.text.empty()) return;
            // Opened as late as this so that a marker with no text after it leaves no empty link,
            // and so that a link closed for a nested one is resumed.
            if (marker.wanted && !marker.open) {
                html += marker.opening;
                marker.open = true;
            }
            html += TextHtml(piece, inlines, nextInline);
        });
        // A marker's link ends with its paragraph: the span is local, and the next paragraph
        // starts without one.
        if (marker.open) html += marker.closing;
        // Inline elements that start at the very end, or in hidden text.
        for (; nextInline < inlines.size(); ++nextInline) html += EmptyAnchor(*inlines[nextInline]);
        return html;
    }

    // A run's text, with the anchors of the inline elements that start in it.
    std::string TextHtml(const TextPiece& piece, const std::vector<const Element*>& inlines, std::size_t& next) {
        std::string text;
        int done = piece.from;
        std::size_t byte = 0;
        // An element that starts exactly at piece.to belongs to the following piece, so the
        // comparison is strict.
        for (; next < inlines.size() && inlines[next]->Start() < piece.to; ++next) {
            // An element that starts in hidden text before this piece is moved up to the piece's
            // start. With a piece from 10 to 20 and elements at 8 and 13, the anchors go in at 10
            // and 13, after 0 and 3 code points.
            const int at = std::max(inlines[next]->Start(), done);
            const std::size_t atByte = ByteOfCodePoint(piece.text, at - piece.from);
            // Each slice is escaped on its own, after cutting: the offsets count the raw text, and
            // the anchors between slices must remain markup.
            text += EscapeHtml(std::string(piece.text.substr(byte, atByte - byte))) + EmptyAnchor(*inlines[next]);
            done = at;
            byte = atByte;
        }
        text += EscapeHtml(std::string(piece.text.substr(byte)));
        // Called even when the run turns out to need no span. The anchors end up inside the span,
        // with the text they belong to.
        const std::string attributes = RunAttributes(piece.props);
        return attributes.empty() ? text : "<span" + attributes + ">" + text + "</span>";
    }

    static void CloseMarkerSpan(std::string& html, MarkerSpan& marker) {
        if (!marker.open) return;
        // Leaves wanted set, so InlineHtml reopens the wrapper at the next text. Without an open
        // wrapper the call does nothing, and callers needn't test first.
        html += marker.closing;
        marker.open = false;
    }

    std::string AnchorHtml(const TextPiece& piece, MarkerSpan& marker) {
        std::string html;
        // The anchor's id is tried as a marker, a footnote and a cross-reference in turn; one that
        // is none of these gives no HTML.
        if (auto* found = doc_.Find<Marker>(piece.anchor)) {
            auto* type = doc_.Find<MarkerType>(found->type);
            if (found->element) html += EmptyAnchor(*found->element);
            // A marker of another type leaves its anchor but does not end the link in progress.
            if (!type || type->name != "Hypertext") return html;
            // Must come before the assignment, which replaces the closing tag of the span that may
            // still be open.
            CloseMarkerSpan(html, marker);
            marker = OpenMarker(found->text);
            return html;
        }
        if (auto* note = doc_.Find<Footnote>(piece.anchor)) {
            // The reference is a link itself, and HTML does not allow one link inside another.
            CloseMarkerSpan(html, marker);
            footnotes_.push_back(note);
            // Taken after the push, so the first note is 1. RenderFootnotes gives the list item
            // the matching id, "footnote-1".
            std::string number = std::to_string(footnotes_.size());
            return html + "<sup class=\"footnote-ref\"" + IdAttribute(note->element) + "><a href=\"#footnote-" +
                   number + "\">" + number + "</a></sup>";
        }
        if (auto* xref = doc_.Find<CrossRef>(piece.anchor)) {
            const std::optional<Href> href = HrefOfSource(*options_.site, xref->sourceFile, folder_);
            // Without a target the reference becomes a span, which may stand inside an open link,
            // so the link is left to run on.
            if (href) CloseMarkerSpan(html, marker);
            return html + CrossRefHtml(*xref, href, piece.props);
        }
        return html;
    }

    // Builds the tags without writing them; InlineHtml writes the opening one when text follows.
    // The command is kept as the title in both forms, so the reader can see it even where it leads
    // nowhere.
    MarkerSpan OpenMarker(const std::string& command) const {
        MarkerSpan span;
        span.wanted = true;
        const std::string title = " title=\"" + EscapeHtml(command) + "\"";
        if (const std::optional<Href> href = HrefOfCommand(*options_.site, command, folder_)) {
            span.opening = "<a href=\"" + EscapeHtml(href->url) + "\"" + TargetOf(*href) + title + ">";
            span.closing = "</a>";
        } else {
            span.opening = "<span class=\"inert-link\"" + title + ">";
            span.closing = "</span>";
        }
        return span;
    }

    static std::string TargetOf(const Href& href) {
        // An external page opens in a new tab, without access to this page's window and without
        // being told the referring address.
        return href.external ? " target=\"_blank\" rel=\"noopener noreferrer\"" : "";
    }

    // A web address or a file of the site is a live link; another file is
    // named by its file name. The reference keeps the look of its text.
    std::string CrossRefHtml(const CrossRef& xref, const std::optional<Href>& href, std::uint32_t props) {
        const std::string& source = xref.sourceFile;
        std::string shown = xref.display;
        // Without display text a web address is shown in full, and a file by its name without the
        // folders.
        if (shown.empty()) shown = platform::fileformat::IsUrl(source) ? source : platform::fileformat::FileNameOf(source);
        // RunAttributes also records the color and styles of the reference, as TextHtml does for
        // ordinary runs, so the legend covers it.
        const std::string attributes = IdAttribute(xref.element) + RunAttributes(props, "xref");
        if (href)
            return "<a" + attributes + " href=\"" + EscapeHtml(href->url) + "\"" + TargetOf(*href) + ">" +
                   EscapeHtml(shown) + "</a>";
        return "<span" + attributes + " title=\"" + EscapeHtml(source) + "\">" + EscapeHtml(shown) + "</span>";
    }

    void RenderFootnotes() {
        // Without notes the section is left out altogether, rather than leaving an empty list.
        if (footnotes_.empty()) return;
        out_ += "<section class=\"footnotes\">\n<ol>\n";
        // Footnotes inside footnotes join the list as they are met.
        for (std::size_t n = 0; n < footnotes_.size(); ++n) {
            out_ += "<li id=\"footnote-" + std::to_string(n + 1) + "\">\n";
            // Rendering a note can push to footnotes_ and move its storage. The loop therefore
            // works by index and reads the size afresh each time, where an iterator could become
            // invalid.
            for (const Paragraph* para = footnotes_[n]->first; para; para = para->next) RenderParagraph(*para);
            out_ += "</li>\n";
        }
        out_ += "</ol>\n</section>\n";
    }

    const Document& doc_;
    // A copy, since the constructor may fill in the site; the caller's options stay as they were.
    PageOptions options_;
    SitePages alone_;  // the pages of a page that stands alone: itself
    // Fixed when the page is begun, so its dates agree even if midnight passes meanwhile.
    const std::chrono::year_month_day today_;
    const std::string folder_;  // where relative paths of links start
    // The body so far, or the fragment being gathered while Capture runs.
    std::string out_;
    // In order of reference: the note at index n carries the number n + 1.
    std::vector<const Footnote*> footnotes_;
    std::vector<std::string> colorsSeen_;  // color names, as first shown
    unsigned stylesSeen_ = 0;              // bit n: TextStyles[n]; ChangeBarSeen
};

}  // namespace

std::string RenderDocumentHtml(ObjectId doc) { return RenderDocumentHtml(doc, LocalToday()); }

std::string RenderDocumentHtml(ObjectId doc, const std::chrono::year_month_day& today) {
    const Document* found = FindDocument(doc);
    // Default options name no site, so the Renderer treats the page as standing alone.
    return found ? RenderPageHtml(*found, PageOptions{}, today) : "";
}

std::string RenderPageHtml(const Document& doc, const PageOptions& options, const std::chrono::year_month_day& today) {
    // The Renderer lasts just for this call, so each page starts with empty output, footnotes and
    // legend records.
    return Renderer(doc, options, today).Page();
}

}  // namespace app
