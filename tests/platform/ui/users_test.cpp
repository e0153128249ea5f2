// The scripted user, the person at the terminal, Esc and the transcript.
#include <gmock/gmock.h>

#include <algorithm>
#include <csignal>
#include <sstream>

#include "tests/support/test_plugin_session.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using testsupport::TestPluginSession;
using testsupport::Action;

class Users : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetSession(); }
    void TearDown() override {
        platform::SetUser(platform::UserKind::Scripted);
        platform::ResetSession();
    }
};

struct Interaction {
    const char* name;
    std::function<int(std::string* out)> ask;
};

const Interaction YesNo{"yes/no alert", [](std::string*) { return F_ApiAlert("Go on?", AlertYesNo); }};
const Interaction Plain{"plain alert", [](std::string*) { return F_ApiAlert("Done.", AlertPlainMessage); }};
const Interaction Prompt{"prompt", [](std::string* out) { return F_ApiPromptString(out, "New name?", "{...}"); }};
const Interaction File{"file chooser", [](std::string* out) {
                           return F_ApiChooseFile(out, "Main settings file path", "/home/", "", ChooseModeFile, "");
                       }};
const Interaction Folder{"folder chooser", [](std::string* out) {
                             return F_ApiChooseFile(out, "Select the folder", "/home/", "", ChooseModeFolder, "");
                         }};

TEST_F(Users, ScriptedAnswersAndUnansweredInteractions) {
    struct Case {
        Interaction interaction;
        std::function<void()> queue;
        int result;
        std::string out;
        std::string answerLine;
        std::string error;  // empty: none
        std::size_t left;
    };
    const std::vector<Case> cases = {
        {YesNo, [] { platform::QueueAlertAnswer(true); }, 0, "stale", "answer: yes", "", 0},
        {YesNo, [] { platform::QueueAlertAnswer(false); }, -1, "stale", "answer: no", "", 0},
        {YesNo, [] {}, -1, "stale", "answer: no", "unanswered alert: Go on? (no answers left)", 0},
        {YesNo, [] { platform::QueuePromptAnswer("x"); }, -1, "stale", "answer: no",
         "unanswered alert: Go on? (next is prompt answer: \"x\")", 1},
        {Plain, [] { platform::QueueAlertAnswer(false); }, 0, "stale", "answer: ok", "", 0},
        {Plain, [] {}, 0, "stale", "answer: cancel", "unanswered alert: Done. (no answers left)", 0},
        {Prompt, [] { platform::QueuePromptAnswer("Blue"); }, 0, "Blue", "answer: \"Blue\"", "", 0},
        {Prompt, [] { platform::QueuePromptAnswer(std::nullopt); }, -1, "", "answer: cancel", "", 0},
        {Prompt, [] { platform::QueuePromptAnswer("cancel"); }, 0, "cancel", "answer: \"cancel\"", "", 0},
        {Prompt, [] { platform::QueueChooserAnswer("/a"); }, -1, "", "answer: cancel",
         "unanswered prompt: New name? (next is chooser answer: \"/a\")", 1},
        {File, [] { platform::QueueChooserAnswer("/home/m.fm"); }, 0, "/home/m.fm", "answer: \"/home/m.fm\"", "", 0},
        {File, [] { platform::QueueChooserAnswer(""); }, -1, "", "answer: cancel", "", 0},
        {Folder, [] { platform::QueueChooserAnswer(std::nullopt); }, -1, "", "answer: cancel", "", 0},
        {Folder, [] { platform::QueueAlertAnswer(true); }, -1, "", "answer: cancel",
         "unanswered folder chooser: Select the folder (next is alert answer: yes)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interaction.name) + " / " + c.answerLine + " / " + c.error);
        platform::ResetSession();
        c.queue();
        std::string out = "stale";
        EXPECT_EQ(c.interaction.ask(&out), c.result);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(platform::Transcript().back(), c.answerLine);
        std::vector<std::string> errors = platform::TakeInteractionErrors();
        if (c.error.empty())
            EXPECT_THAT(errors, IsEmpty());
        else
            EXPECT_THAT(errors, ElementsAre(c.error));
        EXPECT_EQ(platform::PendingAnswers().size(), c.left);
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());  // taken once
    }
}

