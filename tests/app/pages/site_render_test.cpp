// A book, or several documents, rendered as a site: the index, the pages,
// the anchors and links between them, the legend and the report's summary.
#include <algorithm>
#include <chrono>

#include "app/pages/css_colors.h"
#include "app/pages/site_render.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

using testsupport::DocumentTest;
using namespace std::chrono;

const year_month_day Today = 2026y / December / 19d;

bool Has(const std::string& html, const std::string& part) { return html.find(part) != std::string::npos; }

std::string XmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A document whose main flow is a Chapter (id 1) holding `body`.
std::string Document(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="Link" type="xref"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"/>
  </catalog>
  <formats>
    <color name="Navy"/>
    <color name="Orange"/>
    <color name="Teal"/>
    <color name="Fancy Mauve"/>
    <condition name="Draft" shown="no"/>
  </formats>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">)" +
           body + R"(</element>
  </flow>
</document>
)";
}

std::string Para(int id, const std::string& content) {
    return "<element tag=\"Para\" id=\"" + std::to_string(id) + "\">" + content + "</element>";
}

std::string Marker(const std::string& command) {
    return "<marker type=\"Hypertext\" text=\"" + XmlAttribute(command) + "\"/>";
}

std::string CrossRef(int id, const std::string& source, const std::string& text) {
    return "<element tag=\"Link\" id=\"" + std::to_string(id) + "\" source=\"" + XmlAttribute(source) +
           "\" text=\"" + XmlAttribute(text) + "\"/>";
}

std::string Book(const std::vector<std::string>& components) {
    std::string book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<book version=\"1\">\n";
    for (const std::string& path : components) book += "  <component path=\"" + XmlAttribute(path) + "\"/>\n";
    return book + "</book>\n";
}

// How often `<a ` opens inside another `<a`, in the order the page writes them.
int NestedLinks(const std::string& html) {
    int depth = 0, nested = 0;
    for (std::size_t at = 0; (at = html.find("<", at)) != std::string::npos; ++at) {
        if (html.compare(at, 3, "<a ") == 0 || html.compare(at, 3, "<a>") == 0) nested += depth++ > 0;
        if (html.compare(at, 4, "</a>") == 0) --depth;
    }
    return nested;
}

class SiteTest : public DocumentTest {
  protected:
    // The site's pages by name.
    std::map<std::string, std::string> Render(const app::SiteRequest& request) {
        std::map<std::string, std::string> pages;
        for (app::SitePage& page : app::RenderSite(request, Today)) {
            EXPECT_FALSE(pages.contains(page.name)) << "written twice: " << page.name;
            pages[page.name] = std::move(page.html);
        }
        return pages;
    }
    std::map<std::string, std::string> RenderFiles(const std::vector<ObjectId>& files, ObjectId report = 0) {
        app::SiteRequest request;
        request.files = files;
        request.report = report;
        return Render(request);
    }
};

// A book: A.fm open, B.fm closed, another A.fm in a subfolder, a file that is
// missing and one that is damaged.
TEST_F(SiteTest, TheIndexListsEveryComponentInOrderWithAPageOrTheReasonItHasNone) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "First chapter")));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "Second chapter")));
    std::filesystem::create_directories(Path("sub"));
    testsupport::WriteFile(Path("sub/A.fm"), Document(Para(2, "Same name, other folder")));
    testsupport::WriteFile(Path("Damaged.fm"), "<document version=\"1\"><catalog>");
    testsupport::WriteFile(Path("Manual.book"), Book({"A.fm", "B.fm", "Missing.fm", "sub/A.fm", "Damaged.fm"}));
    const ObjectId book = OpenInFolder("Manual.book");
    OpenInFolder("A.fm");

    auto pages = RenderFiles({book});

    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(Has(pages["A.html"], "First chapter"));
    EXPECT_TRUE(Has(pages["B.html"], "Second chapter"));
    EXPECT_TRUE(Has(pages["A-2.html"], "Same name, other folder"));
    const std::string& index = pages["index.html"];
    const std::vector<std::string> inOrder = {
        "<li><a href=\"A.html\" title=\"" + Path("A.fm") + "\">A.fm</a></li>",
        "<li><a href=\"B.html\" title=\"" + Path("B.fm") + "\">B.fm</a> <span class=\"closed\">(not open: rendered "
        "from its file)</span></li>",
        "<li class=\"unopenable\" title=\"" + Path("Missing.fm") + "\">Missing.fm &mdash; cannot be opened: ",
        "<li><a href=\"A-2.html\" title=\"" + Path("sub/A.fm") + "\">A.fm</a>",
        "<li class=\"unopenable\" title=\"" + Path("Damaged.fm") + "\">Damaged.fm &mdash; cannot be opened: ",
    };
    std::size_t last = 0;
    for (const std::string& line : inOrder) {
        const std::size_t at = index.find(line, last);
        EXPECT_NE(at, std::string::npos) << line << "\nin order in\n" << index;
        if (at != std::string::npos) last = at;
    }
    EXPECT_TRUE(Has(index, "Damaged.fm:1")) << "the reason names the file and line: " << index;
    // The closed chapter was read for the site only.
    EXPECT_EQ(platform::FindOpenFile(Path("B.fm")), 0u);
}

