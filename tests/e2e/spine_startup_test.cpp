// Start-up of the plug-in when its settings cannot be found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "host/codes.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the plug-in's start-up with its settings missing to different degrees and checks how far it
// gets. With no local settings it stops early; with settings but no reachable master it falls back
// to the local copy; without that copy it stops as well. Progress is read from the host's
// transcript, the result from alerts, menus, requested notifications and documents left open.
// Files must be in place and alert answers queued before InitializePlugin runs, since it shows its
// alerts while it works.
const char* const LocalSettingsMissing =
    "A critical error occurred while attempting to open your local settings document. Make sure that the file "
    "exists, is named correctly, and is not corrupt.\n\nKELM is unable to initialize.";

// Used in both directions: all of these must be requested after a start that completes, and none
// after one that stops.
const int NotificationsOfAFullStart[] = {
    NotifyElementInserted, NotifyElementPasted, NotifyAttributesEdited, NotifyElementRetagged,
    NotifyAttributeChanged, NotifyAfterOpen,    NotifyAfterSave,        NotifyInterClientCall,
};

// The tests of this fixture write no settings file before they start the plug-in.
class StartupWithoutSettings : public testsupport::KelmSession {};

TEST_F(StartupWithoutSettings, ShowsTheLocalSettingsAlertOnce) {
    // One answer for the one alert expected.
    platform::QueueAlertAnswer(true);
    platform::InitializePlugin();
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::Banner + LocalSettingsMissing));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(StartupWithoutSettings, OpensTheStatusWindowAndClosesItAgain) {
    platform::QueueAlertAnswer(true);
    const std::size_t before = platform::Transcript().size();
    platform::InitializePlugin();
    const std::vector<std::string> lines = TranscriptSince(before);
    // The whole line has to match, including the dialog number and the window's text, so a change
    // to either must be repeated here.
    const auto shown = std::find(lines.begin(), lines.end(),
                                 "dialog shown: cv_Dialog_Status 1224 modeless: Initializing the KELM plugin...");
    const auto closed = std::find(lines.begin(), lines.end(), "dialog closed: cv_Dialog_Status 1224");
    // Fatal, because the order check below means something only if both lines were found.
    ASSERT_NE(shown, lines.end());
    ASSERT_NE(closed, lines.end());
    // Both iterators point into the same list, so the smaller one is the earlier line.
    EXPECT_LT(shown, closed);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

TEST_F(StartupWithoutSettings, ReportsTheStepsItReachedOnly) {
    platform::QueueAlertAnswer(true);
    const std::size_t before = platform::Transcript().size();
    platform::InitializePlugin();
    std::vector<std::string> stepLines;
    for (const std::string& line : TranscriptSince(before))
        if (line.rfind("status line 2: ", 0) == 0) stepLines.push_back(line);
    // The second step is the one that fails, so it is the last one announced. Texts are compared
    // letter by letter with those of the plug-in.
    EXPECT_THAT(stepLines, ElementsAre("status line 2: Initializing variables",
                                       "status line 2: Retreiving local settings"));
}

TEST_F(StartupWithoutSettings, BuildsNoMenusAndRequestsNoNotifications) {
    platform::QueueAlertAnswer(true);
    // Recorded before the start-up, so that the comparison afterwards shows the host's menu
    // untouched.
    const std::vector<std::string> hostEntries = platform::MenuEntries("!MakerMainMenu");
    platform::InitializePlugin();
    EXPECT_THAT(platform::DefinedCommands(), IsEmpty());
    EXPECT_EQ(platform::MenuEntries("!MakerMainMenu"), hostEntries);
    EXPECT_FALSE(platform::MenuLabel("zol_KELMMenu").has_value());
    for (const int notification : NotificationsOfAFullStart)
        EXPECT_FALSE(platform::NotificationRequested(notification)) << "notification " << notification;
}

// The first alert in both tests where the master cannot be fetched; only the second alert tells
// whether the local copy could be opened.
const char* const RetrievalError =
    "An error occurred while attempting to retrieve a copy of the main settings document. The plugin will attempt "
    "to open your local copy.\n\nThis problem may be due to an incorrect path specification in your preferences, or "
    "if the file resides on a network, you may be experiencing network issues.";

class StartupWithLocalCopy : public testsupport::KelmSession {};

TEST_F(StartupWithLocalCopy, FallsBackToTheLocalCopyWithTwoAlertsInOrder) {
    WriteSettingsWithLocalCopyOnly();
    // Two answers, as the retrieval error and the message about the local copy each need one.
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    platform::InitializePlugin();
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(testsupport::Banner + RetrievalError,
                            testsupport::Banner +
                                "Your local copy was opened successfully. Most plugin functions will work, but you "
                                "will not be able to edit schemes or other main settings information. Check the path "
                                "specification in your preferences make sure it is valid."));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    // Falling back is still a full start: the menu exists and all notifications are requested,
    // unlike in the tests where the start-up stops.
    EXPECT_TRUE(platform::MenuLabel("zol_KELMMenu").has_value());
    for (const int notification : NotificationsOfAFullStart)
        EXPECT_TRUE(platform::NotificationRequested(notification)) << "notification " << notification;
}

