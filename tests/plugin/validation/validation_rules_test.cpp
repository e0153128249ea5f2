// The four validation rules on a small structured document: which findings
// an element gives under which scheme and switches, how they are told, and
// the strikethrough of elements with findings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/services/action_codes.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_rules.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The main flow (unique ids, tag, attribute values):
//   1 Topic Product=q, Level=alpha
//     2 Para Product="x y"
//     3 Para Product=p,q,r
//     4 Section (Product empty)
//       5 Para (nothing set)
//       7 Para Product=z
//     6 Para (nothing set; Level defaults to beta)
//     8 Para Product=p
//     9 Section Product=p
//       10 Para Product=q
//       11 Para Product=p
//     12 Plain (declares no attributes)
const char* const RulesDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Topic" type="container">
      <attribute name="Product" type="strings"/>
      <attribute name="Level" type="strings"/>
    </element-def>
    <element-def tag="Section" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Product" type="strings"/>
      <attribute name="Audience" type="strings"/>
      <attribute name="Level" type="strings"><default>beta</default></attribute>
    </element-def>
    <element-def tag="Plain" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Topic" id="1">
      <attribute name="Product"><value>q</value></attribute>
      <attribute name="Level"><value>alpha</value></attribute>
      <element tag="Para" id="2"><attribute name="Product"><value>x y</value></attribute>Two</element>
      <element tag="Para" id="3"><attribute name="Product"><value>p</value><value>q</value><value>r</value></attribute>Three</element>
      <element tag="Section" id="4">
        <element tag="Para" id="5">Five</element>
        <element tag="Para" id="7"><attribute name="Product"><value>z</value></attribute>Seven</element>
      </element>
      <element tag="Para" id="6">Six</element>
      <element tag="Para" id="8"><attribute name="Product"><value>p</value></attribute>Eight</element>
      <element tag="Section" id="9">
        <attribute name="Product"><value>p</value></attribute>
        <element tag="Para" id="10"><attribute name="Product"><value>q</value></attribute>Ten</element>
        <element tag="Para" id="11"><attribute name="Product"><value>p</value></attribute>Eleven</element>
      </element>
      <element tag="Plain" id="12">Twelve</element>
    </element>
  </flow>
</document>
)";

using testsupport::Banner;

// The alert that a finding shows, under the active scheme "Checks".
std::string Alert(int rule, const std::string& attribute, const std::string& value = "") {
    switch (rule) {
        case 1:
            return Banner + "The \"" + value + "\" value for the " + attribute +
                   " attribute is invalid, according to the active validation scheme.  (Active scheme: Checks)";
        case 2:
            return Banner + "The \"" + value + "\" value for the " + attribute +
                   " attribute is not shared by the nearest ancestor element with that attribute. This is invalid, "
                   "because it represents a hierarchical condition mismatch.  (Active scheme: Checks)";
        case 3:
            return Banner + "The \"" + attribute +
                   "\" attribute for the current element is not specified, denoting it as \"unconditional.\" "
                   "However, the nearest ancestor with the attibute is specified, making it conditional. This is "
                   "invalid, because it represents a hierarchical condition mismatch.  (Active scheme: Checks)";
        default:
            return Banner + "The \"" + attribute +
                   "\" attribute for the current element is not specified, but the validation scheme does not allow "
                   "for this attribute to be empty. The validation scheme must contain the item \"<no value>\" for "
                   "this attribute to be valid as unspecified.  (Active scheme: Checks)";
    }
}

struct Switches {
    int rule1 = 0, rule2 = 0, rule3 = 0, rule4 = 0, strike = 0;
};
const Switches AllRules{1, 1, 1, 1, 0};

void SetSwitches(const Switches& s) {
    ValRule1Active = s.rule1;
    ValRule2Active = s.rule2;
    ValRule3Active = s.rule3;
    ValRule4Active = s.rule4;
    ApplyStrikethroughText = s.strike;
}

