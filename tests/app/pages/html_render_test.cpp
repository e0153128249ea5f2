#include <chrono>
#include <ctime>

#include "app/pages/html_render.h"
#include "platform/model/document_model.h"
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class DocumentHtmlTest : public DocumentTest {
  protected:
    bool Has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }
};

TEST_F(DocumentHtmlTest, RendersFlowsParagraphsTablesAndFootnotes) {
    ObjectId doc = OpenFixture();
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<!DOCTYPE html>"));
    EXPECT_TRUE(Has(html, "<p data-tag=\"Para\" id=\"2\">Hello <span id=\"3\"></span>big world</p>"));
    EXPECT_TRUE(Has(html, "<caption>"));
    EXPECT_TRUE(Has(html, "<th id=\"12\"><p data-tag=\"Para\" id=\"13\">Item</p>"));
    EXPECT_TRUE(Has(html, "<td id=\"18\"><p data-tag=\"Para\" id=\"19\">Tea</p>"));
    EXPECT_TRUE(Has(html, "<a href=\"#footnote-1\">1</a>"));
    EXPECT_TRUE(Has(html, "<li id=\"footnote-1\">\n<p data-tag=\"Para\" id=\"6\">A footnote.</p>"));
    EXPECT_LT(html.find("data-flow=\"A\""), html.find("data-flow=\"Sidebar\"")) << "main flow first";
    EXPECT_LT(html.find("data-flow=\"Sidebar\""), html.find("class=\"footnotes\"")) << "footnotes at the end";
}

TEST_F(DocumentHtmlTest, StylesOfOverridesAreInlineStyles) {
    ObjectId doc = OpenFixture();
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<span style=\"color: red;text-decoration-line: underline;text-decoration-style: double;\">Red</span>"));
    EXPECT_TRUE(Has(html, "<span style=\"text-decoration-line: overline;\">first</span>"));
    PropVal bar;
    bar.code = TextChangeBar;
    bar.intValue = 1;
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiSetTextPropVal(doc, TextRange{{para, 0}, {para, 2}}, bar);
    PropVal strike;
    strike.code = TextStrikethrough;
    strike.intValue = 1;
    F_ApiSetTextPropVal(doc, TextRange{{para, 0}, {para, 2}}, strike);
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<p data-tag=\"Para\" id=\"2\" class=\"changebar\"><span style=\"text-decoration-line: line-through;\">He</span>llo"));
}

TEST_F(DocumentHtmlTest, HiddenConditionalTextAndRowsAreLeftOutUnlessAllIsShown) {
    ObjectId doc = OpenFixture();
    ObjectId draft = F_ApiGetNamedObject(doc, KindConditionFormat, "Draft");
    F_ApiSetInt(doc, draft, CondShown, 0);
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_FALSE(Has(html, "secret"));
    EXPECT_TRUE(Has(html, "Red</span> and  text"));
    EXPECT_FALSE(Has(html, "Cake")) << "the Draft row is hidden";
    F_ApiSetInt(doc, doc, DocShowAllConditions, 1);
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "secret"));
    EXPECT_TRUE(Has(html, "Cake"));
}

// A page alone reaches only itself: a command that leads elsewhere keeps its
// text and shows the command as a title, never as a link.
TEST_F(DocumentHtmlTest, HypertextMarkersLeadingElsewhereStayTextAndTextIsEscaped) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{para, 0}, "<b>&\"");
    ObjectId marker = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 0});
    F_ApiSetString(doc, marker, MarkerText, "openObjectId /a \"b\".fm:5 3");
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<span class=\"inert-link\" title=\"openObjectId /a &quot;b&quot;.fm:5 3\">"
                          "&lt;b&gt;&amp;&quot;Hello <span id=\"3\"></span>big world</span></p>"))
        << html;
    EXPECT_TRUE(Has(html, "<span class=\"inert-link\" title=\"openlink /tmp/x.fm:firstpage\">See ")) << html;
    EXPECT_FALSE(Has(html, "kelm:")) << html;
    // A marker with no text after it links nothing.
    ObjectId end = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 999});
    F_ApiSetString(doc, end, MarkerText, "openlink /z.fm:firstpage");
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "big world</span></p>")) << html;
    EXPECT_FALSE(Has(html, "/z.fm")) << html;
}

