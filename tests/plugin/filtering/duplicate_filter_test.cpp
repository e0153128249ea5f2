// The duplicate-file filter on one document against the real host: what each
// kind of element takes with it when it is deleted, showing an element that
// cannot be deleted, and the untitled duplicate made from the file on disk.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/model/document_model.h"
#include "plugin/filtering/duplicate_filter.h"
#include "plugin/filtering/filter_state.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Banner;

// 1 Chapter > 2 Para "Intro"
//           > 3 Table (title above) > 4 Title > 5 Para "Prices"
//                                    > 6 Head > 7 Row > 8 Cell > 9 Para "Item"
//                                    > 10 Body > 11 Row > 12 Cell > 13 Para "Tea"
//                                              > 14 Row > 15 Cell > 16 Para "Cake"
//                                    > 17 Foot > 18 Row > 19 Cell > 20 Para "Total"
//           > 21 Table > 22 Body > 23 Row > 24 Cell > 25 Para "Only"
//           > 26 ThisIsAnERROR "Loose": a tag the plug-in takes for none
//           > 27 Para "See " 28 Emph "this"
const char* const Tables = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"/>
    <element-def tag="Emph" type="container" text="inline"/>
    <element-def tag="ThisIsAnERROR" type="container" text="paragraph"/>
    <element-def tag="Table" type="table"/>
    <element-def tag="Title" type="title"/>
    <element-def tag="Head" type="heading"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Foot" type="footing"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2">Intro</element>
      <element tag="Table" id="3" title-position="above">
        <element tag="Title" id="4"><element tag="Para" id="5">Prices</element></element>
        <element tag="Head" id="6"><element tag="Row" id="7"><element tag="Cell" id="8"><element tag="Para" id="9">Item</element></element></element></element>
        <element tag="Body" id="10">
          <element tag="Row" id="11"><element tag="Cell" id="12"><element tag="Para" id="13">Tea</element></element></element>
          <element tag="Row" id="14"><element tag="Cell" id="15"><element tag="Para" id="16">Cake</element></element></element>
        </element>
        <element tag="Foot" id="17"><element tag="Row" id="18"><element tag="Cell" id="19"><element tag="Para" id="20">Total</element></element></element></element>
      </element>
      <element tag="Table" id="21"><element tag="Body" id="22"><element tag="Row" id="23"><element tag="Cell" id="24"><element tag="Para" id="25">Only</element></element></element></element></element>
      <element tag="ThisIsAnERROR" id="26">Loose</element>
      <element tag="Para" id="27">See <element tag="Emph" id="28">this</element></element>
    </element>
  </flow>
</document>
)";

class DuplicateFilter : public testsupport::PluginDocumentTest {
  protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        doc_ = OpenText("tables.fm", Tables);
        ASSERT_NE(doc_, 0u);
    }
    // The unique ids of the elements still in the document, in document order.
    std::vector<int> Remaining() const {
        std::vector<int> ids;
        for (int uid = 1; uid <= 28; ++uid)
            if (E(uid) != 0) ids.push_back(uid);
        return ids;
    }
    // The host's rows of the first table, beside the row elements.
    int FirstTableRows() const {
        int rows = 0;
        const ObjectId table = F_ApiGetId(doc_, doc_, DocFirstTable);
        for (ObjectId row = F_ApiGetId(doc_, table, TableFirstRow); row != 0; row = F_ApiGetId(doc_, row, RowNext))
            ++rows;
        return rows;
    }
    int FirstTableTitle() const {
        return F_ApiGetInt(doc_, F_ApiGetId(doc_, doc_, DocFirstTable), TableTitlePosition);
    }
};

struct DeletionCase : testsupport::NamedCase {
    int uid;
    int result;
    std::vector<int> gone;  // the elements no longer in the document
    int firstTableRows;
    int firstTableTitle;
};

const std::vector<int> Everything = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int AllRows = 4;

std::vector<int> Without(const std::vector<int>& gone) {
    std::vector<int> left;
    for (int uid : Everything)
        if (std::find(gone.begin(), gone.end(), uid) == gone.end()) left.push_back(uid);
    return left;
}

class Deleting : public DuplicateFilter, public ::testing::WithParamInterface<DeletionCase> {};

