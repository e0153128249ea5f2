#include "plugin/filtering/book_transport.h"

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "host/api.h"
#include "plugin/filtering/book_documents.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"

const char* const DroppedChapterMark = "<none>";

namespace {

const char* const ProcessingLinePrefix = "  Processing...  ";

int IsSeparator(char c) { return c == '/' || c == '\\' ? 1 : 0; }

// The folder with its dots resolved as the host resolves the paths it
// saves, so that the book names its copies as the host names them.
std::string AsFolder(const std::string& folder) {
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    if (!normal.empty() && IsSeparator(normal.back()) == 0) {
        normal += "/";
    }
    return normal;
}

int IsDroppedPath(const std::string& newPath) { return StrEqual(newPath, DroppedChapterMark); }

// One key per file, however a path reaches it: through links and dots, and
// in any letter case. The host compares two paths at a time; a key lets the
// plan compare every path with all others through a set.
std::string PlaceKey(const std::string& path) {
    std::error_code failure;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, failure);
    return PathInOneCase(failure ? std::filesystem::path(path).lexically_normal().string() : canonical.string());
}

// The originals and the copies of a plan, checked as they are added: a copy
// may be neither an original nor another copy.
struct PlaceCheck {
    std::unordered_set<std::string> originals;
    std::unordered_set<std::string> copies;
};

int AddOriginal(PlaceCheck* check, const std::string& path) {
    const std::string key = PlaceKey(path);
    check->originals.insert(key);
    return check->copies.count(key) == 0 ? 1 : 0;
}

int AddCopy(PlaceCheck* check, const std::string& path) {
    const std::string key = PlaceKey(path);
    return check->originals.count(key) == 0 && check->copies.insert(key).second ? 1 : 0;
}

int Fail(TransportReport* report, int fault, const std::string& file) {
    report->fault = fault;
    report->file = file;
    report->hostError = F_ApiErrno();
    return 0;
}

// Where each component goes, and whether it may go there.
int PlanComponents(ObjectId book, const std::vector<ObjectId>& dropped, TransportPlan* plan, PlaceCheck* check,
                   TransportReport* report) {
    const std::unordered_set<ObjectId> droppedSet(dropped.begin(), dropped.end());
    for (ObjectId component : BookComponents(book)) {
        if (CheckUserCancel() == 1) {
            return Fail(report, TransportCancelled, "");
        }
        const std::string path = F_ApiGetString(book, component, PropName);
        const std::string newPath =
            droppedSet.count(component) != 0 ? DroppedChapterMark : plan->folder + FileNameOfPath(0, path);
        plan->originalPaths.push_back(path);
        plan->newPaths.push_back(newPath);
        if (AddOriginal(check, path) == 0) {
            return Fail(report, TransportOverOriginal, path);
        }
        if (IsDroppedPath(newPath) == 0 && AddCopy(check, newPath) == 0) {
            return Fail(report, TransportOverOriginal, newPath);
        }
    }
    return 1;
}

// Each original path, in any letter case, and where references to it point
// afterwards: into the folder, also for a dropped chapter, where its copy
// would have been.
using Retargets = std::unordered_map<std::string, std::string>;

Retargets RetargetsOf(const TransportPlan& plan) {
    Retargets retargets;
    for (const std::string& path : plan.originalPaths) {
        retargets.emplace(PathInOneCase(path), plan.folder + FileNameOfPath(0, path));
    }
    return retargets;
}

void RetargetCrossReferences(ObjectId doc, const Retargets& retargets) {
    for (ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef); xref != 0; xref = F_ApiGetId(doc, xref, XRefNext)) {
        const std::string source = F_ApiGetString(doc, xref, XRefSourceFile);
        const auto found = source.empty() ? retargets.end() : retargets.find(PathInOneCase(source));
        if (found != retargets.end()) {
            F_ApiSetString(doc, xref, XRefSourceFile, found->second);
        }
    }
}

void CloseAndDelete(ObjectId doc) {
    const std::string path = FullPathOf(doc);
    F_ApiClose(doc, 1);
    if (!path.empty()) {
        F_ApiDeleteFile(path);
    }
}

// The copies leave the folder; a user's chapter that became one is opened
// again from its file.
void TakeBackCopies(const std::vector<ChapterCopy>& copies) {
    for (const ChapterCopy& copy : copies) {
        CloseAndDelete(copy.doc);
        if (!copy.movedFrom.empty()) {
            ReopenDoc(copy.movedFrom);
        }
    }
}

// The copy of chapter i saved into the folder with its references
// retargeted: the open chapter itself when it has no unsaved changes, which
// would otherwise reach the copy, else a copy of its file. 0 when it could
// not be read or saved; the open chapter is then as its file has it.
int CopyChapter(const TransportPlan& plan, std::size_t i, ObjectId open, const Retargets& retargets,
                TransportReport* report) {
    const std::string& path = plan.originalPaths[i];
    const int moved = open != 0 && F_ApiGetInt(open, open, DocModified) == 0 ? 1 : 0;
    F_ApiClearErrno();
    const ObjectId copy = moved == 1 ? open : OpenDocShown(0, path);
    if (copy == 0) {
        return Fail(report, TransportUnreadable, path);
    }
    RetargetCrossReferences(copy, retargets);
    F_ApiClearErrno();
    if (F_ApiSimpleSave(copy, plan.newPaths[i], 0) == 0) {
        Fail(report, TransportUnwritable, plan.newPaths[i]);
        F_ApiClose(copy, 1);
        if (moved == 1) {
            ReopenDoc(path);
        }
        return 0;
    }
    report->copies.push_back(ChapterCopy{copy, moved == 1 ? path : ""});
    return 1;
}