TEST_F(Users, AnswersAreTakenInQueueOrder) {
    platform::QueueAlertAnswer(true);
    platform::QueuePromptAnswer("first");
    platform::QueueAlertAnswer(false);
    std::string text;
    EXPECT_EQ(F_ApiAlert("One?", AlertYesNo), 0);
    EXPECT_EQ(F_ApiPromptString(&text, "Name?", ""), 0);
    EXPECT_EQ(text, "first");
    EXPECT_EQ(F_ApiAlert("Two?", AlertYesNo), -1);
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(Users, UnansweredMessageIsNamedByItsLines) {
    const std::string text = "-- KELM plugin message --\n\n" + std::string(300, 'x');
    F_ApiAlert(text, AlertPlainMessage);
    std::vector<std::string> errors = platform::TakeInteractionErrors();
    ASSERT_THAT(errors, ElementsAre(HasSubstr("unanswered alert: -- KELM plugin message -- / xxx")));
    EXPECT_LT(errors[0].size(), text.size());
    EXPECT_THAT(errors[0], HasSubstr("... (no answers left)"));
}

TEST_F(Users, TheTranscriptKeepsOneLinePerInteractionAndTheFullAlertText) {
    std::ostringstream mirror;
    platform::SetTranscriptStream(&mirror);
    platform::QueueAlertAnswer(true);
    platform::QueuePromptAnswer("Blue");
    std::string out;
    F_ApiAlert("Line one\nLine two", AlertYesNo);
    F_ApiPromptString(&out, "Color?", "Red");
    platform::SetTranscriptStream(nullptr);

    EXPECT_THAT(platform::Transcript(), ElementsAre("alert: Line one\\nLine two", "answer: yes",
                                                    "prompt: Color? (default: \"Red\")", "answer: \"Blue\""));
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Line one\nLine two"));
    EXPECT_EQ(mirror.str(), "alert: Line one\\nLine two\nanswer: yes\nprompt: Color? (default: \"Red\")\nanswer: \"Blue\"\n");
}

TEST_F(Users, BadArgumentsAreHostErrors) {
    EXPECT_EQ(F_ApiAlert("x", 9), -1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    F_ApiClearErrno();
    std::string out;
    EXPECT_EQ(F_ApiChooseFile(&out, "t", "", "", 7, ""), -1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(F_ApiPromptString(nullptr, "p", ""), -1);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(Users, PendingAnswersDescribeWhatIsLeftAndClearForgetsIt) {
    platform::QueueAlertAnswer(false);
    platform::QueuePromptAnswer(std::nullopt);
    platform::QueueDialogAction(Action("pick 3 Red", "cv_Dialog_DDown"));
    platform::QueueEscPress(2);
    EXPECT_THAT(platform::PendingAnswers(),
                ElementsAre("alert answer: no", "prompt answer: cancel", "dialog action: pick 3 Red (in cv_Dialog_DDown)",
                            "Esc press at poll 2 from now"));
    platform::ClearAnswers();
    EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
    EXPECT_EQ(F_ApiUserCancel(), 0);
    EXPECT_EQ(F_ApiUserCancel(), 0);
}

TEST_F(Users, EscFallsOnTheNthPollFromNowAndCountsOnce) {
    F_ApiUserCancel();  // polls before the press do not count
    platform::QueueEscPress(3);
    platform::QueueEscPress(1);
    std::vector<int> polls;
    for (int i = 0; i < 5; ++i) polls.push_back(F_ApiUserCancel());
    EXPECT_THAT(polls, ElementsAre(1, 0, 1, 0, 0));
    EXPECT_EQ(std::count(platform::Transcript().begin(), platform::Transcript().end(), "Esc pressed"), 2);
}

TEST_F(Users, InterruptCountsAsEscForThePersonAtTheTerminal) {
    std::istringstream in;
    std::ostringstream out;
    platform::SetUser(platform::UserKind::Interactive, &in, &out);
    EXPECT_EQ(F_ApiUserCancel(), 0);
    std::raise(SIGINT);
    EXPECT_EQ(F_ApiUserCancel(), 1);
    EXPECT_EQ(F_ApiUserCancel(), 0);
}

TEST_F(Users, ThePersonAtTheTerminalAnswersAlertsPromptsAndChoosers) {
    struct Case {
        Interaction interaction;
        const char* typed;
        int result;
        const char* out;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {YesNo, "y\n", 0, "", "Go on?"},
        {YesNo, "Yes\n", 0, "", "(y/n)"},
        {YesNo, "n\n", -1, "", "Go on?"},
        {YesNo, "", -1, "", "Go on?"},
        {Plain, "\n", 0, "", "Done."},
        {Prompt, "Green\n", 0, "Green", "New name?"},
        {Prompt, "\n", 0, "{...}", "Enter keeps \"{...}\""},
        {Prompt, "\x1b\n", -1, "", "New name?"},
        {Prompt, "", -1, "", "New name?"},
        {File, "/data/m.fm\n", 0, "/data/m.fm", "starting at \"/home/\""},
        {Folder, "\n", -1, "", "choose a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interaction.name) + " typed " + c.typed);
        std::istringstream in(c.typed);
        std::ostringstream out;
        platform::SetUser(platform::UserKind::Interactive, &in, &out);
        std::string answer;
        EXPECT_EQ(c.interaction.ask(&answer), c.result);
        EXPECT_EQ(answer, c.out);
        EXPECT_THAT(out.str(), HasSubstr(c.shown));
    }
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

class TerminalDialog : public TestPluginSession {
protected:
    void TearDown() override {
        platform::SetUser(platform::UserKind::Scripted);
        TestPluginSession::TearDown();
    }
};

TEST_F(TerminalDialog, ThePersonSeesTheItemsAndTypesActions) {
    const ObjectId dialog = Open("test_Dialog_Prompt");
    F_ApiSetString(0, dialog, PropLabel, "Pick a color");
    std::string atOk;
    hooks->dialogEvent = [&](int, int item) {
        if (item == 4) atOk = Text(dialog, 2);
    };
    std::istringstream in("jump 3\nclick 0\npick 3 Blue\n\n");
    std::ostringstream out;
    platform::SetUser(platform::UserKind::Interactive, &in, &out);

    F_ApiModalDialog(1222, dialog);

    EXPECT_EQ(atOk, "Blue");
    EXPECT_THAT(hooks->calls, ElementsAre("event 1222 3", "event 1222 4"));  // Enter clicked the default button
    const std::string shown = out.str();
    EXPECT_THAT(shown, HasSubstr("dialog test_Dialog_Prompt (1222): Pick a color"));
    EXPECT_THAT(shown, HasSubstr("1 label \"Your answer?\""));
    EXPECT_THAT(shown, HasSubstr("3 popup text \"Blue\" selected 2 entries: 0=\" \" 1=\"Red\" 2=\"Blue\""));
    EXPECT_THAT(shown, HasSubstr("4 button \"OK\" (default)"));
    EXPECT_THAT(shown, Not(HasSubstr("\n  0 label")));  // hidden items are not shown
    EXPECT_THAT(shown, HasSubstr("unknown dialog action \"jump\""));
    EXPECT_THAT(shown, HasSubstr("item 0 is hidden"));
    EXPECT_THAT(platform::TakeInteractionErrors(), ElementsAre("dialog test_Dialog_Prompt item 0 is hidden"));
}

TEST_F(TerminalDialog, EndOfInputClosesTheDialog) {
    const ObjectId dialog = Open("test_Dialog_Options");
    std::istringstream in("state 1 1\n");
    std::ostringstream out;
    platform::SetUser(platform::UserKind::Interactive, &in, &out);
    F_ApiModalDialog(2, dialog);
    EXPECT_THAT(hooks->calls, ElementsAre("event 2 1", "event 2 -1"));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    EXPECT_THAT(out.str(), HasSubstr("1 checkbox \"Verbose\" [on]"));
    EXPECT_THAT(out.str(), HasSubstr("7 button \"Greyed\" (disabled)"));
}

}  // namespace
