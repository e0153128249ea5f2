// Inherited values carried down a walk: the path of the elements above the
// element at hand must give what a climb through every ancestor gives,
// whichever way the walk moved since the last lookup, and coloring and
// validation must see the same values through it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/coloring/coloring_engine.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/inherited_values.h"
#include "plugin/services/action_codes.h"
#include "plugin/validation/validation_commands.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/coloring_fixture.h"
#include "tests/support/named_case.h"

namespace {

using namespace testsupport;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Matcher;

// Unique ids (Product unless said otherwise; "empty" is declared without values):
//   1 Chapter Alpha
//     2 Section empty, Platform=Linux
//       3 Para empty
//       4 Section Gamma
//         5 Para empty
//         6 Para Beta
//       7 Para empty                      after a sibling whose children saw Gamma
//     8 Box                               declares nothing
//       9 Para empty
//     10 Table Delta > 11 Body > 12 Row > 13 Cell empty > 14 Plain "Tea"
//     15 Table empty > 16 Body > 17 Row > 18 Cell empty > 19 Plain "Cup"
//     20 Para Beta "Noted"   21 Note empty > 22 Plain "One note."
//     23 Para empty "Again"  24 Note empty > 25 Plain "Two notes."
const char* const Nested = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Section" type="container">
      <attribute name="Product" type="strings"/><attribute name="Platform" type="strings"/>
    </element-def>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Product" type="strings"/><attribute name="Platform" type="strings"/>
    </element-def>
    <element-def tag="Box" type="container"/>
    <element-def tag="Plain" type="container" text="paragraph"/>
    <element-def tag="Note" type="footnote"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Table" type="table"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <formats><color name="Orange"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <attribute name="Product"><value>Alpha</value></attribute>
      <element tag="Section" id="2">
        <attribute name="Platform"><value>Linux</value></attribute>
        <element tag="Para" id="3">Three</element>
        <element tag="Section" id="4">
          <attribute name="Product"><value>Gamma</value></attribute>
          <element tag="Para" id="5">Five</element>
          <element tag="Para" id="6"><attribute name="Product"><value>Beta</value></attribute>Six</element>
        </element>
        <element tag="Para" id="7">Seven</element>
      </element>
      <element tag="Box" id="8"><element tag="Para" id="9">Nine</element></element>
      <element tag="Table" id="10">
        <attribute name="Product"><value>Delta</value></attribute>
        <element tag="Body" id="11"><element tag="Row" id="12"><element tag="Cell" id="13"><element tag="Plain" id="14">Tea</element></element></element></element>
      </element>
      <element tag="Table" id="15">
        <element tag="Body" id="16"><element tag="Row" id="17"><element tag="Cell" id="18"><element tag="Plain" id="19">Cup</element></element></element></element>
      </element>
      <element tag="Para" id="20"><attribute name="Product"><value>Beta</value></attribute>Noted<element tag="Note" id="21"><element tag="Plain" id="22">One note.</element></element></element>
      <element tag="Para" id="23">Again<element tag="Note" id="24"><element tag="Plain" id="25">Two notes.</element></element></element>
    </element>
  </flow>
</document>
)";

class Carried : public ColoringTest {
protected:
    void SetUp() override {
        ColoringTest::SetUp();
        doc_ = OpenText("nested.fm", Nested);
        ASSERT_NE(doc_, 0u);
    }
    ObjectId E(int uniqueId) const { return El(doc_, uniqueId); }
    Look Of(int uniqueId) const { return LookOf(doc_, uniqueId); }
    ObjectId doc_ = 0;
};

// --- The path itself ----------------------------------------------------------------

struct Lookup {
    int element;
    const char* name;
    int declared;
    std::vector<std::string> nearest;          // of the nearest ancestor that declares the attribute
    std::vector<std::string> nearestNonEmpty;  // of the nearest ancestor with values
};

struct PathCase : NamedCase {
    std::vector<Lookup> lookups;  // in the order a walk makes them, on one path
    SchemeOptions options = {};
};

class CarriedPath : public Carried, public ::testing::WithParamInterface<PathCase> {};

