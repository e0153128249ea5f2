// "Local Preferences..." through the real kelm program, as a user answers
// it: OK stores the preferences and makes a newly chosen master the local
// copy; Cancel and the close box leave every file byte for byte as it was;
// the "at start" preferences wait for the next start; the masters are never
// written.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"

namespace testsupport {
namespace {

// Manuals: coloring Audience, Product; validation Strict. Training: coloring
// Levels, no validation schemes. The color names tell the masters apart.
std::string Master(const std::string& color) {
    return MainSettings(
        CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
            Definition("ValidationSchemes") + Definition("Scheme", {{"Name", "string"}}) +
            Definition("ColorList", {{"Names", "strings"}}, "paragraph") + Definition("AttributeList"),
        Named("SchemeCategory", "Manuals",
              SchemeList("FilterSchemes", {}) + SchemeList("ColoringSchemes", {"Audience", "Product"}) +
                  SchemeList("ValidationSchemes", {"Strict"})) +
            Named("SchemeCategory", "Training", SchemeList("FilterSchemes", {}) + SchemeList("ColoringSchemes", {"Levels"})),
        Element("ColorList", Attribute("Names", {color})) + Element("AttributeList"));
}

const char* const TeamMaster = "team/master.fm";
const char* const OtherMaster = "team/other.fm";
const char* const PreferencesFile = "settings/Corvane/CV_Settings.fm";
const char* const LocalCopy = "settings/Corvane/KELM_MainSettings_LocalCopy.fm";

const std::string Restart = LaterStart();

const std::string Answer = "answer dialog zol_Dialog_LocalSettings ";

class PreferencesScript : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write(TeamMaster, Master("Orange"));
        folder_.Write(OtherMaster, Master("Teal"));
        const KelmRun started = RunScript(folder_, FirstStartWithMaster(TeamMaster));
        ASSERT_EQ(started.status, 0) << started.err;
    }
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const char* name : {TeamMaster, OtherMaster, PreferencesFile, LocalCopy}) files[name] = folder_.Read(name);
        return files;
    }
    std::string FullPath(const char* name) const { return (folder_.Path() / name).string(); }
    ScriptFolder folder_;
};

struct ClosingCase : NamedCase {
    const char* closing;
    bool stores;
};

class PreferencesClosing : public PreferencesScript, public ::testing::WithParamInterface<ClosingCase> {};

// Picking a category (8) and choosing a file (5) keep the dialog open for
// the actions after them.
TEST_P(PreferencesClosing, StoresThePreferencesAndTheNewMasterOnlyOnOK) {
    const std::map<std::string, std::string> before = Files();
    const std::string other = FullPath(OtherMaster);
    const KelmRun run = RunScript(folder_, Restart + Answer + "click 16\n" + Answer + "pick 8 \"Training\"\n" + Answer +
                                               "expect 15 labels Label \"<none>\"\n" + Answer +
                                               "expect 35 labels Label \"<none>\" Levels\n" + Answer +
                                               "click 5\n"
                                               "answer choose team/other.fm\n" +
                                               Answer + "expect 4 label \"..." + other.substr(other.size() - 30) +
                                               "\"\n" + Answer + GetParam().closing +
                                               "\n"
                                               "command 15\n"
                                               "expect no-alert\n"
                                               "expect dialogs\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    const std::map<std::string, std::string> after = Files();
    EXPECT_EQ(after.at(TeamMaster), before.at(TeamMaster)) << "a master was written";
    EXPECT_EQ(after.at(OtherMaster), before.at(OtherMaster)) << "a master was written";
    if (!GetParam().stores) {
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_NE(after.at(PreferencesFile).find(other), std::string::npos);
    EXPECT_NE(after.at(PreferencesFile).find(R"(<attribute name="AutoValidateAttrs"><value>1</value>)"),
              std::string::npos);
    EXPECT_NE(after.at(PreferencesFile).find(R"(<attribute name="DefaultCategory"><value>Training</value>)"),
              std::string::npos);
    EXPECT_NE(after.at(LocalCopy).find(">Teal<"), std::string::npos) << "the local copy is not the new master";
    EXPECT_EQ(after.at(LocalCopy).find(">Orange<"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Closings, PreferencesClosing,
                         ::testing::Values(ClosingCase{{"OK"}, "click 42", true},
                                           ClosingCase{{"Cancel"}, "click 43", false},
                                           ClosingCase{{"CloseBox"}, "close", false}),
                         CaseName());

// The coloring scheme is an "at start" preference: the set-active-scheme
// dialog shows what is active.
TEST_F(PreferencesScript, AnAtStartPreferenceWaitsForTheNextStart) {
    const KelmRun run = RunScript(folder_, Restart + Answer + "pick 8 \"Manuals\"\n" + Answer +
                                               "pick 35 \"Product\"\n" + Answer +
                                               "click 42\n"
                                               "command 15\n"
                                               "answer dialog cv_Dialog_2DDown_wChkBox expect 5 text \"<none>\"\n"
                                               "answer dialog cv_Dialog_2DDown_wChkBox close\n"
                                               "command 8\n"
                                               "restart\n"
                                               "expect no-alert\n"
                                               "answer dialog cv_Dialog_2DDown_wChkBox expect 2 text \"Manuals\"\n"
                                               "answer dialog cv_Dialog_2DDown_wChkBox expect 5 text \"Product\"\n"
                                               "answer dialog cv_Dialog_2DDown_wChkBox close\n"
                                               "command 8\n"
                                               "expect no-alert\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

// While the scheme editor holds unsaved changes in the main settings
// document, the preferences dialog, which closes or replaces that document,
// refuses to open.
TEST_F(PreferencesScript, RefusesToOpenWhileTheSchemeEditorHoldsChanges) {
    const std::map<std::string, std::string> before = Files();
    const KelmRun run = RunScript(folder_, Restart +
                                               "command 2\n"
                                               "answer prompt \"Drafts\"\n"
                                               "dialog ZOL_DIALOG_SCHEMEEDITOR click 6\n"
                                               "answer ok\n"
                                               "command 15\n"
                                               "expect alert-contains \"The scheme editor is open with changes\"\n"
                                               "expect dialogs zol_Dialog_SchemeEditor\n"
                                               "dialog ZOL_DIALOG_SCHEMEEDITOR click 54\n"
                                               "expect dialogs\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace testsupport
