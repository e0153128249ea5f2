// The duplicate-file filter's pieces for one document: the untitled
// duplicate that the filter works on, the deletion of a filtered-out element
// (tables by their own rules), and showing an element that cannot be deleted.
#pragma once

#include "host/records.h"
#include "plugin/services/messages.h"

// A new, untitled and unsaved duplicate of the document's file on disk, shown
// in front of the original and titled after the file; 0 when the file cannot
// be opened again (with Messages::Shown the user is told why). Unsaved changes
// are offered a save first, which then also replaces FileToFilter.
ObjectId DuplicateDocument(ObjectId doc, Messages messages);

// Filter Document's question for a document with unsaved changes, which a
// duplicate made from its file would not have: 1 when the user wants them
// saved first. Asked only when the document has such changes and messages
// are shown.
int AskToSaveBeforeDuplicate(ObjectId doc, Messages messages);

// Moves the document window by the amount: its first three geometry values
// grow by it, and with shrinkLast 1 the fourth shrinks by it.
void OffsetDocumentWindow(ObjectId doc, int amount, int shrinkLast);

// Deletes the element with its descendants; a table title, heading, footing,
// body or row goes the way the table allows. A table cell cannot go alone.
// 1 on success, 0 on failure.
int DeleteElement(ObjectId doc, ObjectId element);

// Selects the element and brings its page and text into view.
void ShowElement(ObjectId doc, ObjectId element);
