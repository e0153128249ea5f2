/*
 * Builds PNG files in memory and checks how they are decoded, measured and judged. The helpers put
 * together numbers, chunks and whole pictures, with paint functions that give known shares of ink,
 * so the expected numbers can be worked out by hand. Some tests hand the bytes straight to the
 * decoder; the judgement cases go through a file in a scratch folder, as a real screenshot does.
 * Broken inputs are made from sound ones by changing a byte or cutting off the end.
 */
#include "tests/browser/png_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

#include "tests/support/files.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using browsercheck::JudgeScreenshot;

// PNG stores its numbers with the highest byte first: 100 becomes 00 00 00 64.
void AppendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, while the CRC covers the type and the data. Mixing up the two
// ranges would make the chunks unreadable.
void AppendChunk(std::string& out, const std::string& type, const std::string& data) {
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = type + data;
    out += typed;
    AppendBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                     static_cast<uInt>(typed.size()))));
}

// A PNG of width x height pixels with `channels` channels (3 or 4), every
// row unfiltered; paint gives each pixel's color.
std::string EncodePng(uint32_t width, uint32_t height, int channels,
                      const std::function<uint32_t(uint32_t x, uint32_t y)>& paint) {
    std::string rows;
    for (uint32_t y = 0; y < height; ++y) {
        // Each row starts with its filter type, 0 for none. A 100 x 100 RGB picture thus has 100 *
        // (1 + 300) = 30100 bytes before compression.
        rows += '\0';
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t rgb = paint(x, y);
            for (int shift : {16, 8, 0}) rows += static_cast<char>((rgb >> shift) & 0xFF);
            // Full opacity; the decoder drops this byte.
            if (channels == 4) rows += '\xFF';
        }
    }
    std::string compressed(compressBound(static_cast<uLong>(rows.size())), '\0');
    // Goes in as the room available and comes back as the length used. Without the resize below,
    // unused zero bytes would end up in the IDAT chunk.
    uLongf size = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
             static_cast<uLong>(rows.size()));
    compressed.resize(size);
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    // Bit depth 8, color type 2 (RGB) or 6 (RGBA), then compression, filter and interlace methods
    // of 0. The list of characters keeps the zero bytes, at which a plain string literal would
    // end.
    header += std::string{'\x08', channels == 3 ? '\x02' : '\x06', '\0', '\0', '\0'};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", "");
    return png;
}

uint32_t White(uint32_t, uint32_t) { return 0xFFFFFF; }
// Black text of a sort on the first rows: a tenth of the picture.
uint32_t Lettered(uint32_t x, uint32_t y) { return y < 10 && x % 2 == 0 ? 0x000000 : 0xFFFFFF; }
// A red square, a quarter of the picture.
uint32_t RedCorner(uint32_t x, uint32_t y) { return x < 50 && y < 50 ? 0xCC0000 : 0xFFFFFF; }

// The picture is given as a function, so it is built when its test runs and not when the table is
// set up.
struct ShotCase : testsupport::NamedCase {
    std::function<std::string()> bytes;
    const char* reason;  // after the file's name; empty when the picture is good
};

class ScreenshotJudgementTest : public ::testing::TestWithParam<ShotCase> {
protected:
    void TearDown() override { testsupport::RemoveScratchFolder(folder_); }
    fs::path folder_ = testsupport::MakeScratchFolder("kelm-png-");
};

TEST_P(ScreenshotJudgementTest, NamesWhatIsWrongWithThePicture) {
    const fs::path png = folder_ / "shot.png";
    testsupport::WriteFile(png.string(), GetParam().bytes());
    // The window is 100 x 100 in each case, so a picture of another size is itself a case.
    const browsercheck::ScreenshotVerdict verdict = JudgeScreenshot(png, 100, 100);
    const std::string reason = GetParam().reason;
    EXPECT_EQ(verdict.ok, reason.empty());
    EXPECT_EQ(verdict.reason, reason.empty() ? "" : png.string() + reason);
}

// Takes its own copy of the picture. XOR with a value other than 0 is sure to change the byte; the
// position must lie inside the picture.
std::string Damaged(std::string png, size_t at) {
    png[at] = static_cast<char>(png[at] ^ 0x55);
    return png;
}

