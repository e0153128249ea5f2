// The host's property calls are answered by two domains: the document model
// (session document lists, documents, books and everything inside them) and
// the user interface (menus, commands, dialogs and their items, and the
// session's own settings). property_routing.cpp routes each F_Api property
// call by the kind of the object; each domain sets HostErrBadObject or
// HostErrBadProperty for what it does not know.
#pragma once

#include <string>

#include "host/codes.h"
#include "host/records.h"
#include "platform/base/object_ids.h"

namespace platform::documents {

ObjectId GetId(ObjectId doc, ObjectId obj, int prop);
void SetId(ObjectId doc, ObjectId obj, int prop, ObjectId value);
int GetInt(ObjectId doc, ObjectId obj, int prop);
void SetInt(ObjectId doc, ObjectId obj, int prop, int value);
std::string GetString(ObjectId doc, ObjectId obj, int prop);
void SetString(ObjectId doc, ObjectId obj, int prop, const std::string& value);
StringList GetStrings(ObjectId doc, ObjectId obj, int prop);
void SetStrings(ObjectId doc, ObjectId obj, int prop, const StringList& value);
IntList GetInts(ObjectId doc, ObjectId obj, int prop);
void SetInts(ObjectId doc, ObjectId obj, int prop, const IntList& value);
TextRange GetTextRange(ObjectId doc, ObjectId obj, int prop);
void SetTextRange(ObjectId doc, ObjectId obj, int prop, const TextRange& value);
ElementRange GetElementRange(ObjectId doc, ObjectId obj, int prop);
void SetElementRange(ObjectId doc, ObjectId obj, int prop, const ElementRange& value);

ObjectId GetNamedObject(ObjectId doc, int kind, const std::string& name);
ObjectId NewNamedObject(ObjectId doc, int kind, const std::string& name);
// Documents and books; flags 1 discards unsaved changes.
int Close(ObjectId docOrBook, int flags);

}  // namespace platform::documents

namespace platform::ui {

// True for the object kinds this domain owns (dialogs, items, menus,
// commands, separators) and for session properties it keeps (SessSettingsDir,
// SessColoringLegend).
// Asked on every property call, so inline and with one look at the table.
inline bool Owns(ObjectId obj, int prop) {
    if (obj == 0) return prop == SessSettingsDir || prop == SessColoringLegend;
    const int kind = KindOfIssued(obj);
    return kind == KindDialogResource || kind == KindDialogItem || kind == KindMenu || kind == KindMenuSeparator ||
           kind == KindCommand;
}

ObjectId GetId(ObjectId obj, int prop);
int GetInt(ObjectId obj, int prop);
void SetInt(ObjectId obj, int prop, int value);
std::string GetString(ObjectId obj, int prop);
void SetString(ObjectId obj, int prop, const std::string& value);
StringList GetStrings(ObjectId obj, int prop);
void SetStrings(ObjectId obj, int prop, const StringList& value);

// Kinds KindMenu, KindMenuSeparator and KindCommand.
bool OwnsNamedKind(int kind);
ObjectId GetNamedObject(int kind, const std::string& name);
ObjectId NewNamedObject(int kind, const std::string& name);
// Dialog ids.
int CloseDialog(ObjectId dialog);

}  // namespace platform::ui
