// Reading element attributes under a scheme's options and matching them
// against coloring rules, on a small structured document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/settings/last_error.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The main flow (unique ids, tag, attribute values):
//   1 Book Product=X
//     2 Section (Product empty)
//       3 Para Product empty, Audience=beta, Platform="a  b "
//       4 Para Product=Kettle, Audience=Expert
//       5 Para Product="   ", Platform=Mac
//     6 Plain                     (declares no attributes)
//     7 Note                      (Level defaults x y; Spaced default "x y")
//     8 Para Platform=A,B,C
//     9 Para Platform=A
const char* const MatchDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Book" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Section" type="container">
      <attribute name="Product" type="strings"/>
      <attribute name="Audience" type="strings"/>
    </element-def>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Product" type="strings"/>
      <attribute name="Audience" type="strings"/>
      <attribute name="Platform" type="strings"/>
    </element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
    <element-def tag="Note" type="container" text="paragraph">
      <attribute name="Level" type="strings"><default>x</default><default>y</default></attribute>
      <attribute name="Spaced" type="strings"><default>x y</default></attribute>
    </element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Book" id="1">
      <attribute name="Product"><value>X</value></attribute>
      <element tag="Section" id="2">
        <element tag="Para" id="3"><attribute name="Audience"><value>beta</value></attribute><attribute name="Platform"><value>a  b </value></attribute>Three</element>
        <element tag="Para" id="4"><attribute name="Product"><value>Kettle</value></attribute><attribute name="Audience"><value>Expert</value></attribute>Four</element>
        <element tag="Para" id="5"><attribute name="Product"><value>   </value></attribute><attribute name="Platform"><value>Mac</value></attribute>Five</element>
      </element>
      <element tag="Plain" id="6">Six</element>
      <element tag="Note" id="7">Seven</element>
      <element tag="Para" id="8"><attribute name="Platform"><value>A</value><value>B</value><value>C</value></attribute>Eight</element>
      <element tag="Para" id="9"><attribute name="Platform"><value>A</value></attribute>Nine</element>
    </element>
  </flow>
</document>
)";

class MatchDocumentTest : public testsupport::PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        ForgetLoadedSchemes();
        LastErrorCode = ErrNone;
        doc_ = OpenText("match.fm", MatchDocument);
        ASSERT_NE(doc_, 0u);
    }
    void TearDown() override {
        ForgetLoadedSchemes();
        PluginDocumentTest::TearDown();
    }
    // "Name=v1,v2" per entry, in list order.
    static std::vector<std::string> Describe(const AttributeList& list) {
        std::vector<std::string> entries;
        for (const AttributeEntry& entry : list.entries) {
            std::string text = entry.name + "=";
            for (std::size_t i = 0; i < entry.values.items.size(); ++i) text += (i ? "," : "") + entry.values.items[i];
            entries.push_back(text);
        }
        return entries;
    }
};

// --- Reading ---------------------------------------------------------------------

struct ReadCase : testsupport::NamedCase {
    int element;
    int includeDefaults;
    int splitAtSpaces;
    std::vector<std::string> expected;
};


