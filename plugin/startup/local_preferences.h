// The local preferences: KELM's group of the local settings file, read into
// the plug-in state at start-up and into and out of the preferences dialog.
#pragma once

#include <string>

#include "host/records.h"

// 1 to check each element against the validation scheme as it is edited.
extern int AutoValidateAttrs;
// Stored and shown by the preferences dialog; nothing else reads them.
extern std::string Extra101;
extern int Extra102;
// The open preferences dialog, 0 when it is not shown.
extern ObjectId PreferencesDialog;
// Gives the preferences their start values, before the file is read.
void ResetLocalPreferences();

// Reads KELM's group of LocalSettingsDoc. Keys that always take effect go
// into the plug-in state on every read, the start-only keys only with
// toState 1; with toDialog 1 every key but the master path also goes into
// PreferencesDialog. 1 when read; 0 when the group is missing, which is
// reported and changes nothing.
int ReadLocalSettings(int toDialog, int toState);
// Writes the preferences dialog's values and MainSettingsPath into KELM's
// group of LocalSettingsDoc; the caller saves the document. 1 when written;
// 0 when the group is missing, which is reported.
int WriteLocalSettings();
