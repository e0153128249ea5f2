// The element and book helpers the processing commands share: the walk over
// tagged elements, file names of paths, open book components, the Esc check
// and the selected element.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/selected_element.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_elements.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main flow; elements of the sentinel tag count as untagged:
//   1 Root
//     2 Section
//       3 Para "Three"
//       6 untagged
//     4 Section
//       7 untagged
//         8 Para "Eight"
//     5 Para "Five"
const char* const HelperDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Root" type="container"/>
    <element-def tag="Section" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"/>
    <element-def tag="ThisIsAnERROR" type="container"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Root" id="1">
      <element tag="Section" id="2">
        <element tag="Para" id="3">Three</element>
        <element tag="ThisIsAnERROR" id="6"/>
      </element>
      <element tag="Section" id="4">
        <element tag="ThisIsAnERROR" id="7"><element tag="Para" id="8">Eight</element></element>
      </element>
      <element tag="Para" id="5">Five</element>
    </element>
  </flow>
</document>
)";

const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <flow name="A" main="yes"><p>A chapter.</p></flow>
</document>
)";

class ElementHelpers : public testsupport::PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        LastErrorCode = ErrNone;
        WalkActive = 0;
        WalkLastMove = WalkDown;
        doc_ = OpenText("helpers.fm", HelperDocument);
        ASSERT_NE(doc_, 0u);
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        WalkActive = 0;
        PluginDocumentTest::TearDown();
    }
};

// --- The walk over tagged elements ----------------------------------------------------

TEST_F(ElementHelpers, TaggedWalkPassesOverUntaggedElementsAndComesBackUpThroughParents) {
    WalkActive = 1;
    WalkLastMove = WalkDown;
    std::vector<int> visited;
    for (ObjectId element = E(1); element != 0 && visited.size() < 20;) {
        element = NextTaggedElement(doc_, element);
        visited.push_back(Uid(element));
    }
    EXPECT_THAT(visited, ElementsAre(2, 3, 2, 4, 8, 4, 5, 1, 0));
}

TEST_F(ElementHelpers, TaggedWalkSkipsTheChildrenWhenToldToGoUp) {
    WalkActive = 1;
    WalkLastMove = WalkUp;
    EXPECT_EQ(NextTaggedElement(doc_, E(2)), E(4));
    EXPECT_EQ(WalkLastMove, WalkAcross);
}

TEST_F(ElementHelpers, TaggedWalkEndsWithoutDocumentOrElementAndStandsStillWhenInactive) {
    WalkActive = 1;
    EXPECT_EQ(NextTaggedElement(0, E(1)), 0u);
    EXPECT_EQ(NextTaggedElement(doc_, 0), 0u);
    WalkActive = 0;
    EXPECT_EQ(NextTaggedElement(doc_, E(2)), E(2));
    // An inactive walk never leaves an untagged element, so there is no next one.
    EXPECT_EQ(NextTaggedElement(doc_, E(6)), 0u);
}

// --- File names -------------------------------------------------------------------------

struct PathCase : testsupport::NamedCase {
    const char* path;
    const char* expected;
};


class FileNames : public ::testing::TestWithParam<PathCase> {};

