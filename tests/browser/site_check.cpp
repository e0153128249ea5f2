/*
 * Runs the browser over the pages of a folder and gathers what is wrong with their links, or takes
 * and judges a single screenshot. CheckSite reads each page twice, as source text for nested links
 * and as the DOM the browser prints for everything else, and judges links only when all pages are
 * loaded. A browser failure ends either job, with its message passed on.
 */
#include "tests/browser/site_check.h"

#include <fstream>
#include <sstream>

namespace browsercheck {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string.
std::string ReadPage(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

SiteCheck CheckSite(const Chromium& browser, const fs::path& site) {
    SiteCheck check;
    const std::vector<std::string> names = ListPages(site);
    if (names.empty()) {
        check.error = "there is no HTML page in " + site.string();
        return check;
    }
    SitePages pages;
    std::vector<LinkProblem> nesting;
    for (const std::string& name : names) {
        // Nesting is looked for in the source because the browser has already split such links in
        // its DOM.
        const std::vector<LinkProblem> nested = CheckNesting(name, ScanDom(ReadPage(site / name)));
        nesting.insert(nesting.end(), nested.begin(), nested.end());
        const BrowserRun run = browser.DumpDom(site / name);
        // One failed page ends the whole check: pages is still 0 and problems empty then, though
        // links may count earlier pages.
        if (!run.ok) {
            check.error = run.error;
            return check;
        }
        pages[name] = ScanDom(run.output);
        check.links += static_cast<int>(pages[name].links.size());
    }
    check.pages = static_cast<int>(pages.size());
    // This has to wait until every page is in the map, since a link may name a page that comes
    // later in the list.
    check.problems = CheckLinks(site, pages);
    check.problems.insert(check.problems.end(), nesting.begin(), nesting.end());
    return check;
}

ScreenshotVerdict TakeScreenshot(const Chromium& browser, const fs::path& page, const fs::path& png, Window window) {
    std::error_code ignored;
    // An error is dropped here; if the browser then reports success but no file is there,
    // JudgeScreenshot says so.
    fs::create_directories(png.parent_path(), ignored);
    const BrowserRun run = browser.Screenshot(page, png, window.width, window.height);
    if (!run.ok) {
        ScreenshotVerdict failed;
        failed.reason = run.error;
        return failed;
    }
    return JudgeScreenshot(png, window.width, window.height);
}

}  // namespace browsercheck
