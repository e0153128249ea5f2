// The filter's pass over a document against the real host library, for both
// filter types: what is hidden or deleted, the subtrees the walk never
// enters, the table fallback after a deletion, the flows it processes, Esc,
// and the "Hidden" condition of the source-file filter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/filter_walk.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/user_cancel.h"
#include "tests/support/coloring_fixture.h"
#include "tests/support/condition_fixture.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string Catalog = R"(
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Section" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
    <element-def tag="Table" type="table"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Heading" type="heading"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Body" type="body"/>
    <element-def tag="Footing" type="footing"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Row" type="row"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Cell" type="cell"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <formats><condition name="Draft" shown="yes"/></formats>)";

std::string Document(const std::string& flows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">" + Catalog + flows + "</document>\n";
}

// The filter keeps Product=Alpha and an empty Product, so only Beta elements go.
//   1 Chapter
//     2 Para Alpha "Kept " + a Draft run
//     3 Section Beta > 4 Table > 5 Body > 6 Row Beta > 7 Cell > 8 Plain "In section"
//     9 Para Beta "Gone " + a Draft run
//     10 Section Alpha > 11 Para Beta "x", 12 Para Beta "y"
//     13 Table Alpha > 14 Body > 15 Row Beta > 16 Cell > 17 Plain "r1"
//                              > 18 Row Alpha > 19 Cell Alpha > 20 Plain "r2"
//     21 Table Alpha > 22 Body > 23 Row Beta (its only row) > 24 Cell > 25 Plain "only"
//     26 Para Beta "after the table"
//     27 Para Alpha "Last"
//   Flow "Aside": 30 Section Alpha > 31 Para Beta "Aside"
const std::string Chapter = Document(R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Kept <run conditions="Draft">draft</run></element>
      <element tag="Section" id="3"><attribute name="Product"><value>Beta</value></attribute>
        <element tag="Table" id="4"><element tag="Body" id="5"><element tag="Row" id="6"><attribute name="Product"><value>Beta</value></attribute><element tag="Cell" id="7"><element tag="Plain" id="8">In section</element></element></element></element></element>
      </element>
      <element tag="Para" id="9"><attribute name="Product"><value>Beta</value></attribute>Gone <run conditions="Draft">draft</run></element>
      <element tag="Section" id="10"><attribute name="Product"><value>Alpha</value></attribute>
        <element tag="Para" id="11"><attribute name="Product"><value>Beta</value></attribute>x</element>
        <element tag="Para" id="12"><attribute name="Product"><value>Beta</value></attribute>y</element>
      </element>
      <element tag="Table" id="13"><attribute name="Product"><value>Alpha</value></attribute><element tag="Body" id="14">
        <element tag="Row" id="15"><attribute name="Product"><value>Beta</value></attribute><element tag="Cell" id="16"><element tag="Plain" id="17">r1</element></element></element>
        <element tag="Row" id="18"><attribute name="Product"><value>Alpha</value></attribute><element tag="Cell" id="19"><attribute name="Product"><value>Alpha</value></attribute><element tag="Plain" id="20">r2</element></element></element>
      </element></element>
      <element tag="Table" id="21"><attribute name="Product"><value>Alpha</value></attribute><element tag="Body" id="22">
        <element tag="Row" id="23"><attribute name="Product"><value>Beta</value></attribute><element tag="Cell" id="24"><element tag="Plain" id="25">only</element></element></element>
      </element></element>
      <element tag="Para" id="26"><attribute name="Product"><value>Beta</value></attribute>after the table</element>
      <element tag="Para" id="27"><attribute name="Product"><value>Alpha</value></attribute>Last</element>
    </element>
  </flow>
  <flow name="Aside">
    <element tag="Section" id="30"><attribute name="Product"><value>Alpha</value></attribute>
      <element tag="Para" id="31"><attribute name="Product"><value>Beta</value></attribute>Aside</element>
    </element>
  </flow>)");

// A kept table whose cell is filtered out, after a paragraph that goes.
//   1 Chapter > 2 Para Beta "first" > 3 Table > 4 Body > 5 Row Alpha > 6 Cell Beta > 7 Plain "cell"
//             > 8 Para Beta "never reached"
const std::string CellChapter = Document(R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Beta</value></attribute>first</element>
      <element tag="Table" id="3"><element tag="Body" id="4"><element tag="Row" id="5"><attribute name="Product"><value>Alpha</value></attribute>
        <element tag="Cell" id="6"><attribute name="Product"><value>Beta</value></attribute><element tag="Plain" id="7">cell</element></element>
      </element></element></element>
      <element tag="Para" id="8"><attribute name="Product"><value>Beta</value></attribute>never reached</element>
    </element>
  </flow>)");

