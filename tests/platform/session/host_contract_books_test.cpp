// What moving a book into an output folder needs of the host: the book saved
// under another path becomes that book, the original reopens from its old
// path, chapters saved under new paths become those files, component paths
// and removal marks are set, and dropped components are deleted.
#include <filesystem>

#include "tests/support/document_test.h"
#include "tests/support/fixture_texts.h"

namespace {

using testsupport::DocumentTest;

std::string Chapter(const std::string& xrefTarget) {
    return testsupport::LinkedChapter("Text ", xrefTarget.empty() ? std::vector<std::string>{} : std::vector<std::string>{xrefTarget});
}

class BooksContractTest : public DocumentTest {
  protected:
    void SetUp() override {
        DocumentTest::SetUp();
        std::filesystem::create_directories(folder_ / "out");
        testsupport::WriteFile(Path("One.fm"), Chapter("Two.fm"));
        testsupport::WriteFile(Path("Two.fm"), Chapter("Three.fm"));
        testsupport::WriteFile(Path("Three.fm"), Chapter(""));
        testsupport::WriteFile(Path("Manual.book"), R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
  <component path="One.fm"/>
  <component path="Two.fm"/>
  <component path="Three.fm" removal-mark="&lt;none&gt;"/>
</book>
)");
    }
    std::vector<ObjectId> Components(ObjectId book) {
        std::vector<ObjectId> list;
        for (ObjectId c = F_ApiGetId(book, book, BookFirstComponent); c; c = F_ApiGetId(book, c, ComponentNext))
            list.push_back(c);
        return list;
    }
    ObjectId OpenQuietly(const std::string& path) {
        PropValList params = F_ApiGetOpenDefaultParams();
        params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamMakeVisible))].intValue = 0;
        return F_ApiOpen(path, params, nullptr);
    }
    ObjectId SaveAs(ObjectId docOrBook, const std::string& path) {
        return F_ApiSave(docOrBook, path, F_ApiGetSaveDefaultParams(), nullptr);
    }
    ObjectId OpenDocumentOf(const std::string& path) {
        for (ObjectId doc = F_ApiGetId(0, 0, SessFirstOpenDoc); doc; doc = F_ApiGetId(doc, doc, DocNextOpenDoc))
            if (F_ApiGetString(doc, doc, PropName) == path) return doc;
        return 0;
    }
};

TEST_F(BooksContractTest, TheComponentsListTheirPathsAndRemovalMarks) {
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    std::vector<ObjectId> components = Components(book);
    ASSERT_EQ(components.size(), 3u);
    const char* names[] = {"One.fm", "Two.fm", "Three.fm"};
    const char* marks[] = {"", "", "<none>"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(F_ApiGetString(book, components[i], PropName), Path(names[i]));
        EXPECT_EQ(F_ApiGetString(book, components[i], ComponentRemovalMark), marks[i]);
    }
}

TEST_F(BooksContractTest, SavingTheBookElsewhereMakesTheOpenBookTheNewOne) {
    std::string original = testsupport::ReadFile(Path("Manual.book"));
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    F_ApiClearErrno();
    ObjectId saved = SaveAs(book, Path("out/Manual.book"));
    ASSERT_NE(saved, 0u);
    EXPECT_EQ(F_ApiErrno(), 0);
    EXPECT_EQ(F_ApiGetString(saved, saved, PropName), Path("out/Manual.book"));
    EXPECT_EQ(testsupport::ReadFile(Path("Manual.book")), original);
    // The saved book still names the chapters where they are.
    EXPECT_EQ(F_ApiGetString(saved, Components(saved)[0], PropName), Path("One.fm"));
    ObjectId reopened = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(reopened, 0u);
    EXPECT_NE(reopened, saved);
    EXPECT_EQ(F_ApiGetString(reopened, reopened, PropName), Path("Manual.book"));
    EXPECT_EQ(Components(reopened).size(), 3u);
}

TEST_F(BooksContractTest, AChapterSavedElsewhereBecomesThatFileAndTheOriginalStays) {
    std::string original = testsupport::ReadFile(Path("One.fm"));
    ObjectId doc = OpenQuietly(Path("One.fm"));
    ASSERT_NE(doc, 0u);
    ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef);
    ASSERT_EQ(F_ApiGetString(doc, xref, XRefSourceFile), Path("Two.fm"));
    F_ApiSetString(doc, xref, XRefSourceFile, Path("out/Two.fm"));
    ASSERT_EQ(F_ApiSimpleSave(doc, Path("out/One.fm"), 0), doc);
    EXPECT_EQ(F_ApiGetString(doc, doc, PropName), Path("out/One.fm"));
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    EXPECT_EQ(OpenDocumentOf(Path("One.fm")), 0u);
    EXPECT_EQ(OpenDocumentOf(Path("out/One.fm")), doc);
    EXPECT_EQ(testsupport::ReadFile(Path("One.fm")), original);
    // Deleting afterwards changes the copy only, and only once it is saved.
    ASSERT_EQ(F_ApiDelete(doc, El(doc, 2)), 0);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
    EXPECT_EQ(testsupport::ReadFile(Path("One.fm")), original);
    ObjectId again = OpenQuietly(Path("One.fm"));
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, doc);
    EXPECT_NE(El(again, 2), 0u);
    EXPECT_EQ(F_ApiGetString(again, F_ApiGetId(again, again, DocFirstXRef), XRefSourceFile), Path("Two.fm"));
}

