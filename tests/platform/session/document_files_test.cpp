#include <filesystem>

#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class DocumentFilesTest : public DocumentTest {
  protected:
    PropValList OpenParams(int makeVisible, int untitledCopy) {
        PropValList params = F_ApiGetOpenDefaultParams();
        params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamMakeVisible))].intValue = makeVisible;
        params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamNewUntitledCopy))].intValue = untitledCopy;
        return params;
    }
    void WriteBook(const std::string& name, const std::vector<std::string>& chapters) {
        std::string xml = "<book>";
        for (const std::string& chapter : chapters) xml += "<component path=\"" + chapter + "\"/>";
        testsupport::WriteFile(Path(name), xml + "</book>");
    }
};

TEST_F(DocumentFilesTest, UntitledCopyIsASeparateDocumentFromTheFileOnDisk) {
    ObjectId original = OpenFixture();
    F_ApiAddText(original, TextLoc{F_ApiGetTextRange(original, El(original, 2), ElemTextRange).begin.object, 0}, "unsaved ");
    PropValList returned;
    ObjectId copy = F_ApiOpen(Path("sample.fm"), OpenParams(1, 1), &returned);
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, original);
    EXPECT_EQ(F_ApiGetString(copy, copy, PropName), "");
    EXPECT_EQ(platform::ElementText(copy, El(copy, 2)), "Hello big world") << "made from the file, not the open document";
    EXPECT_EQ(F_ApiDelete(copy, El(copy, 2)), 0);
    EXPECT_NE(El(original, 2), 0u);
    EXPECT_EQ(F_ApiSimpleSave(copy, "", 0), 0u) << "an untitled document has no file of its own";
    EXPECT_EQ(F_ApiErrno(), HostErrSaveFailed);
    EXPECT_EQ(F_ApiGetInt(copy, copy, DocIsOnScreen), 1);
}

TEST_F(DocumentFilesTest, OpeningAnOpenFileGivesTheOpenDocument) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiOpen(Path("sample.fm"), OpenParams(0, 0), nullptr), doc);
    EXPECT_EQ(F_ApiOpen(folder_.string() + "/./sample.fm", OpenParams(1, 0), nullptr), doc);
    EXPECT_EQ(platform::OpenDocuments().size(), 1u);
}

TEST_F(DocumentFilesTest, MakeVisibleZeroOpensHiddenAndLeavesTheActiveDocument) {
    const ObjectId shown = OpenFixture();
    std::filesystem::copy_file(Path("sample.fm"), Path("second.fm"));
    ObjectId hidden = F_ApiOpen(Path("second.fm"), OpenParams(0, 0), nullptr);
    ASSERT_NE(hidden, 0u);
    EXPECT_EQ(F_ApiGetInt(hidden, hidden, DocIsOnScreen), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), shown);
}

TEST_F(DocumentFilesTest, SaveUnderANewPathMakesItThatPathsDocument) {
    ObjectId doc = OpenFixture();
    std::string original = testsupport::ReadFile(Path("sample.fm"));
    F_ApiDelete(doc, El(doc, 7));
    PropValList params = F_ApiGetSaveDefaultParams();
    ASSERT_EQ(F_ApiSave(doc, Path("copy.fm"), params, nullptr), doc);
    EXPECT_EQ(F_ApiGetString(doc, doc, PropName), Path("copy.fm"));
    EXPECT_EQ(F_ApiGetString(doc, doc, PropLabel), "copy.fm");
    EXPECT_EQ(platform::FindOpenFile(Path("copy.fm")), doc);
    EXPECT_EQ(platform::FindOpenFile(Path("sample.fm")), 0u);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), original);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
}

TEST_F(DocumentFilesTest, CloseRefusesAModifiedDocumentUnlessTold) {
    ObjectId doc = OpenFixture();
    F_ApiDelete(doc, El(doc, 2));
    EXPECT_NE(F_ApiClose(doc, 0), 0);
    EXPECT_NE(F_ApiErrno(), 0);
    EXPECT_EQ(platform::OpenDocuments().size(), 1u);
    EXPECT_EQ(F_ApiClose(doc, 1), 0);
    EXPECT_TRUE(platform::OpenDocuments().empty());
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetString(doc, doc, PropName), "");
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

