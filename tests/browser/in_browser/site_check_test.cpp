// Small sites of our own opened in headless Chromium: one whose links all
// land, and ones with each kind of broken link, reported with page and href.
#include <gmock/gmock.h>

#include <map>

#include "tests/browser/in_browser/browser_fixture.h"
#include "tests/support/files.h"
#include "tests/support/named_case.h"

namespace browsercheck {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// Wraps a body in a complete UTF-8 document. The body goes in unescaped, so a case can hold
// scripts, styles and deliberately broken links; quotes and angle brackets in it are markup.
std::string Page(const std::string& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>t</title></head><body>" + body +
           "</body></html>\n";
}

// index.html ⇄ chapter.html ⇄ notes/notes.html, with anchors on each, a web
// address in a new tab and a picture.
const Files LinkedSite{
    {"index.html", Page(R"(<h1 id="top">Book</h1><a href="chapter.html">1</a> <a href="chapter.html#intro">1.1</a>)"
                        R"(<a href="notes/notes.html#n%201">n</a> <a href="#top">up</a>)"
                        R"(<a href="https://example.org/" target="_blank">web</a> <a href="cover.png">cover</a>)")},
    {"chapter.html", Page(R"(<p id="intro">Intro <a href="index.html#top">book</a> <a href="notes/notes.html">n</a></p>)")},
    {"notes/notes.html", Page(R"(<p id="n 1"><a href="../index.html">book</a> <a href="../chapter.html#intro">1.1</a></p>)")},
    {"cover.png", "not looked at"},
};

// Takes the map by value, so the changed copy is returned and the shared LinkedSite stays intact
// for the other cases. An existing name is replaced, a new one added. A replacement page has to
// keep the anchors other pages link to: the new chapter.html still has id "intro", because
// index.html and notes/notes.html point at it, and without it the case would report more than its
// one problem.
Files With(Files files, const std::string& name, const std::string& content) {
    files[name] = content;
    return files;
}

// One site and what the check must say about it. Cases are filled by position: the name from the
// base first, then the files, then the problems.
struct SiteCase : testsupport::NamedCase {
    // Keys are paths relative to the site's folder, with forward slashes for subfolders.
    Files files;
    // The full text of each expected problem, in the order the check reports them; empty for a
    // site whose links all land.
    std::vector<std::string> problems;
};

class SiteInBrowserTest : public BrowserTest, public ::testing::WithParamInterface<SiteCase> {
protected:
    // Runs even when SetUp skips the test for want of a browser, so the folder made with the
    // fixture is removed then too.
    void TearDown() override { testsupport::RemoveScratchFolder(site_); }
    // Made anew for each case, before SetUp, so no page of one case can satisfy a link of another.
    fs::path site_ = testsupport::MakeScratchFolder("kelm-site-");
};

TEST_P(SiteInBrowserTest, ReportsEveryLinkThatDoesNotLand) {
    // Names such as notes/notes.html need a subfolder that nothing here creates first, so this
    // relies on WriteFile to make it.
    for (const auto& [name, content] : GetParam().files) testsupport::WriteFile((site_ / name).string(), content);
    // Compares number, order and wording, so an extra problem fails the case as much as a missing
    // one. Problems() also fails the test when the check itself could not be made.
    EXPECT_THAT(Problems(site_), ::testing::ElementsAreArray(GetParam().problems));
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SiteInBrowserTest,
    ::testing::Values(
        SiteCase{"EveryLinkLands", LinkedSite, {}},
        SiteCase{"AMissingPage",
                 With(LinkedSite, "chapter.html", Page(R"(<p id="intro"><a href="chapter2.html">2</a></p>)")),
                 {"chapter.html: href \"chapter2.html\": there is no page chapter2.html"}},
        SiteCase{"AMissingAnchor",
                 With(LinkedSite, "notes/notes.html", Page(R"(<p id="n 1"><a href="../chapter.html#outro">x</a></p>)")),
                 {"notes/notes.html: href \"../chapter.html#outro\": there is no anchor \"outro\" on chapter.html"}},
        SiteCase{"LinksNoReaderCanFollow",
                 {{"index.html", Page(R"(<a href="kelm:openObjectId Chapter1.fm:5 4">Click here.</a>)"
                                      R"x(<a href="javascript:void(0)">js</a><a href="http://example.org/">web</a>)x"
                                      R"(<a href="../outside.html">out</a>)")}},
                 {"index.html: href \"kelm:openObjectId Chapter1.fm:5 4\": a link is a page of the site or a web "
                  "address, never kelm:",
                  "index.html: href \"javascript:void(0)\": a link is a page of the site or a web address, never "
                  "javascript:",
                  "index.html: href \"http://example.org/\": a web address must open in a new tab (target=\"_blank\")",
                  "index.html: href \"../outside.html\": the link leaves the site's folder"}},
        SiteCase{"ALinkInsideALink",
                 With(LinkedSite, "chapter.html",
                      Page(R"(<p id="intro"><a href="index.html">Intro<sup><a href="#intro">1</a></sup></a></p>)")),
                 {"chapter.html: href \"#intro\": a link inside the link to \"index.html\", which the browser "
                  "splits"}},
        // The DOM counts as the browser built it: an anchor the page's script
        // makes is there, one it removes is gone.
        SiteCase{"AnchorsOfThePagesScript",
                 {{"index.html", Page(R"(<p id="old">x</p><a href="#made">m</a><a href="#old">o</a><script>)"
                                      R"(document.getElementById("old").remove();)"
                                      R"(document.body.appendChild(document.createElement("p")).id = "made";)"
                                      R"(</script>)")}},
                 {"index.html: href \"#old\": there is no anchor \"old\" on index.html"}}),
    testsupport::CaseName());

class ScreenshotInBrowserTest : public BrowserTest {
protected:
    void TearDown() override { testsupport::RemoveScratchFolder(folder_); }
    fs::path folder_ = testsupport::MakeScratchFolder("kelm-shot-");
};

// The block covers 600 × 400 = 240,000 pixels, which is an eighth of a window of 1,920,000 pixels.
// A change of the screenshot's window size changes the expected shares below.
TEST_F(ScreenshotInBrowserTest, APageShowsItsColorsInTheScreenshot) {
    // A red block of an eighth of the window, at its corner.
    const fs::path page = folder_ / "red.html";
    testsupport::WriteFile(page.string(), Page(R"(<div style="width:600px;height:400px;background:#cc0000"></div>)"
                                               R"(<style>body{margin:0}</style>)"));
    // The shots folder does not exist yet, so this also covers a screenshot whose folder must
    // first be made.
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), page, folder_ / "shots/red.png");
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    // The tolerance of 0.0005 allows about 960 of the 1,920,000 pixels to differ.
    EXPECT_NEAR(verdict.ink.colored, 0.125, 0.0005);
    EXPECT_NEAR(verdict.ink.share, 0.125, 0.0005);
}

// The browser does write a picture here; the verdict fails on its content, unlike the missing page
// below, where there is no picture to judge.
TEST_F(ScreenshotInBrowserTest, AnEmptyPageIsBlank) {
    const fs::path page = folder_ / "empty.html";
    testsupport::WriteFile(page.string(), Page(""));
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), page, folder_ / "empty.png");
    EXPECT_FALSE(verdict.ok);
    EXPECT_EQ(verdict.reason, (folder_ / "empty.png").string() + " is blank: one color nearly everywhere");
}

TEST_F(ScreenshotInBrowserTest, APageTheBrowserCannotShowGivesNoScreenshot) {
    const fs::path png = folder_ / "missing.png";
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), folder_ / "missing.html", png);
    EXPECT_FALSE(verdict.ok);
    EXPECT_EQ(verdict.reason, "the browser wrote no screenshot of " + (folder_ / "missing.html").string());
    // A failed run must not leave a file behind that could pass for a screenshot.
    EXPECT_FALSE(fs::exists(png));
}

// The target path is a folder that holds a file, so the screenshot cannot be put there without
// destroying something.
TEST_F(ScreenshotInBrowserTest, AScreenshotNeverReplacesWhatIsNoFile) {
    const fs::path page = folder_ / "text.html";
    testsupport::WriteFile(page.string(), Page("<p>Some text</p>"));
    const fs::path folder = folder_ / "kept";
    // Writing this file is what makes the folder, and its content shows afterwards whether the
    // folder was touched.
    testsupport::WriteFile((folder / "inside.txt").string(), "kept");
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), page, folder);
    EXPECT_FALSE(verdict.ok);
    // Only the start is compared, as the reason after the colon is left open.
    EXPECT_THAT(verdict.reason, ::testing::StartsWith("cannot write " + folder.string() + ": "));
    EXPECT_EQ(testsupport::ReadFile((folder / "inside.txt").string()), "kept");
}

}  // namespace
}  // namespace browsercheck
