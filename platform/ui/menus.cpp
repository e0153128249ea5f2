// Menus, commands and separators: the host's own menus, which exist before
// any plug-in, and what the plug-in defines and appends to them.
#include <map>
#include <utility>

#include "host/api.h"
#include "platform/base/host_error.h"
#include "platform/base/object_ids.h"
#include "platform/base/property_domains.h"
#include "platform/control/session_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/pieces.h"

namespace platform::ui {
namespace {

// The entries are ids only, and the kind is read back from each id, so one list can mix the three
// sorts. A command or submenu can be listed in several menus at once and stays a single object.
struct Menu {
    std::string tag, label;
    std::vector<ObjectId> entries;  // menus, commands and separators, in order
};

struct Command {
    int number = 0;
    std::string tag, label, shortcut;
    // Keeps the host's commands out of FindPluginCommand and DefinedCommands. F_ApiDefineCommand
    // clears it when it takes over a host tag, and from then on the command counts as the
    // plug-in's.
    bool fromHost = false;
    bool enabled = true;  // greyed in its menus when false
};

struct MenuState {
    // Set by the first BuildHostMenus. ForgetMenus clears it together with the maps, so the next
    // call that needs the host menus builds them again.
    bool built = false;
    // Ids grow with creation, so each map is in the order of definition.
    std::map<ObjectId, Menu> menus;
    std::map<ObjectId, Command> commands;
    std::map<ObjectId, std::string> separators;
};

MenuState state;

// Scans in id order, so the object defined first wins if names repeat. 0 means not found, which is
// unambiguous because objects are stored only under a nonzero id.
template <typename Map, typename Key>
ObjectId FindByName(const Map& objects, Key nameOf, const std::string& name) {
    for (const auto& [id, object] : objects)
        if (nameOf(object) == name) return id;
    return 0;
}

ObjectId MenuByTag(const std::string& tag) {
    return FindByName(state.menus, [](const Menu& menu) { return menu.tag; }, tag);
}

ObjectId CommandByTag(const std::string& tag) {
    return FindByName(state.commands, [](const Command& command) { return command.tag; }, tag);
}

ObjectId SeparatorByName(const std::string& name) {
    return FindByName(state.separators, [](const std::string& separator) { return separator; }, name);
}

// When no id can be had, nothing is stored and the caller gets 0.
ObjectId AddMenu(const std::string& tag, const std::string& label) {
    const ObjectId id = NewObjectId(KindMenu);
    if (id) state.menus.emplace(id, Menu{tag, label, {}});
    return id;
}

ObjectId AddCommand(Command command) {
    const ObjectId id = NewObjectId(KindCommand);
    if (id) state.commands.emplace(id, std::move(command));
    return id;
}

struct HostMenu {
    const char* tag;
    const char* label;
    std::vector<const char*> commands;
};

// The host's own menus and a few entries of each, so that what a plug-in
// appends visibly comes after them.
void BuildHostMenus() {
    // The entry points call this freely before they look up a tag; only the first call does the
    // work.
    if (state.built) return;
    state.built = true;
    const std::vector<HostMenu> hostMenus = {
        {"!MakerMainMenu", "Document", {"!Open", "!Save", "!Close"}},
        {"!BookMainMenu", "Book", {"!Open", "!UpdateBook"}},
        {"!StructureContextMenu", "Structure View", {"!Cut", "!Copy", "!Paste"}},
        {"!TableTextContextMenu", "Table Text", {"!Cut", "!Copy", "!Paste"}},
        {"!StructuredTextContextMenu", "Structured Text", {"!Cut", "!Copy", "!Paste"}},
    };
    for (const HostMenu& hostMenu : hostMenus) {
        const ObjectId menu = AddMenu(hostMenu.tag, hostMenu.label);
        for (const char* tag : hostMenu.commands) {
            // A tag that several menus share becomes one command: "!Copy" is created for Structure
            // View, then found again for Table Text and Structured Text. Disabling it therefore
            // disables it in all three.
            ObjectId command = CommandByTag(tag);
            // Skipping the first character turns the tag into the label, so "!Open" is labelled
            // "Open". Host commands get number 0 and no shortcut.
            if (!command) command = AddCommand(Command{0, tag, tag + 1, "", true, true});
            state.menus.at(menu).entries.push_back(command);
        }
    }
}

// Prefixes the tag or name with its sort, as in "command:!Open". The at() calls throw for an
// unknown id, so pass only ids taken from a menu's entries.
std::string EntryName(ObjectId id) {
    switch (KindOfId(id)) {
        case KindMenu: return "menu:" + state.menus.at(id).tag;
        case KindCommand: return "command:" + state.commands.at(id).tag;
        default: return "separator:" + state.separators.at(id);
    }
}

// Appending a menu into itself or into one of its own submenus would make
// a menu without end.
bool Contains(ObjectId menu, ObjectId wanted) {
    // A menu counts as containing itself, which is what refuses appending a menu to itself. The
    // recursion ends because Append never lets a cycle form.
    if (menu == wanted) return true;
    for (ObjectId entry : state.menus.at(menu).entries)
        if (KindOfId(entry) == KindMenu && Contains(entry, wanted)) return true;
    return false;
}

// `known` is the caller's finding that the entry is stored and of a sort it may append. A bad menu
// and a bad entry raise the same error, and the list stays as it was.
void Append(ObjectId menu, ObjectId entry, bool known) {
    BuildHostMenus();
    auto target = state.menus.find(menu);
    if (target == state.menus.end() || !known) {
        SetHostError(HostErrBadObject);
        return;
    }
    // The search runs from the entry down, looking for the target. If B is already in A, appending
    // A to B finds B under A and is refused with HostErrBadValue. Commands and separators hold no
    // entries, so they skip the test.
    if (KindOfId(entry) == KindMenu && Contains(entry, menu)) {
        SetHostError(HostErrBadValue);
        return;
    }
    // Repeats are not filtered: appending the same command twice lists it twice.
    target->second.entries.push_back(entry);
}

}  // namespace

// Asks the maps, not the kind within the id, so an id stops counting once ForgetMenus has dropped
// its object.
bool IsMenuObject(ObjectId id) {
    BuildHostMenus();
    return state.menus.count(id) || state.commands.count(id) || state.separators.count(id);
}

std::string MenuObjectName(ObjectId id) {
    BuildHostMenus();
    if (auto menu = state.menus.find(id); menu != state.menus.end()) return menu->second.tag;
    if (auto command = state.commands.find(id); command != state.commands.end()) return command->second.tag;
    if (auto separator = state.separators.find(id); separator != state.separators.end()) return separator->second;
    return "";
}

// Separators have no label and give "", just as unknown ids do. No host error is set here;
// GetString tests IsMenuObject first.
std::string MenuObjectLabel(ObjectId id) {
    BuildHostMenus();
    if (auto menu = state.menus.find(id); menu != state.menus.end()) return menu->second.label;
    if (auto command = state.commands.find(id); command != state.commands.end()) return command->second.label;
    return "";
}

// Numbers may repeat among commands, and then the one defined first is found. The host menus need
// not be built, since host commands are skipped.
std::optional<PluginCommand> FindPluginCommand(int number, const std::string& tag) {
    for (const auto& [id, command] : state.commands)
        if (!command.fromHost && (tag.empty() ? command.number == number : command.tag == tag))
            return PluginCommand{command.number, command.tag};
    return std::nullopt;
}

int CommandGetInt(ObjectId id, int prop) {
    auto command = state.commands.find(id);
    if (command == state.commands.end() || prop != ItemEnabled) {
        // An unknown id is reported ahead of a wrong property. The 0 returned with either error
        // looks like a disabled command, so only the host error tells them apart.
        SetHostError(command == state.commands.end() ? HostErrBadObject : HostErrBadProperty);
        return 0;
    }
    return command->second.enabled ? 1 : 0;
}

void CommandSetInt(ObjectId id, int prop, int value) {
    auto command = state.commands.find(id);
    if (command == state.commands.end() || prop != ItemEnabled)
        return SetHostError(command == state.commands.end() ? HostErrBadObject : HostErrBadProperty);
    command->second.enabled = value != 0;
}

bool OwnsNamedKind(int kind) { return kind == KindMenu || kind == KindMenuSeparator || kind == KindCommand; }

// A kind other than these three leaves the id at 0 and ends in the same error as an unknown name.
ObjectId GetNamedObject(int kind, const std::string& name) {
    BuildHostMenus();
    ObjectId id = 0;
    if (kind == KindMenu) id = MenuByTag(name);
    if (kind == KindCommand) id = CommandByTag(name);
    if (kind == KindMenuSeparator) id = SeparatorByName(name);
    if (!id) SetHostError(HostErrBadObject);
    return id;
}

// Only separators can be made from a name alone; menus and commands also need a label and come
// from the define calls. Asking for an existing separator name returns the same id.
ObjectId NewNamedObject(int kind, const std::string& name) {
    BuildHostMenus();
    if (kind != KindMenuSeparator || name.empty()) {
        SetHostError(HostErrBadValue);
        return 0;
    }
    if (ObjectId existing = SeparatorByName(name)) return existing;
    const ObjectId id = NewObjectId(KindMenuSeparator);
    if (id) state.separators.emplace(id, name);
    return id;
}

void ForgetMenus() { state = MenuState{}; }

}  // namespace platform::ui

