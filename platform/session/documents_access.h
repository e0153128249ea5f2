// Finding the objects that API calls name, with the host error set when an id
// is unknown, stale or belongs to another document.
#pragma once

#include "platform/base/host_error.h"
#include "platform/model/document_model.h"

namespace platform::documents {

// The document an object id belongs to: the id itself when it names a
// document, else `doc`. nullptr with HostErrBadObject. These and the finds
// below are asked on every call a plug-in makes, so they are inline.
inline model::Document* RequireDocument(ObjectId doc) {
    model::Document* found = model::FindDocument(doc);
    if (!found) SetHostError(HostErrBadObject);
    return found;
}
inline model::Document* ResolveDocument(ObjectId doc, ObjectId obj) {
    return RequireDocument(KindOfIssued(obj) == KindDocument ? obj : doc);
}

template <class T>
T* Require(model::Document& doc, ObjectId obj) {
    T* found = doc.Find<T>(obj);
    if (!found) SetHostError(HostErrBadObject);
    return found;
}

// The element `obj` of `doc`, or nullptr with the error set.
inline model::Element* RequireElement(ObjectId doc, ObjectId obj, model::Document** owner) {
    model::Document* found = RequireDocument(doc);
    if (owner) *owner = found;
    return found ? Require<model::Element>(*found, obj) : nullptr;
}

// The next item after `item` in a document-order list. `hint` remembers the
// position so that a walk through the list stays linear.
template <class T>
T* NextInList(const std::vector<T*>& list, const T* item, std::size_t& hint) {
    if (hint >= list.size() || list[hint] != item) {
        hint = 0;
        while (hint < list.size() && list[hint] != item) ++hint;
    }
    if (hint + 1 >= list.size()) return nullptr;
    return list[++hint];
}

// Selection helpers shared by the property calls and the clipboard.
TextRange SelectionAsText(const model::Document& doc);
void SelectText(model::Document& doc, const TextRange& text);
ElementRange SelectionAsElements(const model::Document& doc);

}  // namespace platform::documents
