#include "plugin/filtering/book_transport.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "host/api.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"

const char* const DroppedChapterMark = "<none>";

namespace {

const char* const ProcessingLinePrefix = "  Processing...  ";

// Per component of the original book, in book order: where its chapter is,
// and where its copy goes (DroppedChapterMark for a dropped chapter).
struct TransportPlan {
    std::vector<std::string> originalPaths;
    std::vector<std::string> newPaths;
};

// A cross-reference whose source file was re-pointed, with its old path.
struct RetargetedXRef {
    ObjectId xref;
    std::string oldPath;
};

int IsSeparator(char c) { return c == '/' || c == '\\' ? 1 : 0; }

std::string AsFolder(const std::string& folder) {
    if (!folder.empty() && IsSeparator(folder.back()) == 0) {
        return folder + "/";
    }
    return folder;
}

int IsMarkedDropped(ObjectId book, ObjectId component) {
    return StrEqualNoCase(F_ApiGetString(book, component, ComponentRemovalMark), DroppedChapterMark);
}

int IsDroppedPath(const std::string& newPath) { return StrEqual(newPath, DroppedChapterMark); }

void ClearRemovalMarks(ObjectId book) {
    for (ObjectId component : BookComponents(book)) {
        F_ApiSetString(book, component, ComponentRemovalMark, "");
    }
}

// First pass: every kept chapter open, and where each one goes.
int PlanTransport(ObjectId book, const std::string& folder, TransportPlan* plan) {
    for (ObjectId component : BookComponents(book)) {
        if (CheckUserCancel() == 1) {
            return 0;
        }
        const std::string path = F_ApiGetString(book, component, PropName);
        plan->originalPaths.push_back(path);
        if (IsMarkedDropped(book, component) == 1) {
            plan->newPaths.push_back(DroppedChapterMark);
            continue;
        }
        ObjectId doc = FindComponentDocument(book, component);
        if (doc == 0) {
            doc = OpenComponentDoc(path);
        }
        if (doc == 0) {
            return 0;
        }
        plan->newPaths.push_back(folder + FileNameOfPath(doc, ""));
    }
    return 1;
}

int IsAmong(const std::string& path, const std::vector<std::string>& paths) {
    for (const std::string& other : paths) {
        if (IsSamePlace(path, other) == 1) {
            return 1;
        }
    }
    return 0;
}

// No copy may land on an original file, nor two copies on one file: a
// chapter kept in the output folder already, two chapters of one file name
// from different folders, or an output folder that is a link to a chapter's
// folder, would otherwise be overwritten.
int DestinationsAreSafe(const TransportPlan& plan, const std::string& bookPath, const std::string& newBookPath) {
    std::vector<std::string> originals = plan.originalPaths;
    originals.push_back(bookPath);
    std::vector<std::string> destinations;
    for (const std::string& destination : plan.newPaths) {
        if (IsDroppedPath(destination) == 0) {
            destinations.push_back(destination);
        }
    }
    destinations.push_back(newBookPath);
    for (std::size_t i = 0; i < destinations.size(); ++i) {
        if (IsAmong(destinations[i], originals) == 1) {
            return 0;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (IsSamePlace(destinations[i], destinations[j]) == 1) {
                return 0;
            }
        }
    }
    return 1;
}

// The book under its new path, or 0 when the save did not produce exactly
// that file.
ObjectId SaveBookInto(ObjectId book, const std::string& bookPath, const std::string& newBookPath) {
    F_ApiClearErrno();
    const ObjectId saved = SaveDocAs(book, newBookPath);
    if (saved == 0 || F_ApiErrno() != HostErrNone) {
        return 0;
    }
    const std::string savedPath = FullPathOf(saved);
    if (IsSamePlace(savedPath, bookPath) == 1 || StrEqualNoCase(savedPath, newBookPath) == 0) {
        return 0;
    }
    return saved;
}

// A reference to a dropped chapter points to where its copy would have been.
std::string RetargetedPath(const TransportPlan& plan, std::size_t j, const std::string& folder) {
    if (IsDroppedPath(plan.newPaths[j]) == 1) {
        return folder + FileNameOfPath(0, plan.originalPaths[j]);
    }
    return plan.newPaths[j];
}

std::vector<RetargetedXRef> RetargetCrossReferences(ObjectId doc, const TransportPlan& plan,
                                                    const std::string& folder) {
    std::vector<RetargetedXRef> changed;
    for (ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef); xref != 0; xref = F_ApiGetId(doc, xref, XRefNext)) {
        const std::string source = F_ApiGetString(doc, xref, XRefSourceFile);
        if (source.empty()) {
            continue;
        }
        for (std::size_t j = 0; j < plan.originalPaths.size(); ++j) {
            if (StrEqualNoCase(source, plan.originalPaths[j]) == 1) {
                F_ApiSetString(doc, xref, XRefSourceFile, RetargetedPath(plan, j, folder));
                changed.push_back(RetargetedXRef{xref, source});
                break;
            }
        }
    }
    return changed;
}

