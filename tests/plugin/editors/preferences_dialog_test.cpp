// The preferences dialog in-process, on a settings folder started as KELM
// starts: what the dialog lists, the check of a chosen master file, what OK
// stores and when each preference takes effect, and that Cancel and every
// failure leave the master, the local copy and the preferences file as they
// were. The host's modal run is not used here (its events would go to the
// loaded plug-in); the tests call what each item event calls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/editors/preferences_dialog.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/frame/startup.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"
#include "tests/support/shipped_settings.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Attribute;
using testsupport::Banner;
using testsupport::Definition;
using testsupport::Element;
using testsupport::Named;
using testsupport::SchemeList;

const std::string StructureMessage =
    Banner +
    "The file you selected does not appear to be a valid main settings file. It may be corrupt, or structurally "
    "incomplete. A file such as this is likely to crash this software, so it cannot be used.\n\nPlease check and fix "
    "the file, or select another.";
const std::string UnopenableMessage =
    Banner +
    "Unable to open the file you specified. Make sure that you selected a FrameMaker document, and that it is a valid "
    "main settings document.";

// Every element the structure check asks for, and the schemes the tests pick.
std::string MainSettingsDefinitions() {
    return testsupport::CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
           Definition("ValidationSchemes") + Definition("Scheme", {{"Name", "string"}}) +
           Definition("ColorList", {{"Names", "strings"}}, "paragraph") + Definition("AttributeList") +
           Definition("OtherSettings");
}

// A master whose first category is complete and whose second lacks
// ValidationSchemes; the color list tells the team's master from another.
//   Manuals:  filter Editions; coloring Audience, Product; validation Strict, Lenient
//   Training: coloring Levels
std::string TeamMaster(const std::string& color) {
    return testsupport::MainSettings(
        MainSettingsDefinitions(),
        Named("SchemeCategory", "Manuals",
              SchemeList("FilterSchemes", {"Editions"}) + SchemeList("ColoringSchemes", {"Audience", "Product"}) +
                  SchemeList("ValidationSchemes", {"Strict", "Lenient"})) +
            Named("SchemeCategory", "Training", SchemeList("FilterSchemes", {}) + SchemeList("ColoringSchemes", {"Levels"})),
        Element("ColorList", Attribute("Names", {color})) + Element("AttributeList"));
}

// A main settings file without the element of that tag (and what it holds);
// without the root, the rest hangs below another root.
std::string MasterWithout(const std::string& missing) {
    const auto part = [&missing](const std::string& tag, const std::string& content) {
        return tag == missing ? std::string() : Element(tag, content);
    };
    const std::string category =
        part("SchemeCategory", Attribute("Name", {"Manuals"}) + part("FilterSchemes", "") +
                                   part("ColoringSchemes", "") + part("ValidationSchemes", ""));
    const std::string content =
        part("SchemeCategories", category) + part("ColorList", Attribute("Names", {"Red"})) + part("AttributeList", "");
    const std::string root = missing == "ZOL_MainSettings" ? Element("OtherSettings", content)
                                                            : Element("ZOL_MainSettings", content);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n  <catalog>\n" +
           MainSettingsDefinitions() + "  </catalog>\n  <flow name=\"A\" main=\"yes\">" + root + "</flow>\n</document>\n";
}