TEST_P(Deleting, TakesWhatTheElementKindAllows) {
    const DeletionCase& c = GetParam();
    EXPECT_EQ(DeleteElement(doc_, E(c.uid)), c.result);
    EXPECT_EQ(Remaining(), Without(c.gone));
    EXPECT_EQ(FirstTableRows(), c.firstTableRows);
    EXPECT_EQ(FirstTableTitle(), c.firstTableTitle);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), c.gone.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    ElementKinds, Deleting,
    ::testing::Values(
        DeletionCase{{"TableTitleSwitchesTheTitleOff"}, 4, 1, {4, 5}, AllRows, TitleNone},
        DeletionCase{{"HeadingLosesItsRowsAndTheTableStays"}, 6, 1, {7, 8, 9}, 3, TitleAbove},
        DeletionCase{{"FootingLosesItsRowsAndTheTableStays"}, 17, 1, {18, 19, 20}, 3, TitleAbove},
        DeletionCase{{"BodyTakesTheWholeTable"}, 10, 1, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                     1, TitleNone},
        DeletionCase{{"OneOfTwoBodyRowsGoesAlone"}, 11, 1, {11, 12, 13}, 3, TitleAbove},
        DeletionCase{{"TheOnlyBodyRowTakesTheWholeTable"}, 23, 1, {21, 22, 23, 24, 25}, AllRows, TitleAbove},
        DeletionCase{{"ACellCannotGoAlone"}, 12, 0, {}, AllRows, TitleAbove},
        DeletionCase{{"AnUntaggedElementGoesAsItsSelection"}, 26, 1, {26}, AllRows, TitleAbove},
        DeletionCase{{"AnyOtherElementGoesWithItsDescendants"}, 27, 1, {27, 28}, AllRows, TitleAbove}),
    testsupport::CaseName());

TEST_F(DuplicateFilter, NothingToDeleteIsAFailure) {
    EXPECT_EQ(DeleteElement(0, E(2)), 0);
    EXPECT_EQ(DeleteElement(doc_, 0), 0);
    EXPECT_EQ(Remaining(), Everything);
}

// The walk goes on after a successful deletion, so success must mean that
// the host did it: an element that is already gone is a failure.
TEST_F(DuplicateFilter, AnElementAlreadyDeletedIsAFailure) {
    const ObjectId para = E(2);
    ASSERT_EQ(DeleteElement(doc_, para), 1);
    EXPECT_EQ(DeleteElement(doc_, para), 0);
}

// --- Showing an element ------------------------------------------------------------

struct ShowCase : testsupport::NamedCase {
    int uid;
    const char* textShown;  // the paragraph scrolled to
};

class Showing : public DuplicateFilter, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(Showing, SelectsTheElementAndScrollsToItsText) {
    const ShowCase& c = GetParam();
    F_ApiDeselectAll(doc_);
    ShowElement(doc_, E(c.uid));
    const ElementRange selected = F_ApiGetElementRange(doc_, doc_, DocElementSelection);
    EXPECT_EQ(selected.begin.child, E(c.uid));
    EXPECT_EQ(selected.begin.parent, F_ApiGetId(doc_, E(c.uid), ElemParent));
    EXPECT_EQ(selected.end.child, F_ApiGetId(doc_, E(c.uid), ElemNextSibling));
    const platform::model::Document* shown = platform::model::FindDocument(doc_);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(F_ApiGetText(doc_, shown->lastScroll.begin.object), c.textShown);
    EXPECT_EQ(shown->lastScroll.begin.offset, 0);
}

INSTANTIATE_TEST_SUITE_P(ElementKinds, Showing,
                         ::testing::Values(ShowCase{{"ACell"}, 12, "Tea"}, ShowCase{{"ARow"}, 14, "Cake"},
                                           ShowCase{{"AHeading"}, 6, "Item"}, ShowCase{{"AParagraph"}, 2, "Intro"}),
                         testsupport::CaseName());

// --- The duplicate ----------------------------------------------------------------

const std::string SaveFirstQuestion =
    Banner +
    "There are unsaved changes in the document to be filtered. A \"duplicate file\" filter creates the duplicate from "
    "the file on disk. Therefore, any unsaved changes will not be reflected in the filtered duplicate. Would you like "
    "to save the document first?";
const std::string DuplicateFailed =
    Banner +
    "Something went critically wrong while attempting to duplicate the document for filtering. If this problem "
    "persists, please contact technical support.\n\nNote that a file cannot be duplicated if it is not saved anywhere "
    "on disk. If you just tried to refilter a filtered duplicate, that may be the reason you have received this "
    "error.";

