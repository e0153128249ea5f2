// The settings documents: which one is open, and the ways to open and close
// them. Every user of the main settings document opens it when it needs it
// and closes it again with CloseMainSettingsDoc.
#pragma once

#include <string>

#include "host/records.h"

// The open main settings document (master or local copy), 0 when none is open.
extern ObjectId MainSettingsDoc;
// The open local settings file, 0 when none is open.
extern ObjectId LocalSettingsDoc;
// 1 while the modeless scheme editor holds MainSettingsDoc with changes that
// are saved only when the user presses its OK.
extern int MainSettingsEditorHold;
// The stamp (DocFileStamp) of the master file as it was when
// OpenMainSettingsDoc opened it for editing; "" when not known.
extern std::string MainSettingsOpenedStamp;
// Neither document open, and no editor holding one.
void ResetSettingsDocuments();

// 1 while an editor holds the main settings document with unsaved changes.
// A command that only reads the document may use it and must leave it open;
// one that would save, replace or close it must refuse.
int MainSettingsHeldByEditor();
// When an editor holds the main settings document, tells the user to close
// the scheme editor first and gives 1: the caller then changes nothing.
// Otherwise 0, without a message.
int RefuseWhileMainSettingsHeld();

// The master at MainSettingsPath, hidden; the caller keeps it in
// MainSettingsDoc. At start-up (startup 1) a fresh copy of the file on disk;
// otherwise the document to edit, whose file's stamp is kept.
ObjectId OpenMainSettingsDoc(int startup);
// 1 when someone saved the file of MainSettingsDoc since OpenMainSettingsDoc
// opened it for editing, so that writing it would undo their save. 0 when the
// file is as it was, is gone, or the document was not opened that way.
int MainSettingsChangedOnDisk();
// The local copy of the main settings document, hidden; or 0.
ObjectId OpenLocalCopyDoc();
// The local settings file, hidden; or 0.
ObjectId OpenLocalSettingsDoc();
// Closes MainSettingsDoc without saving, even when modified, and forgets it;
// no editor holds it any longer.
void CloseMainSettingsDoc();

// 1 when the document holds every element the plug-in relies on in a main
// settings document; otherwise 0, and *missing is the tag of the first
// element not found ("" when complete). A file without one of them would be
// read as if it were there.
int MainSettingsStructureIsComplete(ObjectId doc, std::string* missing);
