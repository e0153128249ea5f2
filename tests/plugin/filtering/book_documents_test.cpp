// The book helpers of the filter run against the real host: the open
// documents of a book in component order, with closed chapters skipped or
// opened, wrapping at the end, the book a document belongs to, and the
// book update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "plugin/filtering/book_documents.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/plugin_test.h"

namespace {

const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog><element-def tag="Chapter" type="container" text="paragraph"/></catalog>
  <flow name="A" main="yes"><element tag="Chapter" id="1">text</element></flow>
</document>
)";

class BookDocuments : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        for (const char* name : {"One.fm", "Two.fm", "Three.fm", "Alone.fm"}) testsupport::WriteFile(Path(name), Chapter);
        // The last component names its open chapter in another letter case.
        testsupport::WriteFile(Path("Manual.book"), R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
  <component path="One.fm" />
  <component path="Two.fm" />
  <component path="THREE.FM" />
</book>
)");
        book_ = OpenInFolder("Manual.book");
        one_ = OpenInFolder("One.fm");
        three_ = OpenInFolder("Three.fm");
    }
    ObjectId book_ = 0;
    ObjectId one_ = 0;
    ObjectId three_ = 0;
};

TEST_F(BookDocuments, TheFirstDocumentIsTheFirstComponentsOpenDocument) {
    EXPECT_EQ(FirstBookDocument(book_, ClosedChapters::Skipped), one_);
    EXPECT_EQ(FirstBookDocument(0, ClosedChapters::Opened), 0u);
}

TEST_F(BookDocuments, AClosedFirstChapterIsOpenedOnlyWhenAsked) {
    F_ApiClose(one_, 1);
    EXPECT_EQ(FirstBookDocument(book_, ClosedChapters::Skipped), 0u);
    const ObjectId opened = FirstBookDocument(book_, ClosedChapters::Opened);
    ASSERT_NE(opened, 0u);
    EXPECT_EQ(platform::FindOpenFile(Path("One.fm")), opened);
}

TEST_F(BookDocuments, TheNextDocumentFollowsTheComponentsAndStopsAtAClosedOne) {
    EXPECT_EQ(NextBookDocument(book_, one_, ClosedChapters::Skipped, ComponentWrap::Off), 0u);  // Two is closed
    const ObjectId two = NextBookDocument(book_, one_, ClosedChapters::Opened, ComponentWrap::Off);
    ASSERT_NE(two, 0u);
    EXPECT_EQ(platform::FindOpenFile(Path("Two.fm")), two);
    EXPECT_EQ(NextBookDocument(book_, two, ClosedChapters::Skipped, ComponentWrap::Off), three_);
}

TEST_F(BookDocuments, AfterTheLastComponentComesNothingOrTheFirstWhenWrapping) {
    EXPECT_EQ(NextBookDocument(book_, three_, ClosedChapters::Skipped, ComponentWrap::Off), 0u);
    EXPECT_EQ(NextBookDocument(book_, three_, ClosedChapters::Skipped, ComponentWrap::ToFirst), one_);
}

TEST_F(BookDocuments, WithoutABookTheDocumentsOwnBookIsWalked) {
    EXPECT_EQ(NextBookDocument(0, three_, ClosedChapters::Skipped, ComponentWrap::ToFirst), one_);
    EXPECT_EQ(NextBookDocument(0, OpenInFolder("Alone.fm"), ClosedChapters::Opened, ComponentWrap::ToFirst), 0u);
}

TEST_F(BookDocuments, TheBookOfADocumentIsTheFirstOpenBookThatHoldsIt) {
    testsupport::WriteFile(Path("Other.book"), R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
  <component path="Three.fm" />
</book>
)");
    const ObjectId other = OpenInFolder("Other.book");
    EXPECT_EQ(FindBookOfDocument(three_), book_);
    EXPECT_EQ(FindBookOfDocument(OpenInFolder("Alone.fm")), 0u);
    EXPECT_EQ(FindBookOfDocument(0), 0u);
    F_ApiClose(book_, 1);
    EXPECT_EQ(FindBookOfDocument(three_), other);
}

TEST_F(BookDocuments, CountsComponentsAndUpdatesOnlyAGivenBook) {
    EXPECT_EQ(CountBookComponents(book_), 3);
    EXPECT_EQ(CountBookComponents(0), 0);
    EXPECT_EQ(UpdateBook(book_, AllUpdateOptionsOff), 1);
    EXPECT_EQ(UpdateBook(0, AllUpdateOptionsOff), 0);
}

}  // namespace