TEST_F(StartupWithLocalCopy, ShowsEveryStepAndClosesEveryDocument) {
    WriteSettingsWithLocalCopyOnly();
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    const std::size_t before = platform::Transcript().size();
    platform::InitializePlugin();
    std::vector<std::string> stepLines;
    for (const std::string& line : TranscriptSince(before))
        if (line.rfind("status line 2: ", 0) == 0) stepLines.push_back(line);
    // The first two steps are those of the failed start above; the last two are reached only
    // because the local settings could be read.
    EXPECT_THAT(stepLines, ElementsAre("status line 2: Initializing variables",
                                       "status line 2: Retreiving local settings",
                                       "status line 2: Retrieving main settings file",
                                       "status line 2: Creating menu paths"));
    // Neither the local settings file nor the main settings document stays open.
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

TEST_F(StartupWithLocalCopy, StopsWhenTheLocalCopyIsMissingToo) {
    WriteSettingsWithLocalCopyOnly();
    // Removed after the settings were written, so the preferences can still be read and only the
    // copy is gone. This takes the start-up past the first failure and into the second.
    std::filesystem::remove(std::filesystem::path(CorvaneFolder()) / "KELM_MainSettings_LocalCopy.fm");
    platform::QueueAlertAnswer(true);
    platform::QueueAlertAnswer(true);
    platform::InitializePlugin();
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(testsupport::Banner + RetrievalError,
                            testsupport::Banner + "A local copy could not be opened either. The plugin is unable to "
                                          "initialize. Please contact Corvane."));
    // The start-up stops after the second alert, so nothing may be left behind: no commands,
    // notifications, dialogs or documents.
    EXPECT_THAT(platform::DefinedCommands(), IsEmpty());
    for (const int notification : NotificationsOfAFullStart)
        EXPECT_FALSE(platform::NotificationRequested(notification)) << "notification " << notification;
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

// The master is reachable, but its copy cannot be saved as the local copy
// (a folder stands where the file should be): the start goes on without a
// main settings document and leaves no copy of the master open.
TEST_F(StartupWithLocalCopy, AMasterThatCannotBeSavedAsTheLocalCopyIsClosedAgain) {
    const std::string master = SettingsDir() + "/team/KELM_MainSettings.fm";
    testsupport::WriteFile(master, testsupport::MainSettingsDocument);
    // Copied into a string of its own because the path of the master is filled in next.
    std::string settings = testsupport::LocalSettingsDocument;
    // Puts the real path where the marker stands. If the template lost its marker, find would
    // return npos and replace would throw, ending the test here.
    settings.replace(settings.find("%MASTER%"), std::string("%MASTER%").size(), master);
    WriteSettingsFile("CV_Settings.fm", settings);
    // A folder with the name of the local copy blocks the save while the master itself stays
    // readable.
    std::filesystem::create_directories(std::filesystem::path(CorvaneFolder()) / "KELM_MainSettings_LocalCopy.fm");
    // No answer is queued, because this path is expected to show no alert.
    platform::InitializePlugin();
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    // The menus are built even though no main settings document is available, so this failure does
    // not stop the start-up.
    EXPECT_TRUE(platform::MenuLabel("zol_KELMMenu").has_value());
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

}  // namespace
