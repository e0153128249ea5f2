// Finding, walking, selecting and reading and writing attribute values of
// elements in a small structured document, through the real host library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main flow "Body" holds this tree (unique ids, tag, attribute values):
//   1 Settings  Name=root Count=12          (Values declared with defaults d1 d2)
//     2 Group   Name=colors Level=a,b
//       3 Item  Name=red Value=warm
//       4 Item  Name=green Value=warm,cool
//     5 Group   Name=filters
//       6 Item  Name=red Value=cool
//       7 Plain                             (declares no attributes)
//         8 Item Name=deep
//     9 untagged, holding "loose words"
//     10 Item   Name=last
// Flow "Sidebar": 20 Group Name=side > 21 Item Name=red.
// Flow "main", not the main flow: 30 Group > 31 Item Name=red.
// And a flow without a name.
const char* const SettingsDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Settings" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="Values" type="strings"><default>d1</default><default>d2</default></attribute>
      <attribute name="Count" type="string"/>
    </element-def>
    <element-def tag="Group" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="Level" type="strings"/>
    </element-def>
    <element-def tag="Item" type="container" text="paragraph">
      <attribute name="Name" type="string"/>
      <attribute name="Value" type="strings"/>
    </element-def>
    <element-def tag="Plain" type="container"/>
    <element-def tag="ThisIsAnERROR" type="container" text="paragraph"/>
  </catalog>
  <flow name="Body" main="yes">
    <element tag="Settings" id="1">
      <attribute name="Name"><value>root</value></attribute>
      <attribute name="Count"><value>12</value></attribute>
      <element tag="Group" id="2">
        <attribute name="Name"><value>colors</value></attribute>
        <attribute name="Level"><value>a</value><value>b</value></attribute>
        <element tag="Item" id="3"><attribute name="Name"><value>red</value></attribute><attribute name="Value"><value>warm</value></attribute>Red</element>
        <element tag="Item" id="4"><attribute name="Name"><value>green</value></attribute><attribute name="Value"><value>warm</value><value>cool</value></attribute>Green</element>
      </element>
      <element tag="Group" id="5">
        <attribute name="Name"><value>filters</value></attribute>
        <element tag="Item" id="6"><attribute name="Name"><value>red</value></attribute><attribute name="Value"><value>cool</value></attribute>Red filter</element>
        <element tag="Plain" id="7">
          <element tag="Item" id="8"><attribute name="Name"><value>deep</value></attribute>Deep</element>
        </element>
      </element>
      <element tag="ThisIsAnERROR" id="9">loose words</element>
      <element tag="Item" id="10"><attribute name="Name"><value>last</value></attribute>Last</element>
    </element>
  </flow>
  <flow name="Sidebar">
    <element tag="Group" id="20">
      <attribute name="Name"><value>side</value></attribute>
      <element tag="Item" id="21"><attribute name="Name"><value>red</value></attribute>Side</element>
    </element>
  </flow>
  <flow name="main">
    <element tag="Group" id="30">
      <element tag="Item" id="31"><attribute name="Name"><value>red</value></attribute>Other</element>
    </element>
  </flow>
  <flow>
    <p>A flow without a name.</p>
  </flow>
</document>
)";

class SettingsDocumentTest : public testsupport::PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        doc_ = OpenText("settings.fm", SettingsDocument);
        ASSERT_NE(doc_, 0u);
    }

    std::string Loc(const ElementLoc& loc) const {
        const std::string offset = loc.offset == ObjEndOffset ? "end" : std::to_string(loc.offset);
        return std::to_string(Uid(loc.parent)) + " " + std::to_string(Uid(loc.child)) + " " + offset;
    }
    // "parent child offset / parent child offset" in unique ids.
    std::string Describe(const ElementRange& range) const { return Loc(range.begin) + " / " + Loc(range.end); }
    std::string Selection() const { return Describe(F_ApiGetElementRange(doc_, doc_, DocElementSelection)); }
    int Modified() const { return F_ApiGetInt(doc_, doc_, DocModified); }
    std::vector<std::string> Values(int uniqueId, const std::string& name) const {
        StringList values;
        GetAttributeValues(doc_, E(uniqueId), name, -1, &values, 0);
        return values.items;
    }
};

// --- The walk ------------------------------------------------------------------

struct Step {
    int uid;
    int move;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* os) { *os << "{" << step.uid << ", " << step.move << "}"; }

