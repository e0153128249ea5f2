// The host's menus, and the menus, commands and separators a plug-in adds.
#include <gmock/gmock.h>

#include "host/api.h"
#include "platform/control/session_control.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

namespace {

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetSession();
        F_ApiClearErrno();
    }
    void TearDown() override { platform::ResetSession(); }

    static ObjectId HostMenu(const std::string& name) { return F_ApiGetNamedObject(0, KindMenu, name); }
};

TEST_F(Menus, HostMenusExistBeforeAnyPluginWithEntriesOfTheirOwn) {
    for (const char* name : {"!MakerMainMenu", "!BookMainMenu", "!StructureContextMenu", "!TableTextContextMenu",
                             "!StructuredTextContextMenu"}) {
        SCOPED_TRACE(name);
        const ObjectId menu = HostMenu(name);
        EXPECT_EQ(KindOfId(menu), KindMenu);
        EXPECT_THAT(platform::MenuEntries(name), Not(IsEmpty()));
    }
    EXPECT_THAT(platform::DefinedCommands(), IsEmpty());
}

TEST_F(Menus, AppendedEntriesComeAfterTheHostsOwn) {
    const std::vector<std::string> hostEntries = platform::MenuEntries("!MakerMainMenu");
    const ObjectId kelm = F_ApiDefineMenu("zol_KELMMenu", "KELM");
    const ObjectId coloring = F_ApiDefineMenu("zol_ColoringMenuDoc", "Coloring");
    const ObjectId colorDoc = F_ApiDefineCommand(6, "zol_ColorDoc", "Color Document... (Esc 1 2)", "\\!12");
    EXPECT_EQ(KindOfId(kelm), KindMenu);
    EXPECT_EQ(KindOfId(colorDoc), KindCommand);

    F_ApiAddMenuToMenu(HostMenu("!MakerMainMenu"), kelm);
    F_ApiAddMenuToMenu(kelm, coloring);
    F_ApiAddCommandToMenu(coloring, colorDoc);

    std::vector<std::string> expected = hostEntries;
    expected.push_back("menu:zol_KELMMenu");
    EXPECT_EQ(platform::MenuEntries("!MakerMainMenu"), expected);
    EXPECT_THAT(platform::MenuEntries("zol_KELMMenu"), ElementsAre("menu:zol_ColoringMenuDoc"));
    EXPECT_THAT(platform::MenuEntries("zol_ColoringMenuDoc"), ElementsAre("command:zol_ColorDoc"));
    EXPECT_EQ(platform::MenuLabel("zol_ColoringMenuDoc"), "Coloring");
    EXPECT_EQ(platform::MenuLabel("zol_Nowhere"), std::nullopt);
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(Menus, SeparatorsAreNamedAndTheSameObjectMayBeAppendedTwice) {
    const ObjectId separator = F_ApiNewNamedObject(0, KindMenuSeparator, "zol_separator1");
    EXPECT_EQ(KindOfId(separator), KindMenuSeparator);
    EXPECT_EQ(F_ApiNewNamedObject(0, KindMenuSeparator, "zol_separator1"), separator);
    EXPECT_EQ(F_ApiGetNamedObject(0, KindMenuSeparator, "zol_separator1"), separator);
    EXPECT_NE(F_ApiNewNamedObject(0, KindMenuSeparator, "zol_separator2"), separator);

    const ObjectId select = F_ApiDefineCommand(5, "zol_ColorSelection", "Color Selection... (Esc 1 1)", "\\!11");
    const ObjectId context = HostMenu("!StructureContextMenu");
    const std::size_t hostCount = platform::MenuEntries("!StructureContextMenu").size();
    F_ApiAddCommandToMenu(context, separator);
    F_ApiAddCommandToMenu(context, select);
    F_ApiAddCommandToMenu(context, separator);
    F_ApiAddCommandToMenu(HostMenu("!TableTextContextMenu"), select);

    std::vector<std::string> entries = platform::MenuEntries("!StructureContextMenu");
    ASSERT_THAT(entries, SizeIs(hostCount + 3));
    EXPECT_THAT(std::vector<std::string>(entries.begin() + static_cast<long>(hostCount), entries.end()),
                ElementsAre("separator:zol_separator1", "command:zol_ColorSelection", "separator:zol_separator1"));
    EXPECT_EQ(platform::MenuEntries("!TableTextContextMenu").back(), "command:zol_ColorSelection");
}

TEST_F(Menus, CommandsAreFoundByTagAndListedInDefinitionOrder) {
    const ObjectId test = F_ApiDefineCommand(1, "zol_Test", "Test", "");
    F_ApiDefineCommand(19, "zol_KELMHelpAbout", "About KELM...", "");
    EXPECT_EQ(F_ApiGetNamedObject(0, KindCommand, "zol_Test"), test);
    EXPECT_EQ(F_ApiGetString(0, test, PropLabel), "Test");
    EXPECT_EQ(F_ApiGetString(0, test, PropName), "zol_Test");

    std::vector<platform::CommandInfo> commands = platform::DefinedCommands();
    ASSERT_THAT(commands, SizeIs(2));
    EXPECT_EQ(commands[0].number, 1);
    EXPECT_EQ(commands[1].tag, "zol_KELMHelpAbout");
    EXPECT_EQ(commands[1].label, "About KELM...");

    // Defining a tag again keeps its object.
    EXPECT_EQ(F_ApiDefineCommand(1, "zol_Test", "Test again", "\\!99"), test);
    EXPECT_EQ(platform::DefinedCommands()[0].shortcut, "\\!99");
}

TEST_F(Menus, ACommandIsEnabledUntilGreyed) {
    const ObjectId colorDoc = F_ApiDefineCommand(6, "zol_ColorDoc", "Color Document... (Esc 1 2)", "\\!12");
    EXPECT_EQ(F_ApiGetInt(0, colorDoc, ItemEnabled), 1);
    F_ApiSetInt(0, colorDoc, ItemEnabled, 0);
    EXPECT_EQ(F_ApiGetInt(0, colorDoc, ItemEnabled), 0);
    ASSERT_TRUE(platform::FindCommand("zol_ColorDoc").has_value());
    EXPECT_FALSE(platform::FindCommand("zol_ColorDoc")->enabled);
    EXPECT_EQ(F_ApiErrno(), 0);
    F_ApiSetInt(0, colorDoc, ItemState, 1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty);
    F_ApiClearErrno();
    F_ApiGetInt(0, HostMenu("!MakerMainMenu"), ItemEnabled);
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty) << "menus have no enabled flag";
}