class PreferencesDialogTest : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        platform::SetSettingsDir(folder_.string());
        testsupport::WriteFile(Path("team/master.fm"), TeamMaster("Orange"));
        testsupport::WriteFile(Path("team/other.fm"), TeamMaster("Teal"));
        std::string settings = testsupport::ReadSourceFile("examples/install/CV_Settings_TEMPKELM.fm");
        testsupport::SetPreference(&settings, "MainSettingsDocPath", Path("team/master.fm"));
        testsupport::SetPreference(&settings, "DefaultCategory", "Manuals");
        testsupport::SetPreference(&settings, "DefaultValidationScheme", "Strict");
        testsupport::SetPreference(&settings, "DefaultColoringScheme", "Audience");
        testsupport::WriteFile(Path("Corvane/CV_Settings.fm"), settings);
    }
    void TearDown() override {
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        PluginTest::TearDown();
    }

    // A start of the plug-in as the host makes it: the preferences read, the
    // local copy refreshed from the master, the schemes loaded.
    static void Start() {
        ResetPluginState();
        RunStartup();
        ASSERT_THAT(platform::AlertsShown(), IsEmpty()) << "the start was not quiet";
        ASSERT_EQ(MainSettingsDoc, 0u);
    }
    static void StartAndOpen() {
        Start();
        ASSERT_EQ(PreparePreferencesDialog(), 1);
    }
    // The user picks a file in the chooser of "...".
    void Choose(const std::string& name) const {
        platform::QueueChooserAnswer(Path(name));
        ChooseMainSettingsFile();
    }

    static ObjectId Item(int number) { return F_ApiDialogItemId(PreferencesDialog, number); }
    static void SetText(int item, const std::string& text) {
        F_ApiSetString(PreferencesDialog, Item(item), ItemText, text);
    }
    static void SetState(int item, int state) { F_ApiSetInt(PreferencesDialog, Item(item), ItemState, state); }
    static std::vector<std::string> Entries(int item) {
        return F_ApiGetStrings(PreferencesDialog, Item(item), ItemLabels).items;
    }
    static std::string Label(int item) { return F_ApiGetString(PreferencesDialog, Item(item), PropLabel); }

    // The files that OK may write and the masters it must never write.
    std::map<std::string, std::string> SettingsFiles() const {
        std::map<std::string, std::string> files;
        for (const char* name : {"team/master.fm", "team/other.fm", "Corvane/CV_Settings.fm",
                                 "Corvane/KELM_MainSettings_LocalCopy.fm"}) {
            files[name] = testsupport::ReadFile(Path(name));
        }
        return files;
    }
    static void ExpectOneAlertStartingWith(const std::string& text) {
        ASSERT_EQ(platform::AlertsShown().size(), 1u);
        EXPECT_EQ(platform::AlertsShown()[0].rfind(Banner + text, 0), 0u) << platform::AlertsShown()[0];
    }
    // The scratch folder's paths are longer than the dialog shows.
    static std::string Shown(const std::string& path) {
        EXPECT_GT(path.size(), 30u);
        return "..." + path.substr(path.size() - 30);
    }
};

// --- When each preference takes effect ---------------------------------------------

enum When { AtOnce, AtNextStart };

// How the user changes a preference in the dialog.
enum ChangeKind { TypeText, TickBox, ChooseOtherMaster };

struct PreferenceCase : testsupport::NamedCase {
    ChangeKind change;
    int item;
    const char* text;       // typed, for TypeText
    std::string (*read)();  // the plug-in state the preference sets, as text
    std::string before;     // "%MASTER%" and "%OTHER%" stand for the two masters' paths
    std::string after;
    When when;
};

std::string Number(int value) { return std::to_string(value); }

const PreferenceCase PreferenceCases[] = {
    {{"MainSettingsDocPath"}, ChooseOtherMaster, 5, "", [] { return MainSettingsPath; }, "%MASTER%", "%OTHER%",
     AtOnce},
    {{"DefaultCategory"}, TypeText, 7, "Training", [] { return ActiveCategory; }, "Manuals", "Training", AtNextStart},
    {{"ExternalCallDelimiter"}, TypeText, 10, "||", [] { return CallArgumentDelimiter; }, "---", "||", AtNextStart},
    {{"DefaultValidationScheme"}, TypeText, 14, "Lenient", [] { return ActiveValidationSchemeName; }, "Strict",
     "Lenient", AtNextStart},
    {{"AutoValidateAttrs"}, TickBox, 16, "", [] { return Number(AutoValidateAttrs); }, "0", "1", AtOnce},
    {{"ApplyStrikethroughText"}, TickBox, 17, "", [] { return Number(ApplyStrikethroughText); }, "0", "1", AtOnce},
    {{"ValRule1Active"}, TickBox, 19, "", [] { return Number(ValRule1Active); }, "0", "1", AtOnce},
    {{"ValRule2Active"}, TickBox, 20, "", [] { return Number(ValRule2Active); }, "0", "1", AtOnce},
    {{"ValRule3Active"}, TickBox, 21, "", [] { return Number(ValRule3Active); }, "0", "1", AtOnce},
    {{"ValRule4Active"}, TickBox, 22, "", [] { return Number(ValRule4Active); }, "0", "1", AtOnce},
    {{"DefaultFilterType"}, TickBox, 25, "", [] { return Number(FilterState.FilterType); }, "2", "1", AtNextStart},
    {{"DefaultColoringScheme"}, TypeText, 34, "Product", [] { return ActiveColoringSchemeName; }, "Audience",
     "Product", AtNextStart},
    {{"Extra101"}, TypeText, 39, "Garden party", [] { return Extra101; }, "", "Garden party", AtOnce},
    {{"Extra102"}, TickBox, 41, "", [] { return Number(Extra102); }, "0", "1", AtOnce},
};