// Manual.book holds A.fm, Part.book and C.fm; Part.book, closed, holds
// B.fm, Manual.book itself and a book that cannot be read.
TEST_F(SiteTest, ABookInsideABookIsListedWithItsOwnComponents) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, Marker("openlink " + Path("Part.book") + ":firstpage") + "to the part")));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "Second chapter")));
    testsupport::WriteFile(Path("C.fm"), Document(Para(2, "Third chapter")));
    testsupport::WriteFile(Path("Damaged.book"), "<book><component/></book>");
    testsupport::WriteFile(Path("Part.book"), Book({"B.fm", "Manual.book", "Damaged.book"}));
    testsupport::WriteFile(Path("Manual.book"), Book({"A.fm", "Part.book", "C.fm"}));

    auto pages = RenderFiles({OpenInFolder("Manual.book")});

    EXPECT_TRUE(Has(pages["B.html"], "Second chapter"));
    EXPECT_TRUE(Has(pages["A.html"], "<a href=\"index.html\"")) << "a link to the inner book leads to the index";
    const std::string& index = pages["index.html"];
    const std::vector<std::string> inOrder = {
        "<li><a href=\"A.html\"",
        "<li class=\"book\" title=\"" + Path("Part.book") + "\">Part.book\n<ol class=\"components\">\n",
        "<li><a href=\"B.html\"",
        "<li class=\"book\" title=\"" + Path("Manual.book") +
            "\">Manual.book <span class=\"closed\">(a book it is part of: listed above)</span></li>\n",
        "<li class=\"unopenable\" title=\"" + Path("Damaged.book") + "\">Damaged.book &mdash; cannot be opened: " +
            Path("Damaged.book") + ":1: in component: a &lt;component&gt; without a path</li>\n</ol>\n</li>\n",
        "<li><a href=\"C.html\"",
    };
    std::size_t last = 0;
    for (const std::string& line : inOrder) {
        const std::size_t at = index.find(line, last);
        EXPECT_NE(at, std::string::npos) << line << "\nin order in\n" << index;
        if (at != std::string::npos) last = at;
    }
    EXPECT_EQ(platform::FindOpenFile(Path("Part.book")), 0u) << "read for the site only";
}

// An open book inside the book shows the components it has in the session.
TEST_F(SiteTest, AnOpenBookInsideABookShowsItsComponentsAsTheyAreInTheSession) {
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "B")));
    testsupport::WriteFile(Path("C.fm"), Document(Para(2, "C")));
    testsupport::WriteFile(Path("Part.book"), Book({"B.fm", "C.fm"}));
    testsupport::WriteFile(Path("Manual.book"), Book({"Part.book"}));
    const ObjectId part = OpenInFolder("Part.book");
    ASSERT_EQ(F_ApiDelete(part, F_ApiGetId(part, part, BookFirstComponent)), 0);

    auto pages = RenderFiles({OpenInFolder("Manual.book")});

    EXPECT_FALSE(pages.contains("B.html"));
    EXPECT_TRUE(Has(pages["index.html"], "Part.book\n<ol class=\"components\">\n<li><a href=\"C.html\"")) << pages["index.html"];
}

struct LinkCase : testsupport::NamedCase {
    const char* command;   // %DIR% stands for the test's folder
    const char* expected;  // what the marker's text becomes
};

