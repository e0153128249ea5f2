#include "plugin/filtering/filter_run.h"

#include "host/api.h"
#include "host/codes.h"
#include "plugin/filtering/book_documents.h"
#include "plugin/filtering/book_transport.h"
#include "plugin/filtering/duplicate_filter.h"
#include "plugin/filtering/filter_evaluation.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/filtering/restore.h"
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
const char* const BookSaveFailed =
    "A critical error occurred while saving the original book. This is likely due to a software bug. Please "
    "contact Corvane. The filter will abort";
const char* const ChapterSaveFailed =
    "A critical error occurred while saving a book chapter file. This may be due to a software bug. The filter "
    "will abort. Please contact Corvane.\n\nBy the way, if you pressed Esc while the files were saving, this may "
    "have caused the problem. The Esc button may cause errors while FrameMaker is saving files.";
const char* const SameFolderRefused =
    "The path specified to receive the duplicated book is the same as the original book. The filter must abort, "
    "because the filter would otherwise overwrite your original files with the filtered files.";
const char* const TransportCancelled =
    "You have chosen to cancel the book filter during the process of transporting the book to the filtered "
    "folder. You won't go to hell for it, but you should at least repent by closing all files that are currently "
    "open, WITHOUT saving any changes. The transport process may make changes to files that should not be saved, "
    "the state of which is currently unknown due to the cancellation.";
const char* const TransportFailed =
    "A critical, unknown error occurred while transporting the book to the filtered folder.  Perhaps the folder "
    "was not valid, or you are experiencing network problems. In any case, you should probably close all files "
    "WITHOUT SAVING CHANGES and contact Corvane. The problem is likely a software bug.";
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
    "have been closed. The new files have not been saved.";

// The note's text with the list in place of its one "%s".
std::string WithList(const char* note, const std::string& list) {
    std::string text = note;
    return text.replace(text.find("%s"), 2, list);
}

int IsDuplicateRun() {
    return FilterState.FilterType == FilterTypeDuplicateFile ? 1 : 0;
}

// Closes the status window and hands the result on.
int EndRun(int result) {
    StatusClose();
    return result;
}

int StopRun(Messages interactive, const char* message, int result) {
    ShowMessage(interactive, message);
    CancelFlag = 1;
    return EndRun(result);
}

// The marks the run wrote are the run's business only: cleared again, they
// cannot reach the user's book file when the book is saved later.
void ClearMarksOf(ObjectId book) {
    for (ObjectId component : BookComponents(book)) {
        F_ApiSetString(book, component, ComponentRemovalMark, "");
    }
}

int StopBookRun(ObjectId book, Messages interactive, const char* message, int result) {
    ClearMarksOf(book);
    return StopRun(interactive, message, result);
}

// A chapter whose whole main flow goes is listed, and marked to be dropped
// from a duplicated book.
void MarkChapter(ObjectId book, ObjectId component, ObjectId doc) {
    const int goes = IsMainFlowFilteredOut(doc);
    F_ApiSetString(book, component, ComponentRemovalMark,
                   goes == 1 && IsDuplicateRun() == 1 ? DroppedChapterMark : "");
    if (goes == 1) {
        RemovedFilesList += "  - " + FileNameOfPath(doc, "") + "\n";
    }
}

// Saves (when asked) and marks every chapter; 1 when all went, else the run
// is over and its result is in *result.
int PrepareChapters(ObjectId book, Messages interactive, int* result) {
    StatusUpdate(FilterState.SaveFirst == 1 ? "Saving and preprocessing files..." : "Preprocessing files...", "",
                 "", EscLine);
    for (ObjectId component : BookComponents(book)) {
        if (CheckUserCancel() == 1) {
            ClearMarksOf(book);
            ShowMessage("Operation cancelled");
            CancelFlag = 1;
            *result = EndRun(FilterRunStopped);
            return 0;
        }
        ObjectId doc = FindComponentDocument(book, component);
        StatusUpdate(StatusKeepLine, "  Processing:  " + FileNameOfPath(0, F_ApiGetString(book, component, PropName)),
                     StatusKeepLine, StatusKeepLine);
        if (doc != 0 && FilterState.SaveFirst == 1) {
            doc = SaveDocumentInPlace(doc);
        }
        if (doc == 0) {
            *result = StopBookRun(book, interactive, ChapterSaveFailed, FilterRunStopped);
            return 0;
        }
        MarkChapter(book, component, doc);
    }
    return 1;
}

