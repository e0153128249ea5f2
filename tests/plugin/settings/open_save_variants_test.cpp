// The fixed ways of opening and saving files, in-process against the real
// host: which document each open yields, hidden or shown, and saves under a
// new or the object's own path. None of them may ever ask the user anything.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/settings/open_save_variants.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::IsEmpty;

// Element ids of the sample document.
constexpr int FirstPara = 2;
constexpr int LastPara = 27;

class OpenSaveTest : public testsupport::PluginTest {
protected:
    // Every test runs with a scripted user and nothing queued: an alert,
    // prompt, chooser or dialog would show in the transcript and as an
    // interaction error.
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::Transcript(), IsEmpty());
        PluginTest::TearDown();
    }

    // A copy of the sample document without its first paragraph, on disk only.
    std::string WriteOtherFile() {
        std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path("Other.fm"));
        ObjectId other = F_ApiSimpleOpen(Path("Other.fm"), 0);
        EXPECT_EQ(F_ApiDelete(other, El(other, FirstPara)), 0);
        EXPECT_EQ(F_ApiSimpleSave(other, "", 0), other);
        EXPECT_EQ(F_ApiClose(other, 0), 0);
        return Path("Other.fm");
    }

    void WriteBook(const std::string& name) {
        std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path("One.fm"),
                                   std::filesystem::copy_options::overwrite_existing);
        testsupport::WriteFile(Path(name), testsupport::BookText({Path("One.fm")}));
    }

    static int OnScreen(ObjectId doc) { return F_ApiGetInt(doc, doc, DocIsOnScreen); }
    static std::string Name(ObjectId obj) { return F_ApiGetString(obj, obj, PropName); }
};

// --- Opening -------------------------------------------------------------------

struct OpenCase : testsupport::NamedCase {
    ObjectId (*open)(const std::string& path);
    int onScreen;      // of a file opened anew
    bool untitledCopy;  // a new untitled document even when the file is open
};

const OpenCase OpenCases[] = {
    {"Component", OpenComponentDoc, 1, false},
    {"Reopen", ReopenDoc, 1, false},
    {"Quiet", OpenDocQuiet, 0, false},
    {"Hidden", [](const std::string& path) { return OpenDocHidden(0, path); }, 0, true},
    {"Shown", [](const std::string& path) { return OpenDocShown(0, path); }, 1, true},
};

class OpenVariants : public OpenSaveTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenVariants, OpenAFileNotOpenYetHiddenOrShown) {
    const OpenCase& c = GetParam();
    std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path("sample.fm"));
    const ObjectId doc = c.open(Path("sample.fm"));
    ASSERT_NE(doc, 0u) << platform::LastFileError();
    EXPECT_EQ(OnScreen(doc), c.onScreen);
    EXPECT_EQ(Name(doc), c.untitledCopy ? "" : Path("sample.fm"));
    EXPECT_NE(El(doc, LastPara), 0u);
}

TEST_P(OpenVariants, AnOpenFileGivesTheOpenDocumentOrANewCopy) {
    const OpenCase& c = GetParam();
    const ObjectId original = OpenFixture();
    // The opposite of what the variant gives a new document, so that a
    // variant that forced its visibility on the open original would show.
    F_ApiSetInt(original, original, DocIsOnScreen, 1 - c.onScreen);
    const ObjectId doc = c.open(Path("sample.fm"));
    ASSERT_NE(doc, 0u) << platform::LastFileError();
    EXPECT_EQ(OnScreen(original), 1 - c.onScreen);
    if (c.untitledCopy) {
        EXPECT_NE(doc, original);
        EXPECT_EQ(Name(doc), "");
        EXPECT_EQ(OnScreen(doc), c.onScreen);
    } else {
        EXPECT_EQ(doc, original);
    }
}

TEST_P(OpenVariants, AMissingOrDamagedFileGivesZeroAndShowsNothing) {
    testsupport::WriteFile(Path("Broken.fm"), "<document version=\"1\"><flow");
    for (const std::string& path : {Path("Missing.fm"), Path("Broken.fm"), std::string()}) {
        EXPECT_EQ(GetParam().open(path), 0u) << path;
    }
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Variants, OpenVariants, ::testing::ValuesIn(OpenCases), testsupport::CaseName());

// The two variants that take a document open that document's own file.
struct DocumentOpenCase : testsupport::NamedCase {
    ObjectId (*open)(ObjectId doc, const std::string& path);
    int onScreen;
};