struct Governed {
    std::string name;
    std::vector<std::string> values;
};

class RulesDocumentTest : public testsupport::PluginDocumentTest {
protected:
    void SetUp() override {
        PluginDocumentTest::SetUp();
        ActiveValidationSchemeName = "Checks";
        doc_ = OpenText("rules.fm", RulesDocument);
        ASSERT_NE(doc_, 0u);
    }
    static void UseScheme(const std::vector<Governed>& governed, const SchemeOptions& options = {}) {
        ValidationOptions = options;
        ValidationEntries.clear();
        for (const Governed& entry : governed) {
            ValidationEntries.push_back(SchemeEntry{entry.name, StringList{entry.values}});
        }
    }
    TextLoc FirstCharacter(int uniqueId) const { return F_ApiGetTextRange(doc_, E(uniqueId), ElemTextRange).begin; }
    TextLoc LastCharacter(int uniqueId) const {
        TextLoc end = F_ApiGetTextRange(doc_, E(uniqueId), ElemTextRange).end;
        --end.offset;
        return end;
    }
    int StruckAt(const TextLoc& where) const { return F_ApiGetTextPropVal(doc_, where, TextStrikethrough).intValue; }
    void Strike(const TextRange& range) const {
        F_ApiSetTextPropVal(doc_, range, testsupport::IntProp(TextStrikethrough, 1));
    }
};

// --- The rules -------------------------------------------------------------------

struct Finding {
    int rule;
    std::string attribute;
    std::string value;
};

struct RuleCase : testsupport::NamedCase {
    int element;
    std::vector<Governed> scheme;
    SchemeOptions options;
    Switches switches;
    std::vector<Finding> findings;  // in the order they are told
    int result;
};


SchemeOptions Split() { return SchemeOptions{0, 1, 0, 0}; }
SchemeOptions IgnoreCase() { return SchemeOptions{0, 0, 1, 0}; }
SchemeOptions Defaults() { return SchemeOptions{1, 0, 0, 0}; }

