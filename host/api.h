// The host API: everything a plug-in may call, and the four callbacks a
// plug-in exports. Plain functions, integer results, no exceptions: a call
// that cannot do its work returns 0 (or an empty value) and sets the host
// error number (F_ApiErrno).
#pragma once

#include <string>

#include "host/codes.h"
#include "host/records.h"

// ---------------------------------------------------------------------------
// Callbacks the plug-in exports (looked up by the host with dlsym).
// ---------------------------------------------------------------------------
extern "C" {
KELM_HOST_EXPORT void F_ApiInitialize(int initialization);
KELM_HOST_EXPORT void F_ApiCommand(int command);
KELM_HOST_EXPORT void F_ApiNotify(int notification, ObjectId doc, const char* text, int number);
KELM_HOST_EXPORT void F_ApiDialogEvent(int dialogNumber, int itemNumber, int modifiers);
// The plug-in's dialog resources, as the text of the host's dialog resource
// format (docs/host-api.md).
KELM_HOST_EXPORT extern const char* const F_ApiDialogResources;
}

// ---------------------------------------------------------------------------
// Host error number
// ---------------------------------------------------------------------------
KELM_HOST_EXPORT int F_ApiErrno();
KELM_HOST_EXPORT void F_ApiClearErrno();

// ---------------------------------------------------------------------------
// Properties. `doc` is the document (or book) that holds `obj`; 0 for the
// session and for objects that belong to no document (menus, dialogs).
// ---------------------------------------------------------------------------
KELM_HOST_EXPORT ObjectId F_ApiGetId(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetId(ObjectId doc, ObjectId obj, int prop, ObjectId value);
KELM_HOST_EXPORT int F_ApiGetInt(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetInt(ObjectId doc, ObjectId obj, int prop, int value);
KELM_HOST_EXPORT std::string F_ApiGetString(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetString(ObjectId doc, ObjectId obj, int prop, const std::string& value);
KELM_HOST_EXPORT StringList F_ApiGetStrings(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetStrings(ObjectId doc, ObjectId obj, int prop, const StringList& value);
KELM_HOST_EXPORT IntList F_ApiGetInts(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetInts(ObjectId doc, ObjectId obj, int prop, const IntList& value);
KELM_HOST_EXPORT TextRange F_ApiGetTextRange(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetTextRange(ObjectId doc, ObjectId obj, int prop, const TextRange& value);
KELM_HOST_EXPORT ElementRange F_ApiGetElementRange(ObjectId doc, ObjectId obj, int prop);
KELM_HOST_EXPORT void F_ApiSetElementRange(ObjectId doc, ObjectId obj, int prop, const ElementRange& value);

// ---------------------------------------------------------------------------
// Named objects and structure
// ---------------------------------------------------------------------------
// kind: KindElementDef, KindColor, KindConditionFormat, KindMarkerType (in a
// document), KindMenu, KindMenuSeparator, KindCommand (doc 0).
KELM_HOST_EXPORT ObjectId F_ApiGetNamedObject(ObjectId doc, int kind, const std::string& name);
KELM_HOST_EXPORT ObjectId F_ApiNewNamedObject(ObjectId doc, int kind, const std::string& name);
// Creates an object anchored at a text location (KindMarker).
KELM_HOST_EXPORT ObjectId F_ApiNewAnchoredObject(ObjectId doc, int kind, const TextLoc& where);
// Deletes an element (with its descendants), a book component, a marker, ...
KELM_HOST_EXPORT int F_ApiDelete(ObjectId doc, ObjectId obj);

KELM_HOST_EXPORT AttributeList F_ApiGetAttributes(ObjectId doc, ObjectId element);
KELM_HOST_EXPORT void F_ApiSetAttributes(ObjectId doc, ObjectId element, const AttributeList& attributes);
KELM_HOST_EXPORT AttributeDefList F_ApiGetAttributeDefs(ObjectId doc, ObjectId elementDef);
// Creates an element of the definition at the location; its id, or 0.
KELM_HOST_EXPORT ObjectId F_ApiNewElement(ObjectId doc, ObjectId elementDef, const ElementLoc& where);

KELM_HOST_EXPORT TextLoc F_ApiElementLocToTextLoc(ObjectId doc, const ElementLoc& where);
KELM_HOST_EXPORT ElementLoc F_ApiTextLocToElementLoc(ObjectId doc, const TextLoc& where);

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------
// Inserts UTF-8 text; returns the location after the inserted text.
KELM_HOST_EXPORT TextLoc F_ApiAddText(ObjectId doc, const TextLoc& where, const std::string& text);
// The text of a paragraph (or of a range within one text object), UTF-8.
KELM_HOST_EXPORT std::string F_ApiGetText(ObjectId doc, ObjectId obj);
// One text property at a location / over a range (codes: TextProp).
KELM_HOST_EXPORT PropVal F_ApiGetTextPropVal(ObjectId doc, const TextLoc& where, int prop);
KELM_HOST_EXPORT void F_ApiSetTextPropVal(ObjectId doc, const TextRange& range, const PropVal& value);
// Clipboard operations on the document's selection. flags are reserved (0).
KELM_HOST_EXPORT int F_ApiCopy(ObjectId doc, int flags);
KELM_HOST_EXPORT int F_ApiCut(ObjectId doc, int flags);
KELM_HOST_EXPORT int F_ApiPaste(ObjectId doc, int flags);
KELM_HOST_EXPORT int F_ApiClear(ObjectId doc, int flags);  // deletes the selection
KELM_HOST_EXPORT void F_ApiDeselectAll(ObjectId doc);
KELM_HOST_EXPORT void F_ApiScrollToText(ObjectId doc, const TextRange& range);
KELM_HOST_EXPORT void F_ApiRedisplay(ObjectId doc);
// Finds the next text from `start` matching the find parameters; sets
// HostErrNotFound and returns an empty range when nothing more is found.
KELM_HOST_EXPORT TextRange F_ApiFind(ObjectId doc, const TextLoc& start, const PropValList& params);
KELM_HOST_EXPORT int F_ApiDeleteTableRows(ObjectId doc, ObjectId table, ObjectId firstRow, int count);

// ---------------------------------------------------------------------------
// Files, documents and books
// ---------------------------------------------------------------------------
KELM_HOST_EXPORT ObjectId F_ApiSimpleOpen(const std::string& path, int interactive);
// Saves under `path` (its own path when empty); the saved object, or 0.
KELM_HOST_EXPORT ObjectId F_ApiSimpleSave(ObjectId docOrBook, const std::string& path, int interactive);
KELM_HOST_EXPORT PropValList F_ApiGetOpenDefaultParams();
KELM_HOST_EXPORT PropValList F_ApiGetSaveDefaultParams();
KELM_HOST_EXPORT PropValList F_ApiGetUpdateBookDefaultParams();
// Index of the entry with that code, or -1.
KELM_HOST_EXPORT int F_ApiGetPropIndex(const PropValList& params, int code);
KELM_HOST_EXPORT ObjectId F_ApiOpen(const std::string& path, const PropValList& params, PropValList* returned);
KELM_HOST_EXPORT ObjectId F_ApiSave(ObjectId docOrBook, const std::string& path, const PropValList& params,
                                     PropValList* returned);
// flags 1: close even when modified, discarding the changes. Also closes dialogs (id, 0).
KELM_HOST_EXPORT int F_ApiClose(ObjectId obj, int flags);
KELM_HOST_EXPORT int F_ApiSimpleImportElementDefs(ObjectId doc, ObjectId fromDoc, int flags);
KELM_HOST_EXPORT int F_ApiSimpleImportFormats(ObjectId doc, ObjectId fromDoc, int flags);
KELM_HOST_EXPORT int F_ApiUpdateBook(ObjectId book, const PropValList& params, PropValList* returned);
KELM_HOST_EXPORT int F_ApiFolderExists(const std::string& path);
KELM_HOST_EXPORT int F_ApiFileExists(const std::string& path);
// 1 when the two paths name one file or folder however they reach it (links,
// "." and ".."); for a file not there yet, when its folder is one and the
// names agree.
KELM_HOST_EXPORT int F_ApiSameFile(const std::string& first, const std::string& second);
KELM_HOST_EXPORT int F_ApiDeleteFile(const std::string& path);

// ---------------------------------------------------------------------------
// Session: notifications, menus, user interaction
// ---------------------------------------------------------------------------
KELM_HOST_EXPORT void F_ApiNotification(int notification, int on);
KELM_HOST_EXPORT ObjectId F_ApiDefineMenu(const std::string& tag, const std::string& label);
KELM_HOST_EXPORT ObjectId F_ApiDefineCommand(int number, const std::string& tag, const std::string& label,
                                              const std::string& shortcut);
KELM_HOST_EXPORT void F_ApiAddMenuToMenu(ObjectId menu, ObjectId submenu);
KELM_HOST_EXPORT void F_ApiAddCommandToMenu(ObjectId menu, ObjectId commandOrSeparator);
// kind AlertPlainMessage (result ignored) or AlertYesNo (0 = yes).
KELM_HOST_EXPORT int F_ApiAlert(const std::string& text, int kind);
// 0 when the user confirmed; *out then holds the text.
KELM_HOST_EXPORT int F_ApiPromptString(std::string* out, const std::string& prompt, const std::string& defaultText);
// mode ChooseModeFile or ChooseModeFolder; 0 when chosen.
KELM_HOST_EXPORT int F_ApiChooseFile(std::string* out, const std::string& title, const std::string& startFolder,
                                     const std::string& defaultName, int mode, const std::string& help);
// 1 once after the user pressed Esc.
KELM_HOST_EXPORT int F_ApiUserCancel();
// Hands an integer result back from the running callback.
KELM_HOST_EXPORT void F_ApiReturnValue(int value);

// ---------------------------------------------------------------------------
// Dialogs
// ---------------------------------------------------------------------------
// kind KindDialogResource; a new dialog id, or 0 when the plug-in has no such resource.
KELM_HOST_EXPORT ObjectId F_ApiOpenResource(int kind, const std::string& name);
KELM_HOST_EXPORT int F_ApiModalDialog(int dialogNumber, ObjectId dialog);
KELM_HOST_EXPORT int F_ApiModelessDialog(int dialogNumber, ObjectId dialog);
// itemNumber = control id of the resource minus 100; 0 when absent.
KELM_HOST_EXPORT ObjectId F_ApiDialogItemId(ObjectId dialog, int itemNumber);