// A root that the filter removes: 1 Chapter Beta > 2 Para Alpha "Kept", 3 Plain "Plain"
const std::string RootGoes = Document(R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1"><attribute name="Product"><value>Beta</value></attribute>
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Kept</element>
      <element tag="Plain" id="3">Plain</element>
    </element>
  </flow>)");

// A kept table whose heading and footing go. The footing is the table's last
// part, so after its rows go the walk resumes at the table and meets the
// heading it emptied before.
//   1 Chapter > 2 Table > 3 Heading Beta > 4 Row > 5 Cell > 6 Plain "head"
//                       > 7 Body > 8 Row Alpha > 9 Cell > 10 Plain "kept"
//                       > 11 Footing Beta > 12 Row > 13 Cell > 14 Plain "foot"
//             > 15 Para Beta "after the table"
//             > 16 Para Alpha "Last"
const std::string HeadAndFootGo = Document(R"(
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Table" id="2">
        <element tag="Heading" id="3"><attribute name="Product"><value>Beta</value></attribute><element tag="Row" id="4"><element tag="Cell" id="5"><element tag="Plain" id="6">head</element></element></element></element>
        <element tag="Body" id="7"><element tag="Row" id="8"><attribute name="Product"><value>Alpha</value></attribute><element tag="Cell" id="9"><element tag="Plain" id="10">kept</element></element></element></element>
        <element tag="Footing" id="11"><attribute name="Product"><value>Beta</value></attribute><element tag="Row" id="12"><element tag="Cell" id="13"><element tag="Plain" id="14">foot</element></element></element></element>
      </element>
      <element tag="Para" id="15"><attribute name="Product"><value>Beta</value></attribute>after the table</element>
      <element tag="Para" id="16"><attribute name="Product"><value>Alpha</value></attribute>Last</element>
    </element>
  </flow>)");

const std::string DeleteFailed =
    Banner +
    "A critical error occurred while attempting to delete an element. This usually occurs when the software attempts "
    "to delete a single table cell, which is not permitted in FrameMaker. Otherwise, there may be a bug.\n\nThe "
    "filter process will abort, and the offending element will be selected in the current document. Take a look to "
    "see why the element could not be deleted. If you can't find any good reason, there is likely a problem with the "
    "software.";

class FilterWalk : public AnsweredDocumentTest {
protected:
    static void UseFilter(int filterType, int allFlows = 0) {
        FilterState.FilterType = filterType;
        FilterOptions = SchemeOptions{};
        FilterOptions.ProcessAllFlows = allFlows;
        FilterEntries = {{"Product", {{"Alpha", "<no value>"}}}};
    }
    std::vector<std::string> TextConditions(int uniqueId, int offset = 0) const {
        return TextConditionsOf(doc_, E(uniqueId), offset);
    }
    std::vector<std::string> RowConditions(int uniqueId) const { return RowConditionsOf(doc_, E(uniqueId)); }
    std::vector<int> Children(int uniqueId) const {
        std::vector<int> ids;
        for (ObjectId child = F_ApiGetId(doc_, E(uniqueId), ElemFirstChild); child != 0;
             child = F_ApiGetId(doc_, child, ElemNextSibling))
            ids.push_back(Uid(child));
        return ids;
    }
    ObjectId Hidden() const { return F_ApiGetNamedObject(doc_, KindConditionFormat, "Hidden"); }
    const std::vector<std::string> HiddenOnly{"Hidden"};
    const std::vector<std::string> None{};
};

// --- Source file -------------------------------------------------------------------------