class ValidationRules : public RulesDocumentTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ValidationRules, EachFindingIsOneAlertInAttributeAndRuleOrder) {
    const RuleCase& c = GetParam();
    UseScheme(c.scheme, c.options);
    SetSwitches(c.switches);
    std::vector<std::string> expected;
    for (const Finding& finding : c.findings) {
        expected.push_back(Alert(finding.rule, finding.attribute, finding.value));
    }
    EXPECT_EQ(ValidateElementRules(doc_, E(c.element), ActAutoValidate), c.result);
    EXPECT_THAT(platform::AlertsShown(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationRules,
    ::testing::Values(
        RuleCase{"SplitValueNamesTheUnknownWord", 2, {{"Product", {"x"}}}, Split(), {1}, {{1, "Product", "y"}}, 1},
        RuleCase{"UnsplitValueIsOneValue", 2, {{"Product", {"x"}}}, {}, {1}, {{1, "Product", "x y"}}, 1},
        RuleCase{"Rule1NamesTheFirstUnknownValue", 3, {{"Product", {"q"}}}, {}, {1}, {{1, "Product", "p"}}, 1},
        RuleCase{"Rule2NamesTheLastValueTheAncestorLacks", 3, {{"Product", {"p", "q", "r"}}}, {}, {0, 1},
                 {{2, "Product", "r"}}, 2},
        RuleCase{"Rules1And2OnOneAttribute", 3, {{"Product", {"q"}}}, {}, {1, 1},
                 {{1, "Product", "p"}, {2, "Product", "r"}}, 2},
        RuleCase{"ValuesCompareWithCase", 3, {{"Product", {"P", "Q", "R"}}}, {}, {1}, {{1, "Product", "p"}}, 1},
        RuleCase{"ValuesCompareIgnoringCase", 3, {{"Product", {"P", "Q", "R"}}}, IgnoreCase(), {1}, {}, -1},
        RuleCase{"UnconditionalNearestAncestorAcceptsAnyValue", 7, {{"Product", {"z", "q"}}}, {}, {0, 1}, {}, -1},
        RuleCase{"EmptyUnderAConditionalParent", 6, {{"Product", {"q", "<no value>"}}}, {}, {0, 0, 1},
                 {{3, "Product", ""}}, 3},
        RuleCase{"OnlyTheNearestAncestorCounts", 5, {{"Product", {"q"}}}, {}, {0, 0, 1}, {}, -1},
        RuleCase{"EmptyNotAllowed", 6, {{"Product", {"q"}}}, {}, {0, 0, 0, 1}, {{4, "Product", ""}}, 4},
        RuleCase{"NoValueMarkerInCapitalsAllowsEmpty", 6, {{"Product", {"q", "<NO VALUE>"}}}, {}, {0, 0, 0, 1}, {},
                 -1},
        RuleCase{"EmptyWithoutDefaults", 6, {{"Level", {"alpha"}}}, {}, AllRules,
                 {{3, "Level", ""}, {4, "Level", ""}}, 4},
        RuleCase{"DefaultIsCheckedAsAValue", 6, {{"Level", {"alpha"}}}, Defaults(), AllRules,
                 {{1, "Level", "beta"}, {2, "Level", "beta"}}, 2},
        RuleCase{"TwoAttributesInDeclarationOrder", 8, {{"Level", {"alpha"}}, {"Product", {"q"}}}, {}, AllRules,
                 {{1, "Product", "p"}, {2, "Product", "p"}, {3, "Level", ""}, {4, "Level", ""}}, 4},
        RuleCase{"UngovernedAttributesGiveNothing", 6, {{"Other", {"q"}}}, {}, AllRules, {}, -1},
        RuleCase{"AttributeNamesCompareWithCase", 6, {{"product", {"q"}}}, {}, AllRules, {}, -1},
        RuleCase{"AttributeNamesCompareIgnoringCase", 6, {{"product", {"q"}}}, IgnoreCase(), {0, 0, 0, 1},
                 {{4, "Product", ""}}, 4},
        RuleCase{"AllSwitchesOff", 3, {{"Product", {"q"}}}, {}, {}, {}, -1},
        RuleCase{"SwitchesOnlyAtOne", 6, {{"Product", {"x"}}}, {}, {2, 2, 2, 2}, {}, -1},
        RuleCase{"ElementWithoutAttributes", 12, {{"Product", {"q"}}}, {}, AllRules, {}, -1}), testsupport::CaseName());

TEST_F(RulesDocumentTest, RuleTestsNameTheOffendingValue) {
    UseScheme({{"Product", {"q"}}});
    const AttributeEntry values{"Product", StringList{{"q", "p", "r"}}};
    const AttributeEntry empty{"Product", StringList{}};
    std::string value = "stale";
    EXPECT_EQ(FindInvalidValue(values, &value), 1);
    EXPECT_EQ(value, "p");
    EXPECT_EQ(FindInvalidValue(empty, &value), 0);
    EXPECT_EQ(value, "");
    EXPECT_EQ(FindValueMissingInAncestor(doc_, E(3), values, &value), 1);
    EXPECT_EQ(value, "r");
    EXPECT_EQ(FindValueMissingInAncestor(doc_, E(1), values, &value), 0) << "the root has no ancestor";
    EXPECT_EQ(value, "");
    EXPECT_EQ(AncestorHasValues(doc_, E(6), empty), 1);
    EXPECT_EQ(AncestorHasValues(doc_, E(5), empty), 0);
    EXPECT_EQ(IsInvalidEmpty(empty), 1);
}

TEST_F(RulesDocumentTest, FindingsWithRuleNumbersOutsideOneToFourAreIgnored) {
    for (int rule : {0, 5, -1}) {
        ReportFinding(rule, doc_, E(3), "Product", "p", ActAutoValidate);
    }
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// --- Strikethrough ---------------------------------------------------------------

TEST_F(RulesDocumentTest, FindingsStrikeThroughTheWholeRangeAndAValidChildClearsItsOwn) {
    UseScheme({{"Product", {"q"}}});
    SetSwitches(Switches{1, 0, 0, 0, 1});
    EXPECT_EQ(ValidateElementRules(doc_, E(9), ActAutoValidate), 1);
    for (int inside : {10, 11}) {
        EXPECT_EQ(StruckAt(FirstCharacter(inside)), 1) << inside;
        EXPECT_EQ(StruckAt(LastCharacter(inside)), 1) << inside;
    }
    EXPECT_EQ(StruckAt(FirstCharacter(12)), 0) << "the range ends with the element";

    EXPECT_EQ(ValidateElementRules(doc_, E(10), ActAutoValidate), -1);
    EXPECT_EQ(ValidateElementRules(doc_, E(11), ActAutoValidate), 1);
    EXPECT_EQ(StruckAt(FirstCharacter(10)), 0);
    EXPECT_EQ(StruckAt(LastCharacter(10)), 0);
    EXPECT_EQ(StruckAt(FirstCharacter(11)), 1);
    EXPECT_EQ(StruckAt(LastCharacter(11)), 1);
}

// Whatever put the strikethrough there, and whatever the strikethrough
// switch says, an element without findings loses it.
TEST_F(RulesDocumentTest, WithoutFindingsTheStrikethroughIsCleared) {
    UseScheme({{"Product", {"q"}}});
    for (int strike : {0, 1}) {
        SCOPED_TRACE(strike);
        Strike(F_ApiGetTextRange(doc_, E(3), ElemTextRange));
        SetSwitches(Switches{0, 0, 0, 0, strike});
        EXPECT_EQ(ValidateElementRules(doc_, E(3), ActAutoValidate), -1);
        EXPECT_EQ(StruckAt(FirstCharacter(3)), 0);
        EXPECT_EQ(StruckAt(LastCharacter(3)), 0);
    }
}

TEST_F(RulesDocumentTest, WithTheStrikethroughSwitchOffFindingsClearItToo) {
    UseScheme({{"Product", {"q"}}});
    Strike(F_ApiGetTextRange(doc_, E(3), ElemTextRange));
    SetSwitches(Switches{1, 0, 0, 0, 0});
    EXPECT_EQ(ValidateElementRules(doc_, E(3), ActAutoValidate), 1);
    EXPECT_EQ(StruckAt(FirstCharacter(3)), 0);
    EXPECT_EQ(StruckAt(LastCharacter(3)), 0);
}

TEST_F(RulesDocumentTest, StrikethroughAfterTheStartOfTheTextIsLeftAlone) {
    UseScheme({{"Product", {"q"}}});
    Strike(TextRange{LastCharacter(10), F_ApiGetTextRange(doc_, E(10), ElemTextRange).end});
    EXPECT_EQ(ValidateElementRules(doc_, E(10), ActAutoValidate), -1);
    EXPECT_EQ(StruckAt(LastCharacter(10)), 1);
}

TEST_F(RulesDocumentTest, ElementWithoutAttributesKeepsItsStrikethrough) {
    UseScheme({{"Product", {"q"}}});
    Strike(F_ApiGetTextRange(doc_, E(12), ElemTextRange));
    EXPECT_EQ(ValidateElementRules(doc_, E(12), ActAutoValidate), -1);
    EXPECT_EQ(StruckAt(FirstCharacter(12)), 1);
}

// --- Report mode ----------------------------------------------------------------

// A report made from the installed template, in the scratch folder.
class ReportModeTest : public RulesDocumentTest {
protected:
    void SetUp() override {
        RulesDocumentTest::SetUp();
        ReportTemplatePath = Path("CV_Plugin_Report_Template.fm");
        ReportPath = Path("KELM_Plugin_Report.fm");
        testsupport::WriteFile(ReportTemplatePath, testsupport::ReadFile(std::string(KELM_SOURCE_DIR) +
                                                                        "/examples/install/CV_Plugin_Report_Template.fm"));
    }
    // "Tag: text" of each line after the template's own.
    std::vector<std::string> LinesWritten(ObjectId report, std::size_t templateLines) const {
        std::vector<std::string> written;
        const std::vector<ObjectId> lines = testsupport::MainFlowRootChildren(report);
        for (std::size_t i = templateLines; i < lines.size(); ++i) {
            written.push_back(Tag(report, lines[i]) + ": " + platform::ElementText(report, lines[i]));
        }
        return written;
    }
};

TEST_F(ReportModeTest, EachFindingWritesHeadingMessageAndALinkToTheElement) {
    UseScheme({{"Level", {"alpha"}}, {"Product", {"q"}}});
    SetSwitches(AllRules);
    CreateValidationReport();
    const ObjectId report = ReportDocument;
    ASSERT_NE(report, 0u);
    const std::size_t templateLines = testsupport::MainFlowRootChildren(report).size();

    EXPECT_EQ(ValidateElementRules(doc_, E(8), ActValidateDoc), 4);
    const std::string link = "HyperlinkMessage:  >> Click here.";
    EXPECT_THAT(
        LinesWritten(report, templateLines),
        ElementsAreArray(std::vector<std::string>{
            "Heading2: Rule 1 (Invalid syntax):",
            "NormalMessage: The value \"p\" is specified for the Product attribute of a Para element, but is not "
            "included in the validation scheme. It may be misspelled or invalid. Check the syntax.",
            link,
            "Heading2: Rule 2 (Child/ancestor condition mismatch):",
            "NormalMessage: The Product attribute on a Para element contains the value \"p\", but the nearest "
            "ancestor element with that attribute does not have that value, nor is unconditional. Check the "
            "conditional hierarchy.",
            link,
            "Heading2: Rule 3 (Unconditional child / conditional ancestor):",
            "NormalMessage: A Para element has no values for its Level attribute, but at least one ancestor element "
            "does. This essentially represents an \"unconditional\" element under a conditional one, which may "
            "represent a hierarchical mismatch.",
            link,
            "Heading2: Rule 4 (Invalid empty attribute):",
            "NormalMessage: The Level attribute on a Para element contains no value, but the validation scheme does "
            "not specify that the attribute may be empty.",
            link,
        }));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());

    // Every link line begins with its marker, which points at the element.
    for (std::size_t i = templateLines + 2; i < testsupport::MainFlowRootChildren(report).size(); i += 3) {
        EXPECT_EQ(F_ApiGetInt(report, testsupport::MainFlowRootChildren(report)[i], ElemBeginsWithAnchor), 1) << i;
    }
    const std::string element = "text=\"openObjectId " + Path("rules.fm") + ":5 8\"";
    ASSERT_NE(F_ApiSimpleSave(report, Path("saved.fm"), 0), 0u);
    const std::string saved = testsupport::ReadFile(Path("saved.fm"));
    std::size_t markers = 0;
    for (std::size_t at = saved.find(element); at != std::string::npos; at = saved.find(element, at + 1)) {
        ++markers;
    }
    EXPECT_EQ(markers, 4u) << saved;
}

// Without a report the findings are lost, but the element is judged the same.
TEST_F(ReportModeTest, WithoutAReportFindingsAreDroppedSilently) {
    UseScheme({{"Product", {"q"}}});
    SetSwitches(Switches{1, 0, 0, 0, 1});
    for (int mode : {ActValidateSelection, ActValidateDoc, ActValidateBook}) {
        EXPECT_EQ(ValidateElementRules(doc_, E(3), mode), 1) << mode;
    }
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_EQ(StruckAt(FirstCharacter(3)), 1);
}

}  // namespace
