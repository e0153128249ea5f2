// Opening, saving and closing documents and books, the parameter lists of
// those calls, and the file tests.
#include <filesystem>

#include "host/api.h"
#include "platform/base/property_domains.h"
#include "platform/control/document_control.h"
#include "platform/files/file_format.h"
#include "platform/model/book_model.h"
#include "platform/session/documents_access.h"

namespace platform {
namespace {

using model::Document;

std::string lastFileError;
int untitledCount = 0;

ObjectId FailOpen(int error, const std::string& message) {
    lastFileError = message;
    SetHostError(error);
    return 0;
}

ObjectId OpenBookFile(const std::string& path) {
    std::string error;
    books::Book* book = books::OpenBook(path, &error);
    return book ? book->id : FailOpen(HostErrBadFile, error);
}

ObjectId OpenDocumentFile(const std::string& path, bool shown, bool untitledCopy) {
    Document* doc = model::NewDocument();
    if (!doc) return FailOpen(HostErrBadFile, path + ": out of object ids");
    std::string error;
    if (!fileformat::ReadDocument(*doc, path, &error)) {
        model::DiscardDocument(doc->id);
        return FailOpen(HostErrBadFile, error);
    }
    doc->path = untitledCopy ? "" : path;
    doc->title = untitledCopy ? "Untitled" + std::to_string(++untitledCount) : fileformat::FileNameOf(path);
    model::RegisterDocument(doc);
    model::SetShown(*doc, shown);
    model::SetActiveDocument(doc->id);  // a hidden document stays out of the user's way
    return doc->id;
}

ObjectId OpenPath(const std::string& path, bool shown, bool untitledCopy) {
    if (path.empty()) return FailOpen(HostErrFileNotFound, "no file named");
    std::string absolute = fileformat::AbsolutePath(path);
    if (!untitledCopy)
        if (ObjectId open = FindOpenFile(absolute)) return open;
    std::error_code ignored;
    if (std::filesystem::is_directory(absolute, ignored)) return FailOpen(HostErrBadFile, absolute + ": is a folder");
    if (!std::filesystem::is_regular_file(absolute, ignored))
        return FailOpen(HostErrFileNotFound, absolute + ": no such file");
    if (fileformat::IsBookFile(absolute)) {
        if (untitledCopy) return FailOpen(HostErrBadValue, absolute + ": a book cannot be opened as an untitled copy");
        return OpenBookFile(absolute);
    }
    return OpenDocumentFile(absolute, shown, untitledCopy);
}

ObjectId SaveDocumentAs(Document& doc, const std::string& path) {
    std::string target = path.empty() ? doc.path : fileformat::AbsolutePath(path);
    if (target.empty()) return FailOpen(HostErrSaveFailed, "an untitled document has no file to be saved in");
    ObjectId holder = FindOpenFile(target);
    if (holder != 0 && holder != doc.id)
        return FailOpen(HostErrSaveFailed, target + ": the file is open as another document");
    std::string error;
    if (!fileformat::WriteDocument(doc, target, &error)) return FailOpen(HostErrSaveFailed, error);
    if (target != doc.path) {
        doc.path = target;
        doc.title = fileformat::FileNameOf(target);
    }
    doc.modified = 0;
    return doc.id;
}

ObjectId SaveObject(ObjectId obj, const std::string& path) {
    if (Document* doc = model::FindDocument(obj)) return SaveDocumentAs(*doc, path);
    if (books::Book* book = books::FindBook(obj)) {
        std::string target = path.empty() ? book->path : fileformat::AbsolutePath(path);
        ObjectId holder = FindOpenFile(target);
        if (holder != 0 && holder != obj)
            return FailOpen(HostErrSaveFailed, target + ": the file is open as another book");
        std::string error;
        return books::SaveBook(*book, target, &error) ? obj : FailOpen(HostErrSaveFailed, error);
    }
    return FailOpen(HostErrBadObject, "no such document or book");
}

int IntParam(const PropValList& params, int code, int fallback) {
    int index = F_ApiGetPropIndex(params, code);
    return index < 0 ? fallback : params.entries[static_cast<std::size_t>(index)].intValue;
}

PropValList IntParams(std::initializer_list<std::pair<int, int>> entries) {
    PropValList list;
    for (auto [code, value] : entries) {
        PropVal entry;
        entry.code = code;
        entry.type = PropTypeInt;
        entry.intValue = value;
        list.entries.push_back(entry);
    }
    return list;
}

}  // namespace

std::string LastFileError() { return lastFileError; }

ObjectId OpenFile(const std::string& path, std::string* error) {
    ObjectId opened = OpenPath(path, true, false);
    if (!opened && error) *error = lastFileError;
    return opened;
}

std::vector<ObjectId> OpenDocuments() {
    std::vector<ObjectId> ids;
    for (const Document* doc : model::Documents()) ids.push_back(doc->id);
    return ids;
}

std::vector<ObjectId> OpenBooks() {
    std::vector<ObjectId> ids;
    for (const books::Book* book : books::Books()) ids.push_back(book->id);
    return ids;
}

ObjectId FindOpenFile(const std::string& path) {
    if (path.empty()) return 0;
    std::string absolute = fileformat::AbsolutePath(path);
    for (const Document* doc : model::Documents())
        if (doc->path == absolute) return doc->id;
    for (const books::Book* book : books::Books())
        if (book->path == absolute) return book->id;
    return 0;
}

void CloseAllFiles() {
    while (!model::Documents().empty()) model::DiscardDocument(model::Documents().back()->id);
    while (!books::Books().empty()) books::CloseBook(books::Books().back()->id);
}

namespace documents {

int Close(ObjectId docOrBook, int flags) {
    bool discard = (flags & 1) != 0;
    if (Document* doc = model::FindDocument(docOrBook)) {
        if (doc->modified && !discard) {
            lastFileError = (doc->path.empty() ? doc->title : doc->path) + ": has unsaved changes";
            SetHostError(HostErrBadValue);
            return HostErrBadValue;
        }
        model::DiscardDocument(docOrBook);
        return 0;
    }
    if (books::Book* book = books::FindBook(docOrBook)) {
        if (book->modified && !discard) {
            lastFileError = book->path + ": has unsaved changes";
            SetHostError(HostErrBadValue);
            return HostErrBadValue;
        }
        books::CloseBook(docOrBook);
        return 0;
    }
    SetHostError(HostErrBadObject);
    return HostErrBadObject;
}

}  // namespace documents
}  // namespace platform