// The signature takes bytes 0 to 7 and the IHDR chunk 8 to 32, with its data from 16, so byte 18
// lies in the width. The IDAT data starts at 41: byte 45 damages it, and a cut at 60 ends within
// the chunk.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ScreenshotJudgementTest,
    ::testing::Values(
        ShotCase{"TextOnAPageIsGood", [] { return EncodePng(100, 100, 3, Lettered); }, ""},
        ShotCase{"ColorWithAlphaIsGood", [] { return EncodePng(100, 100, 4, RedCorner); }, ""},
        ShotCase{"OneColorEverywhereIsBlank", [] { return EncodePng(100, 100, 3, White); },
                 " is blank: one color nearly everywhere"},
        ShotCase{"AnotherSizeThanTheWindow", [] { return EncodePng(100, 80, 3, Lettered); },
                 " is 100 x 80 pixels, not the window's 100 x 100"},
        ShotCase{"NoPngSignature", [] { return std::string("GIF89a and more bytes"); },
                 ": it is not a PNG (no PNG signature)"},
        ShotCase{"AnEmptyFile", [] { return std::string(); }, ": it is not a PNG (no PNG signature)"},
        ShotCase{"ADamagedHeader", [] { return Damaged(EncodePng(100, 100, 3, Lettered), 18); },
                 ": its IHDR chunk is damaged (CRC)"},
        ShotCase{"DamagedImageData", [] { return Damaged(EncodePng(100, 100, 3, Lettered), 45); },
                 ": its IDAT chunk is damaged (CRC)"},
        ShotCase{"CutShort", [] { return EncodePng(100, 100, 3, Lettered).substr(0, 60); },
                 ": it ends inside a chunk"},
        ShotCase{"WithoutItsEnd", [] {
                     const std::string png = EncodePng(100, 100, 3, Lettered);
                     // An IEND chunk is 12 bytes: length, type and CRC of 4 each, and no data.
                     // Without it the file ends between two chunks, which is reported differently
                     // from an end inside one.
                     return png.substr(0, png.size() - 12);
                 },
                 ": it is cut short"}),
    testsupport::CaseName());

TEST(InkTest, MeasuresTheShareOffThePageAndTheShareInColor) {
    browsercheck::RgbImage image;
    std::string error;
    ASSERT_TRUE(browsercheck::DecodePng(EncodePng(100, 100, 3, RedCorner), image, error)) << error;
    const browsercheck::Ink ink = browsercheck::MeasureInk(image);
    // The red square has 50 * 50 = 2500 of 10000 pixels. All of them differ from the white page
    // and have a clear hue, so both shares are 0.25.
    EXPECT_DOUBLE_EQ(ink.share, 0.25);
    EXPECT_DOUBLE_EQ(ink.colored, 0.25);
    ASSERT_TRUE(browsercheck::DecodePng(EncodePng(100, 100, 3, Lettered), image, error)) << error;
    // Ten rows with 50 black pixels each make 500 of 10000.
    EXPECT_DOUBLE_EQ(browsercheck::MeasureInk(image).share, 0.05);
    EXPECT_DOUBLE_EQ(browsercheck::MeasureInk(image).colored, 0.0) << "black is no color";
}

TEST(InkTest, TheBackgroundIsTheMostCommonColorWhateverItIs) {
    browsercheck::RgbImage image;
    std::string error;
    // Seven of ten columns are dark, so the dark color is the page and the 30 white pixels of 100
    // are the ink.
    ASSERT_TRUE(browsercheck::DecodePng(
        EncodePng(10, 10, 3, [](uint32_t x, uint32_t) { return x < 7 ? 0x102030u : 0xFFFFFFu; }), image, error));
    EXPECT_DOUBLE_EQ(browsercheck::MeasureInk(image).share, 0.3);
}

// A PNG of nothing but its header.
std::string HeaderOnly(uint32_t width, uint32_t height, char depth, char colorType, char interlace) {
    std::string header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header += std::string{depth, colorType, '\0', '\0', interlace};
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The chunk gets a correct CRC, so the decoder reaches the values in the header instead of
    // stopping at damage.
    AppendChunk(png, "IHDR", header);
    return png;
}

TEST(DecodePngTest, RefusesPicturesNoBrowserWindowMakes) {
    // The rows go from size to format to completeness. At 3 bytes a pixel the first picture would
    // take 30,000,000,000 bytes. Color type 3 is a palette. The last header is acceptable, so
    // there the missing rest is what is reported.
    const std::pair<std::string, const char*> cases[] = {
        {HeaderOnly(100000, 100000, 8, 2, 0), "it is 100000 x 100000 pixels"},
        {HeaderOnly(0, 10, 8, 2, 0), "it is 0 x 10 pixels"},
        {HeaderOnly(10, 10, 8, 3, 0), "it is not an 8-bit RGB picture without interlacing"},
        {HeaderOnly(10, 10, 16, 2, 0), "it is not an 8-bit RGB picture without interlacing"},
        {HeaderOnly(10, 10, 8, 2, 1), "it is not an 8-bit RGB picture without interlacing"},
        {HeaderOnly(10, 10, 8, 2, 0), "it is cut short"},
    };
    for (const auto& [png, expected] : cases) {
        // Fresh for each case, so that no message is left over from the case before.
        browsercheck::RgbImage image;
        std::string error;
        EXPECT_FALSE(browsercheck::DecodePng(png, image, error)) << expected;
        EXPECT_EQ(error, expected);
    }
}

}  // namespace
