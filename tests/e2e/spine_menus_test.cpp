// The menus, commands and separators a full start-up builds, and where it
// places them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"

namespace {

using ::testing::ElementsAreArray;

// Starts the plug-in and compares the commands, menu labels and menu entries it created with fixed
// tables. The set-up records five host menus before the start-up, and AppendedTo later cuts those
// entries off to leave the plug-in's own. Entries are plain strings made of a kind (menu, command
// or separator), a colon and a tag, so the tables check nesting and order together. The tests only
// read the state after the start-up.
class MenusAfterStartup : public testsupport::KelmSession {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        // Has to happen before the start-up. Taken afterwards, the record would already hold the
        // plug-in's entries and AppendedTo would return nothing.
        hostMenus_ = {
            {"!MakerMainMenu", platform::MenuEntries("!MakerMainMenu")},
            {"!BookMainMenu", platform::MenuEntries("!BookMainMenu")},
            {"!StructureContextMenu", platform::MenuEntries("!StructureContextMenu")},
            {"!TableTextContextMenu", platform::MenuEntries("!TableTextContextMenu")},
            {"!StructuredTextContextMenu", platform::MenuEntries("!StructuredTextContextMenu")},
        };
        StartWithLocalCopy();
    }

    // What the plug-in appended to a host menu after the host's own entries.
    std::vector<std::string> AppendedTo(const std::string& hostMenu) const {
        // With 4 entries recorded and 6 present now, the first 4 must equal the record and the
        // last 2 are returned. An entry inserted among the host's own is reported here as a
        // failure.
        std::vector<std::string> entries = platform::MenuEntries(hostMenu);
        // The lookup throws for a menu that was not recorded, so a host menu newly used in a test
        // must also be added in SetUp.
        const std::size_t own = hostMenus_.at(hostMenu).size();
        EXPECT_GE(entries.size(), own) << hostMenu;
        // The check above does not stop the function, and with fewer entries than recorded the
        // iterators below would run past the end.
        if (entries.size() < own) return {};
        EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(own)),
                  hostMenus_.at(hostMenu))
            << "the host's own entries of " << hostMenu << " stay first";
        return std::vector<std::string>(entries.begin() + static_cast<std::ptrdiff_t>(own), entries.end());
    }

private:
    std::map<std::string, std::vector<std::string>> hostMenus_;
};

// One row of the command table; an empty shortcut means that the command has none.
struct ExpectedCommand {
    int number;
    const char* tag;
    const char* label;
    const char* shortcut;
};

TEST_F(MenusAfterStartup, DefinesTheCommandsInOrderWithTheirLabelsAndShortcuts) {
    // Rows stand in the order of definition, not of number: 15 follows 4, and 20 and 21 follow 7.
    // Labels name the key sequence in words, while the shortcut field holds it in the host's
    // notation, so "Esc 1 1" goes with a backslash, an exclamation mark and 11. A changed shortcut
    // needs both edited.
    const ExpectedCommand expected[] = {
        {1, "zol_Test", "Test", ""},
        {2, "zol_SchemeEditor", "Schemes...", ""},
        {3, "zol_AttributesListEditor", "Attribute Library...", ""},
        {4, "zol_ColorsEditor", "Colors...", ""},
        {15, "zol_PreferencesEditor", "Local Preferences...", ""},
        {5, "zol_ColorSelection", "Color Selection... (Esc 1 1)", "\\!11"},
        {6, "zol_ColorDoc", "Color Document... (Esc 1 2)", "\\!12"},
        {7, "zol_ColorBook", "Color Book...", ""},
        {20, "zol_UnColorDoc", "Uncolor Document... (Esc 1 3)", "\\!13"},
        {21, "zol_UnColorBook", "Uncolor Book...", ""},
        {8, "zol_SetColorScheme", "Set Active Scheme...", ""},
        {9, "zol_FilterDoc", "Filter Document...", ""},
        {10, "zol_FilterBook", "Filter Book...", ""},
        {11, "zol_ValidateSelection", "Validate Selection...", ""},
        {12, "zol_ValidateDoc", "Validate Document...", ""},
        {13, "zol_ValidateBook", "Validate Book...", ""},
        {14, "zol_SetValScheme", "Set Active Scheme...", ""},
        {16, "zol_RestoreDoc", "Restore Document...", ""},
        {17, "zol_RestoreBook", "Restore Book...", ""},
        {18, "zol_MigrateDWR", "Migrate Dowser Settings...", ""},
        {19, "zol_KELMHelpAbout", "About KELM...", ""},
    };
    const std::vector<platform::CommandInfo> defined = platform::DefinedCommands();
    // Fatal, because the loop uses one index for both lists. It also catches a command added
    // without a row here.
    ASSERT_EQ(defined.size(), std::size(expected));
    for (std::size_t i = 0; i < defined.size(); ++i) {
        // Adds the tag to each failure message of this round, which would otherwise not tell which
        // row differs.
        SCOPED_TRACE(expected[i].tag);
        EXPECT_EQ(defined[i].number, expected[i].number);
        EXPECT_EQ(defined[i].tag, expected[i].tag);
        EXPECT_EQ(defined[i].label, expected[i].label);
        EXPECT_EQ(defined[i].shortcut, expected[i].shortcut);
    }
}

