// Looks at a screenshot the way a person glances at it: is it a picture of
// the expected size, and is anything on it?
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace browsercheck {

// An 8-bit RGB image, row after row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3 bytes
};

// Decodes a PNG of 8-bit RGB or RGBA (the alpha dropped), not interlaced, as
// the browser writes screenshots; an error names what is wrong.
bool DecodePng(const std::string& bytes, RgbImage& image, std::string& error);

// What is on a picture.
struct Ink {
    double share = 0;     // the share of pixels unlike the most common color (the page)
    double colored = 0;   // the share of pixels of a clear hue, neither gray nor black nor white
};

Ink MeasureInk(const RgbImage& image);

struct ScreenshotVerdict {
    bool ok = false;
    std::string reason;  // why it is no good; empty when ok
    Ink ink;
};

// A screenshot is good when it is a PNG of the window's size and some of it
// is not the page's background (at least minShare of its pixels).
ScreenshotVerdict JudgeScreenshot(const std::filesystem::path& png, int width, int height,
                                  double minShare = 0.0001);

}  // namespace browsercheck