class EveryPreference : public PreferencesDialogTest, public ::testing::WithParamInterface<PreferenceCase> {
protected:
    std::string Expected(const std::string& value) const {
        if (value == "%MASTER%") return Path("team/master.fm");
        if (value == "%OTHER%") return Path("team/other.fm");
        return value;
    }
    void Change() const {
        const PreferenceCase& c = GetParam();
        if (c.change == TypeText) SetText(c.item, c.text);
        if (c.change == TickBox) SetState(c.item, 1);
        if (c.change == ChooseOtherMaster) Choose("team/other.fm");
    }
};

TEST_P(EveryPreference, TakesEffectAtOnceOrAtTheNextStartAsItsRuleSays) {
    const PreferenceCase& c = GetParam();
    StartAndOpen();
    EXPECT_EQ(c.read(), Expected(c.before)) << "before the dialog";
    Change();
    ASSERT_EQ(AcceptPreferences(), 1);
    EXPECT_EQ(c.read(), Expected(c.when == AtOnce ? c.after : c.before)) << "right after OK";
    Start();
    EXPECT_EQ(c.read(), Expected(c.after)) << "after the next start";
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryPreference, ::testing::ValuesIn(PreferenceCases), testsupport::CaseName());

// --- What the dialog lists ----------------------------------------------------------

TEST_F(PreferencesDialogTest, OpeningListsTheCategoriesAndTheSchemesOfTheDefaultCategory) {
    StartAndOpen();
    EXPECT_EQ(Label(PreferencesMasterPathLabel), Shown(Path("team/master.fm")));
    EXPECT_THAT(Entries(PreferencesCategoryPopup), ElementsAre("Label", "<none>", "Manuals", "Training"));
    EXPECT_THAT(Entries(PreferencesValidationPopup), ElementsAre("Label", "<none>", "Strict", "Lenient"));
    EXPECT_THAT(Entries(PreferencesColoringPopup), ElementsAre("Label", "<none>", "Audience", "Product"));
    const std::vector<std::string> parties = Entries(PreferencesPartyPopup);
    ASSERT_EQ(parties.size(), 31u);
    EXPECT_EQ(parties.front(), "Label");
    CancelPreferences();
}

struct CategoryCase : testsupport::NamedCase {
    const char* category;  // the text of item 7
    std::vector<std::string> validation;
    std::vector<std::string> coloring;
};

class ChosenCategory : public PreferencesDialogTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(ChosenCategory, ListsThatCategorysSchemes) {
    StartAndOpen();
    SetText(PreferencesCategoryText, GetParam().category);
    FillPreferencesDialog();
    EXPECT_EQ(Entries(PreferencesValidationPopup), GetParam().validation);
    EXPECT_EQ(Entries(PreferencesColoringPopup), GetParam().coloring);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    CancelPreferences();
}

INSTANTIATE_TEST_SUITE_P(
    Categories, ChosenCategory,
    ::testing::Values(
        CategoryCase{{"TrainingHasNoValidationSchemes"}, "Training", {"Label", "<none>"}, {"Label", "<none>", "Levels"}},
        CategoryCase{{"NoSuchCategoryListsTheFirst"}, "Nowhere", {"Label", "<none>", "Strict", "Lenient"},
                     {"Label", "<none>", "Audience", "Product"}},
        CategoryCase{{"NoneListsTheFirst"}, "<none>", {"Label", "<none>", "Strict", "Lenient"},
                     {"Label", "<none>", "Audience", "Product"}}),
    testsupport::CaseName());

