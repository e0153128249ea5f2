// The coloring engine against the real host library: colors and styles over
// element content, rule choice, inheritance, the walk and its cancel checks,
// and whole documents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/coloring/coloring_engine.h"
#include "plugin/services/action_codes.h"
#include "tests/support/coloring_fixture.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testsupport::Banner;

// Unique ids:
//   1 Chapter
//     2 Para Product=Alpha      "Hello " 3 Emph "big" " world"
//     4 Para Product=Beta       "Noted" 5 Note > 6 Plain "A footnote."
//     7 Table Product=Beta > 8 Body > 9 Row > 10 Cell > 11 Plain "Tea"
//     12 Para Product=Delta     a red, overlined "Marked" and " text"
//     13 Para Product=Alpha     an anchor, then "Linked"
//     14 Para Product=Epsilon   "Last"
//   Flow "Aside": 20 Para Product=Alpha "Aside"; flow "Loose": a plain paragraph.
const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Emph" type="container" text="inline"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Note" type="footnote"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
    <element-def tag="Table" type="table"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Cell" type="cell"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <formats><color name="Orange"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>Hello <element tag="Emph" id="3">big</element> world</element>
      <element tag="Para" id="4"><attribute name="Product"><value>Beta</value></attribute>Noted<element tag="Note" id="5"><element tag="Plain" id="6">A footnote.</element></element></element>
      <element tag="Table" id="7">
        <attribute name="Product"><value>Beta</value></attribute>
        <element tag="Body" id="8"><element tag="Row" id="9"><element tag="Cell" id="10"><element tag="Plain" id="11">Tea</element></element></element></element>
      </element>
      <element tag="Para" id="12"><attribute name="Product"><value>Delta</value></attribute><run color="Red" overline="yes">Marked</run> text</element>
      <element tag="Para" id="13"><attribute name="Product"><value>Alpha</value></attribute><marker type="Hypertext" text="openlink x.fm:firstpage"/>Linked</element>
      <element tag="Para" id="14"><attribute name="Product"><value>Epsilon</value></attribute>Last</element>
    </element>
  </flow>
  <flow name="Aside">
    <element tag="Para" id="20"><attribute name="Product"><value>Alpha</value></attribute>Aside</element>
  </flow>
  <flow name="Loose"><p>Loose text</p></flow>
</document>
)";

const char* const Unstructured = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <flow name="A" main="yes"><p>Only plain text.</p></flow>
  <flow name="B"><p>More plain text.</p></flow>
</document>
)";

using Product = std::vector<std::pair<std::string, std::vector<std::string>>>;
Product Values(const std::vector<std::string>& values) { return {{"Product", values}}; }

class Engine : public ColoringTest {
protected:
    void SetUp() override {
        ColoringTest::SetUp();
        doc_ = OpenText("chapter.fm", Chapter);
    }
    Look Of(int uniqueId, int offset = 0) const { return LookOf(doc_, uniqueId, offset); }
    Look OfLast(int uniqueId) const { return testsupport::LookAt(doc_, LastOf(doc_, uniqueId)); }
    ObjectId doc_ = 0;
};

// --- Resolving color names ------------------------------------------------------

TEST_F(Engine, ResolvesNamesMarkersAndMissingColorsInRuleOrder) {
    UseScheme({Rule("Orange", 0, 0, {}), Rule("<refresh EDD>", 0, 0, {}), Rule("<skip>", 0, 0, {}),
               Rule("Teal", 0, 0, {}), Rule("Red", 0, 0, {}), Rule("<Skip>", 0, 0, {})});
    std::string missing = "left over";
    EXPECT_EQ(ResolveRuleColors(doc_, &missing), 0);
    EXPECT_EQ(missing, "\nTeal\n<Skip>");  // the markers are exact texts
    EXPECT_EQ(ColoringRules[0].ColorRef, F_ApiGetNamedObject(doc_, KindColor, "Orange"));
    EXPECT_EQ(ColoringRules[1].ColorRef, RefreshFromDefinition);
    EXPECT_EQ(ColoringRules[2].ColorRef, Skip);
    EXPECT_EQ(ColoringRules[3].ColorRef, 0u);
    EXPECT_EQ(ColoringRules[4].ColorRef, F_ApiGetNamedObject(doc_, KindColor, "Red"));
    EXPECT_NE(ColoringRules[4].ColorRef, 0u);
    EXPECT_EQ(ColoringRules[5].ColorRef, 0u);
}

