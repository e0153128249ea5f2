// Loading coloring, filter and validation schemes out of a small main
// settings document into the session records, through the real host library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/settings/settings_documents.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using testsupport::Attribute;
using testsupport::Banner;
using testsupport::CategoryDefinitions;
using testsupport::Definition;
using testsupport::Element;
using testsupport::Entry;
using testsupport::EntryDefinition;
using testsupport::Named;
using testsupport::RuleDefinition;
using testsupport::SchemeDefinition;

// In the first category "Manuals": coloring schemes "Colors" (options
// written as TRUE, yes, 1 and true; five rules) and "No rules"; filter
// schemes "Kettle only" and "Experts"; validation scheme "Release check".
// A second category "Manuals" holds "Second colors" and "Second check";
// "Bare" holds only an empty coloring container; "Other" holds one scheme
// of each kind. Rule numbers are stored as text, so that the loader's
// reading of leading digits shows.
std::string MainSettingsDocument() {
    const std::string colors = Named(
        "Scheme", "Colors",
        Attribute("IncludeEDDDefaults", {"TRUE"}) + Attribute("SpaceDelimitedVals", {"yes"}) +
            Attribute("IgnoreCaseSensitivity", {"1"}) + Attribute("ProcessAllFlows", {"true"}) +
            Attribute("Comment", {"Not loaded"}) +
            Named("Rule", "7  Blue",
                  Attribute("Style", {"3abc"}) + Attribute("MatchAll", {"1"}) + Attribute("Override", {"0"}) +
                      Entry("Product", {"Kettle", "Teapot"}) + Named("Attribute", "Audience")) +
            Named("Rule", "12 Blue", Attribute("Style", {"abc"}) + Attribute("MatchAll", {" -2"}) +
                                         Attribute("Override", {"1"})) +
            Named("Rule", "ab", Element("Attribute", Attribute("Values", {"x"}))) +
            Named("Rule", "100 Blue", Attribute("Style", {"7"})) + Element("Rule"));
    const std::string filters = Element(
        "FilterSchemes",
        Named("Scheme", "Kettle only",
              Attribute("IgnoreCaseSensitivity", {"True"}) + Entry("Product", {"Kettle", "&lt;no value&gt;"}) +
                  Entry("Audience", {"Expert"})) +
            Named("Scheme", "Experts", Entry("Audience", {"Expert"})));
    const std::string validations = Element(
        "ValidationSchemes", Named("Scheme", "Release check", Attribute("SpaceDelimitedVals", {"True"}) +
                                                                  Entry("Audience", {"Expert", "Novice"})));
    const std::string manuals = Named(
        "SchemeCategory", "Manuals",
        filters + Element("ColoringSchemes", colors + Named("Scheme", "No rules")) + validations);
    const std::string secondManuals =
        Named("SchemeCategory", "Manuals",
              Element("ColoringSchemes", Named("Scheme", "Second colors", Named("Rule", "1  Red"))) +
                  Element("ValidationSchemes", Named("Scheme", "Second check")));
    const std::string bare = Named("SchemeCategory", "Bare", Element("ColoringSchemes"));
    const std::string other = Named(
        "SchemeCategory", "Other",
        Element("ColoringSchemes", Named("Scheme", "Other colors", Named("Rule", "1  Green"))) +
            Element("FilterSchemes", Named("Scheme", "Other filter", Entry("Platform", {"Mac"}))) +
            Element("ValidationSchemes", Named("Scheme", "Other check", Entry("Platform", {"Mac"}))));
    return testsupport::MainSettings(CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
                                     Definition("ValidationSchemes") + SchemeDefinition({"Comment"}) +
                                     RuleDefinition("string") + EntryDefinition(),
                                 manuals + secondManuals + bare + other);
}

const std::string ColoringNotFound =
    Banner +
    "An error occurred while attempting to read coloring scheme parameters. Check the specified category and scheme. "
    "If you were recently working in the scheme editor, you may have renamed or deleted the active category or "
    "scheme.\n\nIf you feel you have received this message in error, please contact Corvane.";