TEST_F(MenusAfterStartup, LabelsTheNineMenus) {
    // Document and book variants share their label, so only the tag tells them apart.
    const std::pair<const char*, const char*> expected[] = {
        {"zol_KELMMenu", "KELM"},
        {"zol_KELMMenu_Book", "KELM"},
        {"zol_MainSettingsMenu", "Main Settings"},
        {"zol_ColoringMenuDoc", "Coloring"},
        {"zol_ColoringMenuBook", "Coloring"},
        {"zol_FilterMenuDoc", "Filtering"},
        {"zol_FilterMenuBook", "Filtering"},
        {"zol_ValidationMenuDoc", "Validation"},
        {"zol_ValidationMenuBook", "Validation"},
    };
    // The expected label is wrapped in an optional so that a menu that does not exist compares as
    // unequal and fails normally, with no need to unwrap an empty value.
    for (const auto& [tag, label] : expected) EXPECT_EQ(platform::MenuLabel(tag), std::optional<std::string>(label)) << tag;
}

TEST_F(MenusAfterStartup, FillsTheKelmMenusAndTheirSubmenus) {
    // Both top menus have the same shape and share the preferences command, the main settings menu
    // and the about command. The book submenus lack the selection commands, and both scheme
    // commands appear in the document and the book variant. A separator tag may recur, since it
    // only marks a place in a menu.
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"zol_KELMMenu",
         {"menu:zol_ColoringMenuDoc", "menu:zol_FilterMenuDoc", "menu:zol_ValidationMenuDoc", "separator:zol_separator1",
          "command:zol_PreferencesEditor", "menu:zol_MainSettingsMenu", "separator:zol_separator2",
          "command:zol_KELMHelpAbout"}},
        {"zol_ColoringMenuDoc",
         {"command:zol_ColorSelection", "command:zol_ColorDoc", "command:zol_UnColorDoc", "command:zol_SetColorScheme"}},
        {"zol_FilterMenuDoc", {"command:zol_FilterDoc", "command:zol_RestoreDoc"}},
        {"zol_ValidationMenuDoc",
         {"command:zol_ValidateSelection", "command:zol_ValidateDoc", "command:zol_SetValScheme"}},
        {"zol_MainSettingsMenu",
         {"command:zol_SchemeEditor", "command:zol_AttributesListEditor", "command:zol_ColorsEditor",
          "command:zol_MigrateDWR"}},
        {"zol_KELMMenu_Book",
         {"menu:zol_ColoringMenuBook", "menu:zol_FilterMenuBook", "menu:zol_ValidationMenuBook",
          "separator:zol_separator1", "command:zol_PreferencesEditor", "menu:zol_MainSettingsMenu",
          "separator:zol_separator2", "command:zol_KELMHelpAbout"}},
        {"zol_ColoringMenuBook", {"command:zol_ColorBook", "command:zol_UnColorBook", "command:zol_SetColorScheme"}},
        {"zol_FilterMenuBook", {"command:zol_FilterBook", "command:zol_RestoreBook"}},
        {"zol_ValidationMenuBook", {"command:zol_ValidateBook", "command:zol_SetValScheme"}},
    };
    // ElementsAreArray compares order and length, so a missing, extra or moved entry fails.
    for (const auto& [menu, entries] : expected)
        EXPECT_THAT(platform::MenuEntries(menu), ElementsAreArray(entries)) << menu;
}

TEST_F(MenusAfterStartup, AppendsToTheHostMenus) {
    // These lists hold only what follows the host's entries. The structure context menu gets the
    // same separator tag at both ends of its group, the table menu only after it and the
    // structured text menu only before it.
    const std::pair<const char*, std::vector<std::string>> expected[] = {
        {"!MakerMainMenu", {"menu:zol_KELMMenu"}},
        {"!BookMainMenu", {"menu:zol_KELMMenu_Book"}},
        {"!StructureContextMenu",
         {"separator:zol_separator1", "command:zol_ColorSelection", "command:zol_ValidateSelection", "command:zol_Test",
          "separator:zol_separator1"}},
        {"!TableTextContextMenu",
         {"command:zol_ColorSelection", "command:zol_ValidateSelection", "separator:zol_separator1"}},
        {"!StructuredTextContextMenu",
         {"separator:zol_separator1", "command:zol_ColorSelection", "command:zol_ValidateSelection"}},
    };
    for (const auto& [menu, entries] : expected) EXPECT_THAT(AppendedTo(menu), ElementsAreArray(entries)) << menu;
}

TEST_F(MenusAfterStartup, ReachesTheTestCommandOnlyFromTheStructureContextMenu) {
    // At the debug level of a normal start the main menus leave it out.
    const char* const menus[] = {"zol_KELMMenu", "zol_KELMMenu_Book", "zol_ColoringMenuDoc", "zol_MainSettingsMenu",
                                 "!TableTextContextMenu", "!StructuredTextContextMenu"};
    // Menus not listed here are covered by the exact tables of the tests above, where the test
    // command appears in the structure context menu alone.
    for (const char* menu : menus)
        EXPECT_THAT(platform::MenuEntries(menu), ::testing::Not(::testing::Contains("command:zol_Test"))) << menu;
    EXPECT_THAT(platform::MenuEntries("!StructureContextMenu"), ::testing::Contains("command:zol_Test"));
}

}  // namespace