TEST_F(Engine, AllColorsFoundGiveAnEmptyList) {
    UseScheme({Rule("Orange", 0, 0, {}), Rule("Blue", 0, 0, {})});
    std::string missing = "left over";
    EXPECT_EQ(ResolveRuleColors(doc_, &missing), 1);
    EXPECT_EQ(missing, "");
}

TEST_F(Engine, TheMissingListStopsBeforeItWouldPassItsLimit) {
    std::vector<ColoringRule> rules;
    std::string everyName;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "MissingColor" + std::to_string(100 + i);  // 15 characters
        rules.push_back(Rule(name, 0, 0, {}));
        everyName += "\n" + name;
    }
    UseScheme(rules);
    std::string missing;
    EXPECT_EQ(ResolveRuleColors(doc_, &missing), 0);
    // 16 characters a line: 15 whole lines fit into 255, a 16th would not.
    EXPECT_EQ(missing, everyName.substr(0, 15 * 16));
    for (const ColoringRule& rule : ColoringRules) EXPECT_EQ(rule.ColorRef, 0u) << rule.ColorName;
}

TEST_F(Engine, ANameThatJustFitsIsStillListed) {
    const std::string name(254, 'x');
    UseScheme({Rule(name, 0, 0, {}), Rule("y", 0, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    EXPECT_EQ(missing, "\n" + name);
}

// --- One element, one rule ------------------------------------------------------------

struct StyleCase : testsupport::NamedCase {
    int style;
    Look look;  // at the first and the last character
};

class Styles : public Engine, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(Styles, SetTheTextPropertiesOfTheStyleCodeOverTheWholeContent) {
    const StyleCase& c = GetParam();
    UseScheme({Rule("Blue", c.style, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    ColorElementRange(doc_, El(doc_, 14), 0, ContentRange);
    EXPECT_EQ(Of(14), c.look);
    EXPECT_EQ(OfLast(14), c.look);
    EXPECT_EQ(Of(2), Plain);  // the neighbours keep their text as it was
    EXPECT_EQ(Of(20), Plain);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Styles,
    ::testing::Values(StyleCase{"None", StyleNone, {"Blue", 0, 0, 0, 0}},
                      StyleCase{"Overline", StyleOverline, {"Blue", 0, 1, 0, 0}},
                      StyleCase{"Strikethrough", StyleStrikethrough, {"Blue", 0, 0, 1, 0}},
                      StyleCase{"SingleUnderline", StyleSingleUnderline, {"Blue", UnderlineSingle, 0, 0, 0}},
                      StyleCase{"DoubleUnderline", StyleDoubleUnderline, {"Blue", UnderlineDouble, 0, 0, 0}},
                      StyleCase{"ChangeBar", StyleChangeBar, {"Blue", 0, 0, 0, 1}},
                      StyleCase{"NumericUnderline", StyleNumericUnderline, {"Blue", UnderlineNumeric, 0, 0, 0}},
                      StyleCase{"ChangeBarAndNumericUnderline", StyleChangeBarAndNumericUnderline,
                                {"Blue", UnderlineNumeric, 0, 0, 1}},
                      StyleCase{"UnknownNumber", 8, {"Blue", 0, 0, 0, 0}},
                      StyleCase{"NegativeNumber", -1, {"Blue", 0, 0, 0, 0}}),
    testsupport::CaseName());

TEST_F(Engine, TheContentRangeCoversTextBeforeAndAfterInlineChildren) {
    UseScheme({Rule("Orange", 3, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    ColorElementRange(doc_, El(doc_, 2), 0, ContentRange);
    for (int offset : {0, 5, 6, 8, 9}) EXPECT_EQ(Of(2, offset), Colored("Orange", UnderlineSingle)) << offset;
    EXPECT_EQ(OfLast(2), Colored("Orange", UnderlineSingle));
}

TEST_F(Engine, ARangeThatStartsWithAnAnchorLeavesTheAnchorAlone) {
    UseScheme({Rule("Orange", 5, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    ColorElementRange(doc_, El(doc_, 13), 0, ContentRange);
    EXPECT_EQ(Of(13, 0), Plain);
    EXPECT_EQ(Of(13, 1), (Look{"Orange", 0, 0, 0, 1}));
    EXPECT_EQ(OfLast(13), (Look{"Orange", 0, 0, 0, 1}));
}

TEST_F(Engine, SkipAndMissingColorsSetOnlyTheStyle) {
    UseScheme({Rule("<skip>", 1, 0, {}), Rule("Teal", 2, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    ColorElementRange(doc_, El(doc_, 14), 0, ContentRange);
    ColorElementRange(doc_, El(doc_, 2), 1, ContentRange);
    EXPECT_EQ(Of(14), (Look{"", 0, 1, 0, 0}));
    EXPECT_EQ(Of(2), (Look{"", 0, 0, 1, 0}));
}

// The selection path keeps earlier formatting, so the refresh is what undoes it.
TEST_F(Engine, RefreshFromTheDefinitionUndoesEarlierFormattingThenAppliesTheStyle) {
    ASSERT_EQ(Of(12), (Look{"Red", 0, 1, 0, 0}));
    UseScheme({Rule("<refresh EDD>", 3, 0, Values({"Delta"}))});
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 12), ActColorSelection, WalkScope::WholeSubtree, Messages::Shown), ColoringDone);
    EXPECT_EQ(Of(12), Colored("", UnderlineSingle));
    EXPECT_EQ(OfLast(12), Colored("", UnderlineSingle));
}

TEST_F(Engine, ARuleIndexOutsideTheRulesChangesNothing) {
    UseScheme({Rule("Orange", 3, 0, {})});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    ColorElementRange(doc_, El(doc_, 14), 1, ContentRange);
    ColorElementRange(doc_, El(doc_, 14), -1, ContentRange);
    EXPECT_EQ(Of(14), Plain);
}

// --- Walking a subtree ---------------------------------------------------------------------

TEST_F(Engine, TheInnermostMatchingElementShows) {
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha"})), Rule("Blue", 4, 0, Values({"Gamma"}))});
    F_ApiSetAttributes(doc_, El(doc_, 3), AttributeList{{{"Product", {{"Gamma"}}}}});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(2), Colored("Orange"));
    EXPECT_EQ(Of(3), Colored("Blue", UnderlineDouble));
    EXPECT_EQ(OfLast(2), Colored("Orange"));
}

TEST_F(Engine, AnOverrideRuleLeavesTheDescendantsUnexaminedAndGoesOnWithTheNextSibling) {
    UseScheme({Rule("Orange", 0, 1, Values({"Alpha"})), Rule("Blue", 4, 0, Values({"Gamma"})),
               Rule("Green", 0, 0, Values({"Epsilon"}))});
    F_ApiSetAttributes(doc_, El(doc_, 3), AttributeList{{{"Product", {{"Gamma"}}}}});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(3), Colored("Orange"));
    EXPECT_EQ(Of(14), Colored("Green"));
}

TEST_F(Engine, TheFirstMatchingRuleWinsAndTheSecondIsNeverTried) {
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha"})), Rule("Blue", 3, 0, Values({"<any value>"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(2), Colored("Orange"));
    EXPECT_EQ(Of(14), Colored("Blue", UnderlineSingle));
}

struct SubtreeCase : testsupport::NamedCase {
    WalkScope scope;
    Look emph;  // the inline child with a rule of its own
};

class Subtrees : public Engine, public ::testing::WithParamInterface<SubtreeCase> {};

// A single element still colors its descendants' text; the walk never leaves
// the start element's subtree.
TEST_P(Subtrees, ColorTheStartElementAndStopAtItsNextSibling) {
    const SubtreeCase& c = GetParam();
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha", "Beta"})), Rule("Blue", 0, 0, Values({"Gamma"}))});
    F_ApiSetAttributes(doc_, El(doc_, 3), AttributeList{{{"Product", {{"Gamma"}}}}});
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 2), ActColorSelection, c.scope, Messages::Shown), ColoringDone);
    EXPECT_EQ(Of(2), Colored("Orange"));
    EXPECT_EQ(OfLast(2), Colored("Orange"));
    EXPECT_EQ(Of(3), c.emph);
    EXPECT_EQ(Of(4), Plain);
}

INSTANTIATE_TEST_SUITE_P(Walks, Subtrees,
                         ::testing::Values(SubtreeCase{"StartOnly", WalkScope::StartOnly, Colored("Orange")},
                                           SubtreeCase{"WholeSubtree", WalkScope::WholeSubtree, Colored("Blue")}), testsupport::CaseName());

TEST_F(Engine, TheLastChildOfItsParentEndsAtTheParent) {
    UseScheme({Rule("Orange", 0, 0, Values({"<any value>"}))});
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 14), ActColorSelection, WalkScope::WholeSubtree, Messages::Shown), ColoringDone);
    EXPECT_EQ(Of(14), Colored("Orange"));
    EXPECT_EQ(Of(2), Plain);
    EXPECT_EQ(Of(20), Plain);
}

// Unique ids:
//   1 Chapter
//     2 Para Product=Alpha      "First" 3 Emph Product=Alpha "inner"
//     4 ThisIsAnERROR           "Loose": a tag the walk takes for none
//     5 Para Product=Alpha      "Second"
const char* const UntaggedSibling = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Emph" type="container" text="inline"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="ThisIsAnERROR" type="container" text="paragraph"/>
  </catalog>
  <formats><color name="Orange"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Para" id="2"><attribute name="Product"><value>Alpha</value></attribute>First <element tag="Emph" id="3"><attribute name="Product"><value>Alpha</value></attribute>inner</element></element>
      <element tag="ThisIsAnERROR" id="4">Loose</element>
      <element tag="Para" id="5"><attribute name="Product"><value>Alpha</value></attribute>Second</element>
    </element>
  </flow>
</document>
)";

// The walk passes over untagged elements, so the end of the subtree is found
// the same way: an untagged next sibling must not let it run on into the
// elements after it.
TEST_F(ColoringTest, AnUntaggedNextSiblingStillEndsTheSubtree) {
    const ObjectId doc = OpenText("untagged.fm", UntaggedSibling);
    UseScheme({Rule("Orange", 0, 0, {{"Product", {"Alpha"}}})});
    EXPECT_EQ(ColorSubtree(doc, El(doc, 2), ActColorSelection, WalkScope::WholeSubtree, Messages::Shown), ColoringDone);
    EXPECT_EQ(LookOf(doc, 2), Colored("Orange"));
    EXPECT_EQ(LookOf(doc, 3), Colored("Orange"));
    EXPECT_EQ(LookOf(doc, 5), Plain);
}

struct InheritCase : testsupport::NamedCase {
    int action;
    Look emph;  // an inline child with an empty Product under a Product=Alpha paragraph
};

class Inheritance : public Engine, public ::testing::WithParamInterface<InheritCase> {};

TEST_P(Inheritance, OfOrdinaryElementsOnlyWhenASelectionIsColored) {
    const InheritCase& c = GetParam();
    UseScheme({Rule("Blue", 0, 0, Values({"Alpha"})), Rule("Green", 0, 0, Values({"<no value>"}))});
    std::string missing;
    ResolveRuleColors(doc_, &missing);
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 3), c.action, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(3), c.emph);
}

INSTANTIATE_TEST_SUITE_P(Actions, Inheritance,
                         ::testing::Values(InheritCase{"Selection", ActColorSelection, Colored("Blue")},
                                           InheritCase{"Document", ActColorDoc, Colored("Green")},
                                           InheritCase{"Book", ActColorBook, Colored("Green")}), testsupport::CaseName());

// The chapter and the row, with their empty Product, take the "no value"
// rule; the cell in the row inherits the table's value even in a document pass.
TEST_F(Engine, ATableCellInheritsItsTablesValueInADocumentPass) {
    UseScheme({Rule("Blue", 0, 0, Values({"Beta"})), Rule("Green", 0, 0, Values({"<no value>"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(11), Colored("Blue"));
    EXPECT_EQ(Of(14), Colored("Green"));
}

// The footnote element has an empty Product; it inherits Beta from the
// paragraph that holds its anchor, and its rule reaches the footnote's text.
TEST_F(Engine, AFootnoteInheritsAndItsRuleColorsTheFootnotesText) {
    UseScheme({Rule("Magenta", 7, 0, Values({"Beta"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    const Look marked{"Magenta", UnderlineNumeric, 0, 0, 1};
    EXPECT_EQ(Of(6), marked);
    EXPECT_EQ(OfLast(6), marked);
    EXPECT_EQ(Of(4), marked);
}

// The paragraph's own range does not reach into the footnote.
TEST_F(Engine, AFootnoteThatMatchesNoRuleStaysPlainUnderAColoredParagraph) {
    UseScheme({Rule("Magenta", 7, 0, Values({"Beta"}))});
    F_ApiSetAttributes(doc_, El(doc_, 5), AttributeList{{{"Product", {{"Zeta"}}}}});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(4), (Look{"Magenta", UnderlineNumeric, 0, 0, 1}));
    EXPECT_EQ(Of(6), Plain);
}

TEST_F(Engine, ASingleFootnoteElementIsColoredOverItsFootnotesParagraphs) {
    UseScheme({Rule("Orange", 2, 0, Values({"Beta"}))});
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 5), ActColorSelection, WalkScope::StartOnly, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(6), (Look{"Orange", 0, 0, 1, 0}));
    EXPECT_EQ(OfLast(6), (Look{"Orange", 0, 0, 1, 0}));
    EXPECT_EQ(Of(4), Plain);
}

// --- Messages and questions ----------------------------------------------------------------

struct NoSchemeCase : testsupport::NamedCase {
    int document;  // ColorDocument, else ColorSubtree
    Messages messages;
};

class WithoutScheme : public Engine, public ::testing::WithParamInterface<NoSchemeCase> {};

TEST_P(WithoutScheme, NothingIsColored) {
    const NoSchemeCase& c = GetParam();
    ColoringRules = {Rule("Orange", 0, 0, Values({"Alpha"}))};
    ActiveColoringSchemeName = "<NONE>";
    if (c.messages == Messages::Shown) platform::QueueAlertAnswer(true);
    const int result = c.document == 1 ? ColorDocument(doc_, ActColorDoc, c.messages)
                                       : ColorSubtree(doc_, El(doc_, 2), ActColorSelection, WalkScope::WholeSubtree, c.messages);
    EXPECT_EQ(result, ColoringNoActiveScheme);
    EXPECT_EQ(Of(12), (Look{"Red", 0, 1, 0, 0}));
    EXPECT_EQ(Of(2), Plain);
    if (c.messages == Messages::Shown) {
        EXPECT_THAT(platform::AlertsShown(),
                    ElementsAre(Banner +
                                "No active coloring scheme - cannot apply color. Please set an active coloring scheme "
                                "and try again.\n\nNote that you can set a default coloring scheme in your preferences."));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, WithoutScheme,
                         ::testing::Values(NoSchemeCase{"DocumentTold", 1, Messages::Shown}, NoSchemeCase{"DocumentSilent", 1, Messages::Hidden},
                                           NoSchemeCase{"SubtreeTold", 0, Messages::Shown}, NoSchemeCase{"SubtreeSilent", 0, Messages::Hidden}), testsupport::CaseName());

std::string DocumentQuestion(const std::string& file, const std::string& missing) {
    return Banner + "The following file:\n\n" + file + "\n\n...is missing the following color definitions:\n" +
           missing +
           "\n\n...which are referenced in the active coloring scheme. A scheme rule cannot apply a color that does "
           "not exist in the document. If you choose to continue, the colors listed above will not be applied. Do "
           "you want to continue?";
}

TEST_F(Engine, MissingColorsAskBeforeADocumentIsColoredAndYesGoesOnWithoutThem) {
    UseScheme({Rule("Teal", 3, 0, Values({"Alpha"})), Rule("Orange", 0, 0, Values({"Epsilon"})),
               Rule("Navy", 0, 0, Values({"Beta"}))});
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Shown), ColoringDone);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(DocumentQuestion("chapter.fm", "\nTeal\nNavy")));
    EXPECT_EQ(Of(2), Colored("", UnderlineSingle));
    EXPECT_EQ(Of(14), Colored("Orange"));
    EXPECT_EQ(Of(12), Plain);  // the earlier overrides are gone
    EXPECT_EQ(CancelFlag, 0);
}

TEST_F(Engine, NoToTheMissingColorsChangesNothing) {
    UseScheme({Rule("Teal", 3, 0, Values({"Alpha"})), Rule("Orange", 0, 0, Values({"Epsilon"}))});
    platform::QueueAlertAnswer(false);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Shown), ColoringCancelled);
    EXPECT_EQ(CancelFlag, 1);
    EXPECT_EQ(Of(12), (Look{"Red", 0, 1, 0, 0}));
    EXPECT_EQ(Of(14), Plain);
    EXPECT_EQ(Of(2), Plain);
}

TEST_F(Engine, WithoutMessagesMissingColorsArePassedOverSilently) {
    UseScheme({Rule("Teal", 4, 0, Values({"Alpha"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 13), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(Of(2), Colored("", UnderlineDouble));
    EXPECT_EQ(Of(13, 1), Colored("", UnderlineDouble));
}

std::string SelectionQuestion(const std::string& missing) {
    return Banner + "The following colors are used by the active coloring scheme, but are not present active in the "
                    "document:\n" +
           missing +
           "\n\nA rule cannot apply a color that does not exist in the document. If you choose to continue, the "
           "colors listed above will not be applied. Do you want to continue?";
}

struct SelectionAnswerCase : testsupport::NamedCase {
    bool yes;
    int result;
    Look para;
};

class SelectionMissingColors : public Engine, public ::testing::WithParamInterface<SelectionAnswerCase> {};

TEST_P(SelectionMissingColors, AskWithTheListOfNames) {
    const SelectionAnswerCase& c = GetParam();
    UseScheme({Rule("Teal", 1, 0, Values({"Alpha"}))});
    platform::QueueAlertAnswer(c.yes);
    EXPECT_EQ(ColorSubtree(doc_, El(doc_, 2), ActColorSelection, WalkScope::WholeSubtree, Messages::Shown), c.result);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(SelectionQuestion("\nTeal")));
    EXPECT_EQ(CancelFlag, c.yes ? 0 : 1);
    EXPECT_EQ(Of(2), c.para);
}

INSTANTIATE_TEST_SUITE_P(Answers, SelectionMissingColors,
                         ::testing::Values(SelectionAnswerCase{"Yes", true, ColoringDone, {"", 0, 1, 0, 0}},
                                           SelectionAnswerCase{"No", false, ColoringCancelled, Plain}), testsupport::CaseName());

// --- Flows and structure ---------------------------------------------------------------------

TEST_F(Engine, OnlyTheMainFlowUnlessAllFlowsAreAsked) {
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(2), Colored("Orange"));
    EXPECT_EQ(Of(20), Plain);
    SchemeOptions allFlows;
    allFlows.ProcessAllFlows = 1;
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha"}))}, allFlows);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(2), Colored("Orange"));
    EXPECT_EQ(Of(20), Colored("Orange"));
}

struct StructureCase : testsupport::NamedCase {
    int allFlows;
    int action;
    Messages messages;
    int result;
    int cancelFlag;
    bool told;
};

class WithoutStructure : public ColoringTest, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(WithoutStructure, EndsAsTheFlowsAndTheActionSay) {
    const StructureCase& c = GetParam();
    const ObjectId doc = OpenText("plain.fm", Unstructured);
    SchemeOptions options;
    options.ProcessAllFlows = c.allFlows;
    UseScheme({Rule("Blue", 0, 0, Values({"Alpha"}))}, options);
    if (c.told) platform::QueueAlertAnswer(true);
    EXPECT_EQ(ColorDocument(doc, c.action, c.messages), c.result);
    EXPECT_EQ(CancelFlag, c.cancelFlag);
    if (c.told) {
        EXPECT_THAT(platform::AlertsShown(),
                    ElementsAre(Banner + "No structure found in the main flow. Cannot apply color."));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutStructure,
    ::testing::Values(StructureCase{"AllFlows", 1, ActColorDoc, Messages::Shown, ColoringDone, 0, false},
                      StructureCase{"MainFlowDocument", 0, ActColorDoc, Messages::Shown, ColoringNoStructure, 1, true},
                      StructureCase{"MainFlowDocumentSilent", 0, ActColorDoc, Messages::Hidden, ColoringNoStructure, 1, false},
                      StructureCase{"MainFlowBookPart", 0, ActColorBook, Messages::Shown, ColoringNoStructure, 0, false}), testsupport::CaseName());

TEST_F(Engine, ADocumentPassShowsTheDocumentAndKeepsItsSelection) {
    UseScheme({Rule("Blue", 0, 0, Values({"Alpha"}))});
    F_ApiSetInt(doc_, doc_, DocIsOnScreen, 0);
    const TextRange selection{At(doc_, 14, 1), At(doc_, 14, 3)};
    F_ApiSetTextRange(doc_, doc_, DocTextSelection, selection);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(F_ApiGetInt(doc_, doc_, DocIsOnScreen), 1);
    const TextRange after = F_ApiGetTextRange(doc_, doc_, DocTextSelection);
    EXPECT_EQ(after.begin.object, selection.begin.object);
    EXPECT_EQ(after.begin.offset, 1);
    EXPECT_EQ(after.end.offset, 3);
}

TEST_F(Engine, ColoringAgainStartsFromPlainText) {
    UseScheme({Rule("Blue", 1, 0, Values({"Alpha"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    UseScheme({Rule("Blue", 2, 0, Values({"Epsilon"}))});
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(2), Plain);
    EXPECT_EQ(Of(14), (Look{"Blue", 0, 0, 1, 0}));
}

// --- Cancelling with Esc -----------------------------------------------------------------------

struct EscCase : testsupport::NamedCase {
    int pollWithEsc;  // the Esc check that sees the press
    bool confirm;
    int result;
    int lastColored;  // the last paragraph (counted from 1) that was colored
};

class EscDuringTheWalk : public ColoringTest, public ::testing::WithParamInterface<EscCase> {};

// Step 1 is the root, step n the paragraph n - 1: the checks fall on steps 102 and 204.
TEST_P(EscDuringTheWalk, IsCheckedEvery102StepsAndAConfirmedCancelStopsAtOnce) {
    const EscCase& c = GetParam();
    const int count = 250;
    const ObjectId doc = OpenText("long.fm", LongChapter(count));
    UseScheme({Rule("Blue", 0, 0, Values({"Alpha"}))});
    F_ApiSetInt(doc, doc, DocIsOnScreen, 0);
    platform::QueueEscPress(c.pollWithEsc);
    platform::QueueAlertAnswer(c.confirm);
    EXPECT_EQ(ColorDocument(doc, ActColorDoc, Messages::Shown), c.result);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre("Are you sure you want to cancel this operation?"));
    EXPECT_EQ(CancelFlag, c.result == ColoringCancelled ? 1 : 0);
    EXPECT_EQ(LookOf(doc, c.lastColored + 1), Colored("Blue"));
    if (c.lastColored < count) {
        EXPECT_EQ(LookOf(doc, c.lastColored + 2), Plain);
    }
    EXPECT_EQ(LookOf(doc, 2), Colored("Blue"));  // nothing is rolled back
    // Only a finished pass shows the document.
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocIsOnScreen), c.result == ColoringDone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Polls, EscDuringTheWalk,
                         ::testing::Values(EscCase{"FirstCheckConfirmed", 1, true, ColoringCancelled, 100},
                                           EscCase{"SecondCheckConfirmed", 2, true, ColoringCancelled, 202},
                                           EscCase{"Declined", 1, false, ColoringDone, 250}), testsupport::CaseName());

TEST_F(Engine, AShortWalkNeverChecksForEsc) {
    UseScheme({Rule("Orange", 0, 0, Values({"Alpha"}))});
    platform::QueueEscPress(1);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Shown), ColoringDone);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    // The press is still due at the next check.
    EXPECT_EQ(F_ApiUserCancel(), 1);
}

}  // namespace