const std::string ValidationNotFound =
    Banner +
    "An error occurred while attempting to read validation scheme parameters. Check the specified category and "
    "scheme. If you were recently working in the scheme editor, you may have renamed or deleted the active category "
    "or scheme.\n\nIf you feel you have received this message in error, please contact Corvane.";
const std::string FilterNotFound = Banner +
                                   " A critical error occurred while reading your main settings file for filter "
                                   "scheme parameters. Please obtain technical support.";

std::string Describe(const SchemeOptions& o) {
    return std::to_string(o.IncludeEDDDefaults) + std::to_string(o.SpaceDelimitedVals) +
           std::to_string(o.IgnoreCaseSensitivity) + std::to_string(o.ProcessAllFlows);
}

// "Name=v1,v2" per entry, joined with ";".
std::string Describe(const std::vector<SchemeEntry>& entries) {
    std::string text;
    for (const SchemeEntry& entry : entries) {
        if (!text.empty()) text += ";";
        text += entry.Name + "=";
        for (std::size_t i = 0; i < entry.Values.items.size(); ++i) text += (i ? "," : "") + entry.Values.items[i];
    }
    return text;
}

// "color|style|matchAll|override|colorRef|entries"
std::vector<std::string> DescribeRules() {
    std::vector<std::string> rules;
    for (const ColoringRule& rule : ColoringRules) {
        rules.push_back(rule.ColorName + "|" + std::to_string(rule.Style) + "|" + std::to_string(rule.MatchAll) + "|" +
                        std::to_string(rule.Override) + "|" + std::to_string(rule.ColorRef) + "|" +
                        Describe(rule.Entries));
    }
    return rules;
}

class SchemeLoading : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        ActiveCategory = ActiveColoringSchemeName = ActiveFilterSchemeName = ActiveValidationSchemeName = "before";
        MainSettingsDoc = OpenText("KELM_MainSettings.fm", MainSettingsDocument());
        ASSERT_NE(MainSettingsDoc, 0u);
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        PluginTest::TearDown();
    }
    static std::vector<std::string> ActiveNames() {
        return {ActiveCategory, ActiveColoringSchemeName, ActiveFilterSchemeName, ActiveValidationSchemeName};
    }
    static std::vector<std::string> NamesBefore() { return {"before", "before", "before", "before"}; }
};

// --- Coloring ---------------------------------------------------------------------

TEST_F(SchemeLoading, ColoringSchemeLoadsItsOptionsAndRulesInOrderAndLeavesTheNamesToTheCaller) {
    EXPECT_EQ(LoadColoringScheme("Manuals", "Colors", 1), SchemeLoadDone);
    // Only "true" in any case is on; "yes" and "1" are off.
    EXPECT_EQ(Describe(ColoringOptions), "1001");
    // The position prefix goes (three characters, or from rule 100 on the
    // digits and their blank); a shorter name stays whole; integers read
    // their leading digits; missing texts are the sentinel and missing
    // numbers 0.
    EXPECT_THAT(DescribeRules(), ElementsAre("Blue|3|1|0|0|Product=Kettle,Teapot;Audience=", "Blue|0|-2|1|0|",
                                             "ab|0|0|0|0|ThisIsAnERROR=x", "Blue|7|0|0|0|",
                                             "ThisIsAnERROR|0|0|0|0|"));
    EXPECT_EQ(ActiveNames(), NamesBefore());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// The host shows the loaded rules beside its pages; a scheme that is not
// found, or forgotten, leaves none to show.
TEST_F(SchemeLoading, TheLoadedColoringRulesArePublishedToTheSessionAndWithdrawnWithThem) {
    auto published = [] { return F_ApiGetStrings(0, 0, SessColoringLegend).items; };
    ASSERT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadDone);
    ASSERT_EQ(published().size(), ColoringRules.size());
    EXPECT_EQ(published().front(), std::string("Blue\t3\t1\t0\tProduct\x1fKettle\x1fTeapot\tAudience"));
    EXPECT_EQ(published()[1], "Blue\t0\t-2\t1");
    EXPECT_EQ(LoadColoringScheme("Manuals", "No such scheme", 0), SchemeLoadNotFound);
    EXPECT_THAT(published(), IsEmpty());
    ASSERT_EQ(LoadColoringScheme("Other", "Other colors", 0), SchemeLoadDone);
    EXPECT_THAT(published(), ElementsAre("Green\t0\t0\t0"));
    ForgetLoadedSchemes();
    EXPECT_THAT(published(), IsEmpty());
}

