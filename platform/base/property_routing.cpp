// Routing of the generic property calls to the domain that owns the object.
#include "host/api.h"
#include "platform/base/host_error.h"
#include "platform/base/property_domains.h"

namespace ui = platform::ui;
namespace documents = platform::documents;

// Each generic property call is passed on to one of two domains, and the choice rests on the
// object's kind, or on the property when the object is the session (id 0). The user interface's
// functions take no document, so `doc` is dropped on that side. Nothing is checked or stored here,
// and apart from one refused setter the errors are left to the domain that gets the call.
ObjectId F_ApiGetId(ObjectId doc, ObjectId obj, int prop) {
    return ui::Owns(obj, prop) ? ui::GetId(obj, prop) : documents::GetId(doc, obj, prop);
}

void F_ApiSetId(ObjectId doc, ObjectId obj, int prop, ObjectId value) {
    // The user interface has no setter for ids, so the call is refused here and `value` is not
    // looked at.
    if (ui::Owns(obj, prop)) {
        platform::SetHostError(HostErrBadProperty);
        return;
    }
    documents::SetId(doc, obj, prop, value);
}

int F_ApiGetInt(ObjectId doc, ObjectId obj, int prop) {
    return ui::Owns(obj, prop) ? ui::GetInt(obj, prop) : documents::GetInt(doc, obj, prop);
}

void F_ApiSetInt(ObjectId doc, ObjectId obj, int prop, int value) {
    if (ui::Owns(obj, prop))
        ui::SetInt(obj, prop, value);
    else
        documents::SetInt(doc, obj, prop, value);
}

std::string F_ApiGetString(ObjectId doc, ObjectId obj, int prop) {
    return ui::Owns(obj, prop) ? ui::GetString(obj, prop) : documents::GetString(doc, obj, prop);
}

void F_ApiSetString(ObjectId doc, ObjectId obj, int prop, const std::string& value) {
    if (ui::Owns(obj, prop))
        ui::SetString(obj, prop, value);
    else
        documents::SetString(doc, obj, prop, value);
}

StringList F_ApiGetStrings(ObjectId doc, ObjectId obj, int prop) {
    return ui::Owns(obj, prop) ? ui::GetStrings(obj, prop) : documents::GetStrings(doc, obj, prop);
}

void F_ApiSetStrings(ObjectId doc, ObjectId obj, int prop, const StringList& value) {
    if (ui::Owns(obj, prop))
        ui::SetStrings(obj, prop, value);
    else
        documents::SetStrings(doc, obj, prop, value);
}

// No ownership test here or in the range calls below: the user interface has no such properties,
// so its objects go to the document domain too.
IntList F_ApiGetInts(ObjectId doc, ObjectId obj, int prop) { return documents::GetInts(doc, obj, prop); }

void F_ApiSetInts(ObjectId doc, ObjectId obj, int prop, const IntList& value) {
    documents::SetInts(doc, obj, prop, value);
}

TextRange F_ApiGetTextRange(ObjectId doc, ObjectId obj, int prop) {
    return documents::GetTextRange(doc, obj, prop);
}

void F_ApiSetTextRange(ObjectId doc, ObjectId obj, int prop, const TextRange& value) {
    documents::SetTextRange(doc, obj, prop, value);
}

ElementRange F_ApiGetElementRange(ObjectId doc, ObjectId obj, int prop) {
    return documents::GetElementRange(doc, obj, prop);
}

void F_ApiSetElementRange(ObjectId doc, ObjectId obj, int prop, const ElementRange& value) {
    documents::SetElementRange(doc, obj, prop, value);
}

ObjectId F_ApiGetNamedObject(ObjectId doc, int kind, const std::string& name) {
    // There may be no object yet to ask, so the kind asked for decides.
    return ui::OwnsNamedKind(kind) ? ui::GetNamedObject(kind, name) : documents::GetNamedObject(doc, kind, name);
}

ObjectId F_ApiNewNamedObject(ObjectId doc, int kind, const std::string& name) {
    return ui::OwnsNamedKind(kind) ? ui::NewNamedObject(kind, name) : documents::NewNamedObject(doc, kind, name);
}

int F_ApiClose(ObjectId obj, int flags) {
    // An id keeps its kind after its object is gone, so closing a dialog twice still reaches
    // CloseDialog. Id 0 has the session's kind and goes to the document domain. `flags` means
    // nothing to a dialog.
    return KindOfId(obj) == KindDialogResource ? ui::CloseDialog(obj) : documents::Close(obj, flags);
}
