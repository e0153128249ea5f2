// Copying a book into an output folder for the duplicate-file filter: each
// kept chapter is saved there with its cross-references pointing into the
// folder, the open chapter itself when it has no unsaved changes, else a
// copy made from its file; and the open book becomes the new book, which
// lists those copies. No original file is written, and a transport that
// stops removes what it wrote.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"

// The removal mark of a chapter left out of the filtered book; any letter
// case counts.
extern const char* const DroppedChapterMark;

// Whether the components of chapters left out leave the new book, or stay
// in it marked, naming where their copy would have been.
enum class DroppedChapters : int {
    Kept = 0,
    Removed = 1,
};

// Where the files of a book go: per component of the book, in book order,
// the path of its chapter and that of its copy (DroppedChapterMark for a
// chapter left out).
struct TransportPlan {
    std::string folder;  // the output folder, ending with a separator
    std::string bookPath;
    std::string newBookPath;
    std::vector<std::string> originalPaths;
    std::vector<std::string> newPaths;
};

// Why a transport stopped.
enum TransportFault : int {
    TransportDone = 0,
    TransportCancelled = 1,     // the user cancelled; LastErrorCode is ErrUserCancelled
    TransportNoFolder = 2,      // no book, a book without a file, or no such output folder
    TransportOverOriginal = 3,  // a copy would replace an original file, or two copies one file
    TransportBookUnsaved = 4,   // the new book would take the book's unsaved changes away from it
    TransportUnreadable = 5,    // a chapter could not be opened again from its file
    TransportUnwritable = 6,    // a copy or the new book could not be saved into the folder
};

// A chapter's copy in the output folder: a copy made from the chapter's
// file, or the user's open chapter itself, saved there.
struct ChapterCopy {
    ObjectId doc;
    std::string movedFrom;  // the chapter's own path when the copy is the user's open chapter, else ""
};

// What a transport did, or why it stopped.
struct TransportReport {
    int fault = TransportDone;
    std::string file;                // the file at fault, for the last three faults
    int hostError = 0;               // the host's error number when it stopped
    ObjectId originalBook = 0;       // the user's book opened again from its file, when a failure took it
    std::vector<ChapterCopy> copies;  // the chapter copies, open under their new paths, in book order
};

// The plan for the book and folder, the components in `dropped` left out.
// 1 when every copy goes to a file of its own that is no original; else 0
// with the fault in *report. One pass over the components, with one Esc
// check each; each path is made canonical once and looked up in a set.
int PlanTransport(ObjectId book, const std::string& folder, const std::vector<ObjectId>& dropped,
                  TransportPlan* plan, TransportReport* report);

// The file names of the planned copies, the book's first, that are in the
// folder already and would be replaced.
std::vector<std::string> ExistingCopies(const TransportPlan& plan);

// Saves a copy of every kept chapter and then the book into the folder as
// planned; the book must have no unsaved changes. A chapter open without
// unsaved changes is itself saved there and becomes its copy, as the book
// becomes the new book; any other copy is made from the chapter's file, and
// the open chapter stays as it is. Returns the new book; 0 on failure, with
// nothing of the transport left in the folder or open, and the book and each
// chapter that had become a copy open again as their files have them (the
// book as report->originalBook when it had to be opened again).
ObjectId TransportBook(ObjectId book, const TransportPlan& plan, DroppedChapters dropped, TransportReport* report);

// Takes a transported book out of the folder again: the copies and the new
// book are closed and their files deleted, and the user's book, and each
// chapter that became a copy, are opened again from their files. Returns
// the user's book.
ObjectId RemoveTransportedBook(ObjectId newBook, const TransportPlan& plan, const TransportReport& report);

// The folder of the object's full path (of the path when no object is
// given), up to and including its last separator; "" for a bare file name,
// ThisIsAnERROR when there is no path.
std::string GetPathFolder(ObjectId object, const std::string& path);