TEST_F(SchemeLoading, SchemeWithoutRulesLoadsNoRulesAndMissingOptionsAreOff) {
    ASSERT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadDone);
    EXPECT_EQ(LoadColoringScheme("Manuals", "No rules", 0), SchemeLoadDone);
    EXPECT_THAT(ColoringRules, IsEmpty());
    EXPECT_EQ(Describe(ColoringOptions), "0000");
}

struct SchemeName : testsupport::NamedCase {
    const char* category;
    const char* scheme;
};


class ColoringNotFoundCases : public SchemeLoading,
                              public ::testing::WithParamInterface<std::tuple<SchemeName, bool>> {};

TEST_P(ColoringNotFoundCases, LeavesNoRulesAndNoActiveSchemeAndTellsOnlyWhenAsked) {
    const auto& [name, showErrors] = GetParam();
    ASSERT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadDone);
    if (showErrors) platform::QueueAlertAnswer(true);
    EXPECT_EQ(LoadColoringScheme(name.category, name.scheme, showErrors ? 1 : 0), SchemeLoadNotFound);
    EXPECT_THAT(ColoringRules, IsEmpty());
    EXPECT_EQ(ActiveColoringSchemeName, "<none>");
    EXPECT_EQ(ActiveCategory, "before");
    if (showErrors) {
        EXPECT_THAT(platform::AlertsShown(), ElementsAre(ColoringNotFound));
    } else {
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ColoringNotFoundCases,
    ::testing::Combine(::testing::Values(SchemeName{"OnlyUnderAnotherCategory", "Manuals", "Other colors"},
                                         SchemeName{"OnlyUnderTheSecondCategoryOfTheSameName", "Manuals",
                                                    "Second colors"},
                                         SchemeName{"UnknownCategory", "Nope", "Colors"},
                                         SchemeName{"CategoryWithoutThatScheme", "Manuals", "Nope"},
                                         SchemeName{"CategoryWithoutSchemes", "Bare", "Colors"},
                                         SchemeName{"CategoryNamesCompareExactly", "manuals", "Colors"},
                                         SchemeName{"SchemeNamesCompareExactly", "Manuals", "colors"}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SchemeName, bool>>& param) {
        return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) ? "Shown" : "Quiet");
    });

TEST_F(SchemeLoading, ColoringSearchWithoutMainSettingsDocumentFindsNothing) {
    MainSettingsDoc = 0;
    EXPECT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadNotFound);
    EXPECT_EQ(ActiveColoringSchemeName, "<none>");
}

// --- Rejected arguments --------------------------------------------------------------

class RejectedSchemeNames : public SchemeLoading, public ::testing::WithParamInterface<SchemeName> {};