class SiteLinkTest : public SiteTest, public ::testing::WithParamInterface<LinkCase> {
  protected:
    std::string Expand(std::string text) const {
        for (std::size_t at; (at = text.find("%DIR%")) != std::string::npos;) text.replace(at, 5, folder_.string());
        return text;
    }
};

TEST_P(SiteLinkTest, AHypertextCommandLinksOnlyToPagesOfTheSiteAndWebAddresses) {
    const LinkCase& c = GetParam();
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, Marker(Expand(c.command)) + "the text")));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "B") + Para(3, "Target")));
    auto pages = RenderFiles({OpenInFolder("A.fm"), OpenInFolder("B.fm")});
    const std::string& page = pages["A.html"];
    EXPECT_TRUE(Has(page, Expand(c.expected))) << page;
    for (const char* scheme : {"javascript:", "kelm:", "file:", "data:"})
        EXPECT_FALSE(Has(page, std::string("href=\"") + scheme)) << page;
    EXPECT_TRUE(Has(pages["B.html"], "<p data-tag=\"Para\" id=\"3\">Target</p>")) << "the anchor the link lands on";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SiteLinkTest,
    ::testing::Values(
        LinkCase{{"ObjectInAnotherPage"}, "openObjectId %DIR%/B.fm:5 3",
                 "<a href=\"B.html#3\" title=\"openObjectId %DIR%/B.fm:5 3\">the text</a>"},
        LinkCase{{"ObjectInTheSamePage"}, "openObjectId %DIR%/A.fm:5 2", "<a href=\"A.html#2\""},
        LinkCase{{"RelativePath"}, "openObjectId B.fm:5 3", "<a href=\"B.html#3\""},
        LinkCase{{"FirstPage"}, "openlink %DIR%/B.fm:firstpage", "<a href=\"B.html\" title="},
        LinkCase{{"FileOutsideTheSite"}, "openlink /elsewhere/C.fm:firstpage",
                 "<span class=\"inert-link\" title=\"openlink /elsewhere/C.fm:firstpage\">the text</span>"},
        LinkCase{{"IdThatIsNoNumber"}, "openObjectId %DIR%/B.fm:5 x", "<span class=\"inert-link\""},
        LinkCase{{"IdThatNoElementCarries"}, "openObjectId %DIR%/B.fm:5 -3", "<span class=\"inert-link\""},
        LinkCase{{"IdWithLeadingZeros"}, "openObjectId %DIR%/B.fm:5 003", "<a href=\"B.html#3\""},
        LinkCase{{"WebAddress"}, "https://example.org/?a=1&b=\"2\"",
                 "<a href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\" "
                 "rel=\"noopener noreferrer\" title=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">the text</a>"},
        LinkCase{{"WebAddressInCapitals"}, "HTTP://EXAMPLE.ORG/", "<a href=\"HTTP://EXAMPLE.ORG/\" target=\"_blank\""},
        LinkCase{{"Script"}, "javascript:alert(1)", "<span class=\"inert-link\" title=\"javascript:alert(1)\">"},
        LinkCase{{"KelmScheme"}, "kelm:openlink %DIR%/B.fm:firstpage", "<span class=\"inert-link\" title=\"kelm:"},
        LinkCase{{"LocalFile"}, "file:///etc/passwd", "<span class=\"inert-link\" title=\"file:///etc/passwd\">"},
        LinkCase{{"SchemeOnly"}, "https://", "<span class=\"inert-link\" title=\"https://\">"}),
    testsupport::CaseName());

TEST_F(SiteTest, CrossReferencesLinkToThePagesOfTheirFilesAndToWebAddresses) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, CrossRef(3, "B.fm", "to B") + CrossRef(4, "https://a.example/x", "") +
                                                              CrossRef(5, "javascript:alert(1)", "script") +
                                                              CrossRef(6, "C.fm", "to C"))));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "B")));
    auto pages = RenderFiles({OpenInFolder("A.fm"), OpenInFolder("B.fm")});
    const std::string& page = pages["A.html"];
    EXPECT_TRUE(Has(page, "<a id=\"3\" class=\"xref\" href=\"B.html\">to B</a>")) << page;
    EXPECT_TRUE(Has(page, "<a id=\"4\" class=\"xref\" href=\"https://a.example/x\" target=\"_blank\" "
                          "rel=\"noopener noreferrer\">https://a.example/x</a>"))
        << page;
    EXPECT_TRUE(Has(page, "<span id=\"5\" class=\"xref\" title=\"javascript:alert(1)\">script</span>")) << page;
    EXPECT_TRUE(Has(page, "<span id=\"6\" class=\"xref\" title=\"" + Path("C.fm") + "\">to C</span>")) << page;
}

