// Books: an ordered list of components, each naming a document file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/records.h"

namespace platform::books {

struct Component {
    ObjectId id = 0;
    std::string path;
    std::string removalMark;
};

struct Book {
    ObjectId id = 0;
    std::string path;
    std::vector<std::unique_ptr<Component>> components;
    int modified = 0;
    int shown = 1;
};

Book* FindBook(ObjectId book);
// The book that holds the component, or nullptr.
Book* BookOfComponent(ObjectId component);
Component* FindComponent(ObjectId component);
const std::vector<Book*>& Books();
ObjectId ActiveBook();
// Only an open, shown book can be active; false for any other.
bool SetActiveBook(ObjectId book);
// A hidden book stops being the active one.
void SetShown(Book& book, bool shown);

// Reads a book file and opens it; nullptr with a message.
Book* OpenBook(const std::string& path, std::string* error);
// Writes the book under `path` (its own when empty) atomically; the book then
// has that path. False with a message.
bool SaveBook(Book& book, const std::string& path, std::string* error);
void CloseBook(ObjectId book);
int DeleteComponent(Book& book, ObjectId component);

}  // namespace platform::books
