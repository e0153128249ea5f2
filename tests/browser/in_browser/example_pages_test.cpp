// The example book as the demo shows it, opened in headless Chromium:
// colored with "Show everything", validated with "Release check", rendered,
// every link followed, and a screenshot of a colored chapter and of the
// report kept in the build folder (screenshots/).
#include <gmock/gmock.h>

#include "support/kelm_runner.h"
#include "tests/browser/in_browser/browser_fixture.h"

namespace browsercheck {
namespace {

namespace fs = std::filesystem;

const std::string Examples = KELM_SOURCE_DIR "/examples";

// The statements that color the example book, validate it, and render the
// pages into site/ (the chapters) and report/ (the report). When `kelm
// render` writes a book as a site (an index, a page per component and the
// report beside them), its one statement replaces the four renders here, the
// report page moves into site/ and joins the pages whose links are checked.
const std::string RenderThePages = R"(render ch1 site/Chapter1.html
render ch2 site/Chapter2.html
render ch3 site/Chapter3.html
render report report/Report.html
)";
const std::string ReportPageInFolder = "report/Report.html";

const std::string ColorValidateAndRender = "copy-folder " + Examples + "/settings settings\n" +
                                           "copy-folder " + Examples + "/book book\n" + "install settings master " +
                                           Examples + R"(/master/KELM_MainSettings.fm
settings settings
open settings/Corvane/CV_Settings_TEMPKELM.fm as defaults
set-attribute defaults SettingsGroupE ValRule1Active 1
set-attribute defaults SettingsGroupE ValRule2Active 1
set-attribute defaults SettingsGroupE ValRule3Active 1
set-attribute defaults SettingsGroupE ValRule4Active 1
save defaults
close defaults
answer ok
answer ok
answer ok
start
open book/Manual.book as manual
open book/Chapter1.fm as ch1
open book/Chapter2.fm as ch2
open book/Chapter3.fm as ch3
activate manual
answer dialog cv_Dialog_2DDown_wChkBox pick 3 "Manuals"
answer dialog cv_Dialog_2DDown_wChkBox pick 6 "Show everything"
answer dialog cv_Dialog_2DDown_wChkBox click 9
answer ok
command zol_ColorBook
activate manual
answer dialog cv_Dialog_2DDown_wChkBox pick 3 "Manuals"
answer dialog cv_Dialog_2DDown_wChkBox pick 6 "Release check"
answer dialog cv_Dialog_2DDown_wChkBox click 9
command zol_ValidateBook
open settings/Corvane/KELM_Plugin_Report.fm as report
)" + RenderThePages;

class ExamplePagesInBrowserTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const testsupport::KelmRun run = testsupport::RunScript(folder_, ColorValidateAndRender);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }

    // The folder of the pages whose links are checked.
    fs::path Site() const { return folder_.Path() / "site"; }
    fs::path ReportPage() const { return folder_.Path() / ReportPageInFolder; }

    testsupport::ScriptFolder folder_;
};

TEST_F(ExamplePagesInBrowserTest, EveryLinkOfTheColoredChaptersLands) {
    EXPECT_THAT(ListPages(Site()), ::testing::IsSupersetOf({"Chapter1.html", "Chapter2.html", "Chapter3.html"}));
    EXPECT_THAT(Problems(Site()), ::testing::IsEmpty());
}

TEST_F(ExamplePagesInBrowserTest, TheColoredChapterShowsItsColorsInTheScreenshot) {
    const fs::path png = fs::path(KELM_SCREENSHOT_DIR) / "Chapter1.png";
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), Site() / "Chapter1.html", png);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    EXPECT_GT(verdict.ink.colored, 0.0005) << png << ": the colors of the scheme do not show";
}

TEST_F(ExamplePagesInBrowserTest, TheReportIsAScreenshot) {
    const fs::path png = fs::path(KELM_SCREENSHOT_DIR) / "Report.png";
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), ReportPage(), png);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
}

}  // namespace
}  // namespace browsercheck
