// Modal and modeless dialogs driven by the scripted user, with the test
// plug-in receiving the events.
#include <gmock/gmock.h>

#include "tests/support/test_plugin_session.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using testsupport::TestPluginSession;
using testsupport::Action;
using testsupport::QueueActions;
using testsupport::TestModulePath;

constexpr int PromptNumber = 1222;
constexpr int OptionsNumber = 2;

class ModalDialog : public TestPluginSession {};

TEST_F(ModalDialog, TypedTextReachesTheHandlerAndOkCloses) {
    const ObjectId dialog = Open("test_Dialog_Prompt");
    std::string seenAtOk;
    hooks->dialogEvent = [&](int, int item) {
        if (item == 4) seenAtOk = Text(dialog, 2);
    };
    // Item 2 is hidden: it is the typing area of the editable drop-down 3.
    QueueActions({"text 2 Green", "click 4"});

    EXPECT_EQ(F_ApiModalDialog(PromptNumber, dialog), 0);

    EXPECT_EQ(seenAtOk, "Green");
    EXPECT_THAT(hooks->calls, ElementsAre("event 1222 4"));  // typing sends nothing
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_TRUE(TranscriptHas("dialog shown: test_Dialog_Prompt 1222 modal: Prompt"));
    EXPECT_TRUE(TranscriptHas("dialog test_Dialog_Prompt: text 2 Green"));
    EXPECT_TRUE(TranscriptHas("dialog closed: test_Dialog_Prompt 1222"));
}

TEST_F(ModalDialog, PickInAPopupFillsItsLinkedTextBox) {
    struct Case {
        const char* pick;
        int index;
        const char* text;
    };
    for (const Case& c : {Case{"pick 3 Blue", 2, "Blue"}, Case{"pick 3 1", 1, "Red"}, Case{"pick 3 #2", 2, "Blue"}}) {
        SCOPED_TRACE(c.pick);
        const ObjectId dialog = Open("test_Dialog_Prompt");
        std::string textAtPick;
        hooks->calls.clear();
        hooks->dialogEvent = [&](int, int item) {
            if (item == 3) textAtPick = Text(dialog, 2);
        };
        QueueActions({c.pick, "click 4"});
        F_ApiModalDialog(PromptNumber, dialog);
        EXPECT_EQ(textAtPick, c.text);
        EXPECT_EQ(State(dialog, 3), c.index);
        EXPECT_THAT(hooks->calls, ElementsAre("event 1222 3", "event 1222 4"));
    }
}

TEST_F(ModalDialog, AButtonClosesUnlessTheHandlerKeepsItOpen) {
    for (bool keepOpen : {true, false}) {
        SCOPED_TRACE(keepOpen);
        hooks->calls.clear();
        platform::ClearAnswers();
        const ObjectId dialog = Open("test_Dialog_Options");
        hooks->dialogEvent = [&](int, int item) {
            if (item == 5 && keepOpen) F_ApiReturnValue(KeepDialogOpen);
        };
        QueueActions({"click 5", "click 5", "click 6"});
        F_ApiModalDialog(OptionsNumber, dialog);
        if (keepOpen) {
            EXPECT_THAT(hooks->calls, ElementsAre("event 2 5", "event 2 5", "event 2 6"));
            EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        } else {
            EXPECT_THAT(hooks->calls, ElementsAre("event 2 5"));
            EXPECT_THAT(platform::PendingAnswers(), ElementsAre("dialog action: click 5", "dialog action: click 6"));
        }
    }
}

