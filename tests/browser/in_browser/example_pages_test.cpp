// The example book as the demo shows it, opened in headless Chromium:
// colored with "Show everything", validated with "Release check", written as
// a site, every link followed, and a screenshot of a colored chapter and of
// the report kept in the build folder (screenshots/).
#include <gmock/gmock.h>

#include "tests/browser/in_browser/browser_fixture.h"
#include "tests/support/kelm_runner.h"

namespace browsercheck {
namespace {

namespace fs = std::filesystem;

const std::string Examples = KELM_SOURCE_DIR "/examples";

// The statements that color the example book and validate it, then write
// the book and its report as a site into site/, as the demo does.
const std::string ColorValidateAndWriteTheSite = "copy-folder " + Examples + "/settings settings\n" +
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
render-site site manual report report
)";

class ExamplePagesInBrowserTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const testsupport::KelmRun run = testsupport::RunScript(folder_, ColorValidateAndWriteTheSite);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }

    fs::path Site() const { return folder_.Path() / "site"; }

    testsupport::ScriptFolder folder_;
};

TEST_F(ExamplePagesInBrowserTest, EveryLinkOfTheSiteLands) {
    EXPECT_THAT(ListPages(Site()), ::testing::ElementsAre("Chapter1.html", "Chapter2.html", "Chapter3.html",
                                                          "KELM_Plugin_Report.html", "index.html"));
    const SiteCheck check = CheckSite(Browser(), Site());
    EXPECT_EQ(check.error, "");
    EXPECT_GE(check.links, 40) << "the index, the chapters' references and the report's findings link";
    EXPECT_THAT(Described(check.problems), ::testing::IsEmpty());
}

TEST_F(ExamplePagesInBrowserTest, TheColoredChapterShowsItsColorsInTheScreenshot) {
    const fs::path png = fs::path(KELM_SCREENSHOT_DIR) / "Chapter1.png";
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), Site() / "Chapter1.html", png);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    EXPECT_GT(verdict.ink.colored, 0.0005) << png << ": the colors of the scheme do not show";
}

TEST_F(ExamplePagesInBrowserTest, TheReportIsAScreenshot) {
    const fs::path png = fs::path(KELM_SCREENSHOT_DIR) / "Report.png";
    const ScreenshotVerdict verdict = TakeScreenshot(Browser(), Site() / "KELM_Plugin_Report.html", png);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
}

}  // namespace
}  // namespace browsercheck
