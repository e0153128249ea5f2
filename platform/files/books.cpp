/*
 * Keeps the set of open books and answers lookups by book id or component id. One list owns the
 * books, while a second list, an id map and the active-book history refer to them and have to be
 * kept in step. A book is filled from its file first and enters the lists only when that
 * succeeded; closing takes it out of each again. Saving turns the components back into XML.
 */
#include <algorithm>
#include <sstream>
#include <unordered_map>

#include <pugixml.hpp>

#include "host/codes.h"
#include "platform/base/object_ids.h"
#include "platform/files/file_format.h"
#include "platform/model/active_history.h"
#include "platform/model/book_model.h"

namespace platform::books {
namespace {

// Held by pointer so that a Book keeps its address when the vector grows; bookList and
// componentOwner store that address.
std::vector<std::unique_ptr<Book>> openBooks;
std::vector<Book*> bookList;
std::unordered_map<ObjectId, Book*> componentOwner;
ActiveHistory activeBooks;

// Returns nullptr, with book and map unchanged, when the ids have run out.
Component* AddComponent(Book& book, const std::string& path, const std::string& mark) {
    ObjectId id = NewObjectId(KindBookComponent);
    if (id == 0) return nullptr;
    auto component = std::make_unique<Component>();
    component->id = id;
    component->path = path;
    component->removalMark = mark;
    componentOwner[id] = &book;
    book.components.push_back(std::move(component));
    return book.components.back().get();
}

// Reads the ids from the components, so it has to run while the book still exists.
void Forget(Book& book) {
    for (const auto& component : book.components) componentOwner.erase(component->id);
}

// On failure the components added so far stay in the book and in componentOwner; OpenBook clears
// the map.
bool ReadComponents(Book& book, const std::string& path, std::string* error) {
    std::vector<fileformat::BookEntry> entries;
    if (!fileformat::ReadBook(path, &entries, error)) return false;
    for (const fileformat::BookEntry& entry : entries) {
        if (!AddComponent(book, entry.path, entry.removalMark)) {
            *error = fileformat::FaultAt(path, entry.offset, "out of object ids");
            return false;
        }
    }
    return true;
}

std::string BookXml(const Book& book, const std::string& folder) {
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("book");
    root.append_attribute("version") = 1;
    for (const auto& component : book.components) {
        pugi::xml_node node = root.append_child("component");
        node.append_attribute("path") = fileformat::PathForFile(component->path, folder).c_str();
        // Left out when empty, since ReadBook takes a missing attribute as an empty mark.
        if (!component->removalMark.empty()) node.append_attribute("removal-mark") = component->removalMark.c_str();
    }
    std::ostringstream out;
    // pugixml's own declaration is suppressed because the line below supplies one that names the
    // encoding.
    xml.save(out, "  ", pugi::format_indent | pugi::format_no_declaration);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + out.str();
}

}  // namespace

Book* FindBook(ObjectId book) {
    if (KindOfId(book) != KindBook) return nullptr;
    for (Book* open : bookList)
        if (open->id == book) return open;
    return nullptr;
}

Book* BookOfComponent(ObjectId component) {
    auto it = componentOwner.find(component);
    return it == componentOwner.end() ? nullptr : it->second;
}

Component* FindComponent(ObjectId component) {
    Book* book = BookOfComponent(component);
    if (!book) return nullptr;
    for (const auto& owned : book->components)
        if (owned->id == component) return owned.get();
    return nullptr;
}

const std::vector<Book*>& Books() { return bookList; }
ObjectId ActiveBook() { return activeBooks.Active(); }

bool SetActiveBook(ObjectId book) { return activeBooks.Activate(FindBook(book)); }
void SetShown(Book& book, bool shown) { activeBooks.SetShown(book, shown); }

Book* OpenBook(const std::string& path, std::string* error) {
    auto book = std::make_unique<Book>();
    book->id = NewObjectId(KindBook);
    book->path = path;
    if (book->id == 0) {
        *error = path + ": out of object ids";
        return nullptr;
    }
    if (!ReadComponents(*book, path, error)) {
        // The book is destroyed on return, and its map entries would be left dangling.
        Forget(*book);
        return nullptr;
    }
    openBooks.push_back(std::move(book));
    bookList.push_back(openBooks.back().get());
    activeBooks.Activate(bookList.back());
    return bookList.back();
}

// An empty path saves to the book's current file. Component paths are written for the target's
// folder, and path and modified change only after the write succeeded, so a failed save leaves the
// book as it was.
bool SaveBook(Book& book, const std::string& path, std::string* error) {
    std::string target = path.empty() ? book.path : fileformat::AbsolutePath(path);
    std::string failure = fileformat::WriteFileAtomically(target, BookXml(book, fileformat::FolderOf(target)));
    if (!failure.empty()) {
        *error = failure;
        return false;
    }
    book.path = target;
    book.modified = 0;
    return true;
}

void CloseBook(ObjectId book) {
    Book* found = FindBook(book);
    if (!found) return;
    Forget(*found);
    bookList.erase(std::remove(bookList.begin(), bookList.end(), found), bookList.end());
    // This destroys the book, so the uses of `found` come before it and the history is given the
    // id.
    openBooks.erase(std::remove_if(openBooks.begin(), openBooks.end(),
                                   [found](const std::unique_ptr<Book>& owned) { return owned.get() == found; }),
                    openBooks.end());
    activeBooks.Forget(book);
}

// A component of another book is refused with HostErrBadObject; on success pointers to the
// component become invalid.
int DeleteComponent(Book& book, ObjectId component) {
    auto& list = book.components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& owned) { return owned->id == component; });
    if (it == list.end()) return HostErrBadObject;
    componentOwner.erase(component);
    list.erase(it);
    book.modified = 1;
    return 0;
}

}  // namespace platform::books
