#include "plugin/filtering/filter_run.h"

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/api.h"
#include "host/codes.h"
#include "plugin/filtering/book_documents.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/filtering/duplicate_filter.h"
#include "plugin/filtering/filter_evaluation.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/filtering/restore.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_strings.h"

std::string RemovedFilesList;

namespace {

const char* const EscLine = "Press Esc to cancel";

const char* const RootFilteredOutQuestion =
    "According to the attributes at the highest-level element of the main flow, the entire contents of the flow "
    "would be deleted or hidden. Do you want to continue the filter anyway?";
const char* const DocumentSaveFailed =
    "A critical error occurred while saving the document to be filtered. The filter will abort, and nothing was "
    "filtered.";
const char* const OriginalSaveFailed = "The filter will abort, and nothing was filtered: %s could not be saved (%s).";
const char* const BookUnsavedQuestion =
    "There are unsaved changes in the book to be filtered. A \"duplicate file\" filter turns the open book into the "
    "new, filtered book, so your book would lose them. Would you like to save the book first? If not, the filter "
    "will abort.";
const char* const ChapterSaveFailed =
    "A critical error occurred while saving a book chapter file. This may be due to a software bug. The filter "
    "will abort. Please contact Corvane.\n\nBy the way, if you pressed Esc while the files were saving, this may "
    "have caused the problem. The Esc button may cause errors while FrameMaker is saving files.";
const char* const SameFolderRefused =
    "The path specified to receive the duplicated book is the same as the original book. The filter must abort, "
    "because the filter would otherwise overwrite your original files with the filtered files.";
const char* const ReplaceQuestion =
    "The output folder already holds files of the names that the filtered book gives its files:\n\n%s\nDo you "
    "want to replace them with the filtered files?";
const char* const TransportCancelNote =
    "You have chosen to cancel the book filter during the process of transporting the book to the filtered "
    "folder. You won't go to hell for it, but you should at least repent by closing all files that are currently "
    "open, WITHOUT saving any changes. The transport process may make changes to files that should not be saved, "
    "the state of which is currently unknown due to the cancellation.";
const char* const TransportFailed =
    "A critical, unknown error occurred while transporting the book to the filtered folder.  Perhaps the folder "
    "was not valid, or you are experiencing network problems. In any case, you should probably close all files "
    "WITHOUT SAVING CHANGES and contact Corvane. The problem is likely a software bug.";
const char* const CopyOverOriginal =
    "The filter must abort, because the filter would otherwise overwrite %s with a filtered file: it is an original "
    "file of the book, or the copy of another chapter of the same name.";
const char* const CopyNotRead =
    "The filtered book could not be made in the output folder, and the filter will abort: %s could not be read "
    "(%s). Nothing was left in the output folder, and your original files are unchanged.";
const char* const CopyNotSaved =
    "The filtered book could not be made in the output folder, and the filter will abort: %s could not be saved "
    "(%s). What the filter had written into the output folder has been removed, and your original files are "
    "unchanged.";
const char* const BookPassStopped =
    "The book filter was cancelled or aborted for some reason. It is highly recommended that you close all files "
    "without saving changes and reopen them before proceeding, particularly if you were doing a \"duplicate "
    "file\" filter.";
const char* const DroppedChaptersNote =
    "NOTE:  Due to attributes at the highest-level  element(s), the following file(s) were removed from the new, "
    "filtered book:\n\n%s\n\n  If this seems incorrect, check your attribute settings on the HLE(s).";
const char* const HiddenChaptersNote =
    "NOTE:  Due to attributes at the highest-level  element(s), the content from the following file(s) was "
    "completely hidden:\n\n%s\n\n  Because you performed a \"source file\" filter, the files were not removed from "
    "the book.  Therefore, you will have blank pages left over.\n\n  If this seems incorrect, check your attribute "
    "settings on the HLE(s).";
const char* const NewBookNote =
    "Note that the book currently open is the new, filtered book. Your original,  unaltered book and its files "
    "have been closed. The new files have been saved in %s.";

// A step of a run that lets it go on; any other value is the run's result.
constexpr int RunGoesOn = -1;

// What the user reads for the host's error number when the host has no
// system's reason to give.
struct HostErrorText {
    int error;
    const char* text;
};
const HostErrorText HostErrorTexts[] = {
    {HostErrSaveFailed, "the host could not write the file"},
    {HostErrFileNotFound, "there is no such file"},
    {HostErrBadFile, "the file is damaged or of another kind"},
};

// Why the host's last file operation failed, as the system says it; the
// host's own words for its error number when it gives no reason.
std::string TextOfHostError(int error) {
    const std::string message = F_ApiGetString(0, 0, SessLastFileError);
    if (const std::size_t reason = message.rfind(": "); error == HostErrSaveFailed && reason != std::string::npos) {
        return message.substr(reason + 2);
    }
    for (const HostErrorText& entry : HostErrorTexts) {
        if (entry.error == error) {
            return entry.text;
        }
    }
    return "host error " + std::to_string(error);
}

// How the run tells of a transport that stopped, and what it gives back.
struct TransportOutcome {
    int fault;
    const char* message;  // a "%s" stands for the file, a second one for the host's reason
    int result;
};
const TransportOutcome TransportOutcomes[] = {
    {TransportCancelled, TransportCancelNote, FilterRunStopped},
    {TransportNoFolder, TransportFailed, FilterRunNoCopy},
    {TransportOverOriginal, CopyOverOriginal, FilterRunNoCopy},
    {TransportBookUnsaved, TransportFailed, FilterRunNoCopy},
    {TransportUnreadable, CopyNotRead, FilterRunNoCopy},
    {TransportUnwritable, CopyNotSaved, FilterRunNoCopy},
};

// The text with each "%s" in turn replaced by the next of the values.
std::string Filled(const char* format, std::initializer_list<std::string> values) {
    std::string text = format;
    std::size_t at = 0;
    for (const std::string& value : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) {
            break;
        }
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

// One line of a list of files in a message.
std::string ListLine(const std::string& name) { return "  - " + name + "\n"; }

int IsDuplicateRun() {
    return FilterState.FilterType == FilterTypeDuplicateFile ? 1 : 0;
}

// An untitled document has nothing saved at all.
int HasUnsavedChanges(ObjectId docOrBook) {
    return F_ApiGetInt(docOrBook, docOrBook, DocModified) == 1 || FullPathOf(docOrBook).empty() ? 1 : 0;
}

// Closes the status window and hands the result on.
int EndRun(int result) {
    StatusClose();
    return result;
}

int StopRun(Messages interactive, const std::string& message, int result) {
    ShowMessage(interactive, message);
    CancelFlag = 1;
    return EndRun(result);
}

// An original saved in place; RunGoesOn, or the run stopped after saying
// which file could not be saved and why.
int SaveOriginal(ObjectId docOrBook, Messages interactive) {
    F_ApiClearErrno();
    if (SaveDocumentInPlace(docOrBook) != 0) {
        return RunGoesOn;
    }
    const std::string reason = TextOfHostError(F_ApiErrno());
    return StopRun(interactive, Filled(OriginalSaveFailed, {FullPathOf(docOrBook), reason}), FilterRunStopped);
}

// An original is written only when it has unsaved changes and the user
// wants them kept first. The open book becomes a duplicated book, and the
// user's book is what its file holds: its changes are saved first, or the
// run ends before anything is done.
int PrepareBook(ObjectId book, Messages interactive) {
    if (HasUnsavedChanges(book) == 0) {
        return RunGoesOn;
    }
    if (FilterState.SaveFirst == 1 ||
        (IsDuplicateRun() == 1 && interactive == Messages::Shown && AskYesNo(BookUnsavedQuestion) == 1)) {
        return SaveOriginal(book, interactive);
    }
    return IsDuplicateRun() == 1 ? EndRun(FilterRunStopped) : RunGoesOn;
}

// A chapter's unsaved changes are saved first when the user asked for it,
// or, for a duplicate, says so when asked as Filter Document asks; otherwise
// they stay in the open chapter, and its copy is made from its file.
int PrepareChapter(ObjectId doc, Messages interactive) {
    if (HasUnsavedChanges(doc) == 0) {
        return RunGoesOn;
    }
    if (FilterState.SaveFirst == 1 || (IsDuplicateRun() == 1 && AskToSaveBeforeDuplicate(doc, interactive) == 1)) {
        return SaveOriginal(doc, interactive);
    }
    return RunGoesOn;
}

// Whether the chapter's whole main flow goes, judged on what is filtered:
// for a duplicate whose changes stay unsaved, the chapter's file.
int MainFlowGoes(ObjectId doc) {
    if (IsDuplicateRun() == 0 || HasUnsavedChanges(doc) == 0) {
        return IsMainFlowFilteredOut(doc);
    }
    const ObjectId onDisk = OpenDocHidden(doc, "");
    if (onDisk == 0) {
        return 0;  // the copy cannot be made either, and the transport says why
    }
    const int goes = IsMainFlowFilteredOut(onDisk);
    F_ApiClose(onDisk, 1);
    return goes;
}

// What the run learns of the book's chapters before it filters.
struct ChapterSurvey {
    std::vector<ObjectId> documents;  // the open chapters, in book order
    std::vector<ObjectId> dropped;    // the components whose chapter leaves a duplicated book
};

// Saves (when wanted) and judges every chapter; a chapter whose whole main
// flow goes is listed, and left out of a duplicated book.
int SurveyChapters(ObjectId book, Messages interactive, ChapterSurvey* survey) {
    StatusUpdate(FilterState.SaveFirst == 1 ? "Saving and preprocessing files..." : "Preprocessing files...", "",
                 "", EscLine);
    const std::vector<ObjectId> components = BookComponents(book);
    survey->documents = BookDocuments(book);
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (CheckUserCancel() == 1) {
            ShowMessage("Operation cancelled");
            CancelFlag = 1;
            return EndRun(FilterRunStopped);
        }
        const ObjectId doc = survey->documents[i];
        StatusUpdate(StatusKeepLine,
                     "  Processing:  " + FileNameOfPath(0, F_ApiGetString(book, components[i], PropName)),
                     StatusKeepLine, StatusKeepLine);
        if (doc == 0) {
            return StopRun(interactive, ChapterSaveFailed, FilterRunStopped);
        }
        if (const int stopped = PrepareChapter(doc, interactive); stopped != RunGoesOn) {
            return stopped;
        }
        if (MainFlowGoes(doc) == 1) {
            RemovedFilesList += ListLine(FileNameOfPath(doc, ""));
            if (IsDuplicateRun() == 1) {
                survey->dropped.push_back(components[i]);
            }
        }
    }
    return RunGoesOn;
}

std::string WithFinalSeparator(const std::string& folder) {
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/";
}

int IsBookFolder(ObjectId book, const std::string& folder) {
    return IsSamePlace(GetPathFolder(book, ""), WithFinalSeparator(folder));
}

// Files of the edition's names already in the folder are replaced only when
// the user agrees; when no one can be asked, the run refuses.
int ConfirmReplacing(const TransportPlan& plan, Messages interactive) {
    const std::vector<std::string> existing = ExistingCopies(plan);
    if (existing.empty()) {
        return RunGoesOn;
    }
    if (interactive == Messages::Hidden) {
        CancelFlag = 1;
        return FilterRunNoCopy;
    }
    std::string list;
    for (const std::string& name : existing) {
        list += ListLine(name);
    }
    return AskYesNo(Filled(ReplaceQuestion, {list})) == 1 ? RunGoesOn : FilterRunStopped;
}

int TellTransportStopped(const TransportReport& report, Messages interactive) {
    for (const TransportOutcome& outcome : TransportOutcomes) {
        if (outcome.fault == report.fault) {
            ShowMessage(interactive, Filled(outcome.message, {report.file, TextOfHostError(report.hostError)}));
            CancelFlag = 1;
            return outcome.result;
        }
    }
    assert(false && "every fault of a stopped transport has its outcome");
    return FilterRunNoCopy;
}

// The filtered copies and then the new book saved where the transport put
// them; 0 after saying which one could not be saved.
int SaveEdition(ObjectId newBook, const TransportReport& report, Messages interactive) {
    std::vector<ObjectId> files;
    for (const ChapterCopy& copy : report.copies) {
        files.push_back(copy.doc);
    }
    files.push_back(newBook);
    for (ObjectId file : files) {
        F_ApiClearErrno();
        if (HasUnsavedChanges(file) == 1 && SaveDocumentInPlace(file) == 0) {
            const std::string reason = TextOfHostError(F_ApiErrno());
            ShowMessage(interactive, Filled(CopyNotSaved, {FullPathOf(file), reason}));
            return 0;
        }
    }
    return 1;
}

// Once the edition is complete, the user's chapters that did not become
// copies leave the screen, as the book did; one whose unsaved changes were
// kept out of the edition stays open with them.
void CloseOriginals(const TransportReport& report, const ChapterSurvey& survey) {
    std::unordered_set<ObjectId> copies;
    for (const ChapterCopy& copy : report.copies) {
        copies.insert(copy.doc);
    }
    for (ObjectId original : survey.documents) {
        if (copies.count(original) == 0 && HasUnsavedChanges(original) == 0) {
            F_ApiClose(original, 0);
        }
    }
}

// The transport, the pass over the new book and the save of the edition;
// whatever stops them takes the edition out of the folder again.
int FilterDuplicatedBook(ObjectId book, const ChapterSurvey& survey, Messages interactive) {
    TransportPlan plan;
    TransportReport report;
    if (PlanTransport(book, FilterState.OutputFolder, survey.dropped, &plan, &report) == 0) {
        return TellTransportStopped(report, interactive);
    }
    if (const int refused = ConfirmReplacing(plan, interactive); refused != RunGoesOn) {
        return refused;
    }
    const ObjectId newBook = TransportBook(book, plan, DroppedChapters::Removed, &report);
    if (newBook == 0) {
        if (report.originalBook != 0) {
            FilterState.FileToFilter = report.originalBook;
        }
        return TellTransportStopped(report, interactive);
    }
    FilterState.FileToFilter = newBook;
    FilterBookDocuments(newBook);
    const int passDone = CancelFlag == 0 ? 1 : 0;
    if (passDone == 1 && SaveEdition(newBook, report, interactive) == 1) {
        CloseOriginals(report, survey);
        return static_cast<int>(newBook);
    }
    FilterState.FileToFilter = RemoveTransportedBook(newBook, plan, report);
    CancelFlag = 1;
    return passDone == 1 ? FilterRunNoCopy : FilterRunStopped;
}

void TellBookOutcome(Messages interactive) {
    if (!RemovedFilesList.empty()) {
        ShowMessage(interactive, Filled(IsDuplicateRun() == 1 ? DroppedChaptersNote : HiddenChaptersNote,
                                        {RemovedFilesList}));
    }
    if (IsDuplicateRun() == 1) {
        ShowMessage(interactive, Filled(NewBookNote, {WithFinalSeparator(FilterState.OutputFolder)}));
    }
    ShowMessage(interactive, "Filter complete.");
}

int RunBookFilter(Messages interactive) {
    RemovedFilesList.clear();
    const ObjectId book = FilterState.FileToFilter;
    if (book == 0) {
        CancelFlag = 1;
        return EndRun(FilterRunStopped);
    }
    if (MayClearAuthorConditions(book, interactive) == 0) {
        return EndRun(FilterRunStopped);
    }
    if (const int stopped = PrepareBook(book, interactive); stopped != RunGoesOn) {
        return stopped;
    }
    ChapterSurvey survey;
    if (const int stopped = SurveyChapters(book, interactive, &survey); stopped != RunGoesOn) {
        return stopped;
    }
    int result = static_cast<int>(book);
    if (IsDuplicateRun() == 1) {
        StatusUpdate("Transporting book to...", FilterState.OutputFolder, "", EscLine);
        if (IsBookFolder(book, FilterState.OutputFolder) == 1) {
            return StopRun(interactive, SameFolderRefused, FilterRunSameFolder);
        }
        result = FilterDuplicatedBook(book, survey, interactive);
    } else {
        FilterBookDocuments(book);
    }
    if (CancelFlag == 1) {
        ShowMessage(interactive, BookPassStopped);
        return EndRun(result);
    }
    // Declined replacing the files in the folder: nothing was done.
    if (result == FilterRunStopped) {
        return EndRun(result);
    }
    TellBookOutcome(interactive);
    return EndRun(result);
}

// A run that stopped is never told as complete: a cancel is told as such,
// a failure has been told by what failed.
void TellDocumentOutcome(Messages interactive, int cancelled) {
    if (CancelFlag == 0) {
        ShowMessage(interactive, "Filter complete.");
    } else if (cancelled == 1) {
        ShowMessage("Operation cancelled");
    }
}

int RunDocumentFilter(Messages interactive) {
    const ObjectId original = FilterState.FileToFilter;
    if (original == 0) {
        CancelFlag = 1;
        return EndRun(FilterRunStopped);
    }
    if (interactive == Messages::Shown && IsMainFlowFilteredOut(original) == 1 &&
        AskYesNo(RootFilteredOutQuestion) == 0) {
        return EndRun(FilterRunStopped);
    }
    if (MayClearAuthorConditions(original, interactive) == 0) {
        return EndRun(FilterRunStopped);
    }
    if (FilterState.SaveFirst == 1 && HasUnsavedChanges(original) == 1) {
        FilterState.FileToFilter = SaveDocumentInPlace(original);
        if (FilterState.FileToFilter == 0) {
            FilterState.FileToFilter = original;
            return StopRun(interactive, DocumentSaveFailed, FilterRunStopped);
        }
    }
    if (IsDuplicateRun() == 1) {
        const ObjectId duplicate = DuplicateDocument(FilterState.FileToFilter, interactive);
        if (duplicate == 0) {
            CancelFlag = 1;
            return EndRun(FilterRunNoCopy);
        }
        FilterState.FileToFilter = duplicate;
    }
    FilterDocument(FilterState.FileToFilter);
    int result = static_cast<int>(FilterState.FileToFilter);
    const int cancelled = CancelFlag == 1 && LastErrorCode == ErrUserCancelled ? 1 : 0;
    if (CancelFlag == 1) {
        result = FilterRunStopped;
        // A duplicate keeps what was deleted; hidden text in the user's own
        // file is offered to be shown again.
        if (IsDuplicateRun() == 0) {
            RestoreDocument(FilterState.FileToFilter, RestoreQuestion::AskedFirst);
        }
    }
    StatusClose();
    TellDocumentOutcome(interactive, cancelled);
    return result;
}

}  // namespace

void ResetFilterRun() {
    RemovedFilesList.clear();
}

int RunFilter(Messages interactive) {
    CancelFlag = 0;
    LastErrorCode = ErrNone;
    const int book = FilterState.FilterMode == ActFilterBook ? 1 : 0;
    StatusOpen(StatusDialogNumber, book == 1 ? "Filtering Book" : "Filtering Document");
    StatusUpdate("Please wait.", "", "", EscLine);
    return book == 1 ? RunBookFilter(interactive) : RunDocumentFilter(interactive);
}

void FilterBookDocuments(ObjectId book) {
    CancelFlag = 0;
    // The pass ends at the first chapter that is not open.
    for (ObjectId doc : BookDocuments(book)) {
        if (doc == 0) {
            break;
        }
        FilterDocument(doc);
        if (CancelFlag == 1) {
            return;
        }
    }
    StatusUpdate("", "Updating the new book...", "", "Please wait...");
    UpdateBook(book, AllUpdateOptionsOff);
}
