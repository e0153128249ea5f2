/*
 * Builds the plug-in's menu tree from constant tables in two passes. The first creates menus,
 * commands and separators and stores each returned id under its name in DefinedObjects; the second
 * walks the placement table, turns names back into ids and attaches entry to menu. The second pass
 * therefore finds the plug-in's own objects only if the first ran before it. Names are the only
 * link between the tables, so a renamed tag has to change in MenuPlacements too.
 */
#include "plugin/frame/menus.h"

#include <string>
#include <vector>

#include "host/api.h"
#include "plugin/services/plugin_state.h"

namespace {

struct MenuDefinition {
    const char* tag;
    const char* label;
};

// Document and book versions share a label but are separate menus, because their contents differ:
// zol_ColoringMenuDoc gets zol_ColorDoc, zol_ColoringMenuBook gets zol_ColorBook.
// zol_MainSettingsMenu exists once and hangs under both KELM menus.
const MenuDefinition MenuDefinitions[] = {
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

struct CommandDefinition {
    // Must match the number DispatchCommand expects; the row's position has no meaning, as 15
    // stands between 4 and 5.
    int number;
    const char* tag;
    const char* label;
    // The label repeats the keys by hand, so both change together: \!12 here goes with "(Esc 1 2)"
    // in the label.
    const char* shortcut;  // the host's key notation; "" for none
};

// The numbers are what the host passes back to F_ApiCommand.
const CommandDefinition CommandDefinitions[] = {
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

// Both KELM menus use the two of them; !StructureContextMenu takes zol_separator1 twice, before
// and after its commands.
const char* const SeparatorNames[] = {"zol_separator1", "zol_separator2"};

enum class EntryKind { Submenu, Command, Separator };

// One row attaches one entry to one menu. The contents of a shared submenu are listed once:
// zol_MainSettingsMenu gets its four commands in the document part, and the book part only hangs
// the submenu in. Repeating the four rows there would append them to the same menu again.
struct MenuPlacement {
    const char* menu;  // a host menu ("!...") or one of ours
    EntryKind kind;
    const char* name;
    int onlyForDebugging;  // 1: placed only when DebugLevel shows the Test command
};

// In screen order: each host call appends at the end of its menu. The same
// command, separator and submenu objects appear in several menus.
const MenuPlacement MenuPlacements[] = {
    {"!MakerMainMenu", EntryKind::Submenu, "zol_KELMMenu", 0},
    {"zol_KELMMenu", EntryKind::Command, "zol_Test", 1},
    {"zol_KELMMenu", EntryKind::Submenu, "zol_ColoringMenuDoc", 0},
    {"zol_ColoringMenuDoc", EntryKind::Command, "zol_ColorSelection", 0},
    {"zol_ColoringMenuDoc", EntryKind::Command, "zol_ColorDoc", 0},
    {"zol_ColoringMenuDoc", EntryKind::Command, "zol_UnColorDoc", 0},
    {"zol_ColoringMenuDoc", EntryKind::Command, "zol_SetColorScheme", 0},
    {"zol_KELMMenu", EntryKind::Submenu, "zol_FilterMenuDoc", 0},
    {"zol_FilterMenuDoc", EntryKind::Command, "zol_FilterDoc", 0},
    {"zol_FilterMenuDoc", EntryKind::Command, "zol_RestoreDoc", 0},
    {"zol_KELMMenu", EntryKind::Submenu, "zol_ValidationMenuDoc", 0},
    {"zol_ValidationMenuDoc", EntryKind::Command, "zol_ValidateSelection", 0},
    {"zol_ValidationMenuDoc", EntryKind::Command, "zol_ValidateDoc", 0},
    {"zol_ValidationMenuDoc", EntryKind::Command, "zol_SetValScheme", 0},
    {"zol_KELMMenu", EntryKind::Separator, "zol_separator1", 0},
    {"zol_KELMMenu", EntryKind::Command, "zol_PreferencesEditor", 0},
    {"zol_KELMMenu", EntryKind::Submenu, "zol_MainSettingsMenu", 0},
    {"zol_MainSettingsMenu", EntryKind::Command, "zol_SchemeEditor", 0},
    {"zol_MainSettingsMenu", EntryKind::Command, "zol_AttributesListEditor", 0},
    {"zol_MainSettingsMenu", EntryKind::Command, "zol_ColorsEditor", 0},
    {"zol_MainSettingsMenu", EntryKind::Command, "zol_MigrateDWR", 0},
    {"zol_KELMMenu", EntryKind::Separator, "zol_separator2", 0},
    {"zol_KELMMenu", EntryKind::Command, "zol_KELMHelpAbout", 0},

    {"!BookMainMenu", EntryKind::Submenu, "zol_KELMMenu_Book", 0},
    {"zol_KELMMenu_Book", EntryKind::Command, "zol_Test", 1},
    {"zol_KELMMenu_Book", EntryKind::Submenu, "zol_ColoringMenuBook", 0},
    {"zol_ColoringMenuBook", EntryKind::Command, "zol_ColorBook", 0},
    {"zol_ColoringMenuBook", EntryKind::Command, "zol_UnColorBook", 0},
    {"zol_ColoringMenuBook", EntryKind::Command, "zol_SetColorScheme", 0},
    {"zol_KELMMenu_Book", EntryKind::Submenu, "zol_FilterMenuBook", 0},
    {"zol_FilterMenuBook", EntryKind::Command, "zol_FilterBook", 0},
    {"zol_FilterMenuBook", EntryKind::Command, "zol_RestoreBook", 0},
    {"zol_KELMMenu_Book", EntryKind::Submenu, "zol_ValidationMenuBook", 0},
    {"zol_ValidationMenuBook", EntryKind::Command, "zol_ValidateBook", 0},
    {"zol_ValidationMenuBook", EntryKind::Command, "zol_SetValScheme", 0},
    {"zol_KELMMenu_Book", EntryKind::Separator, "zol_separator1", 0},
    {"zol_KELMMenu_Book", EntryKind::Command, "zol_PreferencesEditor", 0},
    {"zol_KELMMenu_Book", EntryKind::Submenu, "zol_MainSettingsMenu", 0},
    {"zol_KELMMenu_Book", EntryKind::Separator, "zol_separator2", 0},
    {"zol_KELMMenu_Book", EntryKind::Command, "zol_KELMHelpAbout", 0},

    {"!StructureContextMenu", EntryKind::Separator, "zol_separator1", 0},
    {"!StructureContextMenu", EntryKind::Command, "zol_ColorSelection", 0},
    {"!StructureContextMenu", EntryKind::Command, "zol_ValidateSelection", 0},
    {"!StructureContextMenu", EntryKind::Command, "zol_Test", 0},
    {"!StructureContextMenu", EntryKind::Separator, "zol_separator1", 0},

    {"!TableTextContextMenu", EntryKind::Command, "zol_ColorSelection", 0},
    {"!TableTextContextMenu", EntryKind::Command, "zol_ValidateSelection", 0},
    {"!TableTextContextMenu", EntryKind::Separator, "zol_separator1", 0},

    {"!StructuredTextContextMenu", EntryKind::Separator, "zol_separator1", 0},
    {"!StructuredTextContextMenu", EntryKind::Command, "zol_ColorSelection", 0},
    {"!StructuredTextContextMenu", EntryKind::Command, "zol_ValidateSelection", 0},
};

// The host objects this plug-in defined, by name.
struct DefinedObject {
    std::string name;
    ObjectId id;
};

// Filled by DefineMenusAndCommands and read by FindDefined. Menus, commands and separators share
// this one list, so a name must be unique across the three definition tables.
std::vector<DefinedObject> DefinedObjects;

void RememberDefined(const std::string& name, ObjectId id) {
    DefinedObjects.push_back({name, id});
}

// Compares names exactly, case included, and returns the first match; 0 when nothing of that name
// was defined.
ObjectId FindDefined(const std::string& name) {
    for (const DefinedObject& object : DefinedObjects) {
        if (object.name == name) {
            return object.id;
        }
    }
    return 0;
}

// One of our menus, or a host menu (its name starts with '!').
ObjectId FindMenu(const std::string& name) {
    // Host menus are not in DefinedObjects, so the host is asked for them at each placement.
    if (!name.empty() && name[0] == '!') {
        return F_ApiGetNamedObject(0, KindMenu, name);
    }
    return FindDefined(name);
}

// For the first row, the id of !MakerMainMenu comes from the host, the id of zol_KELMMenu from
// DefinedObjects, and F_ApiAddMenuToMenu joins them. The ids are passed on as found, so both names
// in a row must resolve.
void Place(const MenuPlacement& placement) {
    const ObjectId menu = FindMenu(placement.menu);
    const ObjectId entry = FindDefined(placement.name);
    // Separators take the command call too; only a submenu needs the other one.
    if (placement.kind == EntryKind::Submenu) {
        F_ApiAddMenuToMenu(menu, entry);
    } else {
        F_ApiAddCommandToMenu(menu, entry);
    }
}

}  // namespace

void DefineMenusAndCommands() {
    // Without this, a second run would leave the earlier ids in front, and FindDefined would
    // return those.
    DefinedObjects.clear();
    for (const MenuDefinition& menu : MenuDefinitions) {
        RememberDefined(menu.tag, F_ApiDefineMenu(menu.tag, menu.label));
    }
    for (const CommandDefinition& command : CommandDefinitions) {
        RememberDefined(command.tag,
                        F_ApiDefineCommand(command.number, command.tag, command.label, command.shortcut));
    }
    for (const char* separator : SeparatorNames) {
        RememberDefined(separator, F_ApiNewNamedObject(0, KindMenuSeparator, separator));
    }
}

void PlaceMenusAndCommands() {
    for (const MenuPlacement& placement : MenuPlacements) {
        // A flagged row is skipped unless DebugLevel equals DebugLevelShowsTest exactly; a higher
        // level does not count. The command itself stays defined either way. DebugLevel must be
        // set before this runs, which RunStartup does first.
        if (placement.onlyForDebugging == 1 && DebugLevel != DebugLevelShowsTest) {
            continue;
        }
        Place(placement);
    }
}
