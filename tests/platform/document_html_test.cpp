#include "app/html_render.h"
#include "document_test_support.h"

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
    EXPECT_TRUE(Has(html, "<p data-tag=\"Para\">Hello big world</p>"));
    EXPECT_TRUE(Has(html, "<caption>"));
    EXPECT_TRUE(Has(html, "<th><p data-tag=\"Para\">Item</p>"));
    EXPECT_TRUE(Has(html, "<td><p data-tag=\"Para\">Tea</p>"));
    EXPECT_TRUE(Has(html, "<a href=\"#footnote-1\">1</a>"));
    EXPECT_TRUE(Has(html, "<li id=\"footnote-1\">\n<p>A footnote.</p>"));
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
    EXPECT_TRUE(Has(html, "<p data-tag=\"Para\" class=\"changebar\"><span style=\"text-decoration-line: line-through;\">He</span>llo"));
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

TEST_F(DocumentHtmlTest, HypertextMarkersBecomeLinksAndTextIsEscaped) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{para, 0}, "<b>&\"");
    ObjectId marker = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 0});
    F_ApiSetString(doc, marker, MarkerText, "openObjectId /a \"b\".fm:5 3");
    std::string html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "<a href=\"kelm:openObjectId /a &quot;b&quot;.fm:5 3\" title=\"openObjectId /a &quot;b&quot;.fm:5 3\">"
                          "&lt;b&gt;&amp;&quot;Hello big world</a></p>"));
    EXPECT_TRUE(Has(html, "<a href=\"kelm:openlink /tmp/x.fm:firstpage\" title=\"openlink /tmp/x.fm:firstpage\">See "));
    ObjectId end = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 999});
    F_ApiSetString(doc, end, MarkerText, "openlink /z.fm:firstpage");
    html = app::RenderDocumentHtml(doc);
    EXPECT_TRUE(Has(html, "world</a><a href=\"kelm:openlink /z.fm:firstpage\" title=\"openlink /z.fm:firstpage\"></a></p>"));
}

TEST_F(DocumentHtmlTest, AnUnknownDocumentRendersNothing) { EXPECT_EQ(app::RenderDocumentHtml(0x04000000 | 77777), ""); }

}  // namespace
