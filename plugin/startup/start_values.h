// The start values of the plug-in state, given at start-up and by tests.
#pragma once

#include "plugin/settings/settings_paths.h"

// Reads SettingsBaseDir from the host, builds the paths and gives the
// plug-in state its start values.
void InitializeVariables();
// Every piece of the plug-in's session state at its start value, the
// status window and the paths included: the plug-in's counterpart of the
// host's session reset, for tests.
void ResetPluginState();
