/*
 * Turns the bytes of a PNG into RGB pixels and judges from them whether a screenshot has the
 * expected size and shows anything. JudgeScreenshot reads the file and hands it to DecodePng,
 * whose steps build on each other: ReadChunks gathers the header and the compressed data, zlib
 * inflates them, Unfilter restores the rows in place and CopyRgb drops the filter bytes and any
 * alpha. MeasureInk then counts colors on the finished image. Helpers report a problem as text,
 * with an empty string for success, and the first problem ends the work.
 */
#include "tests/browser/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace browsercheck {
namespace {

// The length is given because the bytes are compared as binary data, not as text.
constexpr std::string_view PngSignature{"\x89PNG\r\n\x1a\n", 8};
// A screenshot larger than this is no screenshot of a window.
constexpr uint64_t MaxPixels = 64u << 20;

// Each byte goes through uint8_t first, as a plain char may be signed and a byte of 0x80 or more
// would then turn negative. The bytes 00 00 04 B0 give 4 * 256 + 176 = 1200. The caller makes sure
// that four bytes are there.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    return (uint32_t{static_cast<uint8_t>(bytes[at])} << 24) | (uint32_t{static_cast<uint8_t>(bytes[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(bytes[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(bytes[at + 3])};
}

struct Header {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;  // 3 for RGB, 4 for RGBA
};

// The header's fields, or why they are not those of a screenshot.
std::string ReadHeader(std::string_view data, Header& header) {
    if (data.size() != 13) return "its header is damaged";
    header.width = BigEndian32(data, 0);
    header.height = BigEndian32(data, 4);
    const int depth = static_cast<uint8_t>(data[8]);
    const int colorType = static_cast<uint8_t>(data[9]);
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. The
    // limit is 67108864 pixels, so 8192 x 8192 is just allowed. This bounds the buffers that
    // DecodePng and CopyRgb allocate later.
    if (header.width == 0 || header.height == 0 || uint64_t{header.width} * header.height > MaxPixels) {
        return "it is " + std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    }
    if (depth != 8 || (colorType != 2 && colorType != 6) || data[12] != 0) {
        return "it is not an 8-bit RGB picture without interlacing";
    }
    header.channels = colorType == 2 ? 3 : 4;
    return "";
}

// The header and the compressed image data of the chunks, each checked
// against its CRC; why not, when they cannot be had.
std::string ReadChunks(std::string_view bytes, Header& header, std::string& compressed) {
    size_t at = PngSignature.size();
    bool seenHeader = false;
    // A chunk is a length, a type, its data and a CRC, which makes 12 bytes besides the data. The
    // loop condition also keeps the subtraction in the next check from wrapping below zero.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) return "it ends inside a chunk";
        const std::string_view type = bytes.substr(at + 4, 4);
        const std::string_view data = bytes.substr(at + 8, length);
        const auto* typed = reinterpret_cast<const Bytef*>(type.data());
        // The CRC covers the type and the data but not the length, hence 4 + length bytes from the
        // type on. For a header of 13 data bytes at offset 8, the CRC lies at 29 and the next
        // chunk starts at 33.
        if (crc32(0, typed, 4 + length) != BigEndian32(bytes, at + 8 + length)) {
            return "its " + std::string(type) + " chunk is damaged (CRC)";
        }
        at += 12 + length;
        if (!seenHeader && type != "IHDR") return "it does not start with a header";
        if (type == "IHDR") {
            if (std::string problem = ReadHeader(data, header); !problem.empty()) return problem;
            seenHeader = true;
        } else if (type == "IDAT") {
            // The image data is one zlib stream that may be cut anywhere into several chunks, so
            // the pieces are joined in file order before anything is inflated. Chunks of other
            // types are passed over once their CRC is right.
            compressed.append(data);
        } else if (type == "IEND") {
            // Only the end chunk leads to success; bytes after it are not looked at.
            return compressed.empty() ? "it holds no image data" : "";
        }
    }
    return "it is cut short";
}

// Predicts a byte from the neighbor closest to left + up - upLeft. With left 10, up 20 and upLeft
// 12 the estimate is 18, the distances are 8, 2 and 6, and up wins. On a tie left goes before up
// and up before upLeft; another order would restore wrong bytes.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the filter of each row in place; false on an unknown filter.
bool Unfilter(std::vector<uint8_t>& rows, const Header& header) {
    // Each row is one filter byte followed by stride bytes of pixels, so rows lie stride + 1
    // apart. A picture 2 pixels wide in RGB has a stride of 6 and rows of 7 bytes.
    const size_t stride = size_t{header.width} * header.channels;
    const size_t step = static_cast<size_t>(header.channels);
    for (size_t row = 0; row < header.height; ++row) {
        uint8_t* line = rows.data() + row * (stride + 1);
        const uint8_t filter = line[0];
        if (filter > 4) return false;
        uint8_t* current = line + 1;
        // Points at the pixels of the row above, past its filter byte. That row is already
        // restored, which the prediction relies on, so rows must be handled from top to bottom and
        // bytes from left to right.
        const uint8_t* previous = row > 0 ? current - (stride + 1) : nullptr;
        for (size_t at = 0; at < stride; ++at) {
            // Left means the same channel of the pixel before, step bytes back. Neighbors outside
            // the picture count as 0.
            const int left = at >= step ? current[at - step] : 0;
            const int up = previous != nullptr ? previous[at] : 0;
            const int upLeft = previous != nullptr && at >= step ? previous[at - step] : 0;
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? Paeth(left, up, upLeft)
                                                : 0;
            // The sum is meant to wrap at 256: 250 + 10 is stored as 4.
            current[at] = static_cast<uint8_t>(current[at] + predicted);
        }
    }
    return true;
}

