// Reading and writing the local preferences: defaults, which keys take effect
// on every read and which only at start-up, and the preferences dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const KeyNames[] = {
    "MainSettingsDocPath", "DefaultCategory",  "ExternalCallDelimiter", "DefaultValidationScheme",
    "AutoValidateAttrs",   "ApplyStrikethroughText", "ValRule1Active",  "ValRule2Active",
    "ValRule3Active",      "ValRule4Active",   "DefaultFilterType",     "DefaultColoringScheme",
    "Extra101",            "Extra102",
};

struct KeyValue {
    std::string name, value;
};

// A local settings file whose group holds the given values; every key is
// declared, so a key not given is present without a value.
std::string SettingsWithGroup(const std::vector<KeyValue>& values, bool withGroup = true) {
    std::string declarations, attributes;
    for (const char* name : KeyNames) declarations += std::string(R"(<attribute name=")") + name + R"(" type="string"/>)";
    for (const KeyValue& kv : values) {
        attributes += R"(<attribute name=")" + kv.name + R"("><value>)" + kv.value + "</value></attribute>";
    }
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="CV_Settings" type="container"/>
    <element-def tag="SettingsGroupE" type="container">)" +
           declarations + R"(</element-def>
  </catalog>
  <flow name="A" main="yes">
    <element tag="CV_Settings">)" +
           (withGroup ? "<element tag=\"SettingsGroupE\">" + attributes + "</element>" : std::string()) + R"(
    </element>
  </flow>
</document>
)";
}

// Everything every key sets, as one comparable record.
struct PreferenceState {
    std::string masterPath, pendingPath, category, delimiter, validationScheme, coloringScheme, extra101;
    int autoValidate, strikethrough, rule1, rule2, rule3, rule4, filterType, extra102;
    bool operator==(const PreferenceState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PreferenceState& s) {
    return out << "{master " << s.masterPath << ", pending " << s.pendingPath << ", category " << s.category
               << ", delimiter " << s.delimiter << ", validation " << s.validationScheme << ", coloring "
               << s.coloringScheme << ", extra101 " << s.extra101 << ", auto " << s.autoValidate << ", strike "
               << s.strikethrough << ", rules " << s.rule1 << s.rule2 << s.rule3 << s.rule4 << ", filter type "
               << s.filterType << ", extra102 " << s.extra102 << "}";
}

PreferenceState CurrentState() {
    return {MainSettingsPath, PendingMainSettingsPath, ActiveCategory, CallArgumentDelimiter,
            ActiveValidationSchemeName, ActiveColoringSchemeName, Extra101, AutoValidateAttrs,
            ApplyStrikethroughText, ValRule1Active, ValRule2Active, ValRule3Active, ValRule4Active,
            FilterState.FilterType, Extra102};
}

const std::vector<KeyValue> EveryKeySet = {
    {"MainSettingsDocPath", "/srv/team/KELM_MainSettings.fm"},
    {"DefaultCategory", "Manuals"},
    {"ExternalCallDelimiter", "||"},
    {"DefaultValidationScheme", "Strict"},
    {"AutoValidateAttrs", "1"},
    {"ApplyStrikethroughText", "1"},
    {"ValRule1Active", "1"},
    {"ValRule2Active", "0"},
    {"ValRule3Active", "1"},
    {"ValRule4Active", "1"},
    {"DefaultFilterType", "1"},
    {"DefaultColoringScheme", "Show everything"},
    {"Extra101", "Whigs"},
    {"Extra102", "1"},
};

class LocalPreferences : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        platform::SetSettingsDir(folder_.string());
        InitializeVariables();
    }
    void OpenSettings(const std::string& text) {
        LocalSettingsDoc = OpenText("CV_Settings.fm", text);
        ASSERT_NE(LocalSettingsDoc, 0u);
    }
    std::string Stored(const std::string& key) const {
        const ObjectId group = platform::FindElement(LocalSettingsDoc, "SettingsGroupE");
        for (const AttributeEntry& entry : F_ApiGetAttributes(LocalSettingsDoc, group).entries) {
            if (entry.name == key) return entry.values.items.empty() ? "<empty>" : entry.values.items[0];
        }
        return "<no such key>";
    }
};

