// Small element and book helpers the processing commands share.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "plugin/services/status_window.h"

// The next element of the walk that has a non-empty tag; 0 at the end.
ObjectId NextTaggedElement(ObjectId doc, ObjectId element);
// The full path of a document or book; "" when it has none.
std::string FullPathOf(ObjectId docOrBook);
// The text after the last separator of the object's full path, or of the
// path when no object is given; ThisIsAnERROR when there is no path.
std::string FileNameOfPath(ObjectId object, const std::string& path);
// 1 when two paths name one file or folder: equal but for letter case, or
// reaching the same place through links or dots.
int IsSamePlace(const std::string& first, const std::string& second);
// The open documents, in the host's order.
std::vector<ObjectId> OpenDocuments();
// The open document of a book component, 0 when it is not open.
ObjectId FindComponentDocument(ObjectId book, ObjectId component);
// The book's components in book order; none for book 0.
std::vector<ObjectId> BookComponents(ObjectId book);
// 1 when every component of the book is open (also for a book without any).
int AllComponentsOpen(ObjectId book);

// What a pass over a document shares, coloring and validation alike: the
// flows it walks (every flow in the host's order, or only the main flow),
// the status window naming the document, and the text selection put back.
std::vector<ObjectId> FlowsToProcess(ObjectId doc, int allFlows);
// The third line is left as it is unless one is given.
void ShowDocumentInStatus(ObjectId doc, const std::string& thirdLine = StatusKeepLine);
void RestoreTextSelection(ObjectId doc, const TextRange& saved);