int CopyChapters(ObjectId book, const TransportPlan& plan, TransportReport* report) {
    const Retargets retargets = RetargetsOf(plan);
    const std::vector<ObjectId> open = BookDocuments(book);
    for (std::size_t i = 0; i < plan.originalPaths.size(); ++i) {
        if (CheckUserCancel() == 1) {
            return Fail(report, TransportCancelled, "");
        }
        StatusUpdate(StatusKeepLine, StatusKeepLine, ProcessingLinePrefix + FileNameOfPath(0, plan.originalPaths[i]),
                     StatusKeepLine);
        if (IsDroppedPath(plan.newPaths[i]) == 0 && CopyChapter(plan, i, open[i], retargets, report) == 0) {
            return 0;
        }
    }
    return 1;
}

// The book's components as the new book has them: each kept one naming its
// copy, each dropped one removed, or marked and naming where its copy would
// have been.
void PointBookAtCopies(ObjectId book, const TransportPlan& plan, DroppedChapters dropped) {
    const std::vector<ObjectId> components = BookComponents(book);
    for (std::size_t i = 0; i < components.size(); ++i) {
        const int isDropped = IsDroppedPath(plan.newPaths[i]);
        if (isDropped == 1 && dropped == DroppedChapters::Removed) {
            F_ApiDelete(book, components[i]);
            continue;
        }
        F_ApiSetString(book, components[i], PropName,
                       isDropped == 1 ? plan.folder + FileNameOfPath(0, plan.originalPaths[i]) : plan.newPaths[i]);
        F_ApiSetString(book, components[i], ComponentRemovalMark, isDropped == 1 ? DroppedChapterMark : "");
    }
}

// The book saved under its new path; 0 when the save did not produce
// exactly that file.
int SaveBookInto(ObjectId book, const TransportPlan& plan) {
    F_ApiClearErrno();
    const ObjectId saved = SaveDocAs(book, plan.newBookPath);
    if (saved == 0 || F_ApiErrno() != HostErrNone) {
        return 0;
    }
    const std::string savedPath = FullPathOf(saved);
    return IsSamePlace(savedPath, plan.bookPath) == 0 && IsSamePlace(savedPath, plan.newBookPath) == 1 ? 1 : 0;
}

int SameComponents(ObjectId book, const TransportPlan& plan) {
    const std::vector<ObjectId> components = BookComponents(book);
    if (components.size() != plan.originalPaths.size()) {
        return 0;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (StrEqual(F_ApiGetString(book, components[i], PropName), plan.originalPaths[i]) == 0) {
            return 0;
        }
    }
    return 1;
}

// The open book becomes the new book. One whose save fails is the user's
// again, as its file has it.
ObjectId MakeNewBook(ObjectId book, const TransportPlan& plan, DroppedChapters dropped, TransportReport* report) {
    PointBookAtCopies(book, plan, dropped);
    if (SaveBookInto(book, plan) == 1) {
        return book;
    }
    Fail(report, TransportUnwritable, plan.newBookPath);
    F_ApiClose(book, 1);
    report->originalBook = ReopenDoc(plan.bookPath);
    return 0;
}

}  // namespace

int PlanTransport(ObjectId book, const std::string& folder, const std::vector<ObjectId>& dropped,
                  TransportPlan* plan, TransportReport* report) {
    *plan = TransportPlan{};
    *report = TransportReport{};
    LastErrorCode = ErrNone;
    plan->bookPath = FullPathOf(book);
    if (book == 0 || plan->bookPath.empty() || folder.empty() || F_ApiFolderExists(folder) == 0) {
        return Fail(report, TransportNoFolder, folder);
    }
    plan->folder = AsFolder(folder);
    plan->newBookPath = plan->folder + FileNameOfPath(book, "");
    PlaceCheck check;
    if (AddOriginal(&check, plan->bookPath) == 0 || AddCopy(&check, plan->newBookPath) == 0) {
        return Fail(report, TransportOverOriginal, plan->newBookPath);
    }
    return PlanComponents(book, dropped, plan, &check, report);
}

std::vector<std::string> ExistingCopies(const TransportPlan& plan) {
    std::vector<std::string> existing;
    if (F_ApiFileExists(plan.newBookPath) == 1) {
        existing.push_back(FileNameOfPath(0, plan.newBookPath));
    }
    for (const std::string& newPath : plan.newPaths) {
        if (IsDroppedPath(newPath) == 0 && F_ApiFileExists(newPath) == 1) {
            existing.push_back(FileNameOfPath(0, newPath));
        }
    }
    return existing;
}

ObjectId TransportBook(ObjectId book, const TransportPlan& plan, DroppedChapters dropped, TransportReport* report) {
    *report = TransportReport{};
    LastErrorCode = ErrNone;
    if (book == 0 || SameComponents(book, plan) == 0) {
        Fail(report, TransportNoFolder, plan.folder);
        return 0;
    }
    if (F_ApiGetInt(book, book, DocModified) == 1) {
        Fail(report, TransportBookUnsaved, plan.bookPath);
        return 0;
    }
    const ObjectId newBook = CopyChapters(book, plan, report) == 1 ? MakeNewBook(book, plan, dropped, report) : 0;
    if (newBook == 0) {
        TakeBackCopies(report->copies);
        report->copies.clear();
    }
    return newBook;
}

ObjectId RemoveTransportedBook(ObjectId newBook, const TransportPlan& plan, const TransportReport& report) {
    TakeBackCopies(report.copies);
    CloseAndDelete(newBook);
    return ReopenDoc(plan.bookPath);
}

std::string GetPathFolder(ObjectId object, const std::string& path) {
    const std::string full = object != 0 ? FullPathOf(object) : path;
    if (full.empty()) {
        return ThisIsAnERROR;
    }
    const std::size_t separator = full.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : full.substr(0, separator + 1);
}
