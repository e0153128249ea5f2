// A document as a standalone HTML page: its flows (main flow first),
// paragraphs, tables and footnotes, with the colors and styles of its format
// overrides, change bars, hidden conditional text left out, and hypertext
// markers as links.
#pragma once

#include <string>

#include "host/records.h"

namespace app {

// "" when `doc` is not an open document.
std::string RenderDocumentHtml(ObjectId doc);

}  // namespace app