TEST_F(DocumentFilesTest, SessionListsAndActiveDocument) {
    ObjectId first = OpenFixture();
    std::filesystem::copy_file(Path("sample.fm"), Path("b.fm"));
    ObjectId second = F_ApiSimpleOpen(Path("b.fm"), 0);
    EXPECT_EQ(F_ApiGetId(0, 0, SessFirstOpenDoc), first);
    EXPECT_EQ(F_ApiGetId(0, first, DocNextOpenDoc), second);
    EXPECT_EQ(F_ApiGetId(0, second, DocNextOpenDoc), 0u);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), second);
    F_ApiSetId(0, 0, SessActiveDoc, first);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), first);
    F_ApiSetId(0, 0, SessActiveDoc, 0x04FFFFFF);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), first);
}

TEST_F(DocumentFilesTest, BooksListComponentsKeepRemovalMarksAndSaveElsewhere) {
    WriteBook("Manual.book", {"one.fm", "two.fm"});
    ObjectId book = F_ApiSimpleOpen(Path("Manual.book"), 0);
    ASSERT_EQ(KindOfId(book), KindBook) << platform::LastFileError();
    EXPECT_EQ(F_ApiGetId(0, 0, SessFirstOpenBook), book);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveBook), book);
    ObjectId one = F_ApiGetId(0, book, BookFirstComponent);
    ObjectId two = F_ApiGetId(0, one, ComponentNext);
    EXPECT_EQ(F_ApiGetString(0, one, PropName), Path("one.fm"));
    EXPECT_EQ(F_ApiGetId(0, two, ComponentNext), 0u);
    F_ApiSetString(0, two, ComponentRemovalMark, "<none>");
    std::filesystem::create_directories(Path("out"));
    ASSERT_EQ(F_ApiSimpleSave(book, Path("out/Manual.book"), 0), book) << platform::LastFileError();
    EXPECT_EQ(F_ApiGetString(0, book, PropName), Path("out/Manual.book"));
    EXPECT_EQ(F_ApiDelete(0, one), 0);
    EXPECT_EQ(F_ApiGetId(0, book, BookFirstComponent), two);
    EXPECT_EQ(F_ApiUpdateBook(book, F_ApiGetUpdateBookDefaultParams(), nullptr), 0);
    ASSERT_EQ(F_ApiClose(book, 1), 0);
    ObjectId again = F_ApiSimpleOpen(Path("out/Manual.book"), 0);
    ASSERT_NE(again, 0u) << platform::LastFileError();
    ObjectId first = F_ApiGetId(0, again, BookFirstComponent);
    EXPECT_EQ(F_ApiGetString(0, first, PropName), Path("one.fm")) << "paths outside the book's folder stay absolute";
    EXPECT_EQ(F_ApiGetString(0, F_ApiGetId(0, first, ComponentNext), ComponentRemovalMark), "<none>");
}

TEST_F(DocumentFilesTest, ADamagedBookOpensNothing) {
    testsupport::WriteFile(Path("bad.book"), "<book><chapter/></book>");
    EXPECT_EQ(F_ApiSimpleOpen(Path("bad.book"), 0), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadFile);
    EXPECT_TRUE(platform::OpenBooks().empty());
}

TEST_F(DocumentFilesTest, FileTests) {
    testsupport::WriteFile(Path("f.txt"), "x");
    EXPECT_EQ(F_ApiFileExists(Path("f.txt")), 1);
    EXPECT_EQ(F_ApiFolderExists(Path("f.txt")), 0);
    EXPECT_EQ(F_ApiFolderExists(folder_.string()), 1);
    EXPECT_EQ(F_ApiDeleteFile(Path("f.txt")), 0);
    EXPECT_EQ(F_ApiFileExists(Path("f.txt")), 0);
    EXPECT_NE(F_ApiDeleteFile(Path("f.txt")), 0);
}