class Walk : public SettingsDocumentTest {
protected:
    // Walks from the root until 0, setting WalkUp on reaching skipUid.
    std::vector<Step> WalkFromRoot(int skipUid) {
        WalkActive = 1;
        WalkLastMove = WalkDown;
        std::vector<Step> steps;
        ObjectId element = E(1);
        for (int guard = 0; element != 0 && guard < 100; ++guard) {
            if (Uid(element) == skipUid) {
                WalkLastMove = WalkUp;
            }
            element = NextElementInWalk(doc_, element);
            steps.push_back({Uid(element), WalkLastMove});
        }
        return steps;
    }
};

TEST_F(Walk, VisitsInDocumentOrderAndRevisitsParentsOnTheWayUp) {
    EXPECT_THAT(WalkFromRoot(-1), ElementsAre(Step{2, WalkDown}, Step{3, WalkDown}, Step{4, WalkAcross},
                                              Step{2, WalkUp}, Step{5, WalkAcross}, Step{6, WalkDown},
                                              Step{7, WalkAcross}, Step{8, WalkDown}, Step{7, WalkUp},
                                              Step{5, WalkUp}, Step{9, WalkAcross}, Step{10, WalkAcross},
                                              Step{1, WalkUp}, Step{0, WalkUp}));
}

TEST_F(Walk, SettingWalkUpSkipsTheChildren) {
    EXPECT_THAT(WalkFromRoot(5), ElementsAre(Step{2, WalkDown}, Step{3, WalkDown}, Step{4, WalkAcross},
                                             Step{2, WalkUp}, Step{5, WalkAcross}, Step{9, WalkAcross},
                                             Step{10, WalkAcross}, Step{1, WalkUp}, Step{0, WalkUp}));
}

TEST_F(Walk, InactiveWalkReturnsItsInputAndLeavesTheMove) {
    WalkActive = 0;
    WalkLastMove = WalkAcross;
    EXPECT_EQ(NextElementInWalk(doc_, E(2)), E(2));
    EXPECT_EQ(WalkLastMove, WalkAcross);
}

TEST_F(Walk, NoDocumentOrElementEndsTheWalk) {
    WalkActive = 1;
    EXPECT_EQ(NextElementInWalk(0, E(2)), 0u);
    EXPECT_EQ(NextElementInWalk(doc_, 0), 0u);
}

// --- Flows and their roots ---------------------------------------------------------

struct FlowCase : testsupport::NamedCase {
    const char* flowName;
    int caseSensitive;
    const char* expected;  // the found flow's name; null for none
};