TEST_F(FilterWalk, ASourceFileFilterHidesWhatGoesUnderHiddenAloneAndClearsEveryOtherCondition) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile);
    ASSERT_EQ(Hidden(), 0u);
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_EQ(TextConditions(2), None);
    EXPECT_EQ(TextConditions(2, 5), None);        // the author's Draft run
    EXPECT_EQ(TextConditions(9), HiddenOnly);
    EXPECT_EQ(TextConditions(9, 5), HiddenOnly);  // Draft replaced, not added to
    EXPECT_NE(E(10), 0u);                         // a kept parent whose children all go
    EXPECT_EQ(TextConditions(11), HiddenOnly);
    EXPECT_EQ(TextConditions(12), HiddenOnly);
    EXPECT_EQ(TextConditions(26), HiddenOnly);
    EXPECT_EQ(TextConditions(27), None);
    EXPECT_EQ(TextConditions(31), None);          // another flow, not processed
    ASSERT_NE(Hidden(), 0u);
    EXPECT_EQ(F_ApiGetInt(doc_, Hidden(), CondShown), 0);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocShowAllConditions), 0);
    EXPECT_NE(F_ApiGetNamedObject(doc_, KindConditionFormat, "Draft"), 0u);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocIsOnScreen), 1);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), doc_);
}

TEST_F(FilterWalk, TheSourceFileFilterNeverEntersAHiddenElement) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile);
    FilterDocument(doc_);
    EXPECT_EQ(TextConditions(8), HiddenOnly);  // hidden with its section's text
    EXPECT_EQ(RowConditions(6), None);         // the row inside was never judged
}

TEST_F(FilterWalk, ARowIsHiddenOnItsRowAndACellOnItsText) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile);
    FilterDocument(doc_);
    EXPECT_EQ(RowConditions(15), HiddenOnly);
    EXPECT_EQ(TextConditions(17), None);
    EXPECT_EQ(RowConditions(18), None);
    EXPECT_EQ(RowConditions(23), HiddenOnly);
    doc_ = OpenText("cell.fm", CellChapter);
    FilterDocument(doc_);
    EXPECT_EQ(TextConditions(7), HiddenOnly);
    EXPECT_EQ(RowConditions(5), None);
    EXPECT_EQ(TextConditions(8), HiddenOnly);  // the walk goes on after the cell
}

TEST_F(FilterWalk, AFilteredOutRootHidesItsWholeFlow) {
    doc_ = OpenText("root.fm", RootGoes);
    UseFilter(FilterTypeSourceFile);
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(TextConditions(2), HiddenOnly);
    EXPECT_EQ(TextConditions(3), HiddenOnly);
}

TEST_F(FilterWalk, EveryFlowIsFilteredWhenTheSchemeAsks) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile, 1);
    FilterDocument(doc_);
    EXPECT_EQ(TextConditions(31), HiddenOnly);
    EXPECT_EQ(TextConditions(9), HiddenOnly);
}

TEST_F(FilterWalk, ASecondSourceFileFilterReusesTheHiddenCondition) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile);
    FilterDocument(doc_);
    const ObjectId first = Hidden();
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(Hidden(), first);
    EXPECT_EQ(TextConditions(9), HiddenOnly);
    EXPECT_EQ(TextConditions(2), None);
    ASSERT_NE(F_ApiSimpleSave(doc_, Path("saved.fm"), 0), 0u);
    const std::string saved = ReadFile(Path("saved.fm"));
    EXPECT_EQ(saved.find("<condition name=\"Hidden\""), saved.rfind("<condition name=\"Hidden\""));
}

// Removing the conditions selects every flow's text; the author's selection
// is the one to come back.
TEST_F(FilterWalk, TheAuthorsSelectionIsPutBackAfterASourceFileFilter) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeSourceFile);
    SelectElement(doc_, E(27));
    const TextRange before = F_ApiGetTextRange(doc_, doc_, DocTextSelection);
    FilterDocument(doc_);
    const TextRange after = F_ApiGetTextRange(doc_, doc_, DocTextSelection);
    EXPECT_EQ(after.begin.object, before.begin.object);
    EXPECT_EQ(after.begin.offset, before.begin.offset);
    EXPECT_EQ(after.end.object, before.end.object);
    EXPECT_EQ(after.end.offset, before.end.offset);
}

// --- Duplicate file ------------------------------------------------------------------------

TEST_F(FilterWalk, ADuplicateFileFilterDeletesWhatGoesAndResumesAfterIt) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(FilterTypeDuplicateFile);
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(CancelFlag, 0);
    // The section goes with its table; the last row takes its table along and
    // the walk resumes after that table, where the next paragraph goes too.
    EXPECT_EQ(Children(1), (std::vector<int>{2, 10, 13, 27}));
    EXPECT_EQ(Children(10), std::vector<int>{});  // a kept parent, emptied
    EXPECT_EQ(Children(14), std::vector<int>{18});
    EXPECT_EQ(Children(30), std::vector<int>{31});  // another flow, not processed
    EXPECT_EQ(TextConditions(2, 5), std::vector<std::string>{"Draft"});  // deleting leaves conditions alone
    EXPECT_EQ(Hidden(), 0u);
}

