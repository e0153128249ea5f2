// Reading and writing documents (.fm) and books (.book): UTF-8 XML files
// described in docs/file-format.md.
#pragma once

#include <functional>
#include <string>

#include <pugixml.hpp>

#include "platform/document_model.h"

namespace platform::fileformat {

// Fills a new, empty document from the file. False with a message naming the
// file and the fault; the document is then to be discarded.
bool ReadDocument(model::Document& doc, const std::string& path, std::string* error);
// Writes the document to `path` atomically (a temporary file beside it,
// flushed to disk, then renamed over it). False with a message; the old file
// is then untouched.
bool WriteDocument(const model::Document& doc, const std::string& path, std::string* error);

// Element subtrees as XML, for the clipboard. Paths are kept as they are.
void WriteElement(pugi::xml_node parent, const model::Document& doc, const model::Element& element,
                  const std::string& folder);
void WriteDefinition(pugi::xml_node catalog, const model::ElementDef& def);
// Reads a definition into the document unless it has one of that tag already.
bool ReadDefinition(model::Document& doc, pugi::xml_node node, std::string* error);
// A paragraph format, for the definitions that name it.
void WriteParagraphFormat(pugi::xml_node catalog, const model::ParagraphFormat& format);
// Reads a paragraph format into the document unless it has one of that name already.
bool ReadParagraphFormat(model::Document& doc, pugi::xml_node node, std::string* error);
// Reads one block or paragraph element under `parent` before `before`; with
// keepIds, unique ids that are free in the document are kept. The new element,
// or nullptr with a message (nothing is then left in the document).
model::Element* ReadElementInto(model::Document& doc, pugi::xml_node node, model::Element* parent,
                                model::Element* before, bool keepIds, std::string* error);

// Parses the content of a document or book file into `xml`, in place: the
// tree points into `content`, which must outlive it. Only strict UTF-8
// without NUL is read (a UTF-8 byte-order mark is dropped from `content`);
// false with a message naming the file, the line and the fault.
bool ParseFile(const std::string& path, std::string& content, pugi::xml_document& xml, std::string* error);
// "FILE:LINE: in PATH: fault" for a fault at a node of the file parsed from
// `path`, PATH naming the element by the tags from the flow's root down.
std::string FaultAt(const std::string& path, pugi::xml_node node, const std::string& fault);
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
// The whole file, or nullopt-like false with the reason.
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);
// Absolute, normalized form of a path (relative ones against `base`, or the
// current folder when `base` is empty).
std::string AbsolutePath(const std::string& path, const std::string& base = "");
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);
// `path` written relative to `folder` when the file lies directly in it.
std::string PathForFile(const std::string& path, const std::string& folder);

}  // namespace platform::fileformat
