// Reading and writing documents (.fm) and books (.book): UTF-8 XML files
// described in docs/file-format.md.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/document_model.h"

namespace platform::fileformat {

// Fills a new, empty document from the file. False with a message naming the
// file and the fault; the document is then to be discarded.
bool ReadDocument(model::Document& doc, const std::string& path, std::string* error);
// A component of a book file: its path (absolute) and removal mark, and
// where it stands in the file.
struct BookEntry {
    std::string path;
    std::string removalMark;
    std::size_t offset;
};
// The components of the book file at `path`, in order; false with a message
// naming the file and the fault.
bool ReadBook(const std::string& path, std::vector<BookEntry>* entries, std::string* error);
// Writes the document to `path` atomically (a temporary file beside it,
// flushed to disk, then renamed over it). False with a message; the old file
// is then untouched.
bool WriteDocument(const model::Document& doc, const std::string& path, std::string* error);

// Element subtrees, definitions and the paragraph formats they name as XML
// text, for the clipboard. Paths are kept as they are.
std::string ElementXml(const model::Document& doc, const model::Element& element);
std::string DefinitionXml(const model::ElementDef& def);
std::string ParagraphFormatXml(const model::ParagraphFormat& format);
// Reads ParagraphFormatXml and DefinitionXml texts, one after another, into
// the document, but for the formats and definitions it holds already.
bool ReadDefinitions(model::Document& doc, std::string xml, std::string* error);
// Reads the block or paragraph element of an ElementXml text under `parent`
// before `before`; with keepIds, unique ids that are free in the document are
// kept. The new element, or nullptr with a message (nothing is then left in
// the document).
model::Element* ReadElementInto(model::Document& doc, std::string xml, model::Element* parent,
                                model::Element* before, bool keepIds, std::string* error);

// What every document and book file must be before its XML is read: strict
// UTF-8 without NUL, and no reference to what no text may hold. A UTF-8
// byte-order mark is dropped from `content`; false with a message naming the
// file, the line and the fault.
bool CheckFile(const std::string& path, std::string& content, std::string* error);
// "FILE:LINE: in PATH: fault" for a fault at the node that starts at
// `offset` of the checked content of the well-formed file at `path` (an
// element at its name, a text at its first character), PATH naming the
// element by the tags from the flow's root down.
std::string FaultAt(const std::string& path, std::size_t offset, const std::string& fault);
// "FILE:LINE: fault" for a fault at a byte of the file that no node of it starts at.
std::string FaultAtByte(const std::string& path, std::size_t offset, const std::string& fault);
// The message for a file whose XML is damaged, as pugixml names the damage;
// `offset` and `fault` say what the tokenizer found, should pugixml not find
// it.
std::string DamageAt(const std::string& path, std::size_t offset, const std::string& fault);
// Whether an XML declaration's encoding is one the host reads.
bool IsUtf8EncodingName(std::string_view encoding);
// Whether the file at `path` is opened as a book: its name ends in ".book".
bool IsBookFile(const std::string& path);
// Whether a path is a URL (any "scheme:" form), kept as it is written.
bool IsUrl(const std::string& path);

// Writes `content` to `path` atomically; "" on success, else the reason,
// from the system's error. Through a symbolic link the link's final target is
// replaced and the link stays; an existing file keeps its mode (and its owner
// where the process may give it); a file without write permission is refused.
// The temporary file has a short name of its own in the target's folder, and
// a leftover of an interrupted save of the same file is removed.
std::string WriteFileAtomically(const std::string& path, const std::string& content);
// The same with the content written by `writeContent` into the open
// temporary file; it returns false when writing failed.
std::string WriteFileAtomically(const std::string& path, const std::function<bool(int fd)>& writeContent);
// Files that take their places together or not at all, such as the pages of
// a site: each is written beside its target as WriteFileAtomically writes
// it, and only once all are written are they renamed into place, in the
// order added (each target once). When a step fails every target is left
// as it was: those placed already get back the content they replaced (or go
// again, when they replaced nothing), and no temporary file stays.
class FileGroup {
  public:
    FileGroup();
    FileGroup(const FileGroup&) = delete;
    FileGroup& operator=(const FileGroup&) = delete;
    // A group that is not placed leaves its targets as they were.
    ~FileGroup();
    // "" when `content` is written beside the file `path` leads to, else the
    // reason, as WriteFileAtomically gives it.
    std::string Add(const std::string& path, const std::string& content);
    // "" when every file added is in its place, else the reason of the
    // failure (and of any target that could not be given back).
    std::string Place();

  private:
    struct Member;
    static std::string GiveBack(const std::vector<Member>& placed);
    std::vector<Member> members_;
};
// The whole file, or false with the reason.
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);
// Absolute, normalized form of a path (relative ones against `base`, or the
// current folder when `base` is empty).
std::string AbsolutePath(const std::string& path, const std::string& base = "");
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);
// `path` written relative to `folder` when the file lies directly in it.
std::string PathForFile(const std::string& path, const std::string& folder);

}  // namespace platform::fileformat
