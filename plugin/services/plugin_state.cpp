/*
 * Holds the plug-in's session-wide values; ResetPluginFlags touches only the uncolor question.
 */
#include "plugin/services/plugin_state.h"

std::string PluginVersion;
std::string PluginDate;
int DebugLevel = 0;
int UncolorWarningPending;

void ResetPluginFlags() { UncolorWarningPending = 1; }
