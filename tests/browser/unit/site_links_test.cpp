/*
 * Checks the judgement of links on a small site, with real files in a scratch folder but page
 * contents given by hand as link and anchor lists. The fixture builds both sides in step: the
 * files answer whether a target exists, the lists what can be landed on. A table of cases puts one
 * link at a time on a page and expects one reason or none. The remaining tests look at whole
 * sites: repeated ids, the order of the reports and the listing of pages.
 */
#include "tests/browser/site_links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/files.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using browsercheck::CheckLinks;
using browsercheck::DomLink;
using browsercheck::LinkProblem;
using browsercheck::PageDom;
using browsercheck::SitePages;

// A site of three pages on disk, with a picture beside them:
//   index.html          anchors: top
//   guide/one.html      anchors: intro, a b (a space in it)
//   guide/two.html      anchors: end
//   guide/picture.png
class SiteLinksTest : public ::testing::Test {
protected:
    // The files' content does not matter, as the anchors are set below and not read from disk. A
    // page added here needs its entry in pages_ too; the picture has none, because it is no page.
    void SetUp() override {
        for (const char* file : {"index.html", "guide/one.html", "guide/two.html", "guide/picture.png"}) {
            testsupport::WriteFile((site_ / file).string(), "x");
        }
        // A folder without any page, as a link target that exists but cannot be read as a page.
        fs::create_directories(site_ / "guide/empty");
        pages_["index.html"].anchors = {{"top", 1}};
        pages_["guide/one.html"].anchors = {{"intro", 1}, {"a b", 1}};
        pages_["guide/two.html"].anchors = {{"end", 1}};
    }
    void TearDown() override { testsupport::RemoveScratchFolder(site_); }

    // The problems of one link placed on the page.
    std::vector<std::string> ProblemsOf(const std::string& page, const DomLink& link) {
        // The link goes onto a copy, so the fixture's own pages keep their state.
        SitePages pages = pages_;
        // Page names must match an entry of pages_ exactly; the brackets would quietly add an
        // unknown one as a new page.
        pages[page].links = {link};
        std::vector<std::string> reasons;
        // No id of the fixture occurs twice and no other link is set, so whatever is reported must
        // come from this link. Page and href are expected unchanged, with escapes still in place.
        for (const LinkProblem& problem : CheckLinks(site_, pages)) {
            EXPECT_EQ(problem.page, page);
            EXPECT_EQ(problem.href, link.href);
            reasons.push_back(problem.reason);
        }
        return reasons;
    }

    // Made when the fixture is constructed, so the folder is there when SetUp writes into it.
    fs::path site_ = testsupport::MakeScratchFolder("kelm-site-links-");
    SitePages pages_;
};

struct LinkCase : testsupport::NamedCase {
    const char* page;
    DomLink link;
    const char* reason;  // empty when the link lands
};

// The fixture already derives from Test, so just the parameter interface is added; TestWithParam
// would bring in Test a second time.
class LinkJudgementTest : public SiteLinksTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkJudgementTest, JudgesTheLinkAsTheBrowserWouldFollowIt) {
    const LinkCase& c = GetParam();
    const std::vector<std::string> reasons = ProblemsOf(c.page, c.link);
    if (std::string(c.reason).empty()) {
        EXPECT_THAT(reasons, ::testing::IsEmpty());
    } else {
        // Exactly one reason is expected, so a link reported for two things at once fails the
        // case.
        EXPECT_THAT(reasons, ::testing::ElementsAre(c.reason));
    }
}

