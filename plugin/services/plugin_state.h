// Session-wide state of the plug-in frame: one instance each, living as long
// as the plug-in is loaded.
#pragma once

#include <string>

// Shown by the About command.
extern std::string PluginVersion;
extern std::string PluginDate;
// At 5 the Test command is also placed in the two main KELM menus.
extern int DebugLevel;
// While 1, the two uncolor commands ask their one-time question first.
extern int UncolorWarningPending;
// The one-time questions pending again. Version, date and debug level are
// the plug-in's identity, which F_ApiInitialize sets before anything else.
void ResetPluginFlags();

// The level at which the Test command joins the main menus.
constexpr int DebugLevelShowsTest = 5;
