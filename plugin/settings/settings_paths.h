// Where the settings files lie: the host's settings folder and the files the
// plug-in reads and writes in it.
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

// The files' paths below that settings directory.
void BuildSettingsPaths(const std::string& settingsBaseDir);
// No path known yet; the pending master path not read.
void ResetSettingsPaths();
