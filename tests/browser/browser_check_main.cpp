// kelm-browser-check: opens every HTML page of a folder in headless Chromium
// and reports each link that does not land, and takes screenshots.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <utility>

#include "tests/browser/site_check.h"

namespace {

namespace bc = browsercheck;

// What the command line fills in. The window size keeps the defaults of bc::Window unless an
// option replaces it.
struct Options {
    std::string site;
    std::vector<std::pair<std::string, std::string>> screenshots;  // page, PNG
    bc::Window window;
};

// 0 when every link lands, 1 when one does not, 2 when the check cannot be made.
int ReportLinks(const bc::Chromium& browser, const std::string& site) {
    const bc::SiteCheck check = bc::CheckSite(browser, site);
    // An error ends the report before any count is printed. It goes to stderr, so stdout carries
    // only results.
    if (!check.error.empty()) {
        std::cerr << "kelm-browser-check: " << check.error << "\n";
        return 2;
    }
    for (const bc::LinkProblem& problem : check.problems) std::cout << bc::Describe(problem) << "\n";
    // The summary is printed even when all links land; just the count 1 takes the singular, so
    // none reads "0 problems".
    std::cout << check.pages << " pages, " << check.links << " links: " << check.problems.size()
              << (check.problems.size() == 1 ? " problem" : " problems") << "\n";
    return check.problems.empty() ? 0 : 1;
}

// 0 when the picture passes, 1 when it is rejected, with the reason on stdout; it never returns 2.
int ReportScreenshot(const bc::Chromium& browser, const std::string& page, const std::string& png, bc::Window window) {
    const bc::ScreenshotVerdict verdict = bc::TakeScreenshot(browser, page, png, window);
    if (!verdict.ok) {
        std::cout << page << ": " << verdict.reason << "\n";
        return 1;
    }
    // The cast cuts to one decimal and does not round: a share of 0.1239 becomes 123 and prints as
    // 12.3.
    std::cout << png << ": " << window.width << " x " << window.height << ", "
              << static_cast<int>(verdict.ink.share * 1000) / 10.0 << "% ink, "
              << static_cast<int>(verdict.ink.colored * 1000) / 10.0 << "% in color\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Opens every HTML page of a folder in headless Chromium and reports each link that does not "
                 "land on an existing page and anchor; takes screenshots of pages."};
    Options options;
    app.add_option("site", options.site, "The folder of the pages")->required()->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", options.screenshots,
                   "A screenshot of PAGE written to PNG, checked not to be blank; repeatable")
        ->type_name("PAGE PNG");
    app.add_option("--window-width", options.window.width, "The width of the screenshots' window")
        ->capture_default_str()
        ->check(CLI::Range(100, 4000));
    app.add_option("--window-height", options.window.height, "The height of the screenshots' window")
        ->capture_default_str()
        ->check(CLI::Range(100, 4000));
    // The macro returns from main by itself after a parse error or a request for help, so the code
    // below sees only options that passed their checks.
    CLI11_PARSE(app, argc, argv);
    const std::filesystem::path program = bc::FindChromium();
    if (program.empty()) {
        std::cerr << "kelm-browser-check: no browser: install chromium, or name it in KELM_CHROMIUM\n";
        return 2;
    }
    const bc::Chromium browser(program);
    int status = ReportLinks(browser, options.site);
    // When the link check could not be made, no screenshots are tried; broken links alone, status
    // 1, do not stop them.
    if (status == 2) return status;
    for (const auto& [page, png] : options.screenshots) {
        // The worst result wins: a good screenshot after a bad one leaves the status at 1.
        status = std::max(status, ReportScreenshot(browser, page, png, options.window));
    }
    return status;
}