class FlowsByName : public SettingsDocumentTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowsByName, FindsTheFirstFlowOfThatName) {
    const FlowCase& c = GetParam();
    const ObjectId flow = FindFlowByName(doc_, c.flowName, c.caseSensitive);
    if (c.expected == nullptr) {
        EXPECT_EQ(flow, 0u);
    } else {
        ASSERT_NE(flow, 0u);
        EXPECT_EQ(F_ApiGetString(doc_, flow, PropName), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FlowsByName,
                         ::testing::Values(FlowCase{"Exact", "Sidebar", 1, "Sidebar"},
                                           FlowCase{"ExactMissesOtherCase", "sidebar", 1, nullptr},
                                           FlowCase{"IgnoringCase", "SIDEBAR", 0, "Sidebar"},
                                           FlowCase{"MainFlowByItsName", "Body", 1, "Body"},
                                           FlowCase{"MainIsOnlyAName", "MAIN", 0, "main"},
                                           FlowCase{"Unknown", "Nowhere", 0, nullptr},
                                           FlowCase{"EmptyIgnoringCase", "", 0, nullptr},
                                           FlowCase{"EmptyExact", "", 1, nullptr}),
                         testsupport::CaseName());

struct RootCase : testsupport::NamedCase {
    const char* rootName;
    int expected;  // unique id of the root found; 0 for none
};

class FlowRoots : public SettingsDocumentTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(FlowRoots, GiveTheHighestLevelElementOfTheSelectedFlow) {
    EXPECT_EQ(Uid(FindFlowRootElement(doc_, GetParam().rootName)), GetParam().expected);
}

// Any spelling of "main" is the main flow, even with a flow named "main".
INSTANTIATE_TEST_SUITE_P(RootNames, FlowRoots,
                         ::testing::Values(RootCase{"Main", "Main", 1}, RootCase{"MainInCapitals", "MAIN", 1}, RootCase{"MainInLowerCase", "main", 1},
                                           RootCase{"MainFlowByItsName", "Body", 1}, RootCase{"AnotherFlow", "Sidebar", 20}, RootCase{"AnotherFlowInOtherCase", "sidebar", 0},
                                           RootCase{"UnknownFlow", "Nowhere", 0}, RootCase{"EmptyName", "", 0}, RootCase{"MissingValue", "ThisIsAnERROR", 0}),
                         testsupport::CaseName());

TEST_F(SettingsDocumentTest, FlowLookupsWithoutADocumentFindNothing) {
    EXPECT_EQ(FindFlowByName(0, "Sidebar", 1), 0u);
    EXPECT_EQ(FindFlowRootElement(0, "Main"), 0u);
}

// --- FindSettingsElement ---------------------------------------------------------

struct SearchCase : testsupport::NamedCase {
    int start;  // unique id; 0 searches from the root the root name selects
    const char* tag;
    const char* attribute;
    const char* value;
    const char* rootName;
    int expected;  // unique id; 0 for none
};

class Search : public SettingsDocumentTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, FindsTheFirstMatchInTheStartsSubtree) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(Uid(FindSettingsElement(doc_, E(c.start), c.tag, c.attribute, c.value, c.rootName)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Search,
    ::testing::Values(SearchCase{"AllWildcardsGiveTheRoot", 0, "*", "*", "*", "Main", 1},
                      SearchCase{"AllWildcardsGiveTheStart", 5, "*", "*", "*", "Main", 5},
                      SearchCase{"TagAttributeAndValue", 0, "Item", "Name", "red", "Main", 3},
                      SearchCase{"DeepInTheTree", 0, "Item", "Name", "deep", "Main", 8},
                      SearchCase{"FromAStartElement", 5, "Item", "Name", "red", "Main", 6},
                      SearchCase{"StartTestedFirst", 4, "Item", "Value", "warm", "Main", 4},
                      SearchCase{"SecondValueDoesNotMatch", 0, "Item", "Value", "cool", "Main", 6},
                      SearchCase{"TagWildcard", 0, "*", "Name", "filters", "Main", 5},
                      SearchCase{"ValueWildcardNeedsTheAttribute", 0, "*", "Level", "*", "Main", 2},
                      SearchCase{"AttributeWildcardIgnoresTheValue", 0, "Plain", "*", "whatever", "Main", 7},
                      SearchCase{"UndeclaredAttribute", 0, "Plain", "Name", "*", "Main", 0},
                      SearchCase{"EmptyValueMatchesNoValue", 0, "Item", "Value", "", "Main", 8},
                      SearchCase{"TagIsCaseSensitive", 0, "item", "Name", "red", "Main", 0},
                      SearchCase{"AttributeIsCaseSensitive", 0, "Item", "name", "red", "Main", 0},
                      SearchCase{"ValueIsCaseSensitive", 0, "Item", "Name", "Red", "Main", 0},
                      SearchCase{"StarOnlyAsAWholeTag", 0, "It*", "Name", "red", "Main", 0},
                      SearchCase{"StarOnlyAsAWholeValue", 0, "Item", "Name", "r*", "Main", 0},
                      SearchCase{"NeverTheNextSibling", 3, "Item", "Name", "green", "Main", 0},
                      SearchCase{"NothingAfterTheNextSibling", 2, "Item", "Name", "deep", "Main", 0},
                      SearchCase{"NeverUpToTheParent", 4, "Group", "*", "*", "Main", 0},
                      SearchCase{"MainInCapitals", 0, "Item", "Name", "red", "MAIN", 3},
                      SearchCase{"MainOverAFlowNamedMain", 0, "Item", "Name", "red", "main", 3},
                      SearchCase{"EmptyRootNameIsMain", 0, "Item", "Name", "red", "", 3},
                      SearchCase{"NamedFlow", 0, "Item", "Name", "red", "Sidebar", 21},
                      SearchCase{"FlowNameIsCaseSensitive", 0, "Item", "Name", "red", "sidebar", 0},
                      SearchCase{"NoSuchFlow", 0, "*", "*", "*", "Nowhere", 0},
                      SearchCase{"RootNameIgnoredWithAStart", 2, "Item", "Name", "red", "Nowhere", 3}), testsupport::CaseName());

TEST_F(SettingsDocumentTest, SearchRestartsTheWalker) {
    WalkActive = 0;
    WalkLastMove = WalkUp;
    EXPECT_EQ(Uid(FindSettingsElement(doc_, E(2), "Item", "Name", "red", "Main")), 3);
    EXPECT_EQ(WalkActive, 1);
}

TEST_F(SettingsDocumentTest, SearchWithoutADocumentFindsNothing) {
    EXPECT_EQ(FindSettingsElement(0, E(2), "*", "*", "*", "Main"), 0u);
    EXPECT_EQ(FindSettingsElement(0, 0, "*", "*", "*", "Main"), 0u);
}

// --- Tags and children -----------------------------------------------------------

TEST_F(SettingsDocumentTest, ElementTagIsItsDefinitionsName) {
    LastErrorCode = ErrNone;
    EXPECT_EQ(GetElementTag(doc_, E(2)), "Group");
    EXPECT_EQ(GetElementTag(doc_, E(9)), "ThisIsAnERROR");
    EXPECT_EQ(LastErrorCode, ErrNone);
}

TEST_F(SettingsDocumentTest, ElementTagWithoutDocumentOrElementIsEmptyWithNoDocument) {
    EXPECT_EQ(GetElementTag(0, E(2)), "");
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
    LastErrorCode = ErrNone;
    EXPECT_EQ(GetElementTag(doc_, 0), "");
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
}

struct CountCase : testsupport::NamedCase {
    int element;
    const char* tag;
    int countUntagged;
    int expected;
};

class ChildCounts : public SettingsDocumentTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ChildCounts, CountMatchingChildrenOnly) {
    const CountCase& c = GetParam();
    EXPECT_EQ(CountChildElements(doc_, E(c.element), c.tag, c.countUntagged), c.expected);
}

// The root's children: Group 2, Group 5, the untagged 9 and Item 10; Item 8
// is a grandchild of Group 5.
INSTANTIATE_TEST_SUITE_P(Cases, ChildCounts,
                         ::testing::Values(CountCase{"OneTag", 1, "Group", 0, 2}, CountCase{"TagWithUntaggedOn", 1, "Item", 1, 1},
                                           CountCase{"EveryTagged", 1, "", 0, 3}, CountCase{"TaggedAndUntagged", 1, "", 1, 4},
                                           CountCase{"BelowAnotherElement", 5, "Item", 0, 1}, CountCase{"UnknownTag", 1, "Nothing", 1, 0},
                                           CountCase{"Leaf", 3, "", 1, 0}),
                         testsupport::CaseName());

TEST_F(SettingsDocumentTest, CountWithoutDocumentOrElementIsZeroWithNoDocument) {
    EXPECT_EQ(CountChildElements(0, E(1), "", 1), 0);
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
    LastErrorCode = ErrNone;
    EXPECT_EQ(CountChildElements(doc_, 0, "", 1), 0);
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
}

// --- Element ranges and selection -----------------------------------------------------

struct RangeCase : testsupport::NamedCase {
    int element;
    int mode;
    int result;
    const char* range;  // as Describe writes it
};

class Ranges : public SettingsDocumentTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(Ranges, BuildAndSelectTheRangeOfTheMode) {
    const RangeCase& c = GetParam();
    SelectElement(doc_, E(3));
    const std::string before = Selection();

