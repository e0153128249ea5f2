// Where the settings files lie, and the start values of the plug-in state.
#pragma once

#include <string>

// The host's settings directory (session string property), ending with a separator.
extern std::string SettingsBaseDir;
// The files of the settings folder below it.
extern std::string LocalSettingsPath;
extern std::string LocalSettingsTemplatePath;
extern std::string LocalCopyPath;
extern std::string ReportTemplatePath;
extern std::string ReportPath;
// The master main settings path in use, and the one the preferences dialog shows.
extern std::string MainSettingsPath;
extern std::string PendingMainSettingsPath;

// The folder of the settings files, directly below SettingsBaseDir.
extern const char* const SettingsFolderName;
// Marks a value that an editor has not read yet.
extern const char* const NotYetReadMarker;

// Reads SettingsBaseDir from the host, builds the paths and gives the
// plug-in state its start values.
void InitializeVariables();
// Every piece of the plug-in's session state at its start value, the
// status window and the paths included: the plug-in's counterpart of the
// host's session reset, for tests.
void ResetPluginState();