// Para 2: [link to B] "before" [footnote] "between" [xref to B] "after" [link to A] "second"
TEST_F(SiteTest, AHypertextLinkClosesBeforeAFootnoteOrCrossReferenceAndOpensAgainAfter) {
    const std::string toB = "openlink " + Path("B.fm") + ":firstpage";
    const std::string toA = "openlink " + Path("A.fm") + ":firstpage";
    testsupport::WriteFile(
        Path("A.fm"),
        Document(Para(2, Marker(toB) + "before<element tag=\"Note\" id=\"3\">" + Para(4, "The note.") + "</element>between" +
                             CrossRef(5, "B.fm", "xref") + "after" + Marker(toA) + "second")));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "B")));
    auto pages = RenderFiles({OpenInFolder("A.fm"), OpenInFolder("B.fm")});
    const std::string& page = pages["A.html"];
    const std::string openB = "<a href=\"B.html\" title=\"" + toB + "\">";
    EXPECT_EQ(NestedLinks(page), 0) << page;
    EXPECT_TRUE(Has(page, openB + "before</a><sup class=\"footnote-ref\" id=\"3\"><a href=\"#footnote-1\">1</a></sup>" +
                              openB + "between</a><a id=\"5\" class=\"xref\" href=\"B.html\">xref</a>" + openB +
                              "after</a><a href=\"A.html\" title=\"" + toA + "\">second</a></p>"))
        << page;
}

// Para 2: "plain " [link] "linked" [xref] — the link's text and the cross-reference colored Navy.
TEST_F(SiteTest, RunsKeepTheirColorAndStyleInsideLinksAndCrossReferences) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "plain " + Marker("https://a.example/") + "linked" +
                                                              CrossRef(3, "https://b.example/", "ref"))));
    const ObjectId doc = OpenInFolder("A.fm");
    const ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiSetTextPropVal(doc, TextRange{{para, 6}, {para, 14}}, testsupport::ColorProp(doc, "Navy"));
    F_ApiSetTextPropVal(doc, TextRange{{para, 6}, {para, 14}}, testsupport::IntProp(TextUnderlining, UnderlineSingle));
    const std::string page = RenderFiles({doc})["A.html"];
    EXPECT_TRUE(Has(page, "rel=\"noopener noreferrer\" title=\"https://a.example/\"><span style=\"color: "
                          "navy;text-decoration-line: underline;\">linked</span></a>"))
        << page;
    EXPECT_TRUE(Has(page, "<a id=\"3\" class=\"xref\" style=\"color: navy;text-decoration-line: underline;\" "
                          "href=\"https://b.example/\""))
        << page;
}

// Para 2: Navy, Orange (hard to read on white), struck-through text, and a
// color no browser knows; para 3 a change bar. Teal is defined but not used.
TEST_F(SiteTest, TheLegendNamesTheColorsAndStylesOnThePageAndMarksPoorContrast) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "<run color=\"Navy\">navy</run> <run color=\"Orange\">orange</run> "
                                                          "<run strikethrough=\"yes\">gone</run> <run color=\"Fancy Mauve\">mauve</run>") +
                                                  Para(3, "<run change-bar=\"yes\">changed</run>")));
    const std::string page = RenderFiles({OpenInFolder("A.fm")})["A.html"];
    const std::string legend = page.substr(page.find("<aside class=\"legend\">"), page.find("</aside>") - page.find("<aside"));
    EXPECT_TRUE(Has(legend, "<span class=\"swatch\" style=\"background-color: #000080;\"></span><span style=\"color: "
                            "navy;\">Navy</span></li>"))
        << legend;
    EXPECT_TRUE(Has(legend, "<span class=\"low-contrast\" style=\"color: orange;\">Orange</span> (shown on a dark "
                            "background: its contrast with the white page is 2.0:1, below 3:1)"))
        << legend;
    EXPECT_TRUE(Has(legend, "<span style=\"text-decoration-line: line-through;\">Strikethrough</span>")) << legend;
    EXPECT_TRUE(Has(legend, "<span class=\"changebar\">Change bar</span>")) << legend;
    EXPECT_TRUE(Has(legend, "<span class=\"swatch none\"></span><span style=\"color: fancymauve;\">Fancy Mauve</span> "
                            "(not a color a browser knows"))
        << legend;
    EXPECT_FALSE(Has(legend, "Teal")) << legend;
    EXPECT_FALSE(Has(legend, "Underline")) << legend;
    EXPECT_TRUE(Has(page, "<span class=\"low-contrast\" style=\"color: orange;\">orange</span>")) << page;
    EXPECT_TRUE(Has(page, "<span style=\"color: navy;\">navy</span>")) << page;
}

