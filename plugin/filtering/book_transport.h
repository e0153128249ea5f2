// Moving a book into an output folder for the duplicate-file filter: the book
// and its kept chapters are saved there under their file names, the open
// book and chapters become those copies, and cross-references follow them.
// The original book and chapter files are never written.
#pragma once

#include <string>

#include "host/records.h"

// The removal mark of a chapter to be left out of the filtered book; any
// letter case counts.
extern const char* const DroppedChapterMark;

// Whether chapters marked to be dropped leave the new book.
enum class DroppedChapters : int {
    Kept = 0,
    Removed = 1,
};

// The new book, open in place of the original; 0 on failure, with
// LastErrorCode ErrUserCancelled when the user cancelled. A failure leaves
// the original book's removal marks cleared, so that saving it later writes
// none of them into the user's book file. The folder must exist; a missing
// final separator is supplied.
ObjectId TransportBook(ObjectId book, const std::string& folder, DroppedChapters dropped);

// The folder of the object's full path (of the path when no object is
// given), up to and including its last separator; "" for a bare file name,
// ThisIsAnERROR when there is no path.
std::string GetPathFolder(ObjectId object, const std::string& path);