std::string WithFinalSeparator(const std::string& folder) {
    return folder.empty() || folder.back() == '/' || folder.back() == '\\' ? folder : folder + "/";
}

int IsBookFolder(ObjectId book, const std::string& folder) {
    return IsSamePlace(GetPathFolder(book, ""), WithFinalSeparator(folder));
}

// The transport and the pass over the new book; the run's result.
int FilterDuplicatedBook(ObjectId book, Messages interactive) {
    const ObjectId newBook = TransportBook(book, FilterState.OutputFolder, DroppedChapters::Removed);
    if (newBook == 0) {
        const int cancelled = LastErrorCode == ErrUserCancelled ? 1 : 0;
        ShowMessage(interactive, cancelled == 1 ? TransportCancelled : TransportFailed);
        CancelFlag = 1;
        return cancelled == 1 ? FilterRunStopped : FilterRunNoCopy;
    }
    FilterState.FileToFilter = newBook;
    FilterBookDocuments(newBook);
    return static_cast<int>(newBook);
}

void TellBookOutcome(Messages interactive) {
    if (!RemovedFilesList.empty()) {
        ShowMessage(interactive, WithList(IsDuplicateRun() == 1 ? DroppedChaptersNote : HiddenChaptersNote,
                                          RemovedFilesList));
    }
    if (IsDuplicateRun() == 1) {
        ShowMessage(interactive, NewBookNote);
    }
    ShowMessage(interactive, "Filter complete.");
}

int RunBookFilter(Messages interactive) {
    RemovedFilesList.clear();
    const ObjectId book = SaveDocumentInPlace(FilterState.FileToFilter);
    if (book == 0) {
        return StopRun(interactive, BookSaveFailed, FilterRunStopped);
    }
    FilterState.FileToFilter = book;
    int result = FilterRunStopped;
    if (PrepareChapters(book, interactive, &result) == 0) {
        return result;
    }
    if (IsDuplicateRun() == 1) {
        StatusUpdate("Transporting book to...", FilterState.OutputFolder, "", EscLine);
        if (IsBookFolder(book, FilterState.OutputFolder) == 1) {
            return StopBookRun(book, interactive, SameFolderRefused, FilterRunSameFolder);
        }
        result = FilterDuplicatedBook(book, interactive);
    } else {
        result = static_cast<int>(book);
        FilterBookDocuments(book);
    }
    if (CancelFlag == 1) {
        ShowMessage(interactive, BookPassStopped);
        return EndRun(result);
    }
    TellBookOutcome(interactive);
    return EndRun(result);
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
    if (FilterState.SaveFirst == 1) {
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
    if (CancelFlag == 1) {
        result = FilterRunStopped;
        // A duplicate keeps what was deleted; hidden text in the user's own
        // file is offered to be shown again.
        if (IsDuplicateRun() == 0) {
            RestoreDocument(FilterState.FileToFilter, RestoreQuestion::AskedFirst);
        }
    }
    StatusClose();
    ShowMessage(interactive, "Filter complete.");
    return result;
}

}  // namespace

void ResetFilterRun() {
    RemovedFilesList.clear();
}

int RunFilter(Messages interactive) {
    CancelFlag = 0;
    const int book = FilterState.FilterMode == ActFilterBook ? 1 : 0;
    StatusOpen(StatusDialogNumber, book == 1 ? "Filtering Book" : "Filtering Document");
    StatusUpdate("Please wait.", "", "", EscLine);
    return book == 1 ? RunBookFilter(interactive) : RunDocumentFilter(interactive);
}

void FilterBookDocuments(ObjectId book) {
    CancelFlag = 0;
    for (ObjectId doc = FirstBookDocument(book, ClosedChapters::Skipped); doc != 0;
         doc = NextBookDocument(book, doc, ClosedChapters::Skipped, ComponentWrap::Off)) {
        FilterDocument(doc);
        if (CancelFlag == 1) {
            return;
        }
    }
    StatusUpdate("", "Updating the new book...", "", "Please wait...");
    UpdateBook(book, AllUpdateOptionsOff);
}