TEST_F(SiteTest, APageWithoutColorsOrStylesSaysSo) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "plain")));
    EXPECT_TRUE(Has(RenderFiles({OpenInFolder("A.fm")})["A.html"], "<p>No colors or text styles on this page.</p>"));
}

struct ContrastCase : testsupport::NamedCase {
    const char* color;
    double low, high;  // the ratio with white lies between
};

class CssColorContrast : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(CssColorContrast, ANamedColorHasItsWcagContrastWithWhite) {
    const ContrastCase& c = GetParam();
    const std::optional<app::RgbColor> color = app::NamedCssColor(app::CssColorKeyword(c.color));
    ASSERT_TRUE(color) << c.color;
    const double ratio = app::ContrastRatio(*color, {255, 255, 255});
    EXPECT_GE(ratio, c.low);
    EXPECT_LE(ratio, c.high);
}

INSTANTIATE_TEST_SUITE_P(Colors, CssColorContrast,
                         ::testing::Values(ContrastCase{{"White"}, "White", 1.0, 1.0},
                                           ContrastCase{{"Black"}, "Black", 21.0, 21.0},
                                           ContrastCase{{"Orange"}, "Orange", 1.9, 2.0},
                                           ContrastCase{{"Yellow"}, "Yellow", 1.07, 1.08},
                                           ContrastCase{{"Navy"}, "Navy", 16.0, 16.1},
                                           ContrastCase{{"Red"}, "Red", 3.9, 4.0},
                                           ContrastCase{{"FirstOfTheTable"}, "Alice Blue", 1.0, 1.1},
                                           ContrastCase{{"LastOfTheTable"}, "YellowGreen", 1.85, 1.9}),
                         testsupport::CaseName());

TEST(CssColorNames, OnlyNamesCssKnowsHaveAValue) {
    EXPECT_EQ(app::CssColorKeyword("Light Blue"), "lightblue");
    EXPECT_EQ(app::CssColorKeyword("\"><"), "");
    EXPECT_FALSE(app::NamedCssColor("fancymauve"));
    EXPECT_FALSE(app::NamedCssColor(""));
    EXPECT_EQ(app::HexOf(*app::NamedCssColor("rebeccapurple")), "#663399");
}

TEST_F(SiteTest, TheLegendListsTheActiveSchemesRulesInOrder) {
    // As the plug-in publishes them: color, style, match all, override, then attributes and values.
    F_ApiSetStrings(0, 0, SessColoringLegend,
                    StringList{{std::string("Teal\t4\t1\t0\tAudience\x1f") + "Expert\tPlatform\x1fWindows\x1fMac",
                                "<skip>\t2\t0\t1\tProduct", "Orange\t99\t0\t0"}});
    app::SiteRequest request;
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "plain")));
    request.files = {OpenInFolder("A.fm")};
    request.schemeRules = app::SessionColoringRules();
    ASSERT_EQ(request.schemeRules.size(), 3u);
    auto pages = Render(request);
    for (const char* name : {"A.html", "index.html"}) {
        const std::string& page = pages[name];
        const std::size_t first = page.find("<tr><td>1</td><td><span class=\"swatch\" style=\"background-color: #008080;\">"
                                            "</span><span style=\"color: teal;\">Teal</span></td><td>double underline</td>"
                                            "<td>Audience: Expert; Platform: Windows, Mac (all values must match)</td></tr>");
        const std::size_t second = page.find("<tr><td>2</td><td>&lt;skip&gt;</td><td>strikethrough</td><td>Product: (no "
                                             "value) (overrides the coloring of the elements inside)</td></tr>");
        const std::size_t third = page.find("<tr><td>3</td><td><span class=\"swatch\" style=\"background-color: "
                                            "#ffa500;\"></span><span class=\"low-contrast\" style=\"color: orange;\">Orange"
                                            "</span></td><td>none</td><td></td></tr>");
        EXPECT_NE(first, std::string::npos) << name << page;
        EXPECT_NE(second, std::string::npos) << name << page;
        EXPECT_NE(third, std::string::npos) << name << page;
        EXPECT_LT(first, second);
        EXPECT_LT(second, third);
    }
    F_ApiSetStrings(0, 0, SessColoringLegend, StringList{});
    EXPECT_TRUE(app::SessionColoringRules().empty());
}

