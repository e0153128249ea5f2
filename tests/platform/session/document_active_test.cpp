// The active document and book, kept as an editor keeps them: a hidden file
// never becomes active, and closing or hiding the active one makes active
// the one that was active before it.
#include "tests/support/document_test.h"

namespace {

using testsupport::WriteFile;

const char* const Chapter =
    R"(<document><catalog><element-def tag="Root"/></catalog><flow name="A" main="yes"><element tag="Root" id="1"/></flow></document>)";

// Two documents open, the first active, as a writer has them before running
// a command; more open with Open().
class ActiveDocument : public testsupport::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        first_ = Open("first.fm");
        second_ = Open("second.fm");
        F_ApiSetId(0, 0, SessActiveDoc, first_);
        ASSERT_EQ(Active(), first_);
    }
    ObjectId Open(const std::string& name, bool shown = true) {
        WriteFile(Path(name), Chapter);
        PropValList params = F_ApiGetOpenDefaultParams();
        params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamMakeVisible))].intValue = shown;
        const ObjectId doc = F_ApiOpen(Path(name), params, nullptr);
        EXPECT_NE(doc, 0u) << platform::LastFileError();
        return doc;
    }
    static ObjectId Active() { return F_ApiGetId(0, 0, SessActiveDoc); }

    ObjectId first_ = 0, second_ = 0;
};

TEST_F(ActiveDocument, AFileOpenedHiddenLeavesTheActiveDocument) {
    const ObjectId hidden = Open("settings.fm", false);
    EXPECT_EQ(Active(), first_);
    F_ApiClose(hidden, 1);
    EXPECT_EQ(Active(), first_) << "closing the hidden file does not fall back to the last one opened";
}

TEST_F(ActiveDocument, AFileShownThenHiddenGivesTheActiveDocumentBack) {
    const ObjectId settings = Open("settings.fm");
    EXPECT_EQ(Active(), settings) << "a file opened shown becomes active";
    F_ApiSetInt(settings, settings, DocIsOnScreen, 0);
    EXPECT_EQ(Active(), first_);
    F_ApiSetInt(settings, settings, DocIsOnScreen, 1);
    EXPECT_EQ(Active(), first_) << "showing a file again does not take the user's place";
}

TEST_F(ActiveDocument, ClosingTheActiveDocumentActivatesTheOneActiveBeforeIt) {
    const ObjectId report = Open("report.fm");
    ASSERT_EQ(Active(), report);
    F_ApiClose(report, 1);
    EXPECT_EQ(Active(), first_) << "not the last one opened";
}

TEST_F(ActiveDocument, WhenTheOneActiveBeforeIsClosedTheMostRecentlyActiveStillOpenFollows) {
    const ObjectId third = Open("third.fm");
    F_ApiClose(first_, 1);
    ASSERT_EQ(Active(), third);
    F_ApiClose(third, 1);
    EXPECT_EQ(Active(), second_);
    F_ApiClose(second_, 1);
    EXPECT_EQ(Active(), 0u);
}

TEST_F(ActiveDocument, AHiddenDocumentCannotBeMadeActive) {
    const ObjectId hidden = Open("settings.fm", false);
    F_ApiClearErrno();
    F_ApiSetId(0, 0, SessActiveDoc, hidden);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(Active(), first_);
}

TEST_F(ActiveDocument, BooksFollowTheSameRules) {
    WriteFile(Path("one.book"), "<book><component path=\"first.fm\"/></book>");
    WriteFile(Path("two.book"), "<book><component path=\"second.fm\"/></book>");
    const ObjectId one = OpenInFolder("one.book");
    const ObjectId two = OpenInFolder("two.book");
    F_ApiSetId(0, 0, SessActiveBook, one);
    const auto activeBook = [] { return F_ApiGetId(0, 0, SessActiveBook); };
    const ObjectId three = OpenText("three.book", "<book/>");
    ASSERT_EQ(activeBook(), three);
    F_ApiClose(three, 1);
    EXPECT_EQ(activeBook(), one);
    F_ApiSetInt(one, one, DocIsOnScreen, 0);
    EXPECT_EQ(activeBook(), two);
    F_ApiClearErrno();
    F_ApiSetId(0, 0, SessActiveBook, one);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(activeBook(), two);
}

}  // namespace