class OpenGivenADocument : public OpenSaveTest, public ::testing::WithParamInterface<DocumentOpenCase> {};

TEST_P(OpenGivenADocument, OpensTheDocumentsFileFromDiskWhateverThePath) {
    const DocumentOpenCase& c = GetParam();
    const std::string other = WriteOtherFile();
    const ObjectId original = OpenFixture();
    // Unsaved changes of the open original do not reach the copy.
    ASSERT_EQ(F_ApiDelete(original, El(original, LastPara)), 0);
    for (const std::string& path : {other, Path("Missing.fm"), std::string()}) {
        SCOPED_TRACE(path);
        const ObjectId doc = c.open(original, path);
        ASSERT_NE(doc, 0u) << platform::LastFileError();
        EXPECT_NE(doc, original);
        EXPECT_EQ(OnScreen(doc), c.onScreen);
        EXPECT_NE(El(doc, FirstPara), 0u) << "the other file has no first paragraph";
        EXPECT_NE(El(doc, LastPara), 0u) << "the copy comes from the file on disk";
    }
    EXPECT_EQ(Name(original), Path("sample.fm"));
    EXPECT_EQ(OnScreen(original), 1);
}

TEST_P(OpenGivenADocument, WithoutADocumentOpensThePath) {
    const DocumentOpenCase& c = GetParam();
    const std::string other = WriteOtherFile();
    const ObjectId doc = c.open(0, other);
    ASSERT_NE(doc, 0u) << platform::LastFileError();
    EXPECT_EQ(OnScreen(doc), c.onScreen);
    EXPECT_EQ(El(doc, FirstPara), 0u);
    EXPECT_NE(El(doc, LastPara), 0u);
    EXPECT_EQ(c.open(0, Path("Missing.fm")), 0u);
}

TEST_P(OpenGivenADocument, AnUntitledDocumentHasNoFileToOpen) {
    const DocumentOpenCase& c = GetParam();
    OpenFixture();
    const ObjectId untitled = OpenDocShown(0, Path("sample.fm"));
    ASSERT_NE(untitled, 0u);
    EXPECT_EQ(c.open(untitled, Path("sample.fm")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Variants, OpenGivenADocument,
                         ::testing::Values(DocumentOpenCase{"Hidden", OpenDocHidden, 0},
                                           DocumentOpenCase{"Shown", OpenDocShown, 1}), testsupport::CaseName());

TEST_F(OpenSaveTest, ChangingTheShownCopyLeavesTheOriginalAlone) {
    const ObjectId original = OpenFixture();
    const std::string onDisk = testsupport::ReadFile(Path("sample.fm"));
    const ObjectId copy = OpenDocShown(0, Path("sample.fm"));
    ASSERT_NE(copy, 0u);
    ASSERT_NE(copy, original);
    ASSERT_EQ(F_ApiDelete(copy, El(copy, LastPara)), 0);
    ASSERT_EQ(F_ApiDelete(copy, El(copy, FirstPara)), 0);
    EXPECT_NE(El(original, LastPara), 0u);
    EXPECT_NE(El(original, FirstPara), 0u);
    EXPECT_EQ(F_ApiGetInt(original, original, DocModified), 0);
    ASSERT_EQ(F_ApiClose(copy, 1), 0);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), onDisk);
    EXPECT_NE(El(original, LastPara), 0u);
}

// --- Saving ----------------------------------------------------------------------

TEST_F(OpenSaveTest, SaveDocAsWritesTheDocumentUnderTheNewPath) {
    const ObjectId doc = OpenFixture();
    const std::string original = testsupport::ReadFile(Path("sample.fm"));
    ASSERT_EQ(F_ApiDelete(doc, El(doc, LastPara)), 0);
    EXPECT_EQ(SaveDocAs(doc, Path("Saved.fm")), doc) << platform::LastFileError();
    EXPECT_EQ(Name(doc), Path("Saved.fm"));
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    const ObjectId reloaded = F_ApiSimpleOpen(Path("Saved.fm"), 0);
    ASSERT_NE(reloaded, 0u) << platform::LastFileError();
    EXPECT_EQ(El(reloaded, LastPara), 0u);
    EXPECT_NE(El(reloaded, FirstPara), 0u);
}

