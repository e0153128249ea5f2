// Headless Chromium, run on a page the way a reader opens it from disk: a
// fresh profile for every run of the check, nothing from the network.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace browsercheck {

// The browser to run: the environment variable KELM_CHROMIUM when it is
// set, else chromium (or chromium-browser) on PATH; empty when none is there.
std::filesystem::path FindChromium();

// What one run of the browser gave.
struct BrowserRun {
    bool ok = false;
    std::string output;  // what it printed on its standard output (the DOM of --dump-dom)
    std::string error;   // why it failed, with the last lines it printed on its error output
};

// How long one run may take before it is stopped and reported.
inline constexpr std::chrono::seconds BrowserTimeLimit{60};

class Chromium {
public:
    // Makes a scratch folder in the temporary folder for the browser's
    // profile and its own temporary files; empty Folder() when none can be made.
    explicit Chromium(std::filesystem::path program, std::chrono::seconds timeLimit = BrowserTimeLimit);
    ~Chromium();  // removes the scratch folder with all the browser left there
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    const std::filesystem::path& Folder() const { return scratch_; }

    // The page's DOM after the browser loaded it and ran its scripts.
    BrowserRun DumpDom(const std::filesystem::path& page) const;
    // A PNG of the page's first screen in a window of that size.
    BrowserRun Screenshot(const std::filesystem::path& page, const std::filesystem::path& png, int width,
                          int height) const;

private:
    BrowserRun Run(const std::filesystem::path& page, const std::vector<std::string>& extra) const;

    std::filesystem::path program_;
    std::chrono::seconds timeLimit_;
    std::filesystem::path scratch_;
};

// A file's file:// URL, its path percent-encoded.
std::string FileUrl(const std::filesystem::path& file);

}  // namespace browsercheck
