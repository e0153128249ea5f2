// The set-active-scheme dialog through the real plug-in and the host's modal
// run, opened by the two "Set Active Scheme..." commands (8 for coloring, 14
// for validation) and before "Color Document" (6): OK makes the choice active
// and loads the scheme, Cancel changes nothing, and each kind's check box
// keeps its own flag. What the dialog shows at the next opening tells what
// the plug-in holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"
#include "tests/support/main_settings_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testsupport::Named;
using testsupport::SchemeList;

const char* const Resource = "cv_Dialog_2DDown_wChkBox";
constexpr int ColorDocument = 6;
constexpr int SetColoringScheme = 8;
constexpr int SetValidationScheme = 14;

// Manuals: coloring Audience, Product; validation Strict.
// Training: coloring Levels; validation Lenient.
const std::string LocalCopy = testsupport::MainSettings(
    testsupport::SchemeNameDefinitions(),
    Named("SchemeCategory", "Manuals",
          SchemeList("ColoringSchemes", {"Audience", "Product"}) + SchemeList("ValidationSchemes", {"Strict"})) +
        Named("SchemeCategory", "Training",
              SchemeList("ColoringSchemes", {"Levels"}) + SchemeList("ValidationSchemes", {"Lenient"})));

class SetActiveSchemeCommands : public testsupport::KelmSession {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        StartWithLocalCopy();
        WriteSettingsFile("KELM_MainSettings_LocalCopy.fm", LocalCopy);
        alertsBefore_ = platform::AlertsShown().size();
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        testsupport::KelmSession::TearDown();
    }

    static void Queue(const std::vector<std::string>& actions) {
        for (const std::string& words : actions) {
            std::string error;
            const std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
            ASSERT_TRUE(action.has_value()) << error;
            platform::QueueDialogAction(*action);
        }
    }
    static void Run(int command, const std::vector<std::string>& actions) {
        Queue(actions);
        ASSERT_TRUE(platform::RunCommandNumber(command)) << "command " << command;
    }
    // What the dialog shows when the command opens it again: category,
    // scheme, check box.
    static std::vector<std::string> ShownAtNextOpening(int command) {
        Run(command, {"close"});
        const auto item = [](int number) {
            return platform::DialogItem(Resource, number).value_or(platform::ItemSnapshot{});
        };
        return {item(2).text, item(5).text, std::to_string(item(7).state)};
    }
    std::vector<std::string> NewAlerts() const {
        const std::vector<std::string>& all = platform::AlertsShown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
    }

private:
    std::size_t alertsBefore_ = 0;
};

TEST_F(SetActiveSchemeCommands, OKMakesTheChosenCategoryAndSchemeActive) {
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Manuals", "<none>", "1"));
    // Picking Training lists its schemes; its first takes the scheme's place.
    Run(SetColoringScheme, {"pick 3 Training", "click 9"});
    EXPECT_EQ(platform::DialogItem(Resource, 5)->text, "Levels");
    EXPECT_THAT(NewAlerts(), IsEmpty()) << "the scheme was found and loaded";
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Training", "Levels", "1"));
    // The category is shared; the validation scheme is still none.
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Training", "<none>", "1"));
}

TEST_F(SetActiveSchemeCommands, ATypedSchemeThatDoesNotExistIsReportedAndLeavesNone) {
    Queue({"pick 3 Manuals", "text 5 Missing", "click 9"});
    platform::QueueAlertAnswer(true);
    ASSERT_TRUE(platform::RunCommandNumber(SetValidationScheme));
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_NE(NewAlerts()[0].find("validation scheme parameters"), std::string::npos) << NewAlerts()[0];
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Manuals", "<none>", "1"));
}

TEST_F(SetActiveSchemeCommands, CancelChangesNothing) {
    Run(SetColoringScheme, {"pick 3 Manuals", "pick 6 Product", "click 9"});
    Run(SetColoringScheme, {"pick 3 Training", "click 7", "click 10"});
    Run(SetValidationScheme, {"pick 3 Training", "click 7", "close"});
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Manuals", "Product", "1"));
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Manuals", "<none>", "1"));
}

// Each kind's check box shows and changes its own flag only.
TEST_F(SetActiveSchemeCommands, UntickingTheBoxTurnsOffOnlyThatKindsQuestion) {
    Run(SetColoringScheme, {"pick 3 Manuals", "click 7", "click 9"});
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Manuals", "Audience", "0"));
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Manuals", "<none>", "1"));
    Run(SetValidationScheme, {"pick 6 Strict", "click 7", "click 9"});
    Run(SetColoringScheme, {"click 7", "click 9"});
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Manuals", "Audience", "1"));
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Manuals", "Strict", "0"));
}

TEST_F(SetActiveSchemeCommands, UntickedBeforeColorDocumentTheNextColorDocumentAsksNothing) {
    const std::string chapter = SettingsDir() + "/chapter.fm";
    testsupport::WriteFile(chapter, testsupport::SmallDocument);
    std::string error;
    ASSERT_NE(platform::OpenFile(chapter, &error), 0u) << error;
    const std::size_t start = platform::Transcript().size();
    Run(ColorDocument, {"pick 3 Manuals", "click 7", "click 9"});
    Run(ColorDocument, {});
    const std::vector<std::string> lines = TranscriptSince(start);
    const std::string shown = "dialog shown: cv_Dialog_2DDown_wChkBox 1226 modal: Color Document";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), shown), 1) << "only the first Color Document asks";
    EXPECT_THAT(NewAlerts(), IsEmpty());
    // The menu command still shows the dialog, with the box unticked; the
    // validation question is still asked.
    EXPECT_THAT(ShownAtNextOpening(SetColoringScheme), ElementsAre("Manuals", "Audience", "0"));
    EXPECT_THAT(ShownAtNextOpening(SetValidationScheme), ElementsAre("Manuals", "<none>", "1"));
}

}  // namespace
