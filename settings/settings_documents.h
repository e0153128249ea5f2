// The settings documents: which one is open, and the ways to open and close
// them. Every user of the main settings document opens it when it needs it
// and closes it again with CloseMainSettingsDoc.
#pragma once

#include "host/records.h"

// The open main settings document (master or local copy), 0 when none is open.
extern ObjectId MainSettingsDoc;
// The open local settings file, 0 when none is open.
extern ObjectId LocalSettingsDoc;
// Neither document open.
void ResetSettingsDocuments();

// The master at MainSettingsPath, hidden; the caller keeps it in
// MainSettingsDoc. At start-up (startup 1) a fresh copy of the file on disk.
ObjectId OpenMainSettingsDoc(int startup);
// The local copy of the main settings document, hidden; or 0.
ObjectId OpenLocalCopyDoc();
// The local settings file, hidden; or 0.
ObjectId OpenLocalSettingsDoc();
// Closes MainSettingsDoc without saving, even when modified, and forgets it.
void CloseMainSettingsDoc();