namespace ui = platform::ui;

ObjectId F_ApiDefineMenu(const std::string& tag, const std::string& label) {
    ui::BuildHostMenus();
    if (tag.empty()) {
        platform::SetHostError(HostErrBadValue);
        return 0;
    }
    // Defining a tag again gives the same menu under the new label.
    if (ObjectId existing = ui::MenuByTag(tag)) {
        // Only the label changes, the entries stay. This also works on host menus: defining
        // "!BookMainMenu" relabels the host's Book menu.
        ui::state.menus.at(existing).label = label;
        return existing;
    }
    return ui::AddMenu(tag, label);
}

ObjectId F_ApiDefineCommand(int number, const std::string& tag, const std::string& label,
                            const std::string& shortcut) {
    ui::BuildHostMenus();
    if (tag.empty()) {
        platform::SetHostError(HostErrBadValue);
        return 0;
    }
    ui::Command command{number, tag, label, shortcut, false, true};
    if (ObjectId existing = ui::CommandByTag(tag)) {
        // Replaces the whole record under the old id, so menus that list the command show the new
        // label and shortcut without being touched. The command is also enabled again, even if it
        // was greyed before.
        ui::state.commands.at(existing) = std::move(command);
        return existing;
    }
    return ui::AddCommand(std::move(command));
}

