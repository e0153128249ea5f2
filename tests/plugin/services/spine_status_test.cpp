// Messages and the status window, called in-process. The host takes its
// dialog resources from the plug-in it has loaded, so the status window can
// be shown only with the real plug-in loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/control/session_control.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Calls the message and status window functions directly and reads back from the host session
// which alerts, dialogs and transcript lines they caused. The session is reset before and after a
// test, and tests that need a visible status window also load the plug-in. Alerts need a queued
// answer before the call that shows them, because an unanswered one is recorded as an interaction
// error.
const std::string Banner = "-- KELM plugin message --\n\n";

class Session : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetSession(); }
    void TearDown() override {
        // StatusDialog is a global of the test program, so resetting the host alone would leave an
        // old handle for the next test. The window is closed while the session still knows it;
        // without a window the call does nothing.
        StatusClose();
        platform::ResetSession();
    }
};

class StatusWindow : public Session {
protected:
    void SetUp() override {
        // The reset has to come first, since it would also drop a plug-in that is already loaded.
        Session::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
    }

    // The marker for a missing item differs from an empty label, which is a valid result when a
    // line has been cleared.
    static std::string Line(int item) {
        const auto snapshot = platform::DialogItem("cv_Dialog_Status", item);
        return snapshot ? snapshot->label : "<no such item>";
    }
    static std::vector<std::string> Lines() { return {Line(1), Line(2), Line(3), Line(4)}; }
};