    ElementRange range{{E(2), E(3), 7}, {E(2), E(4), 7}};
    EXPECT_EQ(BuildElementRange(doc_, E(c.element), c.mode, &range), c.result);
    EXPECT_EQ(Describe(range), c.range);

    EXPECT_EQ(SelectElementRange(doc_, E(c.element), c.mode), c.result);
    EXPECT_EQ(Selection(), c.result == 1 ? std::string(c.range) : before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ranges,
    ::testing::Values(RangeCase{"ElementUpToNextSibling", 5, RangeElement, 1, "1 5 0 / 1 9 0"},
                      RangeCase{"LastElementUpToParentsEnd", 10, RangeElement, 1, "1 10 0 / 1 0 0"},
                      RangeCase{"ElementWithoutParentFails", 1, RangeElement, 0, "0 0 0 / 0 0 0"},
                      RangeCase{"ContentEndAfterLastChild", 2, RangeContentEnd, 1, "2 0 0 / 2 0 0"},
                      RangeCase{"ContentEndOfTextIsObjectEnd", 10, RangeContentEnd, 1, "10 0 end / 10 0 end"},
                      RangeCase{"ContentEndOfUntaggedIsTheElement", 9, RangeContentEnd, 1, "1 9 0 / 1 10 0"},
                      RangeCase{"ElementOrTextOfTagged", 5, RangeElementOrText, 1, "1 5 0 / 1 9 0"},
                      RangeCase{"ElementOrTextOfRootHasNoParent", 1, RangeElementOrText, 1, "0 1 0 / 0 0 0"},
                      RangeCase{"ElementOrTextOfUntaggedIsItsText", 9, RangeElementOrText, 1, "9 0 0 / 9 0 end"},
                      RangeCase{"UnknownMode", 5, 3, 0, "0 0 0 / 0 0 0"}), testsupport::CaseName());

TEST_F(SettingsDocumentTest, RangesWithoutDocumentOrElementFailAndClearTheRange) {
    for (const auto& [doc, element] : {std::pair{ObjectId{0}, E(5)}, std::pair{doc_, ObjectId{0}}}) {
        ElementRange range{{E(2), E(3), 7}, {E(2), E(4), 7}};
        EXPECT_EQ(BuildElementRange(doc, element, RangeElementOrText, &range), 0);
        EXPECT_EQ(Describe(range), "0 0 0 / 0 0 0");
        EXPECT_EQ(SelectElementRange(doc, element, RangeElementOrText), 0);
    }
}

struct SelectCase : testsupport::NamedCase {
    int element;
    const char* selection;
};

class SelectOne : public SettingsDocumentTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectOne, SelectsExactlyTheElement) {
    SelectElement(doc_, E(GetParam().element));
    EXPECT_EQ(Selection(), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectOne,
                         ::testing::Values(SelectCase{"UpToNextSibling", 5, "1 5 0 / 1 9 0"}, SelectCase{"LastChildUpToParentsEnd", 10, "1 10 0 / 1 0 0"},
                                           SelectCase{"Root", 1, "0 1 0 / 0 0 0"}),
                         testsupport::CaseName());

TEST_F(SettingsDocumentTest, SelectingTheWholeElementLetsItBeCopied) {
    SelectElement(doc_, E(5));
    EXPECT_EQ(F_ApiCopy(doc_, 0), 0);
    SelectElement(doc_, E(10));
    EXPECT_EQ(F_ApiPaste(doc_, 0), 0);
    EXPECT_EQ(GetElementTag(doc_, F_ApiGetId(doc_, E(9), ElemNextSibling)), "Group");
    EXPECT_EQ(CountChildElements(doc_, E(1), "Group", 0), 3);
}

TEST_F(SettingsDocumentTest, SelectingNothingLeavesTheSelection) {
    SelectElement(doc_, E(5));
    SelectElement(doc_, 0);
    SelectElement(0, E(3));
    EXPECT_EQ(Selection(), "1 5 0 / 1 9 0");
}

// --- Reading attributes --------------------------------------------------------------

TEST_F(SettingsDocumentTest, AttributeIndexFollowsTheDefinitionsOrder) {
    EXPECT_EQ(FindAttributeIndex(doc_, E(1), "Name"), 0);
    EXPECT_EQ(FindAttributeIndex(doc_, E(1), "Count"), 2);
    EXPECT_EQ(FindAttributeIndex(doc_, E(2), "Level"), 1);
    EXPECT_EQ(FindAttributeIndex(doc_, E(2), "level"), -1);
    EXPECT_EQ(FindAttributeIndex(doc_, E(7), "Name"), -1);
    EXPECT_EQ(LastErrorCode, ErrNone);
}

TEST_F(SettingsDocumentTest, AttributeIndexWithoutDocumentOrElementSetsItsCode) {
    EXPECT_EQ(FindAttributeIndex(0, E(1), "Name"), -1);
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
    EXPECT_EQ(FindAttributeIndex(doc_, 0, "Name"), -1);
    EXPECT_EQ(LastErrorCode, ErrNoElement);
}

struct ValueAtCase : testsupport::NamedCase {
    int element;
    int index;
    int result;
    const char* value;
};

class ValueAt : public SettingsDocumentTest, public ::testing::WithParamInterface<ValueAtCase> {};

TEST_P(ValueAt, GivesTheFirstValueAtTheIndex) {
    const ValueAtCase& c = GetParam();
    std::string value = "stale";
    EXPECT_EQ(GetAttributeValueAt(doc_, E(c.element), c.index, &value), c.result);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueAt,
                         ::testing::Values(ValueAtCase{"SecondAttributesFirstValue", 2, 1, 1, "a"}, ValueAtCase{"FirstOfTwoValues", 4, 1, 1, "warm"},
                                           ValueAtCase{"WithoutValues", 10, 1, 1, ""}, ValueAtCase{"NegativeIndex", 2, -1, 0, ""},
                                           ValueAtCase{"IndexPastTheEnd", 2, 2, 0, ""}, ValueAtCase{"ElementWithoutAttributes", 7, 0, 0, ""},
                                           ValueAtCase{"NoElement", 0, 0, 0, ""}),
                         testsupport::CaseName());

TEST_F(SettingsDocumentTest, ValueAtWithoutDocumentIsEmpty) {
    std::string value = "stale";
    EXPECT_EQ(GetAttributeValueAt(0, E(2), 0, &value), 0);
    EXPECT_EQ(value, "");
}

struct ValueCase : testsupport::NamedCase {
    int element;
    const char* attribute;
    int result;
    const char* value;
};

class Value : public SettingsDocumentTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(Value, GivesIndexAndFirstValueOrTheSentinel) {
    const ValueCase& c = GetParam();
    std::string value = "stale";
    EXPECT_EQ(GetAttributeValue(doc_, E(c.element), c.attribute, &value), c.result);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Value,
    ::testing::Values(ValueCase{"FirstOfSeveral", 2, "Level", 1, "a"}, ValueCase{"Single", 2, "Name", 0, "colors"},
                      ValueCase{"PresentWithoutValue", 10, "Value", 1, "ThisIsAnERROR"},
                      ValueCase{"Absent", 2, "Nope", -1, "ThisIsAnERROR"},
                      ValueCase{"NoAttributesAtAll", 7, "Name", -1, "ThisIsAnERROR"},
                      ValueCase{"NoElement", 0, "Name", -1, "ThisIsAnERROR"}), testsupport::CaseName());

TEST_F(SettingsDocumentTest, ValueWithoutDocumentIsTheSentinel) {
    std::string value = "stale";
    EXPECT_EQ(GetAttributeValue(0, E(2), "Name", &value), -1);
    EXPECT_EQ(value, ThisIsAnERROR);
}

struct ValuesCase : testsupport::NamedCase {
    int element;
    const char* attribute;
    int index;
    int useDefaults;
    std::vector<std::string> expected;
};

class AllValues : public SettingsDocumentTest, public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(AllValues, CopiesTheValuesOrTheDefaults) {
    const ValuesCase& c = GetParam();
    StringList values{{"stale"}};
    GetAttributeValues(doc_, E(c.element), c.attribute, c.index, &values, c.useDefaults);
    EXPECT_EQ(values.items, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllValues,
    ::testing::Values(ValuesCase{"HeldValues", 2, "Level", -1, 1, {"a", "b"}},
                      ValuesCase{"HeldValuesBeatDefaults", 1, "Name", -1, 1, {"root"}},
                      ValuesCase{"DefaultsWhenAsked", 1, "Values", -1, 1, {"d1", "d2"}},
                      ValuesCase{"NoDefaultsUnlessAsked", 1, "Values", -1, 0, {}},
                      ValuesCase{"NoDefaultsDeclared", 10, "Value", -1, 1, {}},
                      ValuesCase{"GivenIndexWins", 1, "Name", 1, 1, {"d1", "d2"}},
                      ValuesCase{"IndexBeyondTheList", 1, "Name", 3, 1, {}},
                      ValuesCase{"Absent", 2, "Nope", -1, 1, {}},
                      ValuesCase{"NoAttributesAtAll", 7, "Name", -1, 1, {}},
                      ValuesCase{"NoElement", 0, "Name", -1, 1, {}}), testsupport::CaseName());

TEST_F(SettingsDocumentTest, ValuesWithoutDocumentAreEmpty) {
    StringList values{{"stale"}};
    GetAttributeValues(0, E(2), "Level", -1, &values, 1);
    EXPECT_THAT(values.items, IsEmpty());
}

struct IntCase : testsupport::NamedCase {
    const char* text;
    int expected;
};

class IntValues : public SettingsDocumentTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntValues, ParseLeadingDecimalDigits) {
    SetAttributeValue(doc_, E(1), "Count", GetParam().text);
    LastErrorCode = ErrNoSuchAttribute;
    EXPECT_EQ(GetAttributeInt(doc_, E(1), "Count"), GetParam().expected);
    EXPECT_EQ(LastErrorCode, ErrNone);
}

INSTANTIATE_TEST_SUITE_P(Texts, IntValues,
                         ::testing::Values(IntCase{"Digits", "42", 42}, IntCase{"SpaceSignAndTrailingText", " -12abc", -12}, IntCase{"TabAndPlus", "\t+7", 7},
                                           IntCase{"NoDigits", "abc", 0}, IntCase{"SignOnly", "-", 0}, IntCase{"StopsAtSpace", "12 34", 12},
                                           IntCase{"Largest", "2147483647", INT_MAX}, IntCase{"Smallest", "-2147483648", INT_MIN},
                                           IntCase{"TooLargeClamps", "99999999999", INT_MAX}, IntCase{"TooSmallClamps", "-99999999999", INT_MIN}),
                         testsupport::CaseName());

TEST_F(SettingsDocumentTest, IntOfAnAttributeWithoutValueIsZeroWithoutError) {
    LastErrorCode = ErrNoSuchAttribute;
    EXPECT_EQ(GetAttributeInt(doc_, E(10), "Value"), 0);
    EXPECT_EQ(LastErrorCode, ErrNone);
}

TEST_F(SettingsDocumentTest, IntWithoutAnAttributeToReadIsZeroWithNoInteger) {
    const struct {
        ObjectId doc;
        ObjectId element;
        const char* name;
    } cases[] = {{0, E(1), "Count"}, {doc_, 0, "Count"}, {doc_, E(7), "Count"}, {doc_, E(1), "Nope"}};
    for (const auto& c : cases) {
        LastErrorCode = ErrNone;
        EXPECT_EQ(GetAttributeInt(c.doc, c.element, c.name), 0) << c.name;
        EXPECT_EQ(LastErrorCode, ErrNoIntegerOrNotMovable) << c.name;
    }
}

TEST_F(SettingsDocumentTest, ChildValuesSkipUntaggedChildrenAndMarkMissingOnes) {
    StringList values{{"stale"}};
    GetChildAttributeValues(doc_, E(1), "Name", &values);
    EXPECT_THAT(values.items, ElementsAre("colors", "filters", "last"));
    GetChildAttributeValues(doc_, E(5), "Name", &values);
    EXPECT_THAT(values.items, ElementsAre("red", "ThisIsAnERROR"));
    GetChildAttributeValues(doc_, E(2), "Value", &values);
    EXPECT_THAT(values.items, ElementsAre("warm", "warm"));
}

TEST_F(SettingsDocumentTest, ChildValuesOfNothingAreEmpty) {
    for (const auto& [doc, element] : {std::pair{ObjectId{0}, E(1)}, std::pair{doc_, ObjectId{0}}, std::pair{doc_, E(3)}}) {
        StringList values{{"stale"}};
        GetChildAttributeValues(doc, element, "Name", &values);
        EXPECT_THAT(values.items, IsEmpty());
    }
}

// --- Writing attributes --------------------------------------------------------------

TEST_F(SettingsDocumentTest, SetValueLeavesExactlyThatValueAndTheOthersAlone) {
    LastErrorCode = ErrNoSuchAttribute;
    SetAttributeValue(doc_, E(2), "Level", "z");
    EXPECT_EQ(LastErrorCode, ErrNone);
    EXPECT_THAT(Values(2, "Level"), ElementsAre("z"));
    EXPECT_THAT(Values(2, "Name"), ElementsAre("colors"));
    EXPECT_EQ(Modified(), 1);
}

TEST_F(SettingsDocumentTest, SetIntWritesTheDecimalForm) {
    SetAttributeInt(doc_, E(1), "Count", -305);
    EXPECT_THAT(Values(1, "Count"), ElementsAre("-305"));
    EXPECT_EQ(GetAttributeInt(doc_, E(1), "Count"), -305);
}

TEST_F(SettingsDocumentTest, SetValuesCopiesTheListByNameOrIndex) {
    SetAttributeValues(doc_, E(10), "Value", -1, StringList{{"p", "q"}});
    EXPECT_THAT(Values(10, "Value"), ElementsAre("p", "q"));
    SetAttributeValues(doc_, E(10), "ignored", 0, StringList{{"renamed"}});
    EXPECT_THAT(Values(10, "Name"), ElementsAre("renamed"));
    SetAttributeValues(doc_, E(10), "Value", -1, StringList{});
    EXPECT_THAT(Values(10, "Value"), IsEmpty());
    EXPECT_EQ(LastErrorCode, ErrNone);
}

TEST_F(SettingsDocumentTest, WrittenValuesSurviveSavingAndOpeningAgain) {
    SetAttributeValues(doc_, E(2), "Level", -1, StringList{{"x", "y", "z"}});
    ASSERT_NE(F_ApiSimpleSave(doc_, "", 0), 0u);
    ASSERT_EQ(F_ApiClose(doc_, 1), 0);
    std::string error;
    doc_ = platform::OpenFile(Path("settings.fm"), &error);
    ASSERT_NE(doc_, 0u) << error;
    EXPECT_THAT(Values(2, "Level"), ElementsAre("x", "y", "z"));
}

struct WriteFailure : testsupport::NamedCase {
    bool noDocument;
    int element;
    const char* attribute;
    int code;
};

class WriteFailures : public SettingsDocumentTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFailures, WriteNothingAndSetTheirCode) {
    const WriteFailure& c = GetParam();
    const ObjectId doc = c.noDocument ? 0 : doc_;
    const std::vector<std::string> before = Values(2, "Level");

