// A document's file stamp (DocFileStamp): what the file holds on disk when
// asked, so that whoever opened the document can tell that someone saved
// over the file since.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/document_test.h"

namespace {

class DocumentFileStamp : public testsupport::DocumentTest {
  protected:
    static std::string Stamp(ObjectId doc) { return F_ApiGetString(doc, doc, DocFileStamp); }
};

TEST_F(DocumentFileStamp, StaysWhileTheFileIsUntouchedAndChangesWithItsContent) {
    const ObjectId doc = OpenFixture();
    const std::string opened = Stamp(doc);
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(Stamp(doc), opened) << "asking again";

    // Another program writes the file while the document is open; the
    // document itself is not read again.
    const std::string content = testsupport::ReadFile(Path("sample.fm"));
    std::string changed = content;
    changed[changed.find("Hello")] = 'J';
    testsupport::WriteFile(Path("sample.fm"), changed);
    EXPECT_NE(Stamp(doc), opened) << "a change of one byte, the size kept";
    EXPECT_EQ(changed.size(), content.size());

    testsupport::WriteFile(Path("sample.fm"), content);
    EXPECT_EQ(Stamp(doc), opened) << "the same bytes again give the same stamp";
}

TEST_F(DocumentFileStamp, FollowsTheDocumentsOwnSave) {
    const ObjectId doc = OpenFixture();
    const std::string opened = Stamp(doc);
    F_ApiDelete(doc, El(doc, 7));
    EXPECT_EQ(Stamp(doc), opened) << "an unsaved change is not on disk";
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc);
    EXPECT_NE(Stamp(doc), opened);
}

TEST_F(DocumentFileStamp, IsEmptyWithoutAFileToRead) {
    const ObjectId doc = OpenFixture();
    PropValList params = F_ApiGetOpenDefaultParams();
    params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamNewUntitledCopy))].intValue = 1;
    const ObjectId untitled = F_ApiOpen(Path("sample.fm"), params, nullptr);
    ASSERT_NE(untitled, 0u);
    EXPECT_EQ(Stamp(untitled), "") << "an untitled document has no file";

    std::filesystem::remove(Path("sample.fm"));
    EXPECT_EQ(Stamp(doc), "") << "the file was removed";
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(DocumentFileStamp, CannotBeWritten) {
    const ObjectId doc = OpenFixture();
    const std::string opened = Stamp(doc);
    F_ApiSetString(doc, doc, DocFileStamp, "0-0");
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty);
    EXPECT_EQ(Stamp(doc), opened);
}

}  // namespace
