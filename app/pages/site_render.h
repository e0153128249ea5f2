// A book, or several documents, as a small site of linked pages: an index
// listing the files in order, a page for each document and one for the
// validation report.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pages/html_render.h"
#include "host/records.h"

namespace app {

struct SiteRequest {
    std::vector<ObjectId> files;          // open books and documents, in the order the index lists them
    ObjectId report = 0;                  // an open validation report; 0 when there is none
    std::vector<LegendRule> schemeRules;  // the active coloring scheme's, when one is known
};

struct SitePage {
    std::string name;  // the file name in the site's folder
    std::string html;
};

// The index comes last. A book's components that are not open are read from
// their files (and left closed); one that cannot be read has no page and
// the index says why.
std::vector<SitePage> RenderSite(const SiteRequest& request, const std::chrono::year_month_day& today);
// The rules of the plug-in's active coloring scheme as it published them to
// the session; none when no plug-in or no coloring scheme is active.
std::vector<LegendRule> SessionColoringRules();
// Writes the pages into the folder, made when missing, all together or not
// at all: after a failure the folder is as it was (or gone again, when it
// was made for the site). Throws std::runtime_error naming the page that
// could not be written and why.
void WriteSite(const std::filesystem::path& folder, const std::vector<SitePage>& pages);

}  // namespace app
