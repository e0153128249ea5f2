// The fixed ways in which the plug-in opens and saves files: never with the
// host's interactive defaults.
#pragma once

#include <string>

#include "host/records.h"

// A book component not open yet, for a filter run.
ObjectId OpenComponentDoc(const std::string& path);
// The source book or document again after a duplicate-file filter.
ObjectId ReopenDoc(const std::string& path);
// A settings file, without asking anything.
ObjectId OpenDocQuiet(const std::string& path);
// A settings file, hidden. With a document given its own file is opened and
// the path is ignored.
ObjectId OpenDocHidden(ObjectId doc, const std::string& path);
// A new untitled document made from the file on disk, shown; never the open
// original of that file.
ObjectId OpenDocShown(ObjectId doc, const std::string& path);
// The document as saved under the new path, or 0.
ObjectId SaveDocAs(ObjectId doc, const std::string& path);
// A document or book saved under its own path, non-interactively; 0 on failure.
ObjectId SaveDocumentInPlace(ObjectId docOrBook);