class ReadAttributes : public MatchDocumentTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadAttributes, GiveEveryDeclaredAttributeAsTheOptionsAsk) {
    const ReadCase& c = GetParam();
    EXPECT_THAT(Describe(ReadElementAttributes(doc_, E(c.element), c.includeDefaults, c.splitAtSpaces)),
                ::testing::ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Options, ReadAttributes,
    ::testing::Values(
        ReadCase{"AsStored", 3, 0, 0, {"Product=", "Audience=beta", "Platform=a  b "}},
        ReadCase{"SplitDropsRunsAndTrailingSpaces", 3, 0, 1, {"Product=", "Audience=beta", "Platform=a,b"}},
        ReadCase{"SplitLeavesNothingOfOnlySpaces", 5, 0, 1, {"Product=", "Audience=", "Platform=Mac"}},
        ReadCase{"OnlySpacesStayWithoutSplitting", 5, 0, 0, {"Product=   ", "Audience=", "Platform=Mac"}},
        ReadCase{"NoDefaultsWithoutTheOption", 7, 0, 1, {"Level=", "Spaced="}},
        ReadCase{"DefaultsFillEmptyAttributes", 7, 1, 0, {"Level=x,y", "Spaced=x y"}},
        ReadCase{"DefaultsAreSplitToo", 7, 1, 1, {"Level=x,y", "Spaced=x,y"}},
        ReadCase{"ValuesOfTheirOwnKeepAll", 8, 1, 1, {"Product=", "Audience=", "Platform=A,B,C"}},
        ReadCase{"UndeclaredGivesAnEmptyList", 6, 1, 1, {}}), testsupport::CaseName());

TEST_F(MatchDocumentTest, ReadingWithoutDocumentOrElementGivesAnEmptyList) {
    EXPECT_THAT(ReadElementAttributes(0, E(3), 1, 1).entries, IsEmpty());
    EXPECT_THAT(ReadElementAttributes(doc_, 0, 1, 1).entries, IsEmpty());
}

TEST_F(MatchDocumentTest, SplittingEmptiesEntriesWhoseValuesAreAllBlank) {
    AttributeList list{{{"One", {{"", "  ", " p  q"}}}, {"Two", {{"", " "}}}}};
    SplitValuesAtSpaces(&list);
    EXPECT_THAT(Describe(list), ElementsAre("One=p,q", "Two="));
    SplitValuesAtSpaces(nullptr);
}

TEST_F(MatchDocumentTest, ListLookupsFindTheFirstEntryExactlyOrIgnoringCase) {
    const AttributeList list{{{"Product", {}}, {"product", {}}, {"Audience", {}}}};
    EXPECT_EQ(FindAttributeInList(list, "product"), 1);
    EXPECT_EQ(FindAttributeInList(list, "AUDIENCE"), -1);
    EXPECT_EQ(FindAttributeInListNoCase(list, "PRODUCT"), 0);
    EXPECT_EQ(FindAttributeInListNoCase(list, "audience"), 2);
    EXPECT_EQ(FindAttributeInListNoCase(list, "Platform"), -1);
}

TEST_F(MatchDocumentTest, ElementLookupIgnoresCaseAndReportsMissingArguments) {
    EXPECT_EQ(FindElementAttributeNoCase(doc_, E(3), "PLATFORM"), 2);
    EXPECT_EQ(FindElementAttributeNoCase(doc_, E(6), "Platform"), -1);
    EXPECT_EQ(LastErrorCode, ErrNone);
    EXPECT_EQ(FindElementAttributeNoCase(0, E(3), "Platform"), -1);
    EXPECT_EQ(LastErrorCode, ErrNoDocument);
    EXPECT_EQ(FindElementAttributeNoCase(doc_, 0, "Platform"), -1);
    EXPECT_EQ(LastErrorCode, ErrNoElement);
}

// --- Matching --------------------------------------------------------------------

struct Condition {
    const char* name;
    std::vector<std::string> values;
};

struct RuleSpec {
    int matchAll;
    std::vector<Condition> conditions;
};

struct Options {
    int includeDefaults;
    int splitAtSpaces;
    int ignoreCase;
};

struct MatchCase : testsupport::NamedCase {
    Options options;
    std::vector<RuleSpec> rules;
    int element;
    int inherit;
    int expected;  // index of the rule that colors the element; -1 none
};


constexpr Options Plain{0, 0, 0};
constexpr Options IgnoringCase{0, 0, 1};
constexpr Options Split{0, 1, 0};
constexpr Options Defaults{1, 0, 0};
constexpr Options DefaultsSplit{1, 1, 0};
constexpr int Any = 0;
constexpr int All = 1;

class RuleMatching : public MatchDocumentTest, public ::testing::WithParamInterface<MatchCase> {
protected:
    static void LoadRules(const MatchCase& c) {
        ColoringOptions = SchemeOptions{c.options.includeDefaults, c.options.splitAtSpaces, c.options.ignoreCase, 0};
        ColoringRules.clear();
        for (const RuleSpec& spec : c.rules) {
            ColoringRule rule;
            rule.ColorName = "Blue";
            rule.MatchAll = spec.matchAll;
            for (const Condition& condition : spec.conditions) {
                rule.Entries.push_back(SchemeEntry{condition.name, StringList{condition.values}});
            }
            ColoringRules.push_back(rule);
        }
    }
};

TEST_P(RuleMatching, TheFirstMatchingRuleColorsTheElement) {
    const MatchCase& c = GetParam();
    LoadRules(c);
    EXPECT_EQ(FindMatchingRule(doc_, E(c.element), c.inherit), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleMatching,
    ::testing::Values(
        MatchCase{"AnyValueListedMatches", Plain, {{Any, {{"Product", {"Teapot", "Kettle"}}}}}, 4, 0, 0},
        MatchCase{"NoValueListedDoesNotMatch", Plain, {{Any, {{"Product", {"Teapot"}}}}}, 4, 0, -1},
        MatchCase{"AllValuesPresentMatch", Plain, {{All, {{"Platform", {"A", "B"}}}}}, 8, 0, 0},
        MatchCase{"OneValueMissingFailsMatchAll", Plain, {{All, {{"Platform", {"A", "B"}}}}}, 9, 0, -1},
        MatchCase{"MatchAllNeedsEveryCondition",
                  Plain, {{All, {{"Product", {"Kettle"}}, {"Audience", {"Novice"}}}}}, 4, 0, -1},
        MatchCase{"MatchAllWithEveryConditionSatisfied",
                  Plain, {{All, {{"Product", {"Kettle"}}, {"Audience", {"Expert"}}}}}, 4, 0, 0},
        // The found flag lasts for the whole rule.
        MatchCase{"MissingAttributeFirstFailsMatchAll",
                  Plain, {{All, {{"Region", {"<no value>"}}, {"Product", {"Kettle"}}}}}, 4, 0, -1},
        MatchCase{"MissingAttributeFirstIsSkippedWithMatchAny",
                  Plain, {{Any, {{"Region", {"North"}}, {"Product", {"Kettle"}}}}}, 4, 0, 0},
        MatchCase{"MissingAttributeFirstIsSkippedEvenWithNoValue",
                  Plain, {{Any, {{"Region", {"<no value>"}}, {"Product", {"Teapot"}}}}}, 4, 0, -1},
        MatchCase{"MissingAttributeAfterAFoundOneCountsAsEmpty",
                  Plain, {{Any, {{"Product", {"Teapot"}}, {"Region", {"<no value>"}}}}}, 4, 0, 0},
        MatchCase{"MissingAttributeAfterAFoundOneFailsMatchAll",
                  Plain, {{All, {{"Product", {"Kettle"}}, {"Region", {"North"}}}}}, 4, 0, -1},
        MatchCase{"MissingAttributeAfterAFoundOneSatisfiesNoValueWithMatchAll",
                  Plain, {{All, {{"Product", {"Kettle"}}, {"Region", {"<no value>"}}}}}, 4, 0, 0},
        // The special values.
        MatchCase{"NoValueMatchesADeclaredEmptyAttribute", Plain, {{Any, {{"Product", {"<no value>"}}}}}, 3, 0, 0},
        MatchCase{"NoValueDoesNotMatchAnUndeclaredAttribute",
                  Plain, {{Any, {{"Product", {"<no value>"}}}}}, 6, 0, -1},
        MatchCase{"NoValueInMixedCase", Plain, {{Any, {{"Product", {"<No Value>"}}}}}, 3, 0, 0},
        MatchCase{"NoValueIsPlainTextWhenTheAttributeHasValues",
                  Plain, {{Any, {{"Product", {"<no value>"}}}}}, 4, 0, -1},
        MatchCase{"AnyValueInCapitals", Plain, {{Any, {{"Audience", {"<ANY VALUE>"}}}}}, 4, 0, 0},
        MatchCase{"AnyValueInCapitalsIgnoringCase", IgnoringCase, {{Any, {{"Audience", {"<ANY VALUE>"}}}}}, 3, 0, 0},
        MatchCase{"AnyValueNeedsAValue", Plain, {{Any, {{"Audience", {"<any value>"}}}}}, 5, 0, -1},
        // Letter case.
        MatchCase{"ValuesCompareExactly", Plain, {{Any, {{"Audience", {"Beta"}}}}}, 3, 0, -1},
        MatchCase{"ValuesIgnoringCase", IgnoringCase, {{Any, {{"Audience", {"Beta"}}}}}, 3, 0, 0},
        MatchCase{"NamesCompareExactly", Plain, {{Any, {{"AUDIENCE", {"beta"}}}}}, 3, 0, -1},
        MatchCase{"NamesIgnoringCase", IgnoringCase, {{Any, {{"AUDIENCE", {"beta"}}}}}, 3, 0, 0},
        // Splitting and defaults.
        MatchCase{"SplitValuesMatchOneByOne", Split, {{All, {{"Platform", {"a", "b"}}}}}, 3, 0, 0},
        MatchCase{"UnsplitValueIsOneText", Plain, {{All, {{"Platform", {"a", "b"}}}}}, 3, 0, -1},
        MatchCase{"OnlySpacesSplitToNoValue", Split, {{Any, {{"Product", {"<no value>"}}}}}, 5, 0, 0},
        MatchCase{"OnlySpacesUnsplitAreAValue", Plain, {{Any, {{"Product", {"<no value>"}}}}}, 5, 0, -1},
        MatchCase{"DefaultsCount", Defaults, {{All, {{"Level", {"x", "y"}}}}}, 7, 0, 0},
        MatchCase{"DefaultsIgnoredWithoutTheOption", Plain, {{All, {{"Level", {"x", "y"}}}}}, 7, 0, -1},
        MatchCase{"SplitDefaults", DefaultsSplit, {{All, {{"Spaced", {"x", "y"}}}}}, 7, 0, 0},
        MatchCase{"UnsplitDefaultIsOneText", Defaults, {{All, {{"Spaced", {"x", "y"}}}}}, 7, 0, -1},
        // Inheritance from the nearest ancestor with values.
        MatchCase{"InheritsOverTwoEmptyLevels", Plain, {{Any, {{"Product", {"X"}}}}}, 3, 1, 0},
        MatchCase{"NoInheritanceWhenOff", Plain, {{Any, {{"Product", {"X"}}}}}, 3, 0, -1},
        MatchCase{"OwnValuesWinOverInherited", Plain, {{Any, {{"Product", {"X"}}}}}, 4, 1, -1},
        MatchCase{"InheritedForAnUndeclaredAttribute", Plain, {{Any, {{"Product", {"X"}}}}}, 6, 1, 0},
        MatchCase{"InheritedValuesAreNotEmpty", Plain, {{Any, {{"Product", {"<no value>"}}}}}, 3, 1, -1},
        MatchCase{"NoAncestorWithValuesLeavesThemEmpty",
                  Plain, {{Any, {{"Audience", {"<no value>"}}}}}, 5, 1, 0},
        MatchCase{"InheritedNamesIgnoringCase", IgnoringCase, {{Any, {{"product", {"x"}}}}}, 3, 1, 0},
        // Rule order.
        MatchCase{"FirstMatchingRuleWins",
                  Plain, {{Any, {{"Audience", {"Expert"}}}}, {Any, {{"Product", {"Kettle"}}}}}, 4, 0, 0},
        MatchCase{"LaterRuleWhenTheFirstFails",
                  Plain, {{Any, {{"Audience", {"Novice"}}}}, {Any, {{"Product", {"Kettle"}}}}}, 4, 0, 1},
        MatchCase{"RuleWithoutConditionsNeverMatches", Plain, {{Any, {}}}, 4, 0, -1},
        MatchCase{"NoRules", Plain, {}, 4, 0, -1}), testsupport::CaseName());

TEST_F(MatchDocumentTest, NoRuleWithoutDocumentElementOrSuchRule) {
    ColoringRules.push_back(ColoringRule{"Blue", 0, 0, 0, 0, {SchemeEntry{"Product", StringList{{"<any value>"}}}}});
    ASSERT_EQ(FindMatchingRule(doc_, E(4), 0), 0);
    EXPECT_EQ(FindMatchingRule(0, E(4), 0), -1);
    EXPECT_EQ(FindMatchingRule(doc_, 0, 1), -1);
    const AttributeList attributes = ReadElementAttributes(doc_, E(4), 0, 0);
    EXPECT_EQ(RuleMatches(doc_, E(4), 0, attributes, 0), 1);
    EXPECT_EQ(RuleMatches(doc_, E(4), 1, attributes, 0), 0);
    EXPECT_EQ(RuleMatches(doc_, E(4), -1, attributes, 0), 0);
}

}  // namespace
