// Menus, commands and separators as the rest of the host's user-interface
// side sees them.
#pragma once

#include <optional>
#include <string>

#include "host/records.h"

namespace platform::ui {

// Menus, commands and separators, the host's and the plug-in's.
bool IsMenuObject(ObjectId id);
// Tag of a menu or command, name of a separator.
std::string MenuObjectName(ObjectId id);
std::string MenuObjectLabel(ObjectId id);

// The enabled flag (ItemEnabled) of a command.
int CommandGetInt(ObjectId id, int prop);
void CommandSetInt(ObjectId id, int prop, int value);

struct PluginCommand {
    int number = 0;
    std::string tag;
};
// A command the plug-in defined: by tag when `tag` is not empty, else by number.
std::optional<PluginCommand> FindPluginCommand(int number, const std::string& tag);

}  // namespace platform::ui
