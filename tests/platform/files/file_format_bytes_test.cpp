// The exact bytes of a saved document. The files in fixtures/saved/ were each
// saved by the host as it wrote documents before it streamed them (it built
// a whole XML tree first); saving one again must give the same bytes, so that
// files written by either version compare equal and diff cleanly.
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "platform/model/document_model.h"
#include "tests/platform/files/file_format_cases.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CaseName;
using testsupport::NamedCase;
using testsupport::ReadFile;

struct SavedFile : NamedCase {
    const char* file;
};

class ResaveGivesTheSameBytes : public testsupport::DocumentTest, public ::testing::WithParamInterface<SavedFile> {};

// The copy is saved where it lies, so that paths relative to its folder stay
// as they are written.
TEST_P(ResaveGivesTheSameBytes, WhenSavedInPlace) {
    const std::string fixture = std::string(KELM_FIXTURES_DIR) + "/saved/" + GetParam().file;
    fs::copy_file(fixture, Path(GetParam().file));
    const ObjectId doc = OpenInFolder(GetParam().file);
    ASSERT_NE(doc, 0u);
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    EXPECT_EQ(ReadFile(Path(GetParam().file)), ReadFile(fixture));
}

// every_construct.fm holds each kind of node the format has, with the
// characters that are escaped differently in text and in attribute values
// (& < > " ' tab, line feed, carriage return, other control characters) and
// text beyond ASCII; the others are the bundled sample, an example chapter,
// the report template and the fuzzers' odd seed file.
INSTANTIATE_TEST_SUITE_P(Fixtures, ResaveGivesTheSameBytes,
                         ::testing::Values(SavedFile{{"EveryConstruct"}, "every_construct.fm"},
                                           SavedFile{{"Sample"}, "sample.fm"},
                                           SavedFile{{"ExampleChapter"}, "chapter.fm"},
                                           SavedFile{{"ReportTemplate"}, "report_template.fm"},
                                           SavedFile{{"FuzzSeed"}, "odd.fm"}),
                         CaseName());

class FileFormatBytesTest : public testsupport::DocumentTest {
  protected:
    // A document whose one paragraph holds `text`, saved; the file's content.
    std::string SavedWithText(const std::string& text) {
        const ObjectId doc = OpenText("long.fm", Document(""));
        const ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
        F_ApiAddText(doc, TextLoc{para, 0}, text);
        EXPECT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
        EXPECT_EQ(F_ApiClose(doc, 1), 0);
        return ReadFile(Path("long.fm"));
    }
    // A chapter (id 1) holding one paragraph (id 2) with `text` as written.
    static std::string Document(const std::string& text) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<document version=\"1\">\n"
               "  <settings show-all-conditions=\"no\" window=\"0 0 800 600\"/>\n"
               "  <catalog>\n"
               "    <element-def tag=\"Chapter\" type=\"container\" text=\"block\"/>\n"
               "    <element-def tag=\"Para\" type=\"container\" text=\"paragraph\"/>\n"
               "  </catalog>\n"
               "  <formats>\n" +
               Formats() +
               "  </formats>\n"
               "  <flow name=\"A\" main=\"yes\">\n"
               "    <element tag=\"Chapter\" id=\"1\">\n"
               "      <element tag=\"Para\" id=\"2\">" +
               text +
               "</element>\n"
               "    </element>\n"
               "  </flow>\n"
               "</document>\n";
    }
    // What every saved document lists: the standard colors and marker type.
    static std::string Formats() {
        std::string formats;
        for (const char* color : {"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"})
            formats += std::string("    <color name=\"") + color + "\"/>\n";
        return formats + "    <marker-type name=\"Hypertext\"/>\n";
    }
};

// Far more text than the writer buffers at a time, with a reference at every
// few characters, so that every way a buffer can end within the text occurs.
TEST_F(FileFormatBytesTest, AParagraphLongerThanTheBufferIsWrittenWhole) {
    std::string text, written;
    for (int i = 0; i < 40000; ++i) {
        text += "a&b<c>\rd";
        written += "a&amp;b&lt;c&gt;&#13;d";
    }
    EXPECT_EQ(SavedWithText(text), Document(written));
}

// Plain stretches longer than the whole buffer, which go to the file
// without it, between references and text that does go through it.
TEST_F(FileFormatBytesTest, PlainTextLongerThanTheBufferIsWrittenWhole) {
    const std::string plain(200000, 'p'), more(70000, 'q');
    EXPECT_EQ(SavedWithText(plain + "&" + more + "<end"), Document(plain + "&amp;" + more + "&lt;end"));
}

// A write that fails half-way (here at a file size limit, as on a full disk)
// fails the save with the system's reason and leaves the old file as it was.
TEST_F(FileFormatBytesTest, AWriteThatFailsHalfWayFailsTheSave) {
    const ObjectId doc = OpenText("limited.fm", Document("short"));
    const std::string original = ReadFile(Path("limited.fm"));
    const ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{para, 0}, std::string(1 << 20, 'x'));

    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit limited = before;
    limited.rlim_cur = 100000;  // past the first buffer, short of the whole file
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const ObjectId saved = F_ApiSimpleSave(doc, "", 0);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(saved, 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(platform::LastFileError(), Path("limited.fm") + ": File too large");
    EXPECT_EQ(ReadFile(Path("limited.fm")), original);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// The same number of sections as a chain as deep as the reader allows, and
// side by side under one root: the chain's file is a small multiple of the
// flat one's, not the square of its depth.
TEST_F(FileFormatBytesTest, ADeepChainSavesInASizeLinearInItsElements) {
    std::string siblings;
    for (int i = 1; i < platform::model::MaxNesting; ++i) siblings += "<element tag=\"Section\"/>";
    const ObjectId flat = OpenText("flat.fm", testsupport::InFlow("<element tag=\"Section\">" + siblings + "</element>"));
    const ObjectId deep = OpenText("deep.fm", testsupport::Nested(platform::model::MaxNesting));
    ASSERT_NE(flat, 0u);
    ASSERT_NE(deep, 0u);
    ASSERT_EQ(F_ApiSimpleSave(flat, "", 0), flat) << platform::LastFileError();
    ASSERT_EQ(F_ApiSimpleSave(deep, "", 0), deep) << platform::LastFileError();
    const std::uintmax_t flatSize = fs::file_size(Path("flat.fm"));
    const std::uintmax_t deepSize = fs::file_size(Path("deep.fm"));
    EXPECT_LE(deepSize, 5 * flatSize) << "flat: " << flatSize << " bytes, deep: " << deepSize << " bytes";
    platform::CloseAllFiles();
    EXPECT_NE(OpenInFolder("deep.fm"), 0u) << "and it opens again";
}

}  // namespace