TEST_P(RejectedSchemeNames, ChangeNothingAndShowNothingForColoringAndValidation) {
    ASSERT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadDone);
    ASSERT_EQ(LoadValidationScheme("Manuals", "Release check", 0), SchemeLoadDone);
    const std::vector<std::string> rules = DescribeRules();
    const std::string entries = Describe(ValidationEntries);
    const SchemeName& name = GetParam();
    EXPECT_EQ(LoadColoringScheme(name.category, name.scheme, 1), SchemeLoadRejected);
    EXPECT_EQ(LoadValidationScheme(name.category, name.scheme, 1), SchemeLoadRejected);
    EXPECT_EQ(DescribeRules(), rules);
    EXPECT_EQ(Describe(ValidationEntries), entries);
    EXPECT_EQ(ActiveNames(), NamesBefore());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, RejectedSchemeNames,
                         ::testing::Values(SchemeName{"EmptyScheme", "Manuals", ""},
                                           SchemeName{"EmptyCategory", "", "Colors"},
                                           SchemeName{"NoneCategoryInCapitals", "<NONE>", "Colors"},
                                           SchemeName{"NoneScheme", "Manuals", "<None>"},
                                           SchemeName{"SentinelCategory", "ThisIsAnERROR", "Colors"},
                                           SchemeName{"SentinelScheme", "Manuals", "ThisIsAnERROR"}), testsupport::CaseName());

TEST_F(SchemeLoading, FilterLoaderRejectsOnlyNoneNames) {
    ASSERT_EQ(LoadFilterScheme("Manuals", "Kettle only", 0), SchemeLoadDone);
    EXPECT_EQ(LoadFilterScheme("<NONE>", "Experts", 1), SchemeLoadRejected);
    EXPECT_EQ(LoadFilterScheme("Manuals", "<none>", 1), SchemeLoadRejected);
    EXPECT_EQ(Describe(FilterEntries), "Product=Kettle,<no value>;Audience=Expert");
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    // The sentinel names no category, so the search widens and finds the scheme.
    EXPECT_EQ(LoadFilterScheme("ThisIsAnERROR", "Experts", 0), SchemeLoadDone);
    EXPECT_EQ(Describe(FilterEntries), "Audience=Expert");
}

TEST_F(SchemeLoading, FilterAndValidationNeedAnOpenMainSettingsDocument) {
    MainSettingsDoc = 0;
    EXPECT_EQ(LoadFilterScheme("Manuals", "Kettle only", 1), SchemeLoadNoDocument);
    EXPECT_EQ(LoadValidationScheme("Manuals", "Release check", 1), SchemeLoadNoDocument);
    EXPECT_EQ(LoadValidationScheme("<none>", "<none>", 1), SchemeLoadNoDocument);
    EXPECT_THAT(FilterEntries, IsEmpty());
    EXPECT_THAT(ValidationEntries, IsEmpty());
    EXPECT_EQ(ActiveNames(), NamesBefore());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

// --- Filter and validation: the widening search ------------------------------------------

struct WideSearchCase : testsupport::NamedCase {
    const char* category;
    const char* scheme;
    const char* entries;  // what loads; null when the scheme is not found
};


class ValidationSearch : public SchemeLoading, public ::testing::WithParamInterface<WideSearchCase> {};

TEST_P(ValidationSearch, FindsTheSchemeWhereTheSearchLeads) {
    const WideSearchCase& c = GetParam();
    const int result = LoadValidationScheme(c.category, c.scheme, 0);
    if (c.entries == nullptr) {
        EXPECT_EQ(result, SchemeLoadNotFound);
        EXPECT_EQ(ActiveValidationSchemeName, "<none>");
    } else {
        EXPECT_EQ(result, SchemeLoadDone);
        EXPECT_EQ(Describe(ValidationEntries), c.entries);
        EXPECT_EQ(ActiveValidationSchemeName, "before");
    }
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ValidationSearch,
    ::testing::Values(WideSearchCase{"InItsCategory", "Manuals", "Release check", "Audience=Expert,Novice"},
                      WideSearchCase{"InAnotherCategory", "Other", "Other check", "Platform=Mac"},
                      WideSearchCase{"UnknownCategoryUsesTheFirstContainer", "Nope", "Release check",
                                     "Audience=Expert,Novice"},
                      WideSearchCase{"CategoryWithoutContainerSearchesTheWholeFlow", "Bare", "Other check",
                                     "Platform=Mac"},
                      WideSearchCase{"OnlyTheFirstCategoryOfTheSameName", "Manuals", "Second check", nullptr},
                      WideSearchCase{"FirstContainerWithoutTheScheme", "Nope", "Other check", nullptr},
                      WideSearchCase{"NoSuchScheme", "Other", "Nope", nullptr}), testsupport::CaseName());

TEST_F(SchemeLoading, ValidationSchemeLoadsItsOptionsAndEntries) {
    EXPECT_EQ(LoadValidationScheme("Manuals", "Release check", 1), SchemeLoadDone);
    EXPECT_EQ(Describe(ValidationOptions), "0100");
    EXPECT_EQ(Describe(ValidationEntries), "Audience=Expert,Novice");
    EXPECT_EQ(ActiveNames(), NamesBefore());
}

TEST_F(SchemeLoading, ValidationSchemeNotFoundLeavesNoActiveSchemeAndTellsOnlyWhenAsked) {
    EXPECT_EQ(LoadValidationScheme("Manuals", "Nope", 0), SchemeLoadNotFound);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    ActiveValidationSchemeName = "before";
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(LoadValidationScheme("Manuals", "Nope", 1), SchemeLoadNotFound);
    EXPECT_EQ(ActiveValidationSchemeName, "<none>");
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(ValidationNotFound));
}

