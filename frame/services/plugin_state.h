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

// The level at which the Test command joins the main menus.
constexpr int DebugLevelShowsTest = 5;