TEST_P(FileNames, AreTheTextAfterTheLastSeparator) {
    EXPECT_EQ(FileNameOfPath(0, GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileNames,
                         ::testing::Values(PathCase{"Backslashes", "C:\\docs\\ch1.fm", "ch1.fm"},
                                           PathCase{"Slashes", "/docs/ch1.fm", "ch1.fm"},
                                           PathCase{"MixedSeparators", "C:\\docs/part\\ch1.fm", "ch1.fm"},
                                           PathCase{"FolderOnly", "/docs/", ""},
                                           PathCase{"NameWithoutFolder", "ch1.fm", "ch1.fm"},
                                           PathCase{"NoPath", "", "ThisIsAnERROR"}), testsupport::CaseName());

TEST_F(ElementHelpers, FileNameOfAnObjectComesFromItsFullPath) {
    EXPECT_EQ(FileNameOfPath(doc_, "/elsewhere/other.fm"), "helpers.fm");
    const ObjectId book = OpenText("Manual.book", R"(<book version="1"/>)");
    EXPECT_EQ(FileNameOfPath(book, ""), "Manual.book");
}

// --- Book components --------------------------------------------------------------------

TEST_F(ElementHelpers, ComponentsAreFoundAmongTheOpenDocumentsIgnoringCase) {
    testsupport::WriteFile(Path("ch2.fm"), Chapter);
    const ObjectId first = OpenText("ch1.fm", Chapter);
    const ObjectId book = OpenText("Manual.book", testsupport::BookText({"ch1.fm", "ch2.fm"}));
    const ObjectId one = F_ApiGetId(book, book, BookFirstComponent);
    const ObjectId two = F_ApiGetId(book, one, ComponentNext);
    ASSERT_NE(two, 0u);
    EXPECT_EQ(BookComponents(book), (std::vector<ObjectId>{one, two}));
    EXPECT_EQ(FindComponentDocument(book, one), first);
    EXPECT_EQ(FindComponentDocument(book, two), 0u);
    EXPECT_EQ(AllComponentsOpen(book), 0);

    const ObjectId second = OpenText("ch2.fm", Chapter);
    EXPECT_EQ(FindComponentDocument(book, two), second);
    EXPECT_EQ(AllComponentsOpen(book), 1);

    std::string shouted = F_ApiGetString(book, one, PropName);
    std::transform(shouted.begin(), shouted.end(), shouted.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    F_ApiSetString(book, one, PropName, shouted);
    EXPECT_EQ(FindComponentDocument(book, one), first);

    EXPECT_EQ(FindComponentDocument(0, one), 0u);
    EXPECT_EQ(FindComponentDocument(book, 0), 0u);
}

TEST_F(ElementHelpers, BookWithoutComponentsHasAllOfThemOpen) {
    const ObjectId book = OpenText("Empty.book", R"(<book version="1"/>)");
    EXPECT_EQ(AllComponentsOpen(book), 1);
    EXPECT_TRUE(BookComponents(book).empty());
    EXPECT_TRUE(BookComponents(0).empty());
}

// --- Esc ----------------------------------------------------------------------------------

struct CancelCase : testsupport::NamedCase {
    bool escPressed;
    bool answerYes;
    int expected;
    int lastError;
    std::vector<std::string> alerts;
};


const char* const CancelQuestion = "Are you sure you want to cancel this operation?";

class CancelChecks : public ElementHelpers, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelChecks, AskOnlyAfterEscAndCancelOnlyOnYes) {
    const CancelCase& c = GetParam();
    if (c.escPressed) {
        platform::QueueEscPress(1);
        platform::QueueAlertAnswer(c.answerYes);
    }
    EXPECT_EQ(CheckUserCancel(), c.expected);
    EXPECT_EQ(LastErrorCode, c.lastError);
    // The press is used up: the next check neither asks nor cancels.
    EXPECT_EQ(CheckUserCancel(), 0);
    EXPECT_THAT(platform::AlertsShown(), ::testing::ElementsAreArray(c.alerts));
}

INSTANTIATE_TEST_SUITE_P(
    Esc, CancelChecks,
    ::testing::Values(CancelCase{"NoEsc", false, false, 0, ErrNone, {}},
                      CancelCase{"EscConfirmed", true, true, 1, ErrUserCancelled, {CancelQuestion}},
                      CancelCase{"EscDeclined", true, false, 0, ErrNone, {CancelQuestion}}), testsupport::CaseName());

TEST_F(ElementHelpers, EscIsNoticedAtThePollItFallsOn) {
    platform::QueueEscPress(2);
    EXPECT_EQ(CheckUserCancel(), 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(CheckUserCancel(), 1);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(CancelQuestion));
}

// --- The selected element -------------------------------------------------------------------

TEST_F(ElementHelpers, InsertionPointInsideAnElementSelectsThatElement) {
    const TextRange text = F_ApiGetTextRange(doc_, E(3), ElemTextRange);
    const TextLoc inside{text.begin.object, text.begin.offset + 2};
    F_ApiSetTextRange(doc_, doc_, DocTextSelection, TextRange{inside, inside});
    EXPECT_EQ(GetSelectedElement(doc_, 1), E(3));
    EXPECT_EQ(GetSelectedElement(doc_, 0), 0u);
}

TEST_F(ElementHelpers, TextSelectionInsideAnElementSelectsThatElement) {
    const TextRange text = F_ApiGetTextRange(doc_, E(5), ElemTextRange);
    F_ApiSetTextRange(doc_, doc_, DocTextSelection,
                      TextRange{TextLoc{text.begin.object, 1}, TextLoc{text.begin.object, 3}});
    EXPECT_EQ(GetSelectedElement(doc_, 1), E(5));
}

TEST_F(ElementHelpers, SelectionOfSiblingsGivesTheFirstOfThem) {
    const ElementRange fromSecondToTheEnd{ElementLoc{E(1), E(2), 0}, ElementLoc{E(1), 0, 0}};
    F_ApiSetElementRange(doc_, doc_, DocElementSelection, fromSecondToTheEnd);
    EXPECT_EQ(GetSelectedElement(doc_, 1), E(2));
    EXPECT_EQ(GetSelectedElement(doc_, 0), E(2));
    EXPECT_EQ(GetSelectedElement(0, 1), 0u);
}

}  // namespace
