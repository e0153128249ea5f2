// A document as a standalone HTML page: its flows (main flow first),
// paragraphs, tables and footnotes, with the colors and styles of its format
// overrides, change bars, hidden conditional text left out, and hypertext
// markers as links. Elements whose definition shows a date show the given
// day after their own text. A paragraph whose definition names a paragraph
// format shows in it: one class per format in the page's style.
#pragma once

#include <chrono>
#include <string>

#include "host/records.h"

namespace app {

// "" when `doc` is not an open document. Dates shown are today's, in local time.
std::string RenderDocumentHtml(ObjectId doc);
std::string RenderDocumentHtml(ObjectId doc, const std::chrono::year_month_day& today);

}  // namespace app