// A component's file name and a text that try to break out of the page.
TEST_F(SiteTest, HostileNamesAndTextsAreEscaped) {
    const std::string hostile = "x\"><img src=x onerror=alert(1)>'&.fm";
    testsupport::WriteFile(Path(hostile), Document(Para(2, "&lt;script&gt;alert(2)&lt;/script&gt; \"quoted\"")));
    testsupport::WriteFile(Path("Manual.book"), Book({hostile}));
    auto pages = RenderFiles({OpenInFolder("Manual.book")});
    ASSERT_EQ(pages.size(), 2u);
    const std::string page = "x___img_src_x_onerror_alert_1____.html";
    ASSERT_TRUE(pages.contains(page)) << pages.begin()->first;
    for (const auto& [name, html] : pages) {
        EXPECT_FALSE(Has(html, "<img")) << name << html;
        EXPECT_FALSE(Has(html, "<script")) << name << html;
    }
    const std::string escaped = "x&quot;&gt;&lt;img src=x onerror=alert(1)&gt;&#39;&amp;.fm";
    EXPECT_TRUE(Has(pages["index.html"], "<a href=\"" + page + "\" title=\"" + Path("") + escaped + "\">" + escaped +
                                             "</a>"))
        << pages["index.html"];
    EXPECT_TRUE(Has(pages[page], "&lt;script&gt;alert(2)&lt;/script&gt; &quot;quoted&quot;")) << pages[page];
    EXPECT_TRUE(Has(pages[page], "<title>" + escaped + "</title>")) << pages[page];
}

TEST_F(SiteTest, DocumentsGivenOneByOneAndTwiceHaveOnePageEach) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "A")));
    std::filesystem::create_directories(Path("other"));
    testsupport::WriteFile(Path("other/A.fm"), Document(Para(2, "other A")));
    testsupport::WriteFile(Path("index.fm"), Document(Para(2, "named index")));
    const ObjectId a = OpenInFolder("A.fm");
    auto pages = RenderFiles({a, OpenInFolder("other/A.fm"), OpenInFolder("index.fm"), a});
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_TRUE(Has(pages["A-2.html"], "other A"));
    EXPECT_TRUE(Has(pages["index-2.html"], "named index")) << "the index keeps its name";
    EXPECT_TRUE(Has(pages["index.html"], "<h1>Documents</h1>"));
}

// Rows and paragraphs that are not shown keep their anchors, so that a link
// to them still reaches the page.
TEST_F(SiteTest, ContentThatIsNotShownKeepsItsAnchors) {
    testsupport::WriteFile(
        Path("A.fm"),
        Document(Para(2, "<run conditions=\"Draft\">all hidden</run>") +
                 "<element tag=\"Table\" id=\"3\"><element tag=\"Body\" id=\"4\">"
                 "<element tag=\"Row\" id=\"5\"><element tag=\"Cell\" id=\"6\">" + Para(7, "shown") + "</element></element>"
                 "<element tag=\"Row\" id=\"8\" conditions=\"Draft\"><element tag=\"Cell\" id=\"9\">" + Para(10, "hidden row") +
                 "</element></element></element></element>"));
    const std::string page = RenderFiles({OpenInFolder("A.fm")})["A.html"];
    EXPECT_FALSE(Has(page, "all hidden")) << page;
    EXPECT_FALSE(Has(page, "hidden row")) << page;
    EXPECT_TRUE(Has(page, "<span id=\"2\"></span>")) << page;
    EXPECT_TRUE(Has(page, "</table>\n<span id=\"8\"></span><span id=\"9\"></span><span id=\"10\"></span>")) << page;
    EXPECT_TRUE(Has(page, "<tr id=\"5\"><td id=\"6\"><p data-tag=\"Para\" id=\"7\">shown</p>")) << page;
}

