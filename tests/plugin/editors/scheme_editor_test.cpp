// What the scheme editor computes without its dialog, on a small main
// settings document: the position prefixes of rule names, the style names and
// codes, and the color choices of a rule. Its operations on the dialog are
// tested end to end (tests/e2e/scheme_editor_script_test.cpp), because the
// drop-down prompts they show answer only the loaded plug-in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/editors/scheme_editor.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using testsupport::Attribute;
using testsupport::Element;
using testsupport::Named;

// One coloring scheme "Many" whose rules carry the names given, and a color
// list of the names given.
std::string SettingsWith(const std::vector<std::string>& rules, const std::vector<std::string>& colors) {
    std::string content;
    for (const std::string& rule : rules) content += Named("Rule", rule);
    return testsupport::MainSettings(
        testsupport::CategoryDefinitions() + testsupport::Definition("ColoringSchemes") +
            testsupport::SchemeDefinition() + testsupport::RuleDefinition("integer") +
            testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph"),
        Named("SchemeCategory", "Manuals", Element("ColoringSchemes", Named("Scheme", "Many", content))),
        Element("ColorList", Attribute("Names", colors)));
}

class SchemeEditorHelpers : public testsupport::PluginTest {
protected:
    void Open(const std::vector<std::string>& rules, const std::vector<std::string>& colors = {}) {
        MainSettingsDoc = OpenText("KELM_MainSettings.fm", SettingsWith(rules, colors));
        ASSERT_NE(MainSettingsDoc, 0u);
    }
    ObjectId Scheme() const { return FindSettingsElement(MainSettingsDoc, 0, "Scheme", "Name", "Many", "Main"); }
    std::vector<std::string> RuleNames() const {
        StringList names;
        GetChildAttributeValues(MainSettingsDoc, Scheme(), "Name", &names);
        return names.items;
    }
};

struct RenumberCase : testsupport::NamedCase {
    std::vector<std::string> before;
    std::vector<std::string> after;
};

class RuleRenumbering : public SchemeEditorHelpers, public ::testing::WithParamInterface<RenumberCase> {};

TEST_P(RuleRenumbering, WritesEachPositionInFrontOfTheColor) {
    Open(GetParam().before);
    RenumberRules(Scheme());
    EXPECT_THAT(RuleNames(), ElementsAreArray(GetParam().after));
}

std::vector<std::string> Numbered(int count, const char* gapUpToNine, const char* gapFromTen) {
    std::vector<std::string> names;
    for (int p = 1; p <= count; ++p) names.push_back(std::to_string(p) + (p <= 9 ? gapUpToNine : gapFromTen) + "Red");
    return names;
}

std::vector<std::string> WithLast(std::vector<std::string> names, const std::string& last) {
    names.push_back(last);
    return names;
}

std::vector<std::string> WithNewLast(std::vector<std::string> names) { return WithLast(names, "   Red"); }

std::vector<std::string> WithoutFirst(std::vector<std::string> names) {
    names.erase(names.begin());
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleRenumbering,
    ::testing::Values(
        // A new rule carries a three-character placeholder until renumbered.
        RenumberCase{{"ANewThirdRule"}, {"1  Red", "2  Green", "   Blue"}, {"1  Red", "2  Green", "3  Blue"}},
        RenumberCase{{"AfterTheFirstWasRemoved"}, {"2  Green", "3  Blue"}, {"1  Green", "2  Blue"}},
        RenumberCase{{"AfterAMove"}, {"2  Green", "1  Red"}, {"1  Green", "2  Red"}},
        // A new eleventh rule.
        RenumberCase{{"TenAndMoreTakeOneSpace"}, WithNewLast(Numbered(10, "  ", " ")), Numbered(11, "  ", " ")},
        // From 100 on the number is longer than the three characters before.
        RenumberCase{{"AHundredAndFirstRule"}, WithNewLast(Numbered(100, "  ", " ")), Numbered(101, "  ", " ")},
        RenumberCase{{"AHundredRulesAgain"}, Numbered(100, "  ", " "), Numbered(100, "  ", " ")},
        RenumberCase{{"RuleHundredBecomesNinetyNine"}, WithoutFirst(Numbered(101, "  ", " ")), Numbered(100, "  ", " ")},
        RenumberCase{{"AHundredthColorThatStartsWithDigits"}, WithLast(Numbered(99, "  ", " "), "100 7Up"),
                     WithLast(Numbered(99, "  ", " "), "100 7Up")},
        RenumberCase{{"NoRules"}, {}, {}}),
    testsupport::CaseName());