struct UnsavedCase : testsupport::NamedCase {
    Messages messages;
    int answer;  // -1: no question expected
    bool saved;
};

class DuplicatingUnsavedChanges : public DuplicateFilter, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(DuplicatingUnsavedChanges, AsksToSaveFirstAndBuildsFromTheFileOnDisk) {
    const UnsavedCase& c = GetParam();
    const std::string onDisk = testsupport::ReadFile(Path("tables.fm"));
    ASSERT_EQ(DeleteElement(doc_, E(2)), 1);
    if (c.answer >= 0) platform::QueueAlertAnswer(c.answer == 1);
    FilterState.FileToFilter = doc_;
    const ObjectId duplicate = DuplicateDocument(doc_, c.messages);
    ASSERT_NE(duplicate, 0u);
    EXPECT_NE(duplicate, doc_);
    if (c.answer >= 0) {
        EXPECT_THAT(platform::AlertsShown(), ElementsAre(SaveFirstQuestion));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
    EXPECT_EQ(El(duplicate, 2) == 0, c.saved);
    EXPECT_EQ(testsupport::ReadFile(Path("tables.fm")) == onDisk, !c.saved);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), c.saved ? 0 : 1);
    EXPECT_EQ(E(2), 0u);  // the original keeps its change either way
    EXPECT_EQ(FilterState.FileToFilter, doc_);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DuplicatingUnsavedChanges,
    ::testing::Values(UnsavedCase{{"YesSavesFirst"}, Messages::Shown, 1, true},
                      UnsavedCase{{"NoLeavesTheChangesOut"}, Messages::Shown, 0, false},
                      UnsavedCase{{"QuietAsksNothing"}, Messages::Hidden, -1, false}),
    testsupport::CaseName());

TEST_F(DuplicateFilter, TheDuplicateIsUntitledInFrontAndStandsAside) {
    const std::string onDisk = testsupport::ReadFile(Path("tables.fm"));
    const ObjectId duplicate = DuplicateDocument(doc_, Messages::Shown);
    ASSERT_NE(duplicate, 0u);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(F_ApiGetString(duplicate, duplicate, PropLabel), "tables.fm (Filtered duplicate, UNSAVED)");
    EXPECT_EQ(F_ApiGetString(duplicate, duplicate, PropName), "");
    EXPECT_EQ(F_ApiGetInt(duplicate, duplicate, DocIsOnScreen), 1);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), duplicate);
    const int offsets[] = {5, 5, 5, -5};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F_ApiGetInt(duplicate, duplicate, DocWindowLeft + i),
                  F_ApiGetInt(doc_, doc_, DocWindowLeft + i) + offsets[i])
            << i;
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocModified), 0);
    EXPECT_EQ(testsupport::ReadFile(Path("tables.fm")), onDisk);
}

TEST_F(DuplicateFilter, AWindowMayKeepItsHeight) {
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = F_ApiGetInt(doc_, doc_, DocWindowLeft + i);
    OffsetDocumentWindow(doc_, 7, 0);
    const int offsets[] = {7, 7, 7, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocWindowLeft + i), before[i] + offsets[i]) << i;
}

struct NeverSavedCase : testsupport::NamedCase {
    Messages messages;
    std::vector<std::string> alerts;
};

class DuplicatingANeverSavedDocument : public DuplicateFilter, public ::testing::WithParamInterface<NeverSavedCase> {};

TEST_P(DuplicatingANeverSavedDocument, Fails) {
    const ObjectId untitled = DuplicateDocument(doc_, Messages::Hidden);
    ASSERT_NE(untitled, 0u);
    const std::size_t documents = platform::OpenDocuments().size();
    EXPECT_EQ(DuplicateDocument(untitled, GetParam().messages), 0u);
    EXPECT_EQ(platform::AlertsShown(), GetParam().alerts);
    EXPECT_EQ(platform::OpenDocuments().size(), documents);
}

INSTANTIATE_TEST_SUITE_P(Messages, DuplicatingANeverSavedDocument,
                         ::testing::Values(NeverSavedCase{{"ToldWhenInteractive"}, Messages::Shown, {DuplicateFailed}},
                                           NeverSavedCase{{"SilentOtherwise"}, Messages::Hidden, {}}),
                         testsupport::CaseName());

}  // namespace