    SetAttributeValue(doc, E(c.element), c.attribute, "v");
    EXPECT_EQ(LastErrorCode, c.code);
    LastErrorCode = ErrNone;
    SetAttributeInt(doc, E(c.element), c.attribute, 5);
    EXPECT_EQ(LastErrorCode, c.code);
    LastErrorCode = ErrNone;
    SetAttributeValues(doc, E(c.element), c.attribute, -1, StringList{{"v"}});
    EXPECT_EQ(LastErrorCode, c.code);

    EXPECT_EQ(Modified(), 0);
    EXPECT_EQ(Values(2, "Level"), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailures,
    ::testing::Values(WriteFailure{"NoDocument", true, 2, "Level", ErrNoDocument},
                      WriteFailure{"NoElement", false, 0, "Level", ErrNoElement},
                      WriteFailure{"NoAttributesAtAll", false, 7, "Level", ErrNoAttributes},
                      WriteFailure{"NoSuchAttribute", false, 2, "Nope", ErrNoSuchAttribute},
                      WriteFailure{"NameIsCaseSensitive", false, 2, "level", ErrNoSuchAttribute}), testsupport::CaseName());

TEST_F(SettingsDocumentTest, SetValuesAtAnIndexBeyondTheListWritesNothing) {
    SetAttributeValues(doc_, E(2), "Level", 2, StringList{{"v"}});
    EXPECT_EQ(LastErrorCode, ErrNoSuchAttribute);
    EXPECT_EQ(Modified(), 0);
    EXPECT_THAT(Values(2, "Level"), ElementsAre("a", "b"));
}

// --- Integer settings by tag ---------------------------------------------------------

TEST_F(SettingsDocumentTest, ReadSettingTakesTheFirstElementWithTheTag) {
    EXPECT_EQ(ReadSetting(doc_, "Settings", "Count"), 12);
    SetAttributeValue(doc_, E(3), "Value", "7");
    EXPECT_EQ(ReadSetting(doc_, "Item", "Value"), 7);
}

TEST_F(SettingsDocumentTest, ReadSettingWithoutANumberIsZero) {
    EXPECT_EQ(ReadSetting(doc_, "Group", "Name"), 0);       // "colors"
    EXPECT_EQ(ReadSetting(doc_, "Settings", "Values"), 0);  // no value
    EXPECT_EQ(ReadSetting(doc_, "Missing", "Count"), 0);
    EXPECT_EQ(ReadSetting(doc_, "Settings", "Nope"), 0);
    EXPECT_EQ(ReadSetting(0, "Settings", "Count"), 0);
}

TEST_F(SettingsDocumentTest, WriteSettingWritesTheDecimalFormToTheSameElement) {
    WriteSetting(doc_, "Item", "Value", -8);
    EXPECT_THAT(Values(3, "Value"), ElementsAre("-8"));
    EXPECT_THAT(Values(4, "Value"), ElementsAre("warm", "cool"));
    EXPECT_EQ(ReadSetting(doc_, "Item", "Value"), -8);
}

TEST_F(SettingsDocumentTest, WriteSettingWithoutSuchAnElementWritesNothing) {
    WriteSetting(doc_, "Missing", "Count", 3);
    WriteSetting(doc_, "Settings", "Nope", 3);
    WriteSetting(doc_, "Plain", "Count", 3);
    EXPECT_EQ(Modified(), 0);
}

}  // namespace
