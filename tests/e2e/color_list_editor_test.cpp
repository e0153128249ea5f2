// The "Colors..." command through the real plug-in and the host's modal run:
// OK saves the edited list to the master only; Cancel, the close box and a
// master that cannot be opened leave the master and the local copy
// byte-identical.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/control/session_control.h"
#include "tests/support/files.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::IsEmpty;

constexpr int ColorsCommand = 4;

class ColorListEditor : public testsupport::KelmSession {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        StartWithLocalCopy();
        alertsBefore_ = platform::AlertsShown().size();
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        testsupport::KelmSession::TearDown();
    }
    // The master the local settings name; it was unreachable at start-up.
    std::string MasterPath() const { return SettingsDir() + "/unreachable/KELM_MainSettings.fm"; }
    std::string LocalCopyPath() const { return CorvaneFolder() + "/KELM_MainSettings_LocalCopy.fm"; }
    void WriteMaster() const { testsupport::WriteFile(MasterPath(), testsupport::MainSettingsDocument); }

    // Runs the command with the dialog actions queued, then the answers to
    // the alerts expected after the dialog; "add NAME" clicks Add and answers
    // its prompt.
    static void Run(const std::vector<std::string>& actions, int alertsAfter = 0) {
        for (const std::string& words : actions) {
            const bool adds = words.rfind("add ", 0) == 0;
            QueueAction(adds ? "click 3" : words);
            if (adds) {
                platform::QueuePromptAnswer(words.substr(4));
            }
        }
        for (int alert = 0; alert < alertsAfter; ++alert) {
            platform::QueueAlertAnswer(true);
        }
        ASSERT_TRUE(platform::RunCommandNumber(ColorsCommand));
    }
    static void QueueAction(const std::string& words) {
        std::string error;
        const std::optional<platform::DialogAction> action = platform::ParseDialogAction(words, &error);
        ASSERT_TRUE(action.has_value()) << error;
        platform::QueueDialogAction(*action);
    }
    std::vector<std::string> NewAlerts() const {
        const std::vector<std::string>& all = platform::AlertsShown();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(alertsBefore_), all.end());
    }

private:
    std::size_t alertsBefore_ = 0;
};

TEST_F(ColorListEditor, OKSavesTheEditedListToTheMasterAndLeavesTheLocalCopy) {
    WriteMaster();
    const std::string localCopy = testsupport::ReadFile(LocalCopyPath());
    // Green goes to the end and is moved above Blue.
    Run({"add Green", "click 6", "click 8"});
    const std::string master = testsupport::ReadFile(MasterPath());
    EXPECT_NE(master, testsupport::MainSettingsDocument) << "the master was not saved";
    const std::size_t red = master.find(">Red<");
    const std::size_t green = master.find(">Green<");
    const std::size_t blue = master.find(">Blue<");
    ASSERT_NE(green, std::string::npos) << master;
    EXPECT_LT(red, green);
    EXPECT_LT(green, blue);
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), localCopy);
    EXPECT_THAT(NewAlerts(), IsEmpty());
    // The next opening shows the saved list.
    Run({"close"});
    const std::optional<platform::ItemSnapshot> entries = platform::DialogItem("cv_DialogStringsListEditor", 2);
    ASSERT_TRUE(entries.has_value());
    EXPECT_THAT(entries->labels, ::testing::ElementsAre("Red", "Green", "Blue"));
}

struct DiscardCase : testsupport::NamedCase {
    const char* closing;
};

class ColorListEditorDiscards : public ColorListEditor, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(ColorListEditorDiscards, LeaveMasterAndLocalCopyByteIdentical) {
    WriteMaster();
    const std::string localCopy = testsupport::ReadFile(LocalCopyPath());
    Run({"add Green", "click 5", GetParam().closing});
    EXPECT_EQ(testsupport::ReadFile(MasterPath()), testsupport::MainSettingsDocument);
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), localCopy);
    EXPECT_THAT(NewAlerts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Closings, ColorListEditorDiscards,
                         ::testing::Values(DiscardCase{"Cancel", "click 9"}, DiscardCase{"CloseBox", "close"}),
                         testsupport::CaseName());

// The save goes through a temporary file renamed over the master; with a
// folder in the master's place the rename fails whoever runs the tests.
TEST_F(ColorListEditor, AMasterThatCannotBeWrittenIsReportedOnceAndTheLocalCopyStays) {
    WriteMaster();
    const std::string localCopy = testsupport::ReadFile(LocalCopyPath());
    platform::DialogAction blockMaster;
    blockMaster.kind = platform::DialogAction::Check;
    blockMaster.text = "the master replaced by a folder";
    blockMaster.check = [this](const std::string& /*resource*/) {
        std::filesystem::remove(MasterPath());
        std::filesystem::create_directory(MasterPath());
        return std::string();
    };
    platform::QueueDialogAction(blockMaster);
    Run({"add Green", "click 8"}, 1);
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_NE(NewAlerts()[0].find("could not be saved"), std::string::npos) << NewAlerts()[0];
    EXPECT_TRUE(std::filesystem::is_empty(MasterPath()));
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), localCopy);
}

TEST_F(ColorListEditor, AMasterThatCannotBeOpenedIsReportedOnceAndNothingChanges) {
    const std::string localCopy = testsupport::ReadFile(LocalCopyPath());
    platform::QueueAlertAnswer(true);
    ASSERT_TRUE(platform::RunCommandNumber(ColorsCommand));
    ASSERT_EQ(NewAlerts().size(), 1u);
    EXPECT_NE(NewAlerts()[0].find("Could not open the main settings document"), std::string::npos) << NewAlerts()[0];
    EXPECT_FALSE(std::filesystem::exists(MasterPath()));
    EXPECT_EQ(testsupport::ReadFile(LocalCopyPath()), localCopy);
}

}  // namespace