TEST_F(LocalPreferences, AStartUpReadOfAnEmptyGroupGivesEveryDefault) {
    OpenSettings(SettingsWithGroup({}));
    ReadLocalSettings(0, 1);
    EXPECT_EQ(CurrentState(), (PreferenceState{"ThisIsAnERROR", "ThisIsAnERROR", "<none>", "---", "<none>", "<none>",
                                               "", 0, 0, 0, 0, 0, 0, FilterTypeDuplicateFile, 0}));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(LocalPreferences, AStartUpReadTakesEveryKey) {
    OpenSettings(SettingsWithGroup(EveryKeySet));
    ReadLocalSettings(0, 1);
    EXPECT_EQ(CurrentState(), (PreferenceState{"/srv/team/KELM_MainSettings.fm", "/srv/team/KELM_MainSettings.fm",
                                               "Manuals", "||", "Strict", "Show everything", "Whigs", 1, 1, 1, 0,
                                               1, 1, FilterTypeSourceFile, 1}));
}

TEST_F(LocalPreferences, ALaterReadTakesOnlyTheKeysThatAlwaysTakeEffect) {
    OpenSettings(SettingsWithGroup(EveryKeySet));
    ReadLocalSettings(0, 0);
    // The master path, the switches and the extras act at once; the
    // categories, schemes, delimiter and filter type wait for the next start.
    EXPECT_EQ(CurrentState(), (PreferenceState{"/srv/team/KELM_MainSettings.fm", "/srv/team/KELM_MainSettings.fm",
                                               "<none>", "", "<none>", "<none>", "Whigs", 1, 1, 1, 0, 1, 1,
                                               FilterTypeDuplicateFile, 1}));
}

struct SingleKeyCase : testsupport::NamedCase {
    KeyValue stored;
    std::string (*read)();  // the state the key sets, as text
    std::string expected;   // "%LOCALCOPY%" stands for LocalCopyPath
};

class SingleKey : public LocalPreferences, public ::testing::WithParamInterface<SingleKeyCase> {};

std::string FilterTypeText() { return std::to_string(FilterState.FilterType); }

const SingleKeyCase SingleKeyCases[] = {
    {"MasterNoneInLowerCaseIsTheLocalCopy", {"MainSettingsDocPath", "&lt;none&gt;"}, [] { return MainSettingsPath; },
     "%LOCALCOPY%"},
    {"MasterNoneInCapitalsIsTheLocalCopy", {"MainSettingsDocPath", "&lt;NONE&gt;"}, [] { return MainSettingsPath; },
     "%LOCALCOPY%"},
    {"PendingPathFollowsTheMasterPath", {"MainSettingsDocPath", "&lt;None&gt;"},
     [] { return PendingMainSettingsPath; }, "%LOCALCOPY%"},
    {"EmptyCategoryIsNone", {"DefaultCategory", ""}, [] { return ActiveCategory; }, "<none>"},
    {"EmptyDelimiterIsThreeDashes", {"ExternalCallDelimiter", ""}, [] { return CallArgumentDelimiter; }, "---"},
    {"FilterTypeZeroIsDuplicateFile", {"DefaultFilterType", "0"}, FilterTypeText, "2"},
    {"FilterTypeSevenIsDuplicateFile", {"DefaultFilterType", "7"}, FilterTypeText, "2"},
    {"FilterTypeOneIsSourceFile", {"DefaultFilterType", "1"}, FilterTypeText, "1"},
    {"AutoValidationMissingIsOff", {"Extra101", "x"}, [] { return std::to_string(AutoValidateAttrs); }, "0"},
    {"AutoValidationOn", {"AutoValidateAttrs", "1"}, [] { return std::to_string(AutoValidateAttrs); }, "1"},
};

TEST_P(SingleKey, IsReadAtStartUp) {
    OpenSettings(SettingsWithGroup({GetParam().stored}));
    ReadLocalSettings(0, 1);
    const std::string expected = GetParam().expected == "%LOCALCOPY%" ? LocalCopyPath : GetParam().expected;
    EXPECT_EQ(GetParam().read(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, SingleKey, ::testing::ValuesIn(SingleKeyCases), testsupport::CaseName());

TEST_F(LocalPreferences, AFileWithoutKelmsGroupIsReportedAndChangesNothing) {
    OpenSettings(SettingsWithGroup(EveryKeySet, false));
    const PreferenceState before = CurrentState();
    ReadLocalSettings(0, 1);
    EXPECT_EQ(CurrentState(), before);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre("-- KELM plugin message --\n\nA critical error occurred while reading your local main "
                            "settings file. Please contact Corvane."));
}

class PreferencesDialogItems : public LocalPreferences {
protected:
    void SetUp() override {
        LocalPreferences::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        PreferencesDialog = F_ApiOpenResource(KindDialogResource, "zol_Dialog_LocalSettings");
        ASSERT_NE(PreferencesDialog, 0u);
    }
    static ObjectId Item(int number) { return F_ApiDialogItemId(PreferencesDialog, number); }
    static std::string Text(int number) { return F_ApiGetString(PreferencesDialog, Item(number), ItemText); }
    static int State(int number) { return F_ApiGetInt(PreferencesDialog, Item(number), ItemState); }
};

TEST_F(PreferencesDialogItems, OpeningTheDialogShowsTheStoredValuesButSetsNoStartOnlyState) {
    OpenSettings(SettingsWithGroup(EveryKeySet));
    ReadLocalSettings(1, 0);
    EXPECT_EQ(Text(7), "Manuals");
    EXPECT_EQ(Text(10), "||");
    EXPECT_EQ(Text(14), "Strict");
    EXPECT_EQ(Text(34), "Show everything");
    EXPECT_EQ(Text(39), "Whigs");
    EXPECT_EQ((std::vector<int>{State(16), State(17), State(19), State(20), State(21), State(22), State(41)}),
              (std::vector<int>{1, 1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(State(25), 1);
    EXPECT_EQ(State(28), 0);
    EXPECT_EQ(ActiveCategory, "<none>");
    EXPECT_EQ(FilterState.FilterType, FilterTypeDuplicateFile);
}

TEST_F(PreferencesDialogItems, TheDuplicateFileTypeSwitchesOnTheOtherRadioButton) {
    OpenSettings(SettingsWithGroup({{"DefaultFilterType", "2"}}));
    ReadLocalSettings(1, 0);
    EXPECT_EQ(State(28), 1);
    EXPECT_EQ(State(25), 0);
}

TEST_F(PreferencesDialogItems, WritingStoresEveryItemAndTheMasterPath) {
    OpenSettings(SettingsWithGroup({}));
    MainSettingsPath = "/srv/other/Main.fm";
    const std::pair<int, std::string> texts[] = {{7, "Training"}, {10, "::"}, {14, "<none>"}, {34, "Plain"}, {39, ""}};
    for (const auto& [item, text] : texts) F_ApiSetString(PreferencesDialog, Item(item), ItemText, text);
    for (const int item : {16, 19, 22, 41}) F_ApiSetInt(PreferencesDialog, Item(item), ItemState, 1);
    F_ApiSetInt(PreferencesDialog, Item(25), ItemState, 1);
    WriteLocalSettings();
    std::vector<std::string> stored;
    for (const char* key : KeyNames) stored.push_back(Stored(key));
    EXPECT_THAT(stored, ElementsAre("/srv/other/Main.fm", "Training", "::", "<none>", "1", "0", "1", "0", "0", "1",
                                    "1", "Plain", "", "1"));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(PreferencesDialogItems, WritingWithoutKelmsGroupIsReportedAndWritesNothing) {
    OpenSettings(SettingsWithGroup({}, false));
    WriteLocalSettings();
    EXPECT_EQ(F_ApiGetInt(0, LocalSettingsDoc, DocModified), 0);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre("-- KELM plugin message --\n\nA critical error occurred while reading your local settings "
                            "file. Please contact Corvane."));
}

}  // namespace
