// The browser check of a folder of HTML pages: every page loaded in
// headless Chromium, every link of the DOM it built judged, and screenshots
// of pages looked at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/browser/chromium.h"
#include "tests/browser/png_image.h"
#include "tests/browser/site_links.h"

namespace browsercheck {

struct SiteCheck {
    std::string error;  // why the check could not be made (no page, the browser failed); empty when it was
    int pages = 0;      // pages loaded
    int links = 0;      // links judged
    std::vector<LinkProblem> problems;
};

// Loads every HTML page below the folder in the browser and judges its
// links; then the links each page's own HTML nests.
SiteCheck CheckSite(const Chromium& browser, const std::filesystem::path& site);

// The window of a screenshot, in pixels.
struct Window {
    int width = 1200;  // by default a page as a reader sees it on a tall screen
    int height = 1600;
};

// Takes a screenshot of the page into png (its folders made) and judges it.
ScreenshotVerdict TakeScreenshot(const Chromium& browser, const std::filesystem::path& page,
                                 const std::filesystem::path& png, Window window = {});

}  // namespace browsercheck