// The user picks an entry of a pop-up: the host selects it, puts its label
// into the pop-up's text box and sends the event.
void Pick(int popup, int text, const std::string& entry) {
    const std::vector<std::string> entries =
        F_ApiGetStrings(PreferencesDialog, F_ApiDialogItemId(PreferencesDialog, popup), ItemLabels).items;
    const auto found = std::find(entries.begin(), entries.end(), entry);
    ASSERT_NE(found, entries.end()) << entry;
    F_ApiSetInt(PreferencesDialog, F_ApiDialogItemId(PreferencesDialog, popup), ItemState,
                static_cast<int>(found - entries.begin()));
    F_ApiSetString(PreferencesDialog, F_ApiDialogItemId(PreferencesDialog, text), ItemText, entry);
    HandlePreferencesDialogEvent(popup, 0);
}

struct CategoryPickCase : testsupport::NamedCase {
    const char* coloringTyped;  // typed into item 34 before the pick; null for none
    const char* category;       // picked in pop-up 8
    const char* validation;     // items 14 and 34 afterwards, and the schemes the next start uses
    const char* coloring;
};

class PickedCategory : public PreferencesDialogTest, public ::testing::WithParamInterface<CategoryPickCase> {};

// The default schemes stored are those of the default category.
TEST_P(PickedCategory, KeepsOnlyTheSchemesThatCategoryHas) {
    const CategoryPickCase& c = GetParam();
    StartAndOpen();
    if (c.coloringTyped != nullptr) SetText(PreferencesColoringText, c.coloringTyped);
    Pick(PreferencesCategoryPopup, PreferencesCategoryText, c.category);
    EXPECT_EQ(F_ApiGetString(PreferencesDialog, Item(PreferencesValidationText), ItemText), c.validation);
    EXPECT_EQ(F_ApiGetString(PreferencesDialog, Item(PreferencesColoringText), ItemText), c.coloring);
    ASSERT_EQ(AcceptPreferences(), 1);
    Start();
    EXPECT_EQ(ActiveCategory, c.category);
    EXPECT_EQ(ActiveValidationSchemeName, c.validation);
    EXPECT_EQ(ActiveColoringSchemeName, c.coloring);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, PickedCategory,
    ::testing::Values(CategoryPickCase{{"AnotherCategorysSchemesBecomeNone"}, nullptr, "Training", "<none>", "<none>"},
                      CategoryPickCase{{"ASchemeThePickedCategoryHasStays"}, "Levels", "Training", "<none>", "Levels"},
                      CategoryPickCase{{"TheSameCategoryAgainKeepsBoth"}, nullptr, "Manuals", "Strict", "Audience"}),
    testsupport::CaseName());

struct TitlePickCase : testsupport::NamedCase {
    int popup;
    int text;
    const char* chosen;      // picked first
    std::string (*stored)();  // the plug-in state that the next start takes from the text box
};

class PopupTitle : public PreferencesDialogTest, public ::testing::WithParamInterface<TitlePickCase> {};

