// What the `kelm` program may do with documents and books besides the F_Api
// calls: open with a readable error, find elements for scripts, follow links.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/records.h"

namespace platform {

// Opens a document (.fm) or book (.book), shown; an already open file gives
// its open object. 0 with a clear message in *error on failure.
ObjectId OpenFile(const std::string& path, std::string* error);
// The message of the last failed load (damaged file, missing file...).
std::string LastFileError();

// Open documents and books, in session order.
std::vector<ObjectId> OpenDocuments();
std::vector<ObjectId> OpenBooks();
// The open document or book whose path equals `path` (the file's full path).
ObjectId FindOpenFile(const std::string& path);

// Element selectors for scripts:
//   "#123"            the element with unique id 123
//   "Tag"             the first element with that tag in document order
//   "Tag[3]"          the third one (1-based)
//   "Tag[@Attr=Val]"  the first whose attribute Attr has the first value Val
//   "root" or "/"     the main flow's root element
// Selectors may be chained with "/" to search inside the previous match.
ObjectId FindElement(ObjectId doc, const std::string& selector);
// False for a selector of none of those forms ("Para[2", "#x", "[3]"), which
// then finds nothing because it cannot, not because nothing matches.
bool SelectorIsWellFormed(const std::string& selector);
// The element with that unique id, or 0.
ObjectId FindElementByUniqueId(ObjectId doc, int uniqueId);

// What a hypertext command leads to: "openObjectId PATH:5 ID" an element of
// PATH by its unique id, "openlink PATH:firstpage" the file PATH itself. PATH
// is as written; nothing for any other command.
struct HypertextTarget {
    std::string path;
    std::optional<int> uniqueId;  // for openObjectId
};
std::optional<HypertextTarget> ParseHypertext(const std::string& command);

// Follows a hypertext command ("openObjectId PATH:5 ID", "openlink PATH:firstpage"):
// opens PATH when it is not open, makes it active and selects the element.
// A relative PATH starts at `folder` (the current folder when empty). The
// document (or book) reached, or 0 with a message.
ObjectId FollowHypertext(const std::string& command, const std::string& folder, std::string* error);

// Closes every document and book without saving.
void CloseAllFiles();

// The whole text of an element (its descendants' text included), UTF-8.
std::string ElementText(ObjectId doc, ObjectId element);
// The text location of each character of ElementText, in order; the line
// break between two paragraphs has none (object 0).
std::vector<TextLoc> ElementCharacters(ObjectId doc, ObjectId element);

}  // namespace platform