TEST_F(FilterWalk, ATablePartEmptiedBeforeIsKeptWhenTheWalkMeetsItAgain) {
    doc_ = OpenText("parts.fm", HeadAndFootGo);
    UseFilter(FilterTypeDuplicateFile);
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(Children(2), (std::vector<int>{3, 7, 11}));  // the table keeps its emptied parts
    EXPECT_EQ(Children(3), std::vector<int>{});
    EXPECT_EQ(Children(7), std::vector<int>{8});
    EXPECT_EQ(Children(11), std::vector<int>{});
    EXPECT_EQ(Children(1), (std::vector<int>{2, 16}));  // the pass went on after the table
}

TEST_F(FilterWalk, ARootThatGoesTakesItsFlowsContentWithIt) {
    doc_ = OpenText("root.fm", RootGoes);
    UseFilter(FilterTypeDuplicateFile);
    FilterDocument(doc_);
    EXPECT_EQ(E(2), 0u);
    EXPECT_EQ(E(3), 0u);
}

TEST_F(FilterWalk, ACellThatCannotBeDeletedEndsThePassWithTheCellShown) {
    doc_ = OpenText("cell.fm", CellChapter);
    UseFilter(FilterTypeDuplicateFile);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(FilterDocument(doc_), 0);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(DeleteFailed));
    EXPECT_EQ(E(2), 0u);   // deleted before stays deleted
    EXPECT_NE(E(6), 0u);
    EXPECT_NE(E(8), 0u);   // never reached
    const ElementRange selected = F_ApiGetElementRange(doc_, doc_, DocElementSelection);
    EXPECT_EQ(selected.begin.child, E(6));
}

// --- Both types ---------------------------------------------------------------------------

struct TypeCase : NamedCase {
    int filterType;
};

class EitherFilter : public FilterWalk, public ::testing::WithParamInterface<TypeCase> {
protected:
    // Whether the paragraph of that unique id was hidden or deleted.
    bool Gone(int uniqueId) const {
        if (GetParam().filterType == FilterTypeDuplicateFile) return E(uniqueId) == 0;
        return TextConditions(uniqueId) == HiddenOnly;
    }
};

TEST_P(EitherFilter, EscOnThe102ndVisitStopsThePassThere) {
    doc_ = OpenText("long.fm", LongChapter(150));
    UseFilter(GetParam().filterType);
    FilterEntries = {{"Product", {{"Beta"}}}};  // every paragraph goes
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(FilterDocument(doc_), 0);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Are you sure you want to cancel this operation?"));
    // Visit 1 is the root, so paragraphs 1 to 100 (ids 2 to 101) went before the check.
    EXPECT_TRUE(Gone(101));
    EXPECT_FALSE(Gone(102));
    EXPECT_FALSE(Gone(151));
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocIsOnScreen), 1);
}

TEST_P(EitherFilter, ANoToTheCancelQuestionLetsThePassFinish) {
    doc_ = OpenText("long.fm", LongChapter(150));
    UseFilter(GetParam().filterType);
    FilterEntries = {{"Product", {{"Beta"}}}};
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(false);
    EXPECT_EQ(FilterDocument(doc_), 1);
    EXPECT_EQ(CancelFlag, 0);
    EXPECT_TRUE(Gone(151));
}

// Neither ends as a pass that ran to its end.
TEST_P(EitherFilter, AWalkWithoutARootOrAPassWithoutADocumentIsAnInternalError) {
    doc_ = OpenText("chapter.fm", Chapter);
    UseFilter(GetParam().filterType);
    const std::string internalError =
        Banner + "A critical error has occurred during the filter. Please contact technical support.";
    platform::QueueAlertAnswer(true);
    FilterFlowElements(doc_, 0);
    EXPECT_EQ(CancelFlag, 1);
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(FilterDocument(0), 0);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(internalError, internalError));
}

INSTANTIATE_TEST_SUITE_P(Types, EitherFilter,
                         ::testing::Values(TypeCase{{"SourceFile"}, FilterTypeSourceFile},
                                           TypeCase{{"DuplicateFile"}, FilterTypeDuplicateFile}),
                         CaseName());

}  // namespace