// The whole transport: book saved into the folder, original reopened,
// chapters retargeted and saved, the dropped one closed and removed.
TEST_F(BooksContractTest, ABookTravelsIntoTheOutputFolder) {
    std::string originalBook = testsupport::ReadFile(Path("Manual.book"));
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    std::vector<std::string> originalPaths, newPaths;
    for (ObjectId c : Components(book)) {
        std::string path = F_ApiGetString(book, c, PropName);
        bool dropped = F_ApiGetString(book, c, ComponentRemovalMark) == "<none>";
        ASSERT_NE(OpenQuietly(path), 0u) << path;
        originalPaths.push_back(path);
        newPaths.push_back(dropped ? "<none>" : Path("out/" + std::filesystem::path(path).filename().string()));
    }
    ObjectId newBook = SaveAs(book, Path("out/Manual.book"));
    ASSERT_EQ(newBook, book);
    ObjectId originalBookAgain = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(originalBookAgain, 0u);
    std::vector<ObjectId> newComponents = Components(newBook);
    for (std::size_t i = 0; i < originalPaths.size(); ++i) {
        ObjectId doc = OpenDocumentOf(originalPaths[i]);
        ASSERT_NE(doc, 0u) << i;
        if (newPaths[i] == "<none>") {
            F_ApiSetString(newBook, newComponents[i], ComponentRemovalMark, "<none>");
            ASSERT_EQ(F_ApiClose(doc, 1), 0);
            continue;
        }
        for (ObjectId x = F_ApiGetId(doc, doc, DocFirstXRef); x; x = F_ApiGetId(doc, x, XRefNext)) {
            std::string source = F_ApiGetString(doc, x, XRefSourceFile);
            for (std::size_t j = 0; j < originalPaths.size(); ++j)
                if (source == originalPaths[j]) {
                    std::string name = std::filesystem::path(originalPaths[j]).filename().string();
                    F_ApiSetString(doc, x, XRefSourceFile, newPaths[j] == "<none>" ? Path("out/" + name) : newPaths[j]);
                    break;
                }
        }
        ASSERT_NE(F_ApiSimpleSave(doc, newPaths[i], 0), 0u) << i;
        F_ApiSetString(newBook, newComponents[i], PropName, newPaths[i]);
        EXPECT_EQ(F_ApiGetString(newBook, newComponents[i], PropName), newPaths[i]);
    }
    ASSERT_EQ(F_ApiClose(originalBookAgain, 1), 0);
    for (ObjectId c : Components(newBook)) {
        if (F_ApiGetString(newBook, c, ComponentRemovalMark) == "<none>") {
            ASSERT_EQ(F_ApiDelete(newBook, c), 0);
        }
    }
    EXPECT_EQ(F_ApiErrno(), 0);

    ASSERT_EQ(Components(newBook).size(), 2u);
    EXPECT_EQ(F_ApiGetString(newBook, Components(newBook)[1], PropName), Path("out/Two.fm"));
    EXPECT_EQ(OpenDocumentOf(Path("Three.fm")), 0u);
    EXPECT_EQ(testsupport::ReadFile(Path("Manual.book")), originalBook);
    EXPECT_EQ(testsupport::ReadFile(Path("One.fm")), Chapter("Two.fm"));
    EXPECT_FALSE(F_ApiFileExists(Path("out/Three.fm")));
    // The copies point into the output folder, also at the dropped chapter.
    ObjectId two = OpenDocumentOf(Path("out/Two.fm"));
    EXPECT_EQ(F_ApiGetString(two, F_ApiGetId(two, two, DocFirstXRef), XRefSourceFile), Path("out/Three.fm"));
    // Saving the new book writes what changed after its first save.
    ASSERT_NE(F_ApiSimpleSave(newBook, "", 0), 0u);
    std::string saved = testsupport::ReadFile(Path("out/Manual.book"));
    EXPECT_NE(saved.find(R"(path="One.fm")"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Three.fm"), std::string::npos) << saved;
}

TEST_F(BooksContractTest, AMissingOutputFolderIsReportedBeforeAnythingIsSaved) {
    EXPECT_EQ(F_ApiFolderExists(Path("nowhere")), 0);
    EXPECT_EQ(F_ApiFolderExists(Path("out")), 1);
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    F_ApiClearErrno();
    EXPECT_EQ(SaveAs(book, Path("nowhere/Manual.book")), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(F_ApiGetString(book, book, PropName), Path("Manual.book"));
}

// The filter run switches seven options of the update off, finding each in
// the host's default list.
TEST_F(BooksContractTest, TheBookUpdateListHoldsTheOptionsTheRunSets) {
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    PropValList params = F_ApiGetUpdateBookDefaultParams();
    for (int code : {7, 12, 8, 9, 10, 11, 4}) {
        int index = F_ApiGetPropIndex(params, code);
        ASSERT_GE(index, 0) << code;
        EXPECT_EQ(params.entries[static_cast<std::size_t>(index)].type, PropTypeInt) << code;
        params.entries[static_cast<std::size_t>(index)].intValue = 0;
    }
    PropValList returned;
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiUpdateBook(book, params, &returned), 0);
    EXPECT_EQ(F_ApiErrno(), 0);
    EXPECT_EQ(Components(book).size(), 3u);
    ObjectId doc = OpenQuietly(Path("One.fm"));
    EXPECT_NE(F_ApiUpdateBook(doc, params, &returned), 0);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

TEST_F(BooksContractTest, DeletingAComponentThatIsGoneFails) {
    ObjectId book = OpenQuietly(Path("Manual.book"));
    ASSERT_NE(book, 0u);
    ObjectId last = Components(book).back();
    ASSERT_EQ(F_ApiDelete(book, last), 0);
    F_ApiClearErrno();
    EXPECT_NE(F_ApiDelete(book, last), 0);
    EXPECT_NE(F_ApiErrno(), 0);
    EXPECT_EQ(Components(book).size(), 2u);
}

}  // namespace