// Links to the document itself stay on its page.
TEST_F(DocumentHtmlTest, HypertextMarkersToTheDocumentItselfLinkToItsAnchors) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    ObjectId marker = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 0});
    const std::string command = "openObjectId " + Path("sample.fm") + ":5 19";
    F_ApiSetString(doc, marker, MarkerText, command);
    const std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<a href=\"#19\" title=\"" + command + "\">Hello ")) << html;
    EXPECT_TRUE(Has(html, "<td id=\"18\"><p data-tag=\"Para\" id=\"19\">Tea</p>")) << html;
}

// Control characters reach the page as references, never raw.
TEST_F(DocumentHtmlTest, ControlCharactersAreWrittenAsReferences) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{para, 0}, "bell\x07 escape\x1B[31m tab\t");
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "bell&#x7; escape&#x1B;[31m tab\tHello")) << html;
    EXPECT_EQ(html.find('\x1B'), std::string::npos);
}

// A cross-reference to a web address is a link to it; one to a file names it.
TEST_F(DocumentHtmlTest, CrossReferencesToWebAddressesAreLinks) {
    ObjectId doc = OpenFixture();
    ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef);
    F_ApiSetString(doc, xref, XRefSourceFile, "https://www.dita-ot.org/dev/?a=1&b=2");
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<a id=\"28\" class=\"xref\" href=\"https://www.dita-ot.org/dev/?a=1&amp;b=2\" "
                          "target=\"_blank\" rel=\"noopener noreferrer\">")) << html;
    F_ApiSetString(doc, xref, XRefSourceFile, "/books/Chapter9.fm");
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<span id=\"28\" class=\"xref\" title=\"/books/Chapter9.fm\">")) << html;
}

const char* const DatedDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Report" type="container"/>
    <element-def tag="ShortDate" type="container" text="paragraph" date="short"/>
    <element-def tag="LongDate" type="container" text="paragraph" date="long"/>
    <element-def tag="Line" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Report" id="1">
      <element tag="ShortDate" id="2"/>
      <element tag="LongDate" id="3">Printed on </element>
      <element tag="Line" id="4">No date</element>
    </element>
  </flow>
</document>
)";

struct DateCase {
    std::chrono::year_month_day day;
    const char* shortDate;
    const char* longDate;
};

TEST_F(DocumentHtmlTest, ADefinitionThatShowsADateShowsTheDayAfterItsElementsText) {
    testsupport::WriteFile(Path("dated.fm"), DatedDocument);
    std::string error;
    ObjectId doc = platform::OpenFile(Path("dated.fm"), &error);
    ASSERT_NE(doc, 0u) << error;
    using namespace std::chrono;
    const DateCase cases[] = {
        {2024y / May / 17d, "2024-05-17", "Friday, 17 May 2024"},
        {1999y / January / 3d, "1999-01-03", "Sunday, 3 January 1999"},
        {2031y / December / 31d, "2031-12-31", "Wednesday, 31 December 2031"},
    };
    for (const DateCase& c : cases) {
        const std::string html = app::RenderDocumentHtml(doc, c.day);
        const std::string iso = c.shortDate;
        EXPECT_TRUE(Has(html, "<p data-tag=\"ShortDate\" id=\"2\"><time datetime=\"" + iso + "\">" + iso + "</time></p>")) << html;
        EXPECT_TRUE(Has(html, "<p data-tag=\"LongDate\" id=\"3\">Printed on <time datetime=\"" + iso + "\">" + c.longDate +
                                  "</time></p>"))
            << html;
        EXPECT_TRUE(Has(html, "<p data-tag=\"Line\" id=\"4\">No date</p>")) << html;
    }
    // The setting is the definition's: it survives a save, and a new element shows the date too.
    F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "ShortDate"), ElementLoc{El(doc, 1), 0, 0});
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    ObjectId again = platform::OpenFile(Path("dated.fm"), &error);
    ASSERT_NE(again, 0u) << error;
    const std::string html = app::RenderDocumentHtml(again, 2024y / May / 17d);
    // The new element has an id of its own.
    const std::string shortLine = "\"><time datetime=\"2024-05-17\">2024-05-17</time></p>";
    ASSERT_TRUE(Has(html, shortLine)) << html;
    EXPECT_TRUE(Has(html.substr(html.find(shortLine) + shortLine.size()), shortLine)) << html;
    EXPECT_TRUE(Has(html, "Printed on <time datetime=\"2024-05-17\">Friday, 17 May 2024</time>")) << html;
}