// Escapes are resolved before the lookup: guide/%6Fne.html#a%20b means the anchor "a b" on
// guide/one.html. A path may go up and down as long as it stays inside: ../index.html from guide/
// is fine, ../../index.html is not. A bare # needs no anchor. Case is ignored in a scheme (HTTP:)
// but counts in an anchor (#TOP). A new tab does not help a refused scheme such as javascript:.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkJudgementTest,
    ::testing::Values(
        LinkCase{"APageBeside", "guide/one.html", {"two.html", ""}, ""},
        LinkCase{"AnAnchorOnAPageBeside", "guide/one.html", {"two.html#end", ""}, ""},
        LinkCase{"AnAnchorOnThePageItself", "guide/one.html", {"#intro", ""}, ""},
        LinkCase{"ThePageItselfAtItsTop", "guide/one.html", {"#", ""}, ""},
        LinkCase{"APageUpAndDown", "guide/two.html", {"../index.html#top", ""}, ""},
        LinkCase{"APageInAFolder", "index.html", {"./guide/../guide/one.html", ""}, ""},
        LinkCase{"AnEscapedAnchorAndPath", "index.html", {"guide/%6Fne.html#a%20b", ""}, ""},
        LinkCase{"AQueryIsNoPartOfThePage", "index.html", {"guide/one.html?x=1#intro", ""}, ""},
        LinkCase{"AFileThatIsNoPage", "guide/one.html", {"picture.png", ""}, ""},
        LinkCase{"AWebAddressInANewTab", "index.html", {"https://example.org/a#b", "_blank"}, ""},
        LinkCase{"APlainWebAddressInANewTab", "index.html", {"HTTP://example.org", "_blank"}, ""},
        LinkCase{"AMissingPage", "guide/one.html", {"three.html", ""}, "there is no page guide/three.html"},
        LinkCase{"AMissingPageWithAnchor", "index.html", {"guide/three.html#end", ""},
                 "there is no page guide/three.html"},
        LinkCase{"AMissingAnchor", "guide/one.html", {"two.html#intro", ""},
                 "there is no anchor \"intro\" on guide/two.html"},
        LinkCase{"AMissingAnchorOnThePageItself", "index.html", {"#bottom", ""},
                 "there is no anchor \"bottom\" on index.html"},
        LinkCase{"AnAnchorMatchesInItsOwnCase", "index.html", {"#TOP", ""}, "there is no anchor \"TOP\" on index.html"},
        LinkCase{"AWebAddressInThePageItself", "index.html", {"https://example.org/", ""},
                 "a web address must open in a new tab (target=\"_blank\")"},
        LinkCase{"AWebAddressInANamedFrame", "index.html", {"http://example.org/", "_self"},
                 "a web address must open in a new tab (target=\"_blank\")"},
        LinkCase{"AScript", "index.html", {"javascript:alert(1)", "_blank"},
                 "a link is a page of the site or a web address, never javascript:"},
        LinkCase{"AnEditorCommand", "index.html", {"kelm:openObjectId Chapter1.fm:5 4", ""},
                 "a link is a page of the site or a web address, never kelm:"},
        LinkCase{"AFileUrl", "index.html", {"file:///etc/passwd", ""},
                 "a link is a page of the site or a web address, never file:"},
        LinkCase{"AMailAddress", "index.html", {"mailto:a@example.org", ""},
                 "a link is a page of the site or a web address, never mailto:"},
        LinkCase{"AnEmptyLink", "index.html", {"", ""}, "an empty link leads nowhere"},
        LinkCase{"AHostWithoutScheme", "index.html", {"//example.org/x.html", "_blank"},
                 "a link to another host needs a web address"},
        LinkCase{"AnAbsolutePath", "index.html", {"/index.html", ""}, "an absolute path leaves the site"},
        LinkCase{"APathOutOfTheFolder", "guide/one.html", {"../../index.html", ""},
                 "the link leaves the site's folder"},
        LinkCase{"AFolder", "index.html", {"guide/empty/", ""}, "names a folder, not a page"},
        LinkCase{"AFolderWithoutSlash", "index.html", {"guide", ""}, "names a folder, not a page"}),
    testsupport::CaseName());

TEST_F(SiteLinksTest, AnIdTwiceOnAPageIsNamedOnce) {
    // The site has no links in this test, so a repeated id is reported even if nothing points to
    // it.
    pages_["guide/two.html"].anchors["twice"] = 2;
    const std::vector<LinkProblem> problems = CheckLinks(site_, pages_);
    ASSERT_EQ(problems.size(), 1u);
    // The problem has no href, and the text then leaves out the href part.
    EXPECT_EQ(browsercheck::Describe(problems[0]), "guide/two.html: the id \"twice\" occurs 2 times");
}

// The pages are held in a map, so reports follow the order of names: guide/two.html comes before
// index.html, although it is filled in later here. The sound link on each page adds nothing to the
// list.
TEST_F(SiteLinksTest, EveryBrokenLinkOfEveryPageIsReportedWithPageAndHref) {
    pages_["index.html"].links = {{"guide/one.html", ""}, {"gone.html", ""}};
    pages_["guide/two.html"].links = {{"one.html#nowhere", ""}, {"#end", ""}};
    std::vector<std::string> described;
    for (const LinkProblem& problem : CheckLinks(site_, pages_)) described.push_back(browsercheck::Describe(problem));
    EXPECT_THAT(described, ::testing::ElementsAre(
                               "guide/two.html: href \"one.html#nowhere\": there is no anchor \"nowhere\" on "
                               "guide/one.html",
                               "index.html: href \"gone.html\": there is no page gone.html"));
}

// Names are compared by character code, which puts the capital O of Old.HTM before the small o of
// one.html. The ending counts in capitals and without the l as well; the picture and the empty
// folder are not listed.
TEST_F(SiteLinksTest, ThePagesAreTheHtmlFilesBelowTheFolderInNameOrder) {
    testsupport::WriteFile((site_ / "guide/Old.HTM").string(), "x");
    EXPECT_THAT(browsercheck::ListPages(site_),
                ::testing::ElementsAre("guide/Old.HTM", "guide/one.html", "guide/two.html", "index.html"));
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_THAT(browsercheck::ListPages(site_ / "missing"), ::testing::IsEmpty());
}

}  // namespace