TEST_F(SchemeLoading, FilterSchemeLoadsItsOptionsAndEntriesAndTheWideningSearchFindsOthers) {
    EXPECT_EQ(LoadFilterScheme("Manuals", "Kettle only", 1), SchemeLoadDone);
    EXPECT_EQ(Describe(FilterOptions), "0010");
    EXPECT_EQ(Describe(FilterEntries), "Product=Kettle,<no value>;Audience=Expert");
    EXPECT_EQ(LoadFilterScheme("Nope", "Experts", 1), SchemeLoadDone);
    EXPECT_EQ(Describe(FilterEntries), "Audience=Expert");
    EXPECT_EQ(Describe(FilterOptions), "0000");
    EXPECT_EQ(LoadFilterScheme("Bare", "Other filter", 1), SchemeLoadDone);
    EXPECT_EQ(Describe(FilterEntries), "Platform=Mac");
    EXPECT_EQ(ActiveNames(), NamesBefore());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(SchemeLoading, FilterSchemeNotFoundKeepsThePreviousOneAndTellsOnlyWhenAsked) {
    ASSERT_EQ(LoadFilterScheme("Manuals", "Kettle only", 0), SchemeLoadDone);
    ActiveFilterSchemeName = "Kettle only";
    EXPECT_EQ(LoadFilterScheme("Manuals", "Nope", 0), SchemeLoadRejected);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(LoadFilterScheme("Other", "Nope", 1), SchemeLoadRejected);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(FilterNotFound));
    EXPECT_EQ(ActiveFilterSchemeName, "Kettle only");
    EXPECT_EQ(Describe(FilterOptions), "0010");
    EXPECT_EQ(Describe(FilterEntries), "Product=Kettle,<no value>;Audience=Expert");
}

TEST_F(SchemeLoading, ForgettingLeavesNothingLoaded) {
    ASSERT_EQ(LoadColoringScheme("Manuals", "Colors", 0), SchemeLoadDone);
    ASSERT_EQ(LoadFilterScheme("Manuals", "Kettle only", 0), SchemeLoadDone);
    ASSERT_EQ(LoadValidationScheme("Manuals", "Release check", 0), SchemeLoadDone);
    ForgetLoadedSchemes();
    EXPECT_THAT(ColoringRules, IsEmpty());
    EXPECT_THAT(FilterEntries, IsEmpty());
    EXPECT_THAT(ValidationEntries, IsEmpty());
    EXPECT_EQ(Describe(ColoringOptions) + Describe(FilterOptions) + Describe(ValidationOptions), "000000000000");
}

}  // namespace