TEST_F(DocumentHtmlTest, ADefinitionImportedIntoAnotherDocumentStillShowsTheDate) {
    testsupport::WriteFile(Path("dated.fm"), DatedDocument);
    std::string error;
    ObjectId dated = platform::OpenFile(Path("dated.fm"), &error);
    ASSERT_NE(dated, 0u) << error;
    ObjectId doc = OpenFixture();
    ASSERT_EQ(F_ApiSimpleImportElementDefs(doc, dated, 0), 0);
    ASSERT_NE(F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "LongDate"), ElementLoc{El(doc, 1), 0, 0}),
              0u);
    using namespace std::chrono;
    EXPECT_TRUE(Has(app::RenderDocumentHtml(doc, 2024y / May / 17d),
                    "<p data-tag=\"LongDate\" id=\"30\"><time datetime=\"2024-05-17\">Friday, 17 May 2024</time></p>"));
}

TEST_F(DocumentHtmlTest, WithoutADayGivenTheDateShownIsTodays) {
    testsupport::WriteFile(Path("dated.fm"), DatedDocument);
    std::string error;
    ObjectId doc = platform::OpenFile(Path("dated.fm"), &error);
    ASSERT_NE(doc, 0u) << error;
    // Today as the local clock has it, around the render in case midnight passes.
    auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return std::string(text);
    };
    const std::string before = today();
    const std::string html = app::RenderDocumentHtml(doc);
    const std::string after = today();
    EXPECT_TRUE(Has(html, "<time datetime=\"" + before + "\">" + before + "</time>") ||
                Has(html, "<time datetime=\"" + after + "\">" + after + "</time>"))
        << html;
}

// Each paragraph shows in its definition's format: the page's style holds a
// rule per format, and a preformatted paragraph keeps its lines and spaces.
// Pasted elements bring the paragraph formats of their definitions; a format
// of the same name that the document holds keeps its own look. The page
// shows the pasted element in the format it brought.
TEST_F(DocumentHtmlTest, PasteIntoAnotherDocumentBringsTheParagraphFormats) {
    ObjectId source = OpenFixture("formats.fm");
    ObjectId other = OpenText("other.fm", R"(<document><catalog><paragraph-format name="Note" size="8"/>
      <element-def tag="Root"/></catalog><flow name="A" main="yes"><element tag="Root" id="1"/></flow></document>)");
    ASSERT_NE(other, 0u);
    const ObjectId chapter = El(source, 1);
    F_ApiSetElementRange(source, source, DocElementSelection, ElementRange{{chapter, El(source, 2), 0}, {chapter, 0, 0}});
    ASSERT_EQ(F_ApiCopy(source, 0), 0);
    // The insertion point at the end of the empty root.
    const ElementLoc end{El(other, 1), 0, ObjEndOffset};
    F_ApiSetElementRange(other, other, DocElementSelection, ElementRange{end, end});
    ASSERT_EQ(F_ApiPaste(other, 0), 0);
    const platform::model::Document& model = *platform::model::FindDocument(other);
    EXPECT_EQ(platform::model::FindDef(model, "Title")->format, "Heading 1");
    ASSERT_NE(platform::model::FindParagraphFormat(model, "Heading 1"), nullptr);
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Heading 1")->size, 1800);
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Note")->size, 800);
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Note")->style, "") << "the document's own Note stays";
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Unused"), nullptr) << "no definition pasted names it";
    const std::string html = app::RenderDocumentHtml(other);
    // The pasted element has an id of its own, between its tag and its class.
    EXPECT_TRUE(Has(html, "<pre data-tag=\"Code\" id=\"")) << html;
    EXPECT_TRUE(Has(html, "\" class=\"pf-Code\">\nif (hot)\n    wait();\n  pour();</pre>")) << html;
    ASSERT_EQ(F_ApiSimpleSave(other, "", 0), other) << platform::LastFileError();
    ASSERT_EQ(F_ApiClose(other, 1), 0);
    EXPECT_NE(OpenInFolder("other.fm"), 0u) << "what is saved opens again";
}