using namespace platform;

ObjectId F_ApiSimpleOpen(const std::string& path, int) { return OpenPath(path, true, false); }

ObjectId F_ApiSimpleSave(ObjectId docOrBook, const std::string& path, int) { return SaveObject(docOrBook, path); }

PropValList F_ApiGetOpenDefaultParams() {
    return IntParams({{OpenParamShowChooser, 0},
                      {OpenParamOpenViewOnlyAnswer, 0},
                      {OpenParamMakeVisible, 1},
                      {OpenParamFontAnswer, 0},
                      {OpenParamLockAnswer, 0},
                      {OpenParamUpdateXRefsAnswer, 0},
                      {OpenParamUpdateInsetsAnswer, 0},
                      {OpenParamMissingFileAnswer, 0},
                      {OpenParamAlreadyOpenAnswer, 0},
                      {OpenParamRefFileAnswer, 0},
                      {OpenParamFileKind, 0},
                      {OpenParamLanguageAnswer, 0},
                      {OpenParamTimestampAnswer, 0},
                      {OpenParamNewUntitledCopy, 0},
                      {OpenParamBookComponentsAnswer, 0},
                      {OpenParamDisallowMif, 0},
                      {OpenParamDisallowPlainText, 0},
                      {OpenParamDontNotify, 0},
                      {OpenParamReadOnly, 0}});
}

PropValList F_ApiGetSaveDefaultParams() {
    return IntParams({{SaveParamMode, 0},
                      {SaveParamShowChooser, 0},
                      {SaveParamOverwriteAnswer, 0},
                      {SaveParamFileFormat, 0},
                      {SaveParamLockAnswer, 0},
                      {SaveParamAlertUser, 0},
                      {SaveParamUpdateLinksAnswer, 0}});
}

PropValList F_ApiGetUpdateBookDefaultParams() {
    return IntParams({{UpdateParamOption4, 0},
                      {UpdateParamOption7, 0},
                      {UpdateParamOption8, 0},
                      {UpdateParamOption9, 0},
                      {UpdateParamOption10, 0},
                      {UpdateParamOption11, 0},
                      {UpdateParamOption12, 0}});
}

int F_ApiGetPropIndex(const PropValList& params, int code) {
    for (std::size_t i = 0; i < params.entries.size(); ++i)
        if (params.entries[i].code == code) return static_cast<int>(i);
    return -1;
}

ObjectId F_ApiOpen(const std::string& path, const PropValList& params, PropValList* returned) {
    if (returned) returned->entries.clear();
    bool shown = IntParam(params, OpenParamMakeVisible, 1) != 0;
    bool untitledCopy = IntParam(params, OpenParamNewUntitledCopy, 0) == 1;
    return OpenPath(path, shown, untitledCopy);
}

ObjectId F_ApiSave(ObjectId docOrBook, const std::string& path, const PropValList&, PropValList* returned) {
    if (returned) returned->entries.clear();
    return SaveObject(docOrBook, path);
}

int F_ApiUpdateBook(ObjectId book, const PropValList&, PropValList* returned) {
    if (returned) returned->entries.clear();
    if (!books::FindBook(book)) {
        SetHostError(HostErrBadObject);
        return HostErrBadObject;
    }
    return 0;
}

int F_ApiFolderExists(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_directory(path, ignored) ? 1 : 0;
}

int F_ApiFileExists(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored) ? 1 : 0;
}

int F_ApiSameFile(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return 0;
    std::error_code failure;
    if (std::filesystem::equivalent(first, second, failure)) return 1;
    std::error_code firstFailure, secondFailure;
    const std::filesystem::path firstPlace = std::filesystem::weakly_canonical(first, firstFailure);
    const std::filesystem::path secondPlace = std::filesystem::weakly_canonical(second, secondFailure);
    return !firstFailure && !secondFailure && firstPlace == secondPlace ? 1 : 0;
}

int F_ApiDeleteFile(const std::string& path) {
    std::error_code failure;
    if (!path.empty() && std::filesystem::is_regular_file(path, failure) && std::filesystem::remove(path, failure))
        return 0;
    SetHostError(HostErrFileNotFound);
    return HostErrFileNotFound;
}