// A chapter that could not be saved stays the original: its references go
// back, so that saving it later does not change the user's file.
void RestoreCrossReferences(ObjectId doc, const std::vector<RetargetedXRef>& changed) {
    for (const RetargetedXRef& entry : changed) {
        F_ApiSetString(doc, entry.xref, XRefSourceFile, entry.oldPath);
    }
}

int SaveChapterCopy(ObjectId doc, const TransportPlan& plan, std::size_t i, const std::string& folder) {
    const std::vector<RetargetedXRef> changed = RetargetCrossReferences(doc, plan, folder);
    F_ApiClearErrno();
    const ObjectId saved = F_ApiSimpleSave(doc, plan.newPaths[i], 0);
    if (saved == 0 || StrEqualNoCase(FullPathOf(saved), plan.newPaths[i]) == 0) {
        RestoreCrossReferences(doc, changed);
        return 0;
    }
    return 1;
}

// A dropped chapter is not copied, so closing it with unsaved changes would
// lose them: such a chapter stays open as the user left it.
void CloseDroppedChapter(ObjectId doc) {
    if (F_ApiGetInt(doc, doc, DocModified) == 0) {
        F_ApiClose(doc, 1);
    }
}

// The component lists of the book as it was planned and as it reopened
// from disk must agree, or the copies would be matched to the wrong chapters.
int SameComponents(ObjectId book, const std::vector<ObjectId>& components, const TransportPlan& plan) {
    if (components.size() != plan.originalPaths.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (StrEqualNoCase(F_ApiGetString(book, components[i], PropName), plan.originalPaths[i]) == 0) {
            return 0;
        }
    }
    return 1;
}

// Second pass: each kept chapter saved into the folder and named so in the
// new book, each dropped one marked there and closed.
int MoveChapters(ObjectId original, ObjectId newBook, const TransportPlan& plan, const std::string& folder) {
    const std::vector<ObjectId> originalComponents = BookComponents(original);
    const std::vector<ObjectId> newComponents = BookComponents(newBook);
    if (SameComponents(original, originalComponents, plan) == 0 || newComponents.size() != plan.newPaths.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < originalComponents.size(); ++i) {
        if (CheckUserCancel() == 1) {
            return 0;
        }
        const ObjectId doc = FindComponentDocument(original, originalComponents[i]);
        if (doc == 0) {
            return 0;
        }
        StatusUpdate(StatusKeepLine, StatusKeepLine, ProcessingLinePrefix + FileNameOfPath(doc, ""),
                     StatusKeepLine);
        if (IsDroppedPath(plan.newPaths[i]) == 1) {
            F_ApiSetString(newBook, newComponents[i], ComponentRemovalMark, DroppedChapterMark);
            CloseDroppedChapter(doc);
            continue;
        }
        if (SaveChapterCopy(doc, plan, i, folder) == 0) {
            return 0;
        }
        F_ApiSetString(newBook, newComponents[i], PropName, plan.newPaths[i]);
    }
    return 1;
}

void RemoveDroppedComponents(ObjectId book) {
    for (ObjectId component : BookComponents(book)) {
        if (IsMarkedDropped(book, component) == 1) {
            F_ApiDelete(book, component);
        }
    }
}

// Everything up to the point where the open book becomes the copy; on
// failure the original book is still open and still carries the marks.
ObjectId StartTransport(ObjectId book, const std::string& folder, TransportPlan* plan) {
    const std::string bookPath = FullPathOf(book);
    if (bookPath.empty() || F_ApiFolderExists(folder) == 0 || PlanTransport(book, folder, plan) == 0) {
        return 0;
    }
    const std::string newBookPath = folder + FileNameOfPath(book, "");
    if (DestinationsAreSafe(*plan, bookPath, newBookPath) == 0) {
        return 0;
    }
    return SaveBookInto(book, bookPath, newBookPath);
}

ObjectId FinishTransport(ObjectId newBook, const std::string& bookPath, const std::string& folder,
                         const TransportPlan& plan, DroppedChapters dropped) {
    const ObjectId original = ReopenDoc(bookPath);
    if (original == 0) {
        return 0;
    }
    if (MoveChapters(original, newBook, plan, folder) == 0) {
        return 0;
    }
    if (original != newBook) {
        F_ApiClose(original, 1);
    }
    if (dropped == DroppedChapters::Removed) {
        RemoveDroppedComponents(newBook);
    }
    return newBook;
}

}  // namespace

ObjectId TransportBook(ObjectId book, const std::string& folder, DroppedChapters dropped) {
    LastErrorCode = ErrNone;
    if (book == 0 || folder.empty()) {
        return 0;
    }
    const std::string outputFolder = AsFolder(folder);
    const std::string bookPath = FullPathOf(book);
    TransportPlan plan;
    const ObjectId newBook = StartTransport(book, outputFolder, &plan);
    if (newBook == 0) {
        ClearRemovalMarks(book);
        return 0;
    }
    return FinishTransport(newBook, bookPath, outputFolder, plan, dropped);
}

std::string GetPathFolder(ObjectId object, const std::string& path) {
    const std::string full = object != 0 ? FullPathOf(object) : path;
    if (full.empty()) {
        return ThisIsAnERROR;
    }
    const std::size_t separator = full.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : full.substr(0, separator + 1);
}