void CopyRgb(const std::vector<uint8_t>& rows, const Header& header, RgbImage& image) {
    const size_t stride = size_t{header.width} * header.channels;
    image.width = static_cast<int>(header.width);
    image.height = static_cast<int>(header.height);
    image.pixels.resize(size_t{header.width} * header.height * 3);
    uint8_t* out = image.pixels.data();
    for (size_t row = 0; row < header.height; ++row) {
        // Starts behind the row's filter byte. The input moves on by the number of channels while
        // three bytes are copied, which leaves the alpha of RGBA behind.
        const uint8_t* in = rows.data() + row * (stride + 1) + 1;
        for (size_t pixel = 0; pixel < header.width; ++pixel, in += header.channels) out = std::copy(in, in + 3, out);
    }
}

}  // namespace

// The image is written only in the last step, so a failure leaves it as it was. On success the
// error is empty.
bool DecodePng(const std::string& bytes, RgbImage& image, std::string& error) {
    if (!std::string_view(bytes).starts_with(PngSignature)) {
        error = "it is not a PNG (no PNG signature)";
        return false;
    }
    Header header;
    std::string compressed;
    error = ReadChunks(bytes, header, compressed);
    if (!error.empty()) return false;
    // Sized for exactly what the header promises, filter bytes included: 1200 x 1600 in RGB needs
    // 1600 * 3601 = 5761600 bytes.
    std::vector<uint8_t> rows(size_t{header.height} * (size_t{header.width} * header.channels + 1));
    uLongf size = rows.size();
    const int inflated = uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                                    compressed.size());
    // Data that is too long for the buffer makes zlib fail, while data that is too short still
    // gives Z_OK and shows only in the size.
    if (inflated != Z_OK || size != rows.size()) {
        error = "its image data does not inflate to its size";
        return false;
    }
    if (!Unfilter(rows, header)) {
        error = "a row has an unknown filter";
        return false;
    }
    CopyRgb(rows, header, image);
    return true;
}

Ink MeasureInk(const RgbImage& image) {
    const size_t total = size_t(image.width) * image.height;
    // An image without pixels gets zero shares instead of a division by zero.
    if (total == 0) return {};
    std::unordered_map<uint32_t, size_t> counts;
    size_t colored = 0;
    for (size_t at = 0; at < total * 3; at += 3) {
        const uint8_t r = image.pixels[at], g = image.pixels[at + 1], b = image.pixels[at + 2];
        // The three channels are packed into one number, so only exactly equal colors are counted
        // together.
        ++counts[(uint32_t{r} << 16) | (uint32_t{g} << 8) | b];
        // A clear hue: its channels lie far apart.
        if (std::max({r, g, b}) - std::min({r, g, b}) >= 64) ++colored;
    }
    // The page is whatever color occurs most. Of 100 pixels, 90 white, 6 black and 4 red, the
    // share is 0.1 and colored is 0.04. An all-red picture has share 0 but colored 1.
    size_t page = 0;
    for (const auto& [color, count] : counts) page = std::max(page, count);
    return {double(total - page) / double(total), double(colored) / double(total)};
}

ScreenshotVerdict JudgeScreenshot(const std::filesystem::path& png, int width, int height, double minShare) {
    ScreenshotVerdict verdict;
    std::ifstream in(png, std::ios::binary);
    if (!in) {
        verdict.reason = "there is no screenshot " + png.string();
        return verdict;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    RgbImage image;
    std::string error;
    if (!DecodePng(bytes.str(), image, error)) {
        verdict.reason = png.string() + ": " + error;
        return verdict;
    }
    verdict.ink = MeasureInk(image);
    // The ink is measured before this, so a verdict on a wrong size carries it too. The size goes
    // first, and a blank picture of the wrong size is reported for its size.
    if (image.width != width || image.height != height) {
        verdict.reason = png.string() + " is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                         " pixels, not the window's " + std::to_string(width) + " x " + std::to_string(height);
    } else if (verdict.ink.share < minShare) {
        verdict.reason = png.string() + " is blank: one color nearly everywhere";
    }
    verdict.ok = verdict.reason.empty();
    return verdict;
}

}  // namespace browsercheck