TEST_F(DocumentFilesTest, SameFileSeesThroughLinksAndDotsButNotAcrossFiles) {
    std::filesystem::create_directories(Path("real"));
    testsupport::WriteFile(Path("real/f.fm"), "x");
    testsupport::WriteFile(Path("real/g.fm"), "y");
    std::filesystem::create_directory_symlink(Path("real"), Path("link"));
    struct Pair {
        std::string first, second;
        int same;
    };
    const Pair pairs[] = {
        {"real/f.fm", "link/f.fm", 1},           // a file through a linked folder
        {"real/f.fm", "link/../real/f.fm", 1},   // and through dots
        {"real", "link", 1},                     // the folders themselves
        {"real/new.fm", "link/new.fm", 1},       // a file not written yet
        {"real/f.fm", "real/g.fm", 0},
        {"real/new.fm", "link/other.fm", 0},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(F_ApiSameFile(Path(pair.first), Path(pair.second)), pair.same) << pair.first << " / " << pair.second;
    EXPECT_EQ(F_ApiSameFile("", ""), 0);
}

TEST_F(DocumentFilesTest, FollowingHypertextOpensAndSelects) {
    OpenFixture();
    platform::CloseAllFiles();
    std::string error;
    ObjectId doc = platform::FollowHypertext("openObjectId " + Path("sample.fm") + ":5 3", "", &error);
    ASSERT_NE(doc, 0u) << error;
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), doc);
    EXPECT_EQ(F_ApiGetElementRange(doc, doc, DocElementSelection).begin.child, El(doc, 3));
    EXPECT_EQ(platform::FollowHypertext("openlink " + Path("sample.fm") + ":firstpage", "", &error), doc);
    EXPECT_EQ(platform::FollowHypertext("openObjectId " + Path("sample.fm") + ":5 999", "", &error), 0u);
    EXPECT_NE(error.find("999"), std::string::npos);
    EXPECT_EQ(platform::FollowHypertext("gotoPage 3", "", &error), 0u);
}

struct SelectorCase {
    const char* selector;
    int uniqueId;  // 0: none
};

TEST_F(DocumentFilesTest, ElementSelectors) {
    ObjectId doc = OpenFixture();
    const SelectorCase cases[] = {{"#5", 5},         {"Para", 2},          {"Para[3]", 6},     {"root", 1},
                                  {"/", 1},          {"Chapter/Table/Body/Row[2]", 22},     {"Cell[@Nope=1]", 0},
                                  {"Chapter[@Product=Alpha]", 1}, {"Chapter[@Product=Beta]", 0}, {"Row/Para", 13},
                                  {"Nothing", 0},    {"#x", 0},            {"Para[0]", 0}};
    for (const SelectorCase& c : cases)
        EXPECT_EQ(platform::FindElement(doc, c.selector), c.uniqueId ? El(doc, c.uniqueId) : 0u) << c.selector;
}

}  // namespace

namespace {

// The bundled example book: every chapter opens and its cross-references
// name chapters of the book.
TEST_F(DocumentFilesTest, TheExampleBookAndItsChaptersOpen) {
    std::string folder = std::string(KELM_SOURCE_DIR) + "/examples/book";
    ObjectId book = F_ApiSimpleOpen(folder + "/Manual.book", 0);
    ASSERT_NE(book, 0u) << platform::LastFileError();
    int chapters = 0, xrefs = 0;
    for (ObjectId c = F_ApiGetId(0, book, BookFirstComponent); c; c = F_ApiGetId(0, c, ComponentNext)) {
        ObjectId doc = F_ApiSimpleOpen(F_ApiGetString(0, c, PropName), 0);
        ASSERT_NE(doc, 0u) << platform::LastFileError();
        ++chapters;
        for (ObjectId x = F_ApiGetId(doc, doc, DocFirstXRef); x; x = F_ApiGetId(doc, x, XRefNext), ++xrefs) {
            std::string source = F_ApiGetString(doc, x, XRefSourceFile);
            EXPECT_EQ(source.rfind(folder + "/Chapter", 0), 0u) << source;
            EXPECT_EQ(F_ApiFileExists(source), 1) << source;
        }
        EXPECT_NE(F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowNext), 0u) << "a second flow";
        EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    }
    EXPECT_EQ(chapters, 3);
    EXPECT_EQ(xrefs, 3);
}

}  // namespace