TEST_F(SchemeEditorHelpers, RenumberingWithoutASchemeReportsTheRuleNames) {
    Open({"1  Red"});
    platform::QueueAlertAnswer(true);
    RenumberRules(0);
    ASSERT_EQ(platform::AlertsShown().size(), 1u);
    EXPECT_THAT(platform::AlertsShown().back(), ::testing::HasSubstr("main settings file for rule names."));
    EXPECT_THAT(RuleNames(), ElementsAre("1  Red"));
}

TEST_F(SchemeEditorHelpers, ColorChoicesPutTheTwoMarkersBeforeTheColorList) {
    Open({}, {"Teal", "Orange"});
    StringList choices{{"left over"}};
    GetColorChoices(&choices);
    EXPECT_THAT(choices.items, ElementsAre("<refresh EDD>", "<skip>", "Teal", "Orange"));
}

TEST_F(SchemeEditorHelpers, AnEmptyColorListGivesTheTwoMarkersAlone) {
    Open({}, {});
    StringList choices;
    GetColorChoices(&choices);
    EXPECT_THAT(choices.items, ElementsAre("<refresh EDD>", "<skip>"));
}

// What a command that would save or close the main settings document asks
// before it starts.
TEST_F(SchemeEditorHelpers, AHeldMainSettingsDocumentRefusesUntilItIsClosed) {
    Open({"1  Red"});
    EXPECT_EQ(MainSettingsHeldByEditor(), 0);
    EXPECT_EQ(RefuseWhileMainSettingsHeld(), 0);
    EXPECT_TRUE(platform::AlertsShown().empty());

    MainSettingsEditorHold = 1;
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(MainSettingsHeldByEditor(), 1);
    EXPECT_EQ(RefuseWhileMainSettingsHeld(), 1);
    ASSERT_EQ(platform::AlertsShown().size(), 1u);
    EXPECT_THAT(platform::AlertsShown().back(), ::testing::HasSubstr("Please close the scheme editor first"));

    CloseMainSettingsDoc();
    EXPECT_EQ(MainSettingsHeldByEditor(), 0);
    EXPECT_EQ(RefuseWhileMainSettingsHeld(), 0);
}

struct StyleCase : testsupport::NamedCase {
    const char* style;
    int code;
};

class StyleNames : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleNames, MapToTheirCodesAndBack) {
    EXPECT_EQ(StyleCodeFromName(GetParam().style), GetParam().code);
    EXPECT_EQ(StyleNameFromCode(GetParam().code), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleNames,
                         ::testing::Values(StyleCase{{"None"}, "None", 0}, StyleCase{{"Overline"}, "Overline", 1},
                                           StyleCase{{"Strikethrough"}, "Strikethrough", 2},
                                           StyleCase{{"Underline"}, "Underline", 3},
                                           StyleCase{{"DoubleUL"}, "Double UL", 4},
                                           StyleCase{{"ChangeBar"}, "Change Bar", 5},
                                           StyleCase{{"NumericUL"}, "Numeric UL", 6},
                                           StyleCase{{"NumULAndChBar"}, "Num UL & Ch Bar", 7}),
                         testsupport::CaseName());

TEST(StyleNamesOutsideTheTable, AreNoneAndCodeZero) {
    EXPECT_EQ(StyleCodeFromName("underline"), 0);
    EXPECT_EQ(StyleCodeFromName(""), 0);
    EXPECT_EQ(StyleNameFromCode(8), "None");
    EXPECT_EQ(StyleNameFromCode(-1), "None");
}

}  // namespace