TEST_F(Menus, CommandsOfTheHostAndThePluginAreFoundByTag) {
    F_ApiDefineCommand(6, "zol_ColorDoc", "Color Document... (Esc 1 2)", "\\!12");
    const std::optional<platform::CommandInfo> open = platform::FindCommand("!Open");
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->label, "Open");
    EXPECT_EQ(platform::FindCommand("zol_ColorDoc")->number, 6);
    EXPECT_FALSE(platform::FindCommand("zol_Nothing").has_value());
}

TEST_F(Menus, ShortcutsReadAsTheKeysPressed) {
    EXPECT_EQ(platform::ShortcutKeys("\\!12"), "Esc 1 2");
    EXPECT_EQ(platform::ShortcutKeys("\\!"), "Esc");
    EXPECT_EQ(platform::ShortcutKeys(""), "");
    EXPECT_EQ(platform::ShortcutKeys("^S"), "^S") << "another notation is shown as it is written";
}

TEST_F(Menus, MisuseIsRefusedWithAHostError) {
    const ObjectId menu = F_ApiDefineMenu("zol_A", "A");
    const ObjectId sub = F_ApiDefineMenu("zol_B", "B");
    const ObjectId command = F_ApiDefineCommand(2, "zol_C", "C", "");
    F_ApiAddMenuToMenu(menu, sub);
    struct Case {
        const char* what;
        std::function<void()> call;
        int error;
    };
    const std::vector<Case> cases = {
        {"unknown menu by name", [] { F_ApiGetNamedObject(0, KindMenu, "zol_None"); }, HostErrBadObject},
        {"command given as submenu", [&] { F_ApiAddMenuToMenu(menu, command); }, HostErrBadObject},
        {"append to a command", [&] { F_ApiAddCommandToMenu(command, command); }, HostErrBadObject},
        {"menu into itself", [&] { F_ApiAddMenuToMenu(menu, menu); }, HostErrBadValue},
        {"menu into its own submenu", [&] { F_ApiAddMenuToMenu(sub, menu); }, HostErrBadValue},
        {"new named command", [] { F_ApiNewNamedObject(0, KindCommand, "zol_D"); }, HostErrBadValue},
        {"menu without tag", [] { F_ApiDefineMenu("", "x"); }, HostErrBadValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F_ApiClearErrno();
        c.call();
        EXPECT_EQ(F_ApiErrno(), c.error);
    }
    EXPECT_THAT(platform::MenuEntries("zol_A"), ElementsAre("menu:zol_B"));
    EXPECT_THAT(platform::MenuEntries("zol_B"), IsEmpty());
}

TEST_F(Menus, ResetForgetsWhatThePluginAdded) {
    const ObjectId before = HostMenu("!BookMainMenu");
    const std::vector<std::string> hostEntries = platform::MenuEntries("!BookMainMenu");
    F_ApiAddMenuToMenu(before, F_ApiDefineMenu("zol_KELMMenu_Book", "KELM"));
    platform::ResetSession();
    EXPECT_EQ(platform::MenuEntries("!BookMainMenu"), hostEntries);
    EXPECT_EQ(F_ApiGetNamedObject(0, KindMenu, "zol_KELMMenu_Book"), 0u);
    EXPECT_NE(HostMenu("!BookMainMenu"), before);  // ids are never reused
}

}  // namespace