TEST_F(StatusWindow, OpensModelessUnderTheTitle) {
    StatusOpen(StatusDialogNumber, "Coloring the book...");
    // A nonzero handle is how the other status functions know that there is a window.
    EXPECT_NE(StatusDialog, 0u);
    EXPECT_THAT(platform::OpenDialogNames(), ElementsAre("cv_Dialog_Status"));
    EXPECT_THAT(platform::Transcript(),
                ::testing::Contains("dialog shown: cv_Dialog_Status 1224 modeless: Coloring the book..."));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct UpdateCase : testsupport::NamedCase {
    // Needs exactly four entries, because the test reads the positions 0 to 3 without checking the
    // size.
    std::vector<std::string> second;    // the update after "a", "b", "c", "d"
    std::vector<std::string> expected;  // the lines afterwards
};

class StatusUpdates : public StatusWindow, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(StatusUpdates, RewritesEveryLineButThoseGivenAsStar) {
    const UpdateCase& c = GetParam();
    StatusOpen(StatusDialogNumber, "Working");
    // Gives the four lines different known texts, so a line that was kept can be told from one
    // that was cleared or swapped.
    StatusUpdate("a", "b", "c", "d");
    StatusUpdate(c.second[0], c.second[1], c.second[2], c.second[3]);
    EXPECT_EQ(Lines(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StatusUpdates,
    ::testing::Values(UpdateCase{"AllStars", {"*", "*", "*", "*"}, {"a", "b", "c", "d"}},
                      UpdateCase{"AllNew", {"1", "2", "3", "4"}, {"1", "2", "3", "4"}},
                      UpdateCase{"EmptyClears", {"", "*", "", "*"}, {"", "b", "", "d"}},
                      UpdateCase{"StarOnlyWhole", {"**", "* ", "x*", "*"}, {"**", "* ", "x*", "d"}}), testsupport::CaseName());

TEST_F(StatusWindow, CloseRemovesTheWindowAndLaterCallsDoNothing) {
    StatusOpen(StatusDialogNumber, "Working");
    StatusClose();
    EXPECT_EQ(StatusDialog, 0u);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    // Counted after the close, so that further lines could only come from the second update and
    // close.
    const std::size_t lines = platform::Transcript().size();
    StatusUpdate("x", "y", "z", "w");
    StatusClose();
    EXPECT_EQ(platform::Transcript().size(), lines);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// The same check for a window that was never opened, where StatusDialog has been 0 from the start.
TEST_F(StatusWindow, UpdateAndCloseWithoutAWindowShowNothing) {
    const std::size_t lines = platform::Transcript().size();
    StatusUpdate("x", "y", "z", "w");
    StatusClose();
    EXPECT_EQ(platform::Transcript().size(), lines);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

// Without a loaded plug-in the host has no dialog resources at all.
class StatusWithoutResource : public Session {};

TEST_F(StatusWithoutResource, ShowsThePlainDialogErrorAndStaysClosed) {
    // Answers the one alert that the failed open shows. The calls after it get no answer, so
    // another alert would leave an interaction error.
    platform::QueueAlertAnswer(true);
    StatusOpen(StatusDialogNumber, "Working");
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Dialog box error."));
    EXPECT_EQ(StatusDialog, 0u);
    StatusUpdate("x", "y", "z", "w");
    StatusClose();
    // The list of alerts keeps growing during a session, so finding the same single entry again
    // proves that update and close stayed silent.
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Dialog box error."));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

// Alerts come from the host itself, so these tests do without the plug-in.
class Messages : public Session {};

TEST_F(Messages, ShowMessagePutsTheBannerInFront) {
    platform::QueueAlertAnswer(true);
    ShowMessage("Nothing to color.");
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "Nothing to color."));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(Messages, ShowsALongTextWhole) {
    std::string text;
    // Builds 2000 characters that run through the alphabet again and again, so a text that was cut
    // or shifted would not compare equal.
    for (int i = 0; text.size() < 2000; ++i) text += static_cast<char>('a' + i % 26);
    platform::QueueAlertAnswer(true);
    ShowMessage(text);
    // Stops the test if there is no alert, since the next line reads the first one.
    ASSERT_EQ(platform::AlertsShown().size(), 1u);
    EXPECT_EQ(platform::AlertsShown()[0], Banner + text);
}

TEST_F(Messages, AskYesNoIsOneOnlyForYes) {
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(AskYesNo("Go on?"), 1);
    platform::QueueAlertAnswer(false);
    EXPECT_EQ(AskYesNo("Go on?"), 0);
    // Nobody answers: the alert counts as closed without yes.
    EXPECT_EQ(AskYesNo("Go on?"), 0);
    EXPECT_THAT(platform::TakeInteractionErrors(), ::testing::SizeIs(1));
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + "Go on?", Banner + "Go on?", Banner + "Go on?"));
}

struct ReportCase : testsupport::NamedCase {
    // Takes no arguments, so a report that needs one has to be wrapped in a function of its own.
    int (*report)();
    const char* text;
};

class FixedReports : public Session, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FixedReports, ShowTheirTextUnderTheBanner) {
    platform::QueueAlertAnswer(true);
    // Only the text of the alert is checked; the value returned by the report is not used.
    GetParam().report();
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(Banner + GetParam().text));
}

// Supplies the part of the sentence that names what was being read, so the report fits the
// function pointer in ReportCase.
int ReadErrorForColorList() { return ReportMainSettingsReadError("the color list"); }

// These texts begin with a space of their own after the banner, which must be kept for the exact
// comparison.
INSTANTIATE_TEST_SUITE_P(
    Texts, FixedReports,
    ::testing::Values(
        ReportCase{"ReadError", ReadErrorForColorList,
                   " A critical error occurred while reading your main settings file for the color list. Please "
                   "obtain technical support."},
        ReportCase{"OpenError", ReportMainSettingsOpenError,
                   " Could not open the main settings document. Check to make sure the path specified in your "
                   "preferences is correct. If it is, another user may have it open, or you may be having network "
                   "problems.\n\nThis operation will be aborted. If the problem persists, please obtain technical "
                   "support."},
        ReportCase{"DialogError", ReportDialogError,
                   " A critical error occurred while producing the dialog box. Please obtain technical support."},
        ReportCase{"PreferencesFileError", ReportPreferencesFileError,
                   " A critical error occurred while attempting to open your preferences settings document. Make "
                   "sure that the file is named correctly, that it is residing in the correct folder, and that it "
                   "is not corrupt.\n\nThis operation will be aborted. If the problem persists, please obtain "
                   "technical support."}), testsupport::CaseName());

}  // namespace