TEST_F(OpenSaveTest, SaveDocAsGivesAnUntitledCopyItsFile) {
    OpenFixture();
    const ObjectId copy = OpenDocHidden(0, Path("sample.fm"));
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(SaveDocAs(copy, Path("LocalCopy.fm")), copy) << platform::LastFileError();
    EXPECT_EQ(Name(copy), Path("LocalCopy.fm"));
    EXPECT_EQ(OnScreen(copy), 0);
    EXPECT_EQ(F_ApiFileExists(Path("LocalCopy.fm")), 1);
}

TEST_F(OpenSaveTest, SaveDocAsOnAPathThatCannotBeWrittenGivesZero) {
    const ObjectId doc = OpenFixture();
    std::filesystem::copy_file(Path("sample.fm"), Path("Open.fm"));
    ASSERT_NE(F_ApiSimpleOpen(Path("Open.fm"), 0), 0u);
    const std::string unwritable[] = {
        Path("NoSuchFolder/Saved.fm"),
        Path("sample.fm/Saved.fm"),  // under a file
        folder_.string(),            // a folder
        Path("Open.fm"),             // open as another document
    };
    for (const std::string& path : unwritable) {
        EXPECT_EQ(SaveDocAs(doc, path), 0u) << path;
        EXPECT_EQ(Name(doc), Path("sample.fm")) << path;
    }
    EXPECT_EQ(F_ApiFileExists(Path("NoSuchFolder/Saved.fm")), 0);
    EXPECT_EQ(SaveDocAs(0, Path("Saved.fm")), 0u);
    EXPECT_EQ(F_ApiFileExists(Path("Saved.fm")), 0);
}

TEST_F(OpenSaveTest, SaveDocumentInPlaceWritesADocumentToItsOwnFile) {
    const ObjectId doc = OpenFixture();
    ASSERT_EQ(F_ApiDelete(doc, El(doc, LastPara)), 0);
    EXPECT_EQ(SaveDocumentInPlace(doc), doc) << platform::LastFileError();
    EXPECT_EQ(Name(doc), Path("sample.fm"));
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    const ObjectId reloaded = F_ApiSimpleOpen(Path("sample.fm"), 0);
    ASSERT_NE(reloaded, 0u) << platform::LastFileError();
    EXPECT_EQ(El(reloaded, LastPara), 0u);
}

TEST_F(OpenSaveTest, SaveDocumentInPlaceWritesABookToItsOwnFile) {
    WriteBook("Manual.book");
    const ObjectId book = F_ApiSimpleOpen(Path("Manual.book"), 0);
    ASSERT_EQ(KindOfId(book), KindBook) << platform::LastFileError();
    F_ApiSetString(0, F_ApiGetId(0, book, BookFirstComponent), ComponentRemovalMark, "<none>");
    EXPECT_EQ(SaveDocumentInPlace(book), book) << platform::LastFileError();
    EXPECT_EQ(Name(book), Path("Manual.book"));
    ASSERT_EQ(F_ApiClose(book, 0), 0);
    const ObjectId reloaded = F_ApiSimpleOpen(Path("Manual.book"), 0);
    ASSERT_NE(reloaded, 0u) << platform::LastFileError();
    EXPECT_EQ(F_ApiGetString(0, F_ApiGetId(0, reloaded, BookFirstComponent), ComponentRemovalMark), "<none>");
}

TEST_F(OpenSaveTest, SaveDocumentInPlaceGivesZeroWhenTheSaveFails) {
    std::filesystem::create_directories(Path("Gone"));
    const struct {
        const char* name;
        std::function<ObjectId()> make;
    } cases[] = {
        {"no object", [] { return ObjectId{0}; }},
        {"untitled document",
         [this] {
             OpenFixture();
             return OpenDocShown(0, Path("sample.fm"));
         }},
        {"document whose folder is gone",
         [this] {
             std::filesystem::copy_file(std::string(KELM_FIXTURES_DIR) + "/sample.fm", Path("Gone/Doc.fm"));
             return F_ApiSimpleOpen(Path("Gone/Doc.fm"), 0);
         }},
        {"book whose folder is gone",
         [this] {
             WriteBook("Gone/Manual.book");
             return F_ApiSimpleOpen(Path("Gone/Manual.book"), 0);
         }},
    };
    std::vector<ObjectId> objects;
    for (const auto& c : cases) objects.push_back(c.make());
    std::filesystem::remove_all(Path("Gone"));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (i > 0) {
            ASSERT_NE(objects[i], 0u) << platform::LastFileError();
        }
        EXPECT_EQ(SaveDocumentInPlace(objects[i]), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(Path("Gone")));
}

}  // namespace