TEST_F(ModalDialog, ChoiceItemsAndCheckBoxesKeepTheDialogOpen) {
    const ObjectId dialog = Open("test_Dialog_Options");
    QueueActions({"state 1 1", "pick 4 beta", "state 3 1", "state 4 2", "click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_THAT(hooks->calls, ElementsAre("event 2 1", "event 2 4", "event 2 3", "event 2 4", "event 2 6"));
    EXPECT_EQ(State(dialog, 1), 1);
    EXPECT_EQ(State(dialog, 4), 2);  // a list's state is its selected index
}

TEST_F(ModalDialog, DoubleClickIsFlaggedOnTheDialogDuringItsEventOnly) {
    const ObjectId dialog = Open("test_Dialog_Options");
    std::vector<int> flags;
    hooks->dialogEvent = [&](int, int) { flags.push_back(F_ApiGetInt(0, dialog, DialogIsDoubleClick)); };
    QueueActions({"pick 4 beta", "double-click 4 gamma", "click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_THAT(flags, ElementsAre(0, 1, 0));
    EXPECT_EQ(State(dialog, 4), 2);
    EXPECT_EQ(F_ApiGetInt(0, dialog, DialogIsDoubleClick), 0);
    EXPECT_TRUE(TranscriptHas("event: dialog 2 item 4 double click"));
}

TEST_F(ModalDialog, ActionsBuiltInCodeNameEntriesByIndex) {
    const ObjectId dialog = Open("test_Dialog_Options");
    std::vector<int> selected;
    hooks->dialogEvent = [&](int, int item) {
        if (item == 4) selected.push_back(State(dialog, 4));
    };
    platform::DialogAction pick{platform::DialogAction::Pick, 4, "", 1, "", {}};
    platform::DialogAction doubleClick{platform::DialogAction::DoubleClick, 4, "", 0, "", {}};  // no entry: keeps it
    platform::QueueDialogAction(pick);
    platform::QueueDialogAction(doubleClick);
    QueueActions({"click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_THAT(selected, ElementsAre(1, 1));
    EXPECT_TRUE(TranscriptHas("dialog test_Dialog_Options: pick 4 #1"));
    EXPECT_TRUE(TranscriptHas("dialog test_Dialog_Options: double-click 4"));
}

TEST_F(ModalDialog, CloseSendsTheClosingEvent) {
    const ObjectId dialog = Open("test_Dialog_Prompt");
    QueueActions({"close"});
    F_ApiModalDialog(PromptNumber, dialog);
    EXPECT_THAT(hooks->calls, ElementsAre("event 1222 -1"));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
}

TEST_F(ModalDialog, UnansweredDialogIsClosedWithAnErrorNamingIt) {
    struct Case {
        const char* what;
        std::function<void()> queue;
        const char* note;
        std::size_t left;
    };
    const std::vector<Case> cases = {
        {"empty queue", [] {}, "(no answers left)", 0},
        {"an alert answer first", [] { platform::QueueAlertAnswer(true); }, "(next is alert answer: yes)", 1},
        {"an action for another dialog",
         [] { platform::QueueDialogAction(Action("click 6", "test_Dialog_Options")); },
         "(next is dialog action: click 6 (in test_Dialog_Options))", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hooks->calls.clear();
        platform::ClearAnswers();
        c.queue();
        const ObjectId dialog = Open("test_Dialog_Prompt");
        F_ApiModalDialog(PromptNumber, dialog);
        EXPECT_THAT(hooks->calls, ElementsAre("event 1222 -1"));
        EXPECT_THAT(platform::TakeInteractionErrors(),
                    ElementsAre(std::string("unanswered dialog test_Dialog_Prompt: Prompt ") + c.note));
        EXPECT_EQ(platform::PendingAnswers().size(), c.left);
    }
}

TEST_F(ModalDialog, ActionNamingItsDialogIsTakenByThatDialog) {
    const ObjectId dialog = Open("test_Dialog_Prompt");
    platform::QueueDialogAction(Action("click 4", "TEST_DIALOG_PROMPT"));
    F_ApiModalDialog(PromptNumber, dialog);
    EXPECT_THAT(hooks->calls, ElementsAre("event 1222 4"));
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(ModalDialog, NestedModalDialogTakesTheActionsWhileItIsUp) {
    const ObjectId outer = Open("test_Dialog_Options");
    ObjectId inner = 0;
    std::string innerText;
    std::vector<std::string> openDuringInner;
    hooks->dialogEvent = [&](int number, int item) {
        if (number == PromptNumber && item == 4) {
            innerText = Text(inner, 2);
            openDuringInner = platform::OpenDialogNames();
        }
        if (number == OptionsNumber && item == 5) {
            inner = Open("test_Dialog_Prompt");
            F_ApiModalDialog(PromptNumber, inner);
            F_ApiReturnValue(KeepDialogOpen);
        }
    };
    QueueActions({"click 5", "text 2 inner", "click 4", "click 6"});

    F_ApiModalDialog(OptionsNumber, outer);

    EXPECT_THAT(hooks->calls, ElementsAre("event 2 5", "event 1222 4", "event 2 6"));
    EXPECT_EQ(innerText, "inner");
    EXPECT_THAT(openDuringInner, ElementsAre("test_Dialog_Options", "test_Dialog_Prompt"));
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

TEST_F(ModalDialog, RefusedActionsAreErrorsAndSendNothing) {
    struct Case {
        const char* action;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"click 7", "dialog test_Dialog_Options item 7 is disabled"},
        {"click 8", "dialog test_Dialog_Options item 8 is hidden"},
        {"click 99", "dialog test_Dialog_Options has no item 99"},
        {"pick 4 delta", "dialog test_Dialog_Options item 4 has no entry \"delta\""},
        {"pick 4 3", "dialog test_Dialog_Options item 4 has no entry \"3\""},
        {"pick 4 #7", "dialog test_Dialog_Options item 4 has no entry \"#7\""},
        {"state 9 1", "dialog test_Dialog_Options item 9 is a textbox; it takes no \"state 9 1\""},
        {"state 4 3", "dialog test_Dialog_Options item 4 has no entry \"#3\""},
        {"text 10 x", "dialog test_Dialog_Options item 10 is a label; it takes no \"text 10 x\""},
        {"click 10", "dialog test_Dialog_Options item 10 is a label; it takes no \"click 10\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        hooks->calls.clear();
        const ObjectId dialog = Open("test_Dialog_Options");
        QueueActions({c.action, "click 6"});
        F_ApiModalDialog(OptionsNumber, dialog);
        EXPECT_THAT(hooks->calls, ElementsAre("event 2 6"));
        EXPECT_THAT(platform::TakeInteractionErrors(), ElementsAre(c.problem));
    }
}

TEST_F(ModalDialog, RadioButtonsOfAGroupExcludeEachOther) {
    const ObjectId dialog = Open("test_Dialog_Options");
    QueueActions({"state 3 1", "click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_EQ(State(dialog, 2), 0);
    EXPECT_EQ(State(dialog, 3), 1);

    // The plug-in setting one on has the same effect.
    F_ApiSetInt(0, ItemOf(dialog, 2), ItemState, 1);
    EXPECT_EQ(State(dialog, 2), 1);
    EXPECT_EQ(State(dialog, 3), 0);
}

TEST_F(ModalDialog, ClickTogglesACheckBox) {
    const ObjectId dialog = Open("test_Dialog_Options");
    std::vector<int> states;
    hooks->dialogEvent = [&](int, int item) {
        if (item == 1) states.push_back(State(dialog, 1));
    };
    QueueActions({"click 1", "click 1", "click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_THAT(states, ElementsAre(1, 0));
}

TEST_F(ModalDialog, HandlerClosingTheDialogEndsTheRun) {
    const ObjectId dialog = Open("test_Dialog_Options");
    hooks->dialogEvent = [&](int, int item) {
        if (item == 5) {
            EXPECT_EQ(F_ApiClose(dialog, 0), 0);
            F_ApiReturnValue(KeepDialogOpen);
        }
    };
    QueueActions({"click 5", "click 6"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_THAT(hooks->calls, ElementsAre("event 2 5"));
    EXPECT_THAT(platform::PendingAnswers(), ElementsAre("dialog action: click 6"));
    EXPECT_EQ(F_ApiDialogItemId(dialog, 1), 0u);
}

TEST_F(ModalDialog, ShowingADialogThatIsUpIsRefused) {
    const ObjectId dialog = Open("test_Dialog_Options");
    int nested = 0;
    hooks->dialogEvent = [&](int, int item) {
        if (item == 5) nested = F_ApiModalDialog(OptionsNumber, dialog);
    };
    QueueActions({"click 5"});
    F_ApiModalDialog(OptionsNumber, dialog);
    EXPECT_EQ(nested, -1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(F_ApiModalDialog(OptionsNumber, 0), -1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

class DialogItems : public TestPluginSession {};

TEST_F(DialogItems, PropertiesReadAndWrite) {
    const ObjectId dialog = Open("test_Dialog_Options");
    EXPECT_EQ(F_ApiGetString(0, dialog, PropLabel), "Options");
    F_ApiSetString(0, dialog, PropLabel, "New title");
    EXPECT_EQ(F_ApiGetString(0, dialog, PropLabel), "New title");

    const ObjectId list = ItemOf(dialog, 4);
    EXPECT_EQ(KindOfId(list), KindDialogItem);
    EXPECT_EQ(F_ApiGetStrings(0, list, ItemLabels).items, (std::vector<std::string>{"alpha", "beta", "gamma"}));
    EXPECT_EQ(F_ApiGetInt(0, list, ItemState), -1);
    F_ApiSetInt(0, list, ItemState, 2);
    // Fewer entries than the selection: nothing stays selected.
    F_ApiSetStrings(0, list, ItemLabels, StringList{{"only"}});
    EXPECT_EQ(F_ApiGetInt(0, list, ItemState), -1);

    const ObjectId button = ItemOf(dialog, 7);
    EXPECT_EQ(F_ApiGetInt(0, button, ItemEnabled), 0);
    F_ApiSetInt(0, button, ItemEnabled, 1);
    F_ApiSetInt(0, button, ItemVisible, 0);
    EXPECT_EQ(F_ApiGetInt(0, button, ItemEnabled), 1);
    EXPECT_EQ(F_ApiGetInt(0, button, ItemVisible), 0);
    EXPECT_EQ(F_ApiGetString(0, button, PropLabel), "Greyed");
    EXPECT_EQ(Text(dialog, 9), "start");
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(DialogItems, UnknownObjectsAndPropertiesSetTheHostError) {
    const ObjectId dialog = Open("test_Dialog_Options");
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    const std::vector<Case> cases = {
        {"item number absent", [&] { F_ApiDialogItemId(dialog, 42); }, HostErrBadObject},
        {"item of no dialog", [&] { F_ApiDialogItemId(0, 1); }, HostErrBadObject},
        {"state of a dialog", [&] { F_ApiGetInt(0, dialog, ItemState); }, HostErrBadProperty},
        {"double click set", [&] { F_ApiSetInt(0, dialog, DialogIsDoubleClick, 1); }, HostErrBadProperty},
        {"text of a stale item", [&] { F_ApiGetString(0, (KindDialogItem << 24) | 0xFFFFFF, ItemText); },
         HostErrBadObject},
        {"labels as text", [&] { F_ApiGetStrings(0, ItemOf(dialog, 4), ItemText); }, HostErrBadProperty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F_ApiClearErrno();
        c.call();
        EXPECT_EQ(F_ApiErrno(), c.error);
    }
}

class ModelessDialog : public TestPluginSession {};

TEST_F(ModelessDialog, StatusLinesOfTheShownWindowGoToTheTranscript) {
    const ObjectId status = Open("CV_DIALOG_STATUS");
    F_ApiSetString(0, ItemOf(status, 1), PropLabel, "before it is shown");
    F_ApiSetString(0, status, PropLabel, "Initializing...");
    EXPECT_EQ(F_ApiModelessDialog(1224, status), 0);
    EXPECT_THAT(platform::OpenDialogNames(), ElementsAre("cv_Dialog_Status"));
    F_ApiSetString(0, ItemOf(status, 2), PropLabel, "Reading settings");
    F_ApiSetString(0, ItemOf(status, 2), PropLabel, "Reading settings");  // unchanged: no line
    F_ApiSetString(0, ItemOf(status, 3), PropLabel, "");
    F_ApiClose(status, 0);

    std::vector<std::string> lines = platform::Transcript();
    EXPECT_THAT(lines, ElementsAre("plug-in loaded: " + TestModulePath("kelm_test_plugin"),
                                   "dialog shown: cv_Dialog_Status 1224 modeless: Initializing...",
                                   "status line 2: Reading settings", "status line 3: ",
                                   "dialog closed: cv_Dialog_Status 1224"));
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(hooks->calls, IsEmpty());
}

TEST_F(ModelessDialog, OtherModelessDialogsNameTheItem) {
    const ObjectId editor = Open("test_Dialog_Editor");
    F_ApiModelessDialog(1, editor);
    F_ApiSetString(0, ItemOf(editor, 1), PropLabel, "Rules\nof the scheme");
    EXPECT_TRUE(TranscriptHas("dialog test_Dialog_Editor item 1 label: Rules\\nof the scheme"));
}

TEST_F(ModelessDialog, ActionsApplyAtOnceAndButtonsDoNotCloseIt) {
    const ObjectId editor = Open("test_Dialog_Editor");
    std::vector<int> flags;
    hooks->dialogEvent = [&](int, int) { flags.push_back(F_ApiGetInt(0, editor, DialogIsDoubleClick)); };
    F_ApiModelessDialog(1, editor);
    std::string error;

    EXPECT_TRUE(platform::ActOnModelessDialog(Action("double-click 2 two"), &error)) << error;
    EXPECT_TRUE(platform::ActOnModelessDialog(Action("click 3", "test_dialog_editor"), &error)) << error;
    EXPECT_THAT(hooks->calls, ElementsAre("event 1 2", "event 1 3"));
    EXPECT_THAT(flags, ElementsAre(1, 0));
    EXPECT_EQ(State(editor, 2), 1);
    EXPECT_THAT(platform::OpenDialogNames(), ElementsAre("test_Dialog_Editor"));

    EXPECT_FALSE(platform::ActOnModelessDialog(Action("click 9"), &error));
    EXPECT_EQ(error, "dialog test_Dialog_Editor has no item 9");

    EXPECT_TRUE(platform::ActOnModelessDialog(Action("close"), &error));
    EXPECT_EQ(hooks->calls.back(), "event 1 -1");
    EXPECT_FALSE(platform::ActOnModelessDialog(Action("click 3"), &error));
    EXPECT_EQ(error, "no modeless dialog is open");
}

// Another modeless dialog shown after it is behind it again once it is
// shown a second time; it stays one dialog.
TEST_F(ModelessDialog, ShowingItAgainBringsItToTheFront) {
    const ObjectId editor = Open("test_Dialog_Editor");
    const ObjectId status = Open("CV_DIALOG_STATUS");
    F_ApiModelessDialog(1, editor);
    F_ApiModelessDialog(1224, status);
    EXPECT_THAT(platform::OpenDialogNames(), ElementsAre("test_Dialog_Editor", "cv_Dialog_Status"));
    EXPECT_EQ(F_ApiModelessDialog(1, editor), 0);
    EXPECT_THAT(platform::OpenDialogNames(), ElementsAre("cv_Dialog_Status", "test_Dialog_Editor"));
}

TEST_F(ModelessDialog, ActingOnAModalDialogIsRefused) {
    std::string error;
    EXPECT_FALSE(platform::ActOnModelessDialog(Action("click 3", "test_Dialog_Editor"), &error));
    EXPECT_THAT(error, HasSubstr("no modeless dialog test_Dialog_Editor is open"));
}

TEST_F(ModelessDialog, DialogItemReadsTheLatestDialogOfThatName) {
    const ObjectId editor = Open("test_Dialog_Editor");
    F_ApiModelessDialog(1, editor);
    F_ApiSetInt(0, ItemOf(editor, 2), ItemState, 0);
    std::optional<platform::ItemSnapshot> list = platform::DialogItem("TEST_Dialog_Editor", 2);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->state, 0);
    EXPECT_EQ(list->labels, (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(platform::DialogItem("test_Dialog_Editor", 7));
    EXPECT_FALSE(platform::DialogItem("no_such_dialog", 1));
}

TEST(DialogActionWords, ParseAndDescribeAlike) {
    struct Case {
        const char* words;
        platform::DialogAction::Kind kind;
        int item;
        const char* text;
        int value;
    };
    const std::vector<Case> cases = {
        {"click 4", platform::DialogAction::Click, 4, "", 0},
        {"double-click 13 My scheme", platform::DialogAction::DoubleClick, 13, "My scheme", -1},
        {"double-click 13", platform::DialogAction::DoubleClick, 13, "", -1},
        {"text 2 two words", platform::DialogAction::SetText, 2, "two words", 0},
        {"text 2", platform::DialogAction::SetText, 2, "", 0},
        {"state 7 1", platform::DialogAction::SetState, 7, "", 1},
        {"pick 3 <none>", platform::DialogAction::Pick, 3, "<none>", -1},
        {"close", platform::DialogAction::Close, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::string error;
        std::optional<platform::DialogAction> action = platform::ParseDialogAction(c.words, &error);
        ASSERT_TRUE(action) << error;
        EXPECT_EQ(action->kind, c.kind);
        EXPECT_EQ(action->item, c.item);
        EXPECT_EQ(action->text, c.text);
        EXPECT_EQ(action->value, c.value);
    }
}

TEST(DialogActionWords, FaultyWordsAreRefusedWithAMessage) {
    for (const char* words : {"", "jump 3", "click", "click x", "state 7 on", "pick 3", "click 4x"}) {
        SCOPED_TRACE(words);
        std::string error;
        EXPECT_FALSE(platform::ParseDialogAction(words, &error));
        EXPECT_THAT(error, HasSubstr(std::string("\"") + words + "\""));
    }
}

}  // namespace