// A report as the plug-in writes it: a rule's heading, its message, and a
// line whose hypertext marker leads to the element.
std::string Finding(int id, const std::string& rule, const std::string& path, int element) {
    return Para(id, rule) + Para(id + 1, "The message.") +
           Para(id + 2, Marker("openObjectId " + path + ":5 " + std::to_string(element)) + " >> Click here.");
}

TEST_F(SiteTest, TheReportPageStartsWithItsFindingsPerRuleAndFileLinkedToTheFirstOfEach) {
    testsupport::WriteFile(Path("A.fm"), Document(Para(2, "A two") + Para(3, "A three")));
    testsupport::WriteFile(Path("B.fm"), Document(Para(2, "B two")));
    const std::string rule1 = "Rule 1 (Invalid syntax):", rule4 = "Rule 4 (Invalid empty attribute):";
    testsupport::WriteFile(
        Path("Report.fm"),
        Document(Para(10, Marker("openlink " + Path("A.fm") + ":firstpage") + "Validating...   A.fm") +
                 Finding(20, rule4, Path("A.fm"), 2) + Finding(30, rule4, Path("A.fm"), 3) +
                 Para(40, Marker("openlink " + Path("B.fm") + ":firstpage") + "Validating...   B.fm") +
                 Finding(50, rule4, Path("B.fm"), 2) + Finding(60, rule1, Path("B.fm"), 2)));
    const ObjectId report = OpenInFolder("Report.fm");
    auto pages = RenderFiles({OpenInFolder("A.fm"), OpenInFolder("B.fm")}, report);
    const std::string& page = pages["Report.html"];
    EXPECT_TRUE(Has(page, "<thead><tr><th>Rule</th><th title=\"" + Path("A.fm") + "\">A.fm</th><th title=\"" +
                              Path("B.fm") + "\">B.fm</th><th>All files</th></tr></thead>"))
        << page;
    EXPECT_TRUE(Has(page, "<tr><th>Rule 1 (Invalid syntax)</th><td>0</td><td><a href=\"#60\">1</a></td><td><a "
                          "href=\"#60\">1</a></td></tr>\n"
                          "<tr><th>Rule 4 (Invalid empty attribute)</th><td><a href=\"#20\">2</a></td><td><a "
                          "href=\"#50\">1</a></td><td><a href=\"#20\">3</a></td></tr>\n"
                          "<tr><th>All rules</th><td><a href=\"#20\">2</a></td><td><a href=\"#50\">2</a></td><td><a "
                          "href=\"#20\">4</a></td></tr>"))
        << page;
    EXPECT_LT(page.find("report-summary"), page.find("<aside class=\"legend\">")) << "the summary comes first";
    EXPECT_LT(page.find("<aside class=\"legend\">"), page.find("data-flow=\"A\""));
    EXPECT_TRUE(Has(page, "<p data-tag=\"Para\" id=\"20\">Rule 4 (Invalid empty attribute):</p>"));
    EXPECT_TRUE(Has(page, "<a href=\"A.html#3\" title=\"openObjectId " + Path("A.fm") + ":5 3\"> &gt;&gt; Click here.</a>"));
    EXPECT_TRUE(Has(page, "<a href=\"B.html\" title=\"openlink " + Path("B.fm") + ":firstpage\">Validating...   B.fm</a>"));
    EXPECT_TRUE(Has(pages["index.html"], "<a href=\"Report.html\">Validation report</a>"));
    EXPECT_FALSE(Has(pages["A.html"], "report-summary")) << "only the report has a summary";
}

TEST_F(SiteTest, AReportWithoutFindingsHasNoSummary) {
    testsupport::WriteFile(Path("Report.fm"), Document(Para(2, "No errors found in document.") +
                                                       Para(3, Marker("openObjectId /x.fm:5 1") + "no rule before it")));
    const ObjectId report = OpenInFolder("Report.fm");
    EXPECT_FALSE(Has(RenderFiles({report}, report)["Report.html"], "report-summary"));
}

}  // namespace
