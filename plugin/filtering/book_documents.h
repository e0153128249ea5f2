// The open documents of a book in component order, the book of a document,
// and the book update that ends a book filter.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"

// Whether a chapter that is not open is opened on the way.
enum class ClosedChapters : int {
    Skipped = 0,
    Opened = 1,
};
// Whether the component after the last one is the first one again.
enum class ComponentWrap : int {
    Off = 0,
    ToFirst = 1,
};

// The open document of the book's first component, opening its file when
// asked; 0 when there is none.
ObjectId FirstBookDocument(ObjectId book, ClosedChapters closed);
// The document of the component after the one whose path is the document's
// (any letter case); with book 0, the document's own book. 0 at the end, or
// when that chapter is not open and is not to be opened.
ObjectId NextBookDocument(ObjectId book, ObjectId doc, ClosedChapters closed, ComponentWrap wrap);
// The first open book, in the host's order, with a component of the
// document's path (any letter case); 0 when none.
ObjectId FindBookOfDocument(ObjectId doc);
int CountBookComponents(ObjectId book);
// The path in small letters: paths that differ only in letter case name one
// file, so they meet under one key.
std::string PathInOneCase(const std::string& path);
// The open document of each component of the book, in book order; 0 for a
// chapter that is not open. The open documents are looked at once for the
// whole book, so that a book of many chapters costs no more per chapter.
std::vector<ObjectId> BookDocuments(ObjectId book);

enum class UpdateSwitch : int {
    Off = 0,
    On = 1,
};
// The seven options of a book update, in the order in which they are set.
struct BookUpdateOptions {
    UpdateSwitch switches[7];
};
constexpr BookUpdateOptions AllUpdateOptionsOff = {{UpdateSwitch::Off, UpdateSwitch::Off, UpdateSwitch::Off,
                                                    UpdateSwitch::Off, UpdateSwitch::Off, UpdateSwitch::Off,
                                                    UpdateSwitch::Off}};
// The host's book update with its default parameters and those seven set;
// 1, or 0 without a book.
int UpdateBook(ObjectId book, const BookUpdateOptions& options);
