/*
 * Feeds small pieces of HTML to the scanner and compares what it collects: links with their
 * targets, landing places with their counts, and links that start inside other links. Two tables
 * of cases drive this, each with its own struct, fixture and one test body, so a new case needs
 * just a new row. The results are compared as a whole, so a surplus link or anchor fails a case as
 * a missing one does. Entity decoding is also tested directly, without a page around it.
 */
#include "tests/browser/dom_scan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/named_case.h"

namespace {

using browsercheck::DecodeEntities;
using browsercheck::DomLink;
using browsercheck::ScanDom;

// One row of the table. The links are expected in page order, a missing target as an empty string;
// the anchors map a name to the number of elements that carry it.
struct ScanCase : testsupport::NamedCase {
    const char* html;
    std::vector<DomLink> links;
    std::map<std::string, int> anchors;
};

class DomScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(DomScanTest, FindsTheLinksAndAnchorsOfTheDom) {
    const browsercheck::PageDom page = ScanDom(GetParam().html);
    EXPECT_EQ(page.links, GetParam().links);
    EXPECT_EQ(page.anchors, GetParam().anchors);
}

// An element whose id and name are equal counts once, while two elements with the id "d" give 2.
// Text inside a script, style, comment or textarea yields nothing, even if it looks like a tag. A
// tag cut off by the end of the text still gives the link read so far, here "cut".
INSTANTIATE_TEST_SUITE_P(
    Pages, DomScanTest,
    ::testing::Values(
        ScanCase{"LinksInPageOrderWithTheirTargets",
                 R"(<p id="a">x <a href="b.html#c">b</a> <a href="https://example.org/" target="_blank">w</a></p>)",
                 {{"b.html#c", ""}, {"https://example.org/", "_blank"}},
                 {{"a", 1}}},
        ScanCase{"EntitiesInAttributesAreDecoded",
                 R"(<a href="p.html?a=1&amp;b=&quot;2&quot;" id="x&#38;y&#x26;z">t</a>)",
                 {{"p.html?a=1&b=\"2\"", ""}},
                 {{"x&y&z", 1}}},
        ScanCase{"NamesOfAnchorsAreLandingPlaces",
                 R"(<a name="top"></a><a id="same" name="same"></a><a id="i" name="n"></a>)",
                 {},
                 {{"i", 1}, {"n", 1}, {"same", 1}, {"top", 1}}},
        ScanCase{"AnIdTwiceIsCountedTwice", R"(<p id="d"></p><div id="d"></div>)", {}, {{"d", 2}}},
        ScanCase{"TagAndAttributeNamesIgnoreCase", R"(<A HREF="x.html" Target="_blank" ID="up">x</A>)",
                 {{"x.html", "_blank"}},
                 {{"up", 1}}},
        ScanCase{"SingleQuotedUnquotedAndBareAttributes",
                 R"(<a hidden href='one.html' target=_blank>1</a><a href=two.html>2</a>)",
                 {{"one.html", "_blank"}, {"two.html", ""}},
                 {}},
        ScanCase{"ScriptsStylesAndCommentsHoldNoElements",
                 R"(<script>var s = '<a href="fake.html" id="no">';</script><style>a[id="no"]{}</style>)"
                 R"(<!-- <a href="old.html"> --><TEXTAREA><a href="typed.html"></textarea><a href="real.html">r</a>)",
                 {{"real.html", ""}},
                 {}},
        ScanCase{"ADoctypeAndEndTagsAreSkipped", "<!DOCTYPE html>\n<html><body></body></html>", {}, {}},
        ScanCase{"AnUnfinishedTagEndsTheScan", R"(<a href="ok.html">ok</a><a href="cut)", {{"ok.html", ""}, {"cut", ""}},
                 {}},
        ScanCase{"ALessThanSignInTextIsNoTag", "<p>1 < 2 and a<b</p><a href=\"x.html\">x</a>", {{"x.html", ""}},
                 {}}),
    testsupport::CaseName());

// Each expected pair holds the href of the outer link, then that of the inner one.
struct NestingCase : testsupport::NamedCase {
    const char* html;
    std::vector<browsercheck::NestedLink> nested;
};

class LinkNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(LinkNestingTest, FindsTheLinksThatStartInsideALink) {
    EXPECT_EQ(ScanDom(GetParam().html).nested, GetParam().nested);
}

// An inner link is paired with the nearest open one: three levels give {1, 2} and {2, 3}, not {1,
// 3}. The end of a paragraph does not close a link, so one left open takes in the next. An outer
// anchor without href appears as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Pages, LinkNestingTest,
    ::testing::Values(
        NestingCase{"LinksSideBySide", R"(<a href="a">a</a> <a href="b">b</a>)", {}},
        NestingCase{"ALinkInsideALink", R"(<a href="out">x <sup><a href="#fn">1</a></sup> y</a>)", {{"out", "#fn"}}},
        NestingCase{"ALinkInsideALinkInsideALink", R"(<a href="1"><a href="2"><a href="3"></a></a></a>)",
                    {{"1", "2"}, {"2", "3"}}},
        NestingCase{"ALinkAfterALinkLeftOpen", R"(<p><a href="open">x</p><p><a href="next">y</a></p>)",
                    {{"open", "next"}}},
        NestingCase{"ALinkInsideAnAnchorWithoutHref", R"(<a id="here"><a href="x">x</a></a><a href="y">y</a>)",
                    {{"", "x"}}},
        NestingCase{"AnEndTagInAnyCase", R"(<A href="a">a</A ><a href="b">b</a>)", {}}),
    testsupport::CaseName());

TEST(DecodeEntitiesTest, DecodesWhatASerializerWritesAndKeepsTheRest) {
    EXPECT_EQ(DecodeEntities("a&amp;b&lt;c&gt;d&quot;e&apos;f"), "a&b<c>d\"e'f");
    // The result is the no-break space U+00A0 in UTF-8, not a plain space.
    EXPECT_EQ(DecodeEntities("&nbsp;"), "\xC2\xA0");
    // The three references need two, three and four bytes of UTF-8, so each longer form of the
    // encoding is covered.
    EXPECT_EQ(DecodeEntities("&#233;&#x20AC;&#x1F600;"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    // What is no known or valid reference stays as written, down to its ampersand and semicolon.
    EXPECT_EQ(DecodeEntities("R&D; &unknown; &#xZZ; &#0; & alone"), "R&D; &unknown; &#xZZ; &#0; & alone");
    // 1114112 is 0x110000, one more than the highest code point 0x10FFFF.
    EXPECT_EQ(DecodeEntities("&#1114112;"), "&#1114112;") << "past the last code point";
}

}  // namespace
