// Loading the plug-in and driving it: start-up, commands, notifications,
// inter-client calls, return values, the settings folder and the reset.
#include <gmock/gmock.h>

#include "tests/support/test_plugin_session.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using testsupport::TestPluginSession;
using testsupport::QueueActions;
using testsupport::TestModulePath;

TEST(PluginLoading, FilesThatAreNoPluginAreRefusedWithAClearMessage) {
    struct Case {
        std::string path;
        const char* message;
    };
    const std::vector<Case> cases = {
        {TestModulePath("kelm_no_such_plugin"), "cannot load the plug-in"},
        {TestModulePath("kelm_test_plugin_without_event"), "is no plug-in: it does not export F_ApiDialogEvent"},
        {TestModulePath("kelm_test_plugin_bad_resources"), "has faulty dialog resources: the dialog resources are not "
                                                           "well-formed XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform::ResetSession();
        std::string error;
        EXPECT_FALSE(platform::LoadPlugin(c.path, &error));
        EXPECT_THAT(error, HasSubstr(c.message));
        EXPECT_THAT(error, HasSubstr(c.path));
        EXPECT_FALSE(platform::PluginLoaded());
    }
    EXPECT_FALSE(platform::RunCommandNumber(1));
    EXPECT_EQ(platform::SendInterClientCall("Hello"), 0);
}

class Plugin : public TestPluginSession {
protected:
    // What a plug-in's start-up would do: define its commands, ask for notifications.
    void DefineAtStartUp() {
        hooks->initialize = [](int) {
            F_ApiDefineCommand(6, "zol_ColorDoc", "Color Document... (Esc 1 2)", "\\!12");
            F_ApiDefineCommand(19, "zol_KELMHelpAbout", "About KELM...", "");
            F_ApiNotification(NotifyElementInserted, 1);
            F_ApiNotification(NotifyInterClientCall, 1);
        };
        platform::InitializePlugin();
    }
};

TEST_F(Plugin, LoadedOnceUntilTheSessionIsReset) {
    EXPECT_TRUE(platform::PluginLoaded());
    std::string error;
    EXPECT_FALSE(platform::LoadPlugin(TestModulePath("kelm_test_plugin"), &error));
    EXPECT_THAT(error, HasSubstr("already loaded"));
}

TEST_F(Plugin, StartUpAndCommandsByNumberOrTag) {
    DefineAtStartUp();
    EXPECT_TRUE(platform::RunCommandNumber(19));
    EXPECT_TRUE(platform::RunCommandTag("zol_ColorDoc"));
    EXPECT_FALSE(platform::RunCommandNumber(22));
    EXPECT_FALSE(platform::RunCommandTag("!Open"));  // the host's own command
    EXPECT_FALSE(platform::RunCommandTag(""));
    EXPECT_THAT(hooks->calls, ElementsAre("initialize 0", "command 19", "command 6"));
    EXPECT_THAT(platform::Transcript(),
                ElementsAre(HasSubstr("plug-in loaded: "), "plug-in start-up", "command: 19 zol_KELMHelpAbout",
                            "command: 6 zol_ColorDoc"));
}

TEST_F(Plugin, NotificationsReachThePluginOnlyWhenAskedFor) {
    DefineAtStartUp();
    hooks->notify = [](int notification, ObjectId, const std::string&, int number) {
        if (notification == NotifyElementInserted) F_ApiReturnValue(number * 2);
    };
    EXPECT_FALSE(platform::NotificationRequested(NotifyAfterSave));
    EXPECT_EQ(platform::SendNotification(NotifyAfterSave, 0x04000001, "", 0), 0);
    EXPECT_EQ(platform::SendNotification(NotifyElementInserted, 0x04000001, "", 21), 42);
    EXPECT_THAT(hooks->calls, ElementsAre("initialize 0", "notify 53 doc 67108865 number 21 text "));
    EXPECT_TRUE(TranscriptHas("notification 53: doc 67108865, number 21, text \"\""));

    F_ApiNotification(NotifyElementInserted, 0);
    EXPECT_EQ(platform::SendNotification(NotifyElementInserted, 0, "", 21), 0);
    EXPECT_EQ(hooks->calls.size(), 2u);
}

TEST_F(Plugin, NotificationWithoutReturnValueGivesZero) {
    DefineAtStartUp();
    EXPECT_EQ(platform::SendNotification(NotifyElementInserted, 0, "", 5), 0);
    EXPECT_EQ(hooks->calls.back(), "notify 53 doc 0 number 5 text ");
}

TEST_F(Plugin, InterClientCallHandsBackThePluginsResult) {
    DefineAtStartUp();
    hooks->notify = [](int notification, ObjectId, const std::string& text, int) {
        if (notification == NotifyInterClientCall) F_ApiReturnValue(text == "Hello" ? 1 : 105);
    };
    EXPECT_EQ(platform::SendInterClientCall("Hello"), 1);
    EXPECT_EQ(platform::SendInterClientCall("SetScheme|x"), 105);
    EXPECT_TRUE(TranscriptHas("inter-client call: Hello"));
    EXPECT_TRUE(TranscriptHas("inter-client result: 1"));
    EXPECT_TRUE(TranscriptHas("inter-client result: 105"));

    F_ApiNotification(NotifyInterClientCall, 0);
    EXPECT_EQ(platform::SendInterClientCall("Hello"), 0);
    EXPECT_EQ(platform::Transcript().back(), "inter-client result: 0 (not delivered)");
}

TEST_F(Plugin, EachCallbackHasItsOwnReturnValue) {
    DefineAtStartUp();
    // A modal dialog inside an inter-client call: its handler's keep-open
    // value must not become the call's result, nor the other way round.
    hooks->notify = [&](int, ObjectId, const std::string&, int) {
        F_ApiReturnValue(7);
        const ObjectId dialog = F_ApiOpenResource(KindDialogResource, "test_Dialog_Prompt");
        F_ApiModalDialog(1222, dialog);
    };
    hooks->dialogEvent = [&](int, int item) {
        if (item == 5) F_ApiReturnValue(KeepDialogOpen);
    };
    QueueActions({"click 5", "click 4"});
    EXPECT_EQ(platform::SendInterClientCall("Hello"), 7);
    EXPECT_THAT(hooks->calls, ElementsAre("initialize 0", "notify 13 doc 0 number 0 text Hello", "event 1222 5",
                                          "event 1222 4"));
    F_ApiReturnValue(3);  // outside any callback: no effect, no harm
}

TEST_F(Plugin, ResetForgetsTheWholeSession) {
    DefineAtStartUp();
    F_ApiModelessDialog(1224, Open("cv_Dialog_Status"));
    platform::QueueAlertAnswer(true);
    F_ApiAlert("x", AlertPlainMessage);
    platform::QueuePromptAnswer("left over");

    platform::ResetSession();

    EXPECT_FALSE(platform::PluginLoaded());
    EXPECT_FALSE(platform::NotificationRequested(NotifyInterClientCall));
    EXPECT_THAT(platform::DefinedCommands(), IsEmpty());
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
    EXPECT_THAT(platform::Transcript(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_FALSE(platform::RunCommandNumber(6));
}

TEST(SettingsFolder, AlwaysEndsWithASeparator) {
    struct Case {
        const char* set;
        const char* reported;
    };
    for (const Case& c : {Case{"/home/me/Corvane", "/home/me/Corvane/"}, Case{"/home/me/Corvane/", "/home/me/Corvane/"},
                          Case{"", "./"}}) {
        SCOPED_TRACE(c.set);
        platform::SetSettingsDir(c.set);
        EXPECT_EQ(platform::SettingsDir(), c.reported);
        EXPECT_EQ(F_ApiGetString(0, 0, SessSettingsDir), c.reported);
    }
    F_ApiSetString(0, 0, SessSettingsDir, "/srv/settings");
    EXPECT_EQ(platform::SettingsDir(), "/srv/settings/");
    platform::ResetSession();
}

}  // namespace
