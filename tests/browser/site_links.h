// Judges the links of a site of HTML pages as a reader's browser would
// follow them from a folder on disk.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/browser/dom_scan.h"

namespace browsercheck {

// A link that does not work, or a page where links cannot land safely.
struct LinkProblem {
    std::string page;    // the page, relative to the site's folder
    std::string href;    // the link as the page has it; empty for a problem of the page itself
    std::string reason;  // what is wrong, in a reader's words
};

// The pages of a site by their path relative to its folder ('/' between
// folders), each with the DOM the browser built of it.
using SitePages = std::map<std::string, PageDom>;

// Every HTML page below the folder, relative to it, in name order.
std::vector<std::string> ListPages(const std::filesystem::path& site);

// Judges every link of every page: a link within the site names an existing
// page and, after '#', an existing anchor there (a link to a file that is
// no page needs only the file); a web address (http, https) opens in a new
// tab (target="_blank"); every other scheme, an absolute path and a path out
// of the folder are refused. An id that occurs twice on a page is named too,
// as a link to it lands on the first only.
std::vector<LinkProblem> CheckLinks(const std::filesystem::path& site, const SitePages& pages);

// The links that the page's own HTML (source, not the browser's DOM) puts
// inside other links; a browser splits the outer link there.
std::vector<LinkProblem> CheckNesting(const std::string& page, const PageDom& source);

// "PAGE: href "HREF": REASON", the way the check prints a problem.
std::string Describe(const LinkProblem& problem);

}  // namespace browsercheck
