// The settings documents that start-up opens, reads and closes.
#pragma once

#include <string>

#include "host/records.h"

// The open main settings document (master or local copy), 0 when none is open.
extern ObjectId MainSettingsDoc;
// The open local settings file, 0 when none is open.
extern ObjectId LocalSettingsDoc;
// Preference: 1 to validate each element as it is edited.
extern int AutoValidateAttrs;

// Opens the local settings file hidden; the document, or 0 when it cannot be opened.
ObjectId PrepareLocalSettings(const std::string& settingsPath, const std::string& templatePath,
                              const std::string& productName);
// Reads the local preferences of LocalSettingsDoc into the plug-in state and/or the preferences dialog.
void ReadLocalSettings(int toDialog, int toState);
// Opens the master at MainSettingsPath hidden; the document, or 0. The caller
// keeps it in MainSettingsDoc.
ObjectId OpenMainSettingsDoc(int startup);
// Opens the local copy of the main settings document hidden; the document, or 0.
ObjectId OpenLocalCopyDoc();
// Closes MainSettingsDoc without saving, even when modified, and forgets it.
void CloseMainSettingsDoc();