TEST_F(DocumentHtmlTest, ParagraphsShowInTheFormatsOfTheirDefinitions) {
    ObjectId doc = OpenFixture("formats.fm");
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, ".pf-Heading_201 { font-size: 18pt; font-weight: bold; font-family: sans-serif; "
                          "margin-top: 12pt; margin-bottom: 6pt; }\n"))
        << html;
    EXPECT_TRUE(Has(html, ".pf-Note { font-size: 10.5pt; font-style: italic; margin-left: 18pt; }\n")) << html;
    EXPECT_TRUE(Has(html, ".pf-Code { font-family: monospace; white-space: pre-wrap; }\n")) << html;
    EXPECT_LT(html.find(".pf-Code"), html.find("</style>"));
    EXPECT_TRUE(Has(html, "<p data-tag=\"Title\" id=\"2\" class=\"pf-Heading_201\">Getting started</p>")) << html;
    EXPECT_TRUE(Has(html, "<p data-tag=\"Para\" id=\"3\">Plain text.<sup class=\"footnote-ref\"")) << html;
    EXPECT_TRUE(Has(html, "<li id=\"footnote-1\">\n<p data-tag=\"FootnotePara\" id=\"7\" class=\"pf-Note\">A small note.</p>")) << "footnote text too";
    // A browser drops the line break right after <pre>, so the text's own first line stays first.
    EXPECT_TRUE(Has(html, "<pre data-tag=\"Code\" id=\"5\" class=\"pf-Code\">\nif (hot)\n    wait();\n  pour();</pre>\n")) << html;
    F_ApiSetTextPropVal(doc, F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange), testsupport::IntProp(TextChangeBar, 1));
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<p data-tag=\"Note\" id=\"4\" class=\"pf-Note changebar\">Unplug it first.</p>")) << html;
}

// Format names become classes that CSS reads as they are, and no two names
// share one.
TEST_F(DocumentHtmlTest, FormatNamesMakeDistinctSafeClasses) {
    struct NameCase {
        const char* inFile;  // as the file writes the name
        const char* css;
    };
    const NameCase names[] = {
        {"A B", "pf-A_20B"}, {"A_B", "pf-A_5FB"}, {"a-b", "pf-a-b"}, {"1st", "pf-1st"},
        {"\xC3\x9C", "pf-_C3_9C"}, {"x&quot;&gt;&lt;script&gt;", "pf-x_22_3E_3Cscript_3E"},
    };
    std::string catalog, flow;
    for (const NameCase& c : names) {
        const std::string tag = std::string("P") + c.css;
        catalog += std::string("<paragraph-format name=\"") + c.inFile + "\" weight=\"bold\"/><element-def tag=\"" + tag +
                   "\" text=\"paragraph\" format=\"" + c.inFile + "\"/>";
        flow += "<element tag=\"" + tag + "\">" + c.css + "</element>";
    }
    ObjectId doc = OpenText("names.fm", "<document><catalog><element-def tag=\"R\"/>" + catalog +
                                            "</catalog><flow name=\"A\"><element tag=\"R\">" + flow +
                                            "</element></flow></document>");
    ASSERT_NE(doc, 0u);
    const std::string html = app::RenderDocumentHtml(doc);
    for (const NameCase& c : names) {
        EXPECT_TRUE(Has(html, std::string(".") + c.css + " { font-weight: bold; }\n")) << c.css << "\n" << html;
        EXPECT_TRUE(Has(html, std::string("class=\"") + c.css + "\">" + c.css + "</p>")) << c.css << "\n" << html;
    }
}

// A document without formats shows as it always has: plain paragraphs and
// the page's fixed style alone.
TEST_F(DocumentHtmlTest, ADocumentWithoutFormatsShowsAsBefore) {
    const std::string html = app::RenderDocumentHtml(OpenFixture());
    EXPECT_TRUE(Has(html, "<style>\n.changebar { border-left: 3px solid black; padding-left: 6px; }\n"
                          "table { border-collapse: collapse; margin: 1em 0; }\n"
                          "td, th { border: 1px solid #888; padding: 2px 6px; vertical-align: top; }\n"
                          "caption.below { caption-side: bottom; }\n"))
        << html;
    EXPECT_TRUE(Has(html, "margin-right: 4px; vertical-align: middle; }\n"
                          ".swatch.none { background: repeating-linear-gradient(45deg, #fff, #fff 2px, #ccc 2px, #ccc 4px); "
                          "}\n</style>\n"))
        << "the page's fixed style alone: " << html;
    EXPECT_FALSE(Has(html, "pf-"));
    EXPECT_FALSE(Has(html, "<pre"));
}

TEST_F(DocumentHtmlTest, AnUnknownDocumentRendersNothing) { EXPECT_EQ(app::RenderDocumentHtml(0x04000000 | 77777), ""); }

}  // namespace