// Each lookup is checked against the expected values and against a path of
// its own, which climbs from the element to the root.
TEST_P(CarriedPath, GivesWhatAClimbFromTheElementGives) {
    InheritedPath path = BeginInheritedPath(doc_, GetParam().options);
    for (const Lookup& lookup : GetParam().lookups) {
        SCOPED_TRACE(std::to_string(lookup.element) + " " + lookup.name);
        const AncestorValues carried = ValuesFromAncestors(&path, E(lookup.element), lookup.name);
        EXPECT_EQ(carried.declared, lookup.declared);
        EXPECT_THAT(carried.nearest.items, ElementsAreArray(lookup.nearest));
        EXPECT_THAT(carried.nearestNonEmpty.items, ElementsAreArray(lookup.nearestNonEmpty));
        InheritedPath alone = BeginInheritedPath(doc_, GetParam().options);
        const AncestorValues climbed = ValuesFromAncestors(&alone, E(lookup.element), lookup.name);
        EXPECT_EQ(climbed.nearest.items, carried.nearest.items);
        EXPECT_EQ(climbed.nearestNonEmpty.items, carried.nearestNonEmpty.items);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walks, CarriedPath,
    ::testing::Values(
        PathCase{"EveryElementInWalkOrder",
                 {{1, "Product", 0, {}, {}},
                  {2, "Product", 1, {"Alpha"}, {"Alpha"}},
                  {3, "Product", 1, {}, {"Alpha"}},
                  {4, "Product", 1, {}, {"Alpha"}},
                  {5, "Product", 1, {"Gamma"}, {"Gamma"}},
                  {6, "Product", 1, {"Gamma"}, {"Gamma"}},
                  {7, "Product", 1, {}, {"Alpha"}},
                  {8, "Product", 1, {"Alpha"}, {"Alpha"}},
                  {9, "Product", 1, {"Alpha"}, {"Alpha"}},
                  {13, "Product", 1, {"Delta"}, {"Delta"}},
                  {14, "Product", 1, {}, {"Delta"}},
                  {18, "Product", 1, {}, {"Alpha"}},
                  {21, "Product", 1, {"Beta"}, {"Beta"}},
                  {24, "Product", 1, {}, {"Alpha"}},
                  {25, "Product", 1, {}, {"Alpha"}}}},
        PathCase{"StartBelowTheRootWithChildrenSkipped",
                 {{4, "Product", 1, {}, {"Alpha"}}, {7, "Product", 1, {}, {"Alpha"}}}},
        PathCase{"DeepThenShallowerThenDeepAgain",
                 {{22, "Product", 1, {}, {"Beta"}}, {23, "Product", 1, {"Alpha"}, {"Alpha"}},
                  {25, "Product", 1, {}, {"Alpha"}}}},
        PathCase{"ANewNameInTheMiddleOfAWalk",
                 {{5, "Product", 1, {"Gamma"}, {"Gamma"}},
                  {5, "Platform", 1, {}, {"Linux"}},
                  {6, "Product", 1, {"Gamma"}, {"Gamma"}},
                  {7, "Platform", 1, {"Linux"}, {"Linux"}},
                  {9, "Platform", 0, {}, {}}}},
        PathCase{"AnAttributeNoAncestorDeclares", {{6, "Region", 0, {}, {}}, {14, "Region", 0, {}, {}}}},
        PathCase{"NamesInAnyCaseAreOneAttributeIgnoringCase",
                 {{5, "product", 1, {"Gamma"}, {"Gamma"}}, {6, "PRODUCT", 1, {"Gamma"}, {"Gamma"}},
                  {7, "Product", 1, {}, {"Alpha"}}},
                 SchemeOptions{0, 0, 1, 0}},
        PathCase{"NamesInAnotherCaseAreNotDeclaredComparedExactly", {{5, "product", 0, {}, {}}}}),
    CaseName());

// --- Coloring ---------------------------------------------------------------------

const std::vector<ColoringRule> ProductColors = {
    Rule("Orange", 0, 0, {{"Product", {"Alpha"}}}), Rule("Blue", 0, 0, {{"Product", {"Gamma"}}}),
    Rule("Green", 0, 0, {{"Product", {"Beta"}}}), Rule("Magenta", 0, 0, {{"Product", {"Delta"}}})};

// The selection starts below the root, so Section 2 takes Alpha from above
// it; Para 7 must not keep the Gamma its earlier sibling passed down.
TEST_F(Carried, ASelectionBelowTheRootInheritsFromAboveItAndPerSibling) {
    UseScheme(ProductColors);
    EXPECT_EQ(ColorSubtree(doc_, E(2), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(3), Colored("Orange"));
    EXPECT_EQ(Of(5), Colored("Blue"));
    EXPECT_EQ(Of(6), Colored("Green"));
    EXPECT_EQ(Of(7), Colored("Orange"));
    EXPECT_EQ(Of(9), Plain);
}

TEST_F(Carried, AfterAnOverrideSkipsTheChildrenTheNextSiblingInheritsFromItsOwnParent) {
    std::vector<ColoringRule> rules = ProductColors;
    rules[1].Override = 1;
    UseScheme(rules);
    EXPECT_EQ(ColorSubtree(doc_, E(2), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(6), Colored("Blue"));
    EXPECT_EQ(Of(7), Colored("Orange"));
}

// In a document pass only cells and footnotes inherit: the empty paragraphs
// take the "no value" rule, and each cell and footnote its own ancestors'
// values, not those of the table or footnote before it.
TEST_F(Carried, CellsAndFootnotesOfADocumentInheritFromTheirOwnAncestors) {
    std::vector<ColoringRule> rules = ProductColors;
    rules.push_back(Rule("Cyan", 0, 0, {{"Product", {"<no value>"}}}));
    UseScheme(rules);
    EXPECT_EQ(ColorDocument(doc_, ActColorDoc, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(3), Colored("Cyan"));
    EXPECT_EQ(Of(9), Colored("Cyan"));
    EXPECT_EQ(Of(14), Colored("Magenta"));
    EXPECT_EQ(Of(19), Colored("Orange"));
    EXPECT_EQ(Of(22), Colored("Green"));
    EXPECT_EQ(Of(25), Colored("Orange"));
}

TEST_F(Carried, AnAncestorEditedBetweenTwoSelectionsIsSeenByTheSecond) {
    UseScheme(ProductColors);
    ASSERT_EQ(ColorSubtree(doc_, E(2), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    ASSERT_EQ(Of(7), Colored("Orange"));
    F_ApiSetAttributes(doc_, E(1), AttributeList{{{"Product", {{"Gamma"}}}}});
    EXPECT_EQ(ColorSubtree(doc_, E(2), ActColorSelection, WalkScope::WholeSubtree, Messages::Hidden), ColoringDone);
    EXPECT_EQ(Of(7), Colored("Blue"));
    EXPECT_EQ(Of(9), Plain);
}

// --- Validation -------------------------------------------------------------------

Matcher<std::string> Mismatch(const std::string& value) {
    return HasSubstr("The \"" + value + "\" value for the Product attribute is not shared by the nearest ancestor");
}
Matcher<std::string> Unconditional() {
    return HasSubstr("The \"Product\" attribute for the current element is not specified, denoting it");
}

struct ValidationCase : NamedCase {
    int start;
    std::vector<Matcher<std::string>> alerts;  // in walk order
};

class CarriedValidation : public Carried, public ::testing::WithParamInterface<ValidationCase> {
protected:
    void SetUp() override {
        Carried::SetUp();
        ValidationEntries = {{"Product", {{"Alpha", "Beta", "Gamma", "Delta", "<no value>"}}}};
        ActiveValidationSchemeName = "Checks";
        ValRule2Active = ValRule3Active = 1;
    }
};

// Rules 2 and 3 compare with the nearest ancestor that declares the
// attribute, with values or without.
TEST_P(CarriedValidation, ComparesEachElementWithItsNearestDeclaringAncestor) {
    const ValidationCase& c = GetParam();
    for (std::size_t i = 0; i < c.alerts.size(); ++i) platform::QueueAlertAnswer(true);
    ValidateSubtree(doc_, E(c.start), ActAutoValidate);
    EXPECT_THAT(platform::AlertsShown(), ElementsAreArray(c.alerts));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CarriedValidation,
    ::testing::Values(
        ValidationCase{"WholeChapter",
                       1,
                       {Unconditional(), Unconditional(), Mismatch("Beta"), Unconditional(), Mismatch("Delta"),
                        Unconditional(), Unconditional(), Mismatch("Beta"), Unconditional(), Unconditional()}},
        ValidationCase{"SectionBelowTheRoot", 2, {Unconditional(), Unconditional(), Mismatch("Beta")}},
        ValidationCase{"ParagraphUnderAnElementWithoutAttributes", 9, {Unconditional()}},
        ValidationCase{"CellWhoseTableDeclaresNoValues", 18, {}}),
    CaseName());

}  // namespace