TEST_P(PopupTitle, IsNoChoiceAndIsNeverStored) {
    const TitlePickCase& c = GetParam();
    StartAndOpen();
    Pick(c.popup, c.text, c.chosen);
    Pick(c.popup, c.text, "Label");
    EXPECT_EQ(F_ApiGetString(PreferencesDialog, Item(c.text), ItemText), c.chosen);
    ASSERT_EQ(AcceptPreferences(), 1);
    Start();
    EXPECT_EQ(c.stored(), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupTitle,
    ::testing::Values(TitlePickCase{{"Category"}, PreferencesCategoryPopup, PreferencesCategoryText, "Training",
                                    [] { return ActiveCategory; }},
                      TitlePickCase{{"ValidationScheme"}, PreferencesValidationPopup, PreferencesValidationText,
                                    "Lenient", [] { return ActiveValidationSchemeName; }},
                      TitlePickCase{{"ColoringScheme"}, PreferencesColoringPopup, PreferencesColoringText, "Product",
                                    [] { return ActiveColoringSchemeName; }},
                      TitlePickCase{{"Party"}, PreferencesPartyPopup, PreferencesPartyText, "Garden party",
                                    [] { return Extra101; }}),
    testsupport::CaseName());

// The title is told by its place: a category of the same name is a choice.
TEST_F(PreferencesDialogTest, ACategoryNamedLikeTheTitleCanBeChosen) {
    std::string master = TeamMaster("Orange");
    master.replace(master.find(">Training<"), std::string(">Training<").size(), ">Label<");
    testsupport::WriteFile(Path("team/master.fm"), master);
    StartAndOpen();
    ASSERT_THAT(Entries(PreferencesCategoryPopup), ElementsAre("Label", "<none>", "Manuals", "Label"));
    F_ApiSetInt(PreferencesDialog, Item(PreferencesCategoryPopup), ItemState, 3);
    SetText(PreferencesCategoryText, "Label");
    HandlePreferencesDialogEvent(PreferencesCategoryPopup, 0);
    EXPECT_THAT(Entries(PreferencesColoringPopup), ElementsAre("Label", "<none>", "Levels"));
    ASSERT_EQ(AcceptPreferences(), 1);
    Start();
    EXPECT_EQ(ActiveCategory, "Label");
}

struct MasterPathCase : testsupport::NamedCase {
    std::size_t length;
    bool shortened;  // else shown whole
};

class ShownMasterPath : public PreferencesDialogTest, public ::testing::WithParamInterface<MasterPathCase> {};

TEST_P(ShownMasterPath, IsThreeDotsAndItsLastThirtyCharactersWhenLonger) {
    // A path of the given length below the scratch folder: its folder names
    // fill it up to the length.
    const std::string tail = "/M.fm";
    std::string path = Path("m");
    ASSERT_LT(path.size() + tail.size(), GetParam().length) << "the scratch folder's path is too long for the case";
    path += std::string(GetParam().length - path.size() - tail.size(), 'x') + tail;
    ASSERT_EQ(path.size(), GetParam().length);
    testsupport::WriteFile(path, TeamMaster("Orange"));
    std::string settings = testsupport::ReadFile(Path("Corvane/CV_Settings.fm"));
    testsupport::SetPreference(&settings, "MainSettingsDocPath", path);
    testsupport::WriteFile(Path("Corvane/CV_Settings.fm"), settings);
    StartAndOpen();
    EXPECT_EQ(Label(PreferencesMasterPathLabel), GetParam().shortened ? Shown(path) : path);
    CancelPreferences();
}

INSTANTIATE_TEST_SUITE_P(Lengths, ShownMasterPath,
                         ::testing::Values(MasterPathCase{{"Eighty"}, 80, true}, MasterPathCase{{"ThirtyOne"}, 31, true},
                                           MasterPathCase{{"Thirty"}, 30, false}),
                         testsupport::CaseName());

// --- Choosing another master file ---------------------------------------------------

struct StructureCase : testsupport::NamedCase {
    std::string missing;  // the tag left out; "" for a complete file
    const char* text;     // the file as written, instead of one built without `missing`
    std::string alert;    // "" when the file is taken
};

const char* const Chosen = "team/chosen-master.fm";

class ChosenMasterFile : public PreferencesDialogTest, public ::testing::WithParamInterface<StructureCase> {};

TEST_P(ChosenMasterFile, IsTakenOnlyWithEveryElementAndRejectedFilesAreClosed) {
    const StructureCase& c = GetParam();
    StartAndOpen();
    testsupport::WriteFile(Path(Chosen), c.text != nullptr ? std::string(c.text) : MasterWithout(c.missing));
    const ObjectId localCopy = MainSettingsDoc;
    const std::size_t openBefore = platform::OpenDocuments().size();
    platform::QueueChooserAnswer(Path(Chosen));
    if (!c.alert.empty()) platform::QueueAlertAnswer(true);
    ChooseMainSettingsFile();
    // A taken file replaces the local copy; a rejected one is closed again.
    EXPECT_EQ(platform::OpenDocuments().size(), openBefore);
    if (c.alert.empty()) {
        EXPECT_NE(MainSettingsDoc, localCopy);
        EXPECT_EQ(PendingMainSettingsPath, Path(Chosen));
        EXPECT_EQ(Label(PreferencesMasterPathLabel), Shown(Path(Chosen)));
        EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    } else {
        EXPECT_EQ(MainSettingsDoc, localCopy);
        EXPECT_EQ(PendingMainSettingsPath, Path("team/master.fm"));
        EXPECT_THAT(platform::AlertsShown(), ElementsAre(c.alert));
    }
    CancelPreferences();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChosenMasterFile,
    ::testing::Values(StructureCase{{"Complete"}, "", nullptr, ""},
                      StructureCase{{"WithoutRoot"}, "ZOL_MainSettings", nullptr, StructureMessage},
                      StructureCase{{"WithoutCategories"}, "SchemeCategories", nullptr, StructureMessage},
                      StructureCase{{"WithoutCategory"}, "SchemeCategory", nullptr, StructureMessage},
                      StructureCase{{"WithoutFilterSchemes"}, "FilterSchemes", nullptr, StructureMessage},
                      StructureCase{{"WithoutColoringSchemes"}, "ColoringSchemes", nullptr, StructureMessage},
                      StructureCase{{"WithoutValidationSchemes"}, "ValidationSchemes", nullptr, StructureMessage},
                      StructureCase{{"WithoutColorList"}, "ColorList", nullptr, StructureMessage},
                      StructureCase{{"WithoutAttributeList"}, "AttributeList", nullptr, StructureMessage},
                      StructureCase{{"NotADocument"}, "", "a line of plain text", UnopenableMessage}),
    testsupport::CaseName());

TEST_F(PreferencesDialogTest, CancellingTheFileChooserChangesNothing) {
    StartAndOpen();
    const ObjectId localCopy = MainSettingsDoc;
    const std::string shown = Label(PreferencesMasterPathLabel);
    platform::QueueChooserAnswer(std::nullopt);
    ChooseMainSettingsFile();
    EXPECT_EQ(MainSettingsDoc, localCopy);
    EXPECT_EQ(PendingMainSettingsPath, Path("team/master.fm"));
    EXPECT_EQ(Label(PreferencesMasterPathLabel), shown);
    EXPECT_EQ(PreferencesMasterChosen, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    CancelPreferences();
}

// --- OK, Cancel and failures ----------------------------------------------------------

TEST_F(PreferencesDialogTest, OKWithANewMasterRewritesTheLocalCopyAndStoresThePath) {
    StartAndOpen();
    const std::map<std::string, std::string> before = SettingsFiles();
    Choose("team/other.fm");
    ASSERT_EQ(AcceptPreferences(), 1);
    const std::map<std::string, std::string> after = SettingsFiles();
    EXPECT_NE(after.at("Corvane/KELM_MainSettings_LocalCopy.fm").find(">Teal<"), std::string::npos);
    EXPECT_EQ(after.at("Corvane/KELM_MainSettings_LocalCopy.fm").find(">Orange<"), std::string::npos);
    EXPECT_NE(after.at("Corvane/CV_Settings.fm").find(Path("team/other.fm")), std::string::npos);
    EXPECT_EQ(after.at("team/master.fm"), before.at("team/master.fm")) << "a master was written";
    EXPECT_EQ(after.at("team/other.fm"), before.at("team/other.fm")) << "a master was written";
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_EQ(LocalSettingsDoc, 0u);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

TEST_F(PreferencesDialogTest, OKWithoutANewMasterLeavesTheLocalCopyAsItIs) {
    StartAndOpen();
    const std::map<std::string, std::string> before = SettingsFiles();
    SetState(16, 1);
    ASSERT_EQ(AcceptPreferences(), 1);
    EXPECT_EQ(SettingsFiles().at("Corvane/KELM_MainSettings_LocalCopy.fm"),
              before.at("Corvane/KELM_MainSettings_LocalCopy.fm"));
    EXPECT_NE(SettingsFiles().at("Corvane/CV_Settings.fm"), before.at("Corvane/CV_Settings.fm"));
}

// Everything the preferences set, to compare before and after.
std::vector<std::string> PreferenceState() {
    std::vector<std::string> state;
    for (const PreferenceCase& c : PreferenceCases) state.push_back(c.read());
    state.push_back(PendingMainSettingsPath);
    return state;
}

TEST_F(PreferencesDialogTest, CancelAfterChangesLeavesEveryFileAndTheStateAsTheyWere) {
    StartAndOpen();
    const std::map<std::string, std::string> files = SettingsFiles();
    const std::vector<std::string> state = PreferenceState();
    for (const int box : {16, 17, 19, 20, 21, 22, 25, 41}) SetState(box, 1);
    SetText(PreferencesCategoryText, "Training");
    SetText(39, "Tea party");
    Choose("team/other.fm");
    CancelPreferences();
    EXPECT_EQ(SettingsFiles(), files);
    EXPECT_EQ(PreferenceState(), state);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct FailedSaveCase : testsupport::NamedCase {
    const char* blocked;  // the file replaced by a folder, so that its save fails
    std::string alertStart;
};

class FailedSave : public PreferencesDialogTest, public ::testing::WithParamInterface<FailedSaveCase> {};

// The host saves through a temporary file renamed over the target; a folder
// in the target's place makes the rename fail whoever runs the tests.
TEST_P(FailedSave, IsReportedNamingTheFileAndChangesNothing) {
    StartAndOpen();
    std::map<std::string, std::string> files = SettingsFiles();
    const std::vector<std::string> state = PreferenceState();
    SetState(16, 1);
    Choose("team/other.fm");
    std::filesystem::remove(Path(GetParam().blocked));
    std::filesystem::create_directory(Path(GetParam().blocked));
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(AcceptPreferences(), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectOneAlertStartingWith(GetParam().alertStart));
    EXPECT_NE(platform::AlertsShown()[0].find(Path(GetParam().blocked)), std::string::npos)
        << "the message does not name the file";
    files[GetParam().blocked] = "";  // a folder reads as nothing
    EXPECT_EQ(SettingsFiles(), files);
    EXPECT_EQ(PreferenceState(), state);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedSave,
    ::testing::Values(FailedSaveCase{{"LocalCopy"}, "Corvane/KELM_MainSettings_LocalCopy.fm",
                                     "Your preferences could not be saved: the local copy"},
                      FailedSaveCase{{"PreferencesFile"}, "Corvane/CV_Settings.fm",
                                     "Your preferences could not be saved: the preferences file"}),
    testsupport::CaseName());

struct OpeningCase : testsupport::NamedCase {
    const char* missing;  // the settings file removed before the command
    std::string alertStart;
};

class FailedOpening : public PreferencesDialogTest, public ::testing::WithParamInterface<OpeningCase> {};

// A settings document left open would be taken for the master by the next
// editor, and saved over the team's file.
TEST_P(FailedOpening, IsReportedAndLeavesNoSettingsDocumentOpen) {
    Start();
    std::filesystem::remove(Path(GetParam().missing));
    platform::QueueAlertAnswer(true);
    EXPECT_EQ(PreparePreferencesDialog(), 0);
    ExpectOneAlertStartingWith(GetParam().alertStart);
    EXPECT_EQ(MainSettingsDoc, 0u);
    EXPECT_EQ(LocalSettingsDoc, 0u);
    EXPECT_THAT(platform::OpenDocuments(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedOpening,
    ::testing::Values(OpeningCase{{"WithoutLocalCopy"}, "Corvane/KELM_MainSettings_LocalCopy.fm",
                                  "A critical error occurred opening the local copy"},
                      OpeningCase{{"WithoutPreferencesFile"}, "Corvane/CV_Settings.fm",
                                  " A critical error occurred while attempting to open your preferences settings"}),
    testsupport::CaseName());

}  // namespace
