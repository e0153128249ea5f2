// Undoing a source-file filter: the conditions of a document, or of every
// open chapter of a book, are removed and all conditional text is shown.
#pragma once

#include "host/records.h"

// Whether a restore asks the user before it starts; inter-client calls do not.
enum class RestoreQuestion : int {
    Skipped = 0,
    AskedFirst = 1,
};

// With doc 0, the active document. 1 when restored, 0 when nothing was done.
int RestoreDocument(ObjectId doc, RestoreQuestion question);
// With book 0, the active book. Chapters that are not open are left alone;
// none is opened. 1 when restored, 0 when nothing was done.
int RestoreBook(ObjectId book, RestoreQuestion question);
