/*
 * Answers the questions that passes over documents and books ask of the host: which element comes
 * next, which file an object is, and which documents, components and flows there are. The lists
 * come from following the host's linked ids until 0, collected into a vector before the caller
 * starts its work. Component lookup builds on the open-document list by comparing full paths.
 * Nothing is cached, so each call sees the host's present state.
 */
#include "plugin/schemes/element_helpers.h"

#include <cstddef>

#include "host/api.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

namespace {

// The document title in the status window keeps its last characters.
constexpr int StatusTitleLength = 50;

// An element whose tag reads as empty or as the error sentinel counts as untagged, and the walk
// passes over it.
bool IsTagged(ObjectId doc, ObjectId element) { return IsEmptyOrError(GetElementTag(doc, element)) == 0; }

}  // namespace

std::string FullPathOf(ObjectId docOrBook) { return F_ApiGetString(docOrBook, docOrBook, PropName); }

// A step that returns its own input means the walker is off; the loop stops
// there instead of stepping in place for ever.
ObjectId NextTaggedElement(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return 0;
    }
    ObjectId current = element;
    for (;;) {
        const ObjectId next = NextElementInWalk(doc, current);
        if (next == 0 || IsTagged(doc, next)) {
            return next;
        }
        if (next == current) {
            return 0;
        }
        current = next;
    }
}

// Paths may come from either platform, so both separators end a folder.
std::string FileNameOfPath(ObjectId object, const std::string& path) {
    // A given object takes precedence; the path argument is read only when object is 0.
    const std::string full = object != 0 ? FullPathOf(object) : path;
    if (full.empty()) {
        return ThisIsAnERROR;
    }
    const std::size_t separator = full.find_last_of("/\\");
    // "/books/a.fm" gives "a.fm", a bare "a.fm" comes back whole, and a path that ends in a
    // separator gives "".
    return separator == std::string::npos ? full : full.substr(separator + 1);
}

int IsSamePlace(const std::string& first, const std::string& second) {
    // The host is asked only when the spellings differ by more than letter case.
    return StrEqualNoCase(first, second) == 1 || F_ApiSameFile(first, second) == 1 ? 1 : 0;
}

std::vector<ObjectId> OpenDocuments() {
    std::vector<ObjectId> docs;
    for (ObjectId doc = F_ApiGetId(0, 0, SessFirstOpenDoc); doc != 0; doc = F_ApiGetId(doc, doc, DocNextOpenDoc)) {
        docs.push_back(doc);
    }
    return docs;
}

ObjectId FindComponentDocument(ObjectId book, ObjectId component) {
    if (book == 0 || component == 0) {
        return 0;
    }
    const std::string componentPath = F_ApiGetString(book, component, PropName);
    for (ObjectId doc : OpenDocuments()) {
        const std::string docPath = FullPathOf(doc);
        // A document without a path is passed over, so it can't match a component whose own path
        // reads as empty.
        if (!docPath.empty() && StrEqualNoCase(docPath, componentPath) == 1) {
            return doc;
        }
    }
    return 0;
}

std::vector<ObjectId> BookComponents(ObjectId book) {
    std::vector<ObjectId> components;
    if (book == 0) {
        return components;
    }
    for (ObjectId component = F_ApiGetId(book, book, BookFirstComponent); component != 0;
         component = F_ApiGetId(book, component, ComponentNext)) {
        components.push_back(component);
    }
    return components;
}

// Stops at the first component without an open document. Each component lists the open documents
// anew, so the cost grows with both counts.
int AllComponentsOpen(ObjectId book) {
    for (ObjectId component : BookComponents(book)) {
        if (FindComponentDocument(book, component) == 0) {
            return 0;
        }
    }
    return 1;
}

std::vector<ObjectId> FlowsToProcess(ObjectId doc, int allFlows) {
    if (allFlows != 1) {
        // Any value other than 1 means the main flow alone, returned as a list of one so that
        // callers loop the same way in both cases.
        return {F_ApiGetId(doc, doc, DocMainFlow)};
    }
    std::vector<ObjectId> flows;
    for (ObjectId flow = F_ApiGetId(doc, doc, DocFirstFlow); flow != 0; flow = F_ApiGetId(doc, flow, FlowNext)) {
        flows.push_back(flow);
    }
    return flows;
}

void ShowDocumentInStatus(ObjectId doc, const std::string& thirdLine) {
    std::string title = F_ApiGetString(doc, doc, PropLabel);
    ShortenWithEllipsis(&title, StatusTitleLength, 1);
    StatusUpdate("Please wait. Currently processing:", title, thirdLine, "Press Esc to cancel");
}

void RestoreTextSelection(ObjectId doc, const TextRange& saved) {
    // The selection is set before the scroll and the redisplay, so the redrawn view already shows
    // it.
    F_ApiSetTextRange(doc, doc, DocTextSelection, saved);
    F_ApiScrollToText(doc, saved);
    F_ApiRedisplay(doc);
}