// Only menu ids pass as known, so a command given as the submenu ends in HostErrBadObject.
void F_ApiAddMenuToMenu(ObjectId menu, ObjectId submenu) {
    ui::Append(menu, submenu, ui::state.menus.count(submenu) > 0);
}

void F_ApiAddCommandToMenu(ObjectId menu, ObjectId commandOrSeparator) {
    ui::Append(menu, commandOrSeparator,
               ui::state.commands.count(commandOrSeparator) > 0 || ui::state.separators.count(commandOrSeparator) > 0);
}

namespace platform {

// Lists one level: a submenu appears as "menu:" and its tag, without its own entries. An unknown
// menu gives an empty list, like a menu with no entries.
std::vector<std::string> MenuEntries(const std::string& menuName) {
    ui::BuildHostMenus();
    std::vector<std::string> entries;
    if (ObjectId menu = ui::MenuByTag(menuName))
        for (ObjectId entry : ui::state.menus.at(menu).entries) entries.push_back(ui::EntryName(entry));
    return entries;
}

// Comes out in order of first definition, as a redefined command keeps its id and thereby its
// place.
std::vector<CommandInfo> DefinedCommands() {
    std::vector<CommandInfo> commands;
    for (const auto& [id, command] : ui::state.commands)
        if (!command.fromHost)
            commands.push_back({command.number, command.tag, command.label, command.shortcut, command.enabled});
    return commands;
}

// Finds host commands too, unlike DefinedCommands.
std::optional<CommandInfo> FindCommand(const std::string& tag) {
    ui::BuildHostMenus();
    const ObjectId id = ui::CommandByTag(tag);
    if (!id) return std::nullopt;
    const ui::Command& command = ui::state.commands.at(id);
    return CommandInfo{command.number, command.tag, command.label, command.shortcut, command.enabled};
}

std::string ShortcutKeys(const std::string& shortcut) {
    // "\!" stands for Esc; each character after it is one key pressed next.
    const std::string escape = "\\!";
    if (!shortcut.starts_with(escape)) return shortcut;
    std::string keys = "Esc";
    // Puts a blank before each remaining key: "\!fp" becomes "Esc f p", and "\!" alone becomes
    // "Esc".
    for (const char key : shortcut.substr(escape.size())) keys += std::string(" ") + key;
    return keys;
}

// An empty result means there is no such menu, which differs from a menu whose label is "".
std::optional<std::string> MenuLabel(const std::string& menuTag) {
    ui::BuildHostMenus();
    ObjectId menu = ui::MenuByTag(menuTag);
    if (!menu) return std::nullopt;
    return ui::state.menus.at(menu).label;
}

}  // namespace platform
