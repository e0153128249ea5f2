// The scheme editor ("Schemes...", modeless) and the attribute library
// through the real kelm program, as a team's settings keeper uses them: what
// each operation does to the lists, and what OK, Cancel and the close box
// write. OK writes the master and then the local copy; Cancel, the close box
// and a master that cannot be written leave both byte for byte as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/shipped_settings.h"

namespace testsupport {
namespace {

std::string Options() {
    return Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
           Attribute("IgnoreCaseSensitivity", {"False"}) + Attribute("ProcessAllFlows", {"True"});
}

std::string Rule(const std::string& name, int style, const std::string& entries) {
    return Named("Rule", name,
                 Attribute("Style", {std::to_string(style)}) + Attribute("MatchAll", {"0"}) +
                     Attribute("Override", {"0"}) + entries);
}

// Manuals:  filter Kettle (Product: Kettle);
//           coloring Audience (1 Red: Audience Novice; 2 Blue: Audience
//           Expert, Product Kettle) and Products (1 Green: Product Teapot);
//           validation Audiences (Audience: Novice, Expert).
// Training: no schemes.
// Colors Red, Blue, Green; library Audience, Product, Platform.
const std::string MasterSettings = MainSettings(
    CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
        Definition("ValidationSchemes") + SchemeDefinition({"Comment"}) + RuleDefinition("integer") +
        EntryDefinition() + Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
        Definition("AttributeList"),
    Named("SchemeCategory", "Manuals",
          Element("FilterSchemes", Named("Scheme", "Kettle", Options() + Entry("Product", {"Kettle"}))) +
              Element("ColoringSchemes",
                      Named("Scheme", "Audience",
                            Options() + Rule("1  Red", 3, Entry("Audience", {"Novice"})) +
                                Rule("2  Blue", 0, Entry("Audience", {"Expert"}) + Entry("Product", {"Kettle"}))) +
                          Named("Scheme", "Products", Options() + Rule("1  Green", 0, Entry("Product", {"Teapot"})))) +
              Element("ValidationSchemes", Named("Scheme", "Audiences", Options() + Entry("Audience", {"Novice", "Expert"})))) +
        Named("SchemeCategory", "Training",
              Element("FilterSchemes") + Element("ColoringSchemes") + Element("ValidationSchemes")),
    Element("ColorList", Attribute("Names", {"Red", "Blue", "Green"})) +
        Element("AttributeList", Entry("Audience", {"Novice", "Expert"}) + Entry("Product", {"Kettle", "Teapot"}) +
                                     Entry("Platform", {})));

const char* const MasterPath = "team/master.fm";
const char* const LocalCopyPath = "settings/Corvane/KELM_MainSettings_LocalCopy.fm";

std::string Para(const std::string& audience, const std::string& text) {
    return Element("Para", Attribute("Audience", {audience}) + text);
}

// A chapter of those paragraphs, with those named colors.
std::string ChapterOf(const std::string& paras, const std::string& colors = "") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Audience" type="strings"/></element-def>
  </catalog>
  <formats>)" + colors + R"(</formats>
  <flow name="A" main="yes"><element tag="Chapter">)" +
           paras + "</element></flow>\n</document>\n";
}

// For an audience the validation scheme does not know yet.
const std::string Chapter = ChapterOf(Para("Managers", "For managers."));
// With the two colors a new scheme uses, and a paragraph for each audience.
const std::string ColoringChapter = ChapterOf(Para("Expert", "For experts.") + Para("Novice", "For novices."),
                                              R"(<color name="Red"/><color name="Blue"/>)");

// Manuals is the category shown first, Audiences the active validation
// scheme, and its rule 1 is on.
std::string TeamPreferences(const std::string& masterPath) {
    return TeamSettings(masterPath,
                        {{"DefaultCategory", "Manuals"}, {"DefaultValidationScheme", "Audiences"}, {"ValRule1Active", "1"}});
}

const std::string Start =
    "settings settings\n"
    "start\n"
    "expect no-alert\n";

// An action on the open scheme editor, a check of one of its items.
std::string Editor(const std::string& action) { return "dialog zol_Dialog_SchemeEditor " + action + "\n"; }
std::string Shows(const std::string& check) { return "expect item zol_Dialog_SchemeEditor " + check + "\n"; }
// The answer of the drop-down prompt that the next action shows.
std::string DropDown(const std::string& answer) {
    return "answer dialog cv_Dialog_DDown text 2 \"" + answer + "\"\nanswer dialog cv_Dialog_DDown click 4\n";
}
std::string Prompt(const std::string& answer) { return "answer prompt \"" + answer + "\"\n"; }
std::string Library(const std::string& action) { return "answer dialog zol_Dialog_AttributeList " + action + "\n"; }

const std::string OpenEditor = "command 2\n";
const std::string ShowColoring = OpenEditor + Editor("pick 12 Coloring");
const std::string ShowValidation = OpenEditor + Editor("pick 12 Validation");
const std::string EditorOK = Editor("click 53") + "expect dialogs\n";

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start
};

// The team's master, preferences that name it, and a chapter to validate.
class EditorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path master = folder_.Write(MasterPath, MasterSettings);
        folder_.Write("settings/Corvane/CV_Settings.fm", TeamPreferences(master.string()));
        folder_.Write("settings/Corvane/CV_Plugin_Report_Template.fm",
                      ReadSourceFile("examples/install/CV_Plugin_Report_Template.fm"));
        folder_.Write("chapter.fm", Chapter);
        folder_.Write("coloring.fm", ColoringChapter);
    }
    ScriptFolder folder_;
};

class SchemeEditorScripts : public EditorFiles, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(SchemeEditorScripts, DoWhatTheSettingsKeeperAsks) {
    const KelmRun run = RunScript(folder_, Start + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SchemeEditorScripts,
    ::testing::Values(
        ScriptCase{{"OpensOnTheDefaultCategoryAndTheFilterSchemes"},
                   OpenEditor + Shows("4 text Manuals") + Shows("5 labels Label Manuals Training") +
                       Shows("11 text Filter") + Shows("13 labels Kettle") + Shows("13 state 0") +
                       Shows("40 labels Product") + Shows("47 labels Kettle") + Shows("24 enabled no") +
                       Shows("35 enabled no") + Editor("click 54")},
        ScriptCase{{"ColoringSelectsTheFirstRuleAttributeAndValue"},
                   ShowColoring + Shows("13 labels Audience Products") + Shows("24 labels \"1  Red\" \"2  Blue\"") +
                       Shows("24 state 0") + Shows("30 text Underline") + Shows("40 labels Audience") +
                       Shows("40 state 0") + Shows("47 labels Novice") + Shows("47 state 0") + Editor("click 54")},
        ScriptCase{{"ANewBlueRuleIsTheThirdAndRemovingTheFirstRenumbers"},
                   ShowColoring + DropDown("Blue") + Editor("click 35") +
                       Shows("24 labels \"1  Red\" \"2  Blue\" \"3  Blue\"") + Shows("24 state 2") +
                       Shows("40 labels") + Editor("state 24 0") + "answer yes\n" + Editor("click 37") +
                       "expect alert-contains \"Are you sure you want to delete the rule \\\"1  Red\\\"?\"\n" +
                       Shows("24 labels \"1  Blue\" \"2  Blue\"") + Editor("click 54")},
        ScriptCase{{"ACopyOfASchemeHasItsRulesAndAttributesAtTheEnd"},
                   ShowColoring + "answer dialog cv_Dialog_DDown expect 2 text Audience_COPY\n" +
                       "answer dialog cv_Dialog_DDown click 4\n" + Editor("click 15") +
                       Shows("13 labels Audience Products Audience_COPY") + Shows("13 state 2") +
                       Shows("24 labels \"1  Red\" \"2  Blue\"") + Editor("state 24 1") +
                       Shows("40 labels Audience Product") + Editor("state 40 1") + Shows("47 labels Kettle") +
                       EditorOK + "expect file-contains " + MasterPath + " Audience_COPY\n"},
        // The filter scheme Kettle has an attribute named Product before the
        // scheme Product: the copy is of the scheme.
        ScriptCase{{"ACopyIsOfTheSchemeNotOfAnAttributeOfTheSameName"},
                   OpenEditor + DropDown("Product") + Editor("click 14") + DropDown("Audience") +
                       Editor("click 41") + "answer dialog cv_Dialog_DDown click 4\n" + Editor("click 15") +
                       Shows("13 labels Kettle Product Product_COPY") + Shows("40 labels Audience") +
                       Editor("state 13 0") + Shows("40 labels Product") + Editor("click 54")},
        ScriptCase{{"RenameAtEachLevel"},
                   ShowColoring + Prompt("Guides") + Editor("click 7") + Shows("4 text Guides") +
                       Shows("5 labels Label Guides Training") + Prompt("Listeners") + Editor("click 16") +
                       Shows("13 labels Listeners Products") + DropDown("Green") + Editor("click 36") +
                       Shows("24 labels \"1  Green\" \"2  Blue\"") + DropDown("Platform") + Editor("click 42") +
                       Shows("40 labels Platform") + DropDown("Mac") + Editor("click 49") + Shows("47 labels Mac") +
                       EditorOK + "expect file-contains " + MasterPath + " \">1  Green<\"\n"},
        ScriptCase{{"DeleteAtEachLevel"},
                   ShowColoring + Editor("state 24 1") + Editor("click 50") + Shows("47 labels") +
                       Editor("click 43") + Shows("40 labels Product") + "answer yes\n" + Editor("click 37") +
                       Shows("24 labels \"1  Red\"") + "answer yes\n" + Editor("click 17") +
                       Shows("13 labels Products") + Shows("13 state 0") + "answer yes\n" + Editor("click 9") +
                       "expect alert-contains \"delete the category \\\"Manuals\\\"?\"\n" + Shows("4 text Training") +
                       Shows("5 labels Label Training") + Editor("click 54")},
        ScriptCase{{"TheLastCategoryCannotBeDeleted"},
                   OpenEditor + Editor("pick 5 Training") + "answer yes\n" + Editor("click 9") +
                       Shows("5 labels Label Manuals") + "answer ok\n" + Editor("click 9") +
                       "expect alert-contains \"You are attempting to delete the last category, which is not "
                       "permitted. At least one category must exist.\"\n" +
                       Shows("5 labels Label Manuals") + Editor("click 54")},
        ScriptCase{{"MovingAtTheEndsOfTheLists"},
                   ShowColoring + Editor("click 19") + Shows("13 labels Audience Products") + Editor("click 20") +
                       Shows("13 labels Products Audience") + Shows("13 state 1") + Editor("click 20") +
                       Shows("13 labels Products Audience") + Editor("click 25") +
                       Shows("24 labels \"1  Red\" \"2  Blue\"") + Editor("click 26") +
                       Shows("24 labels \"1  Blue\" \"2  Red\"") + Shows("24 state 1") + Editor("state 24 0") +
                       Editor("click 45") + Shows("40 labels Product Audience") + Editor("click 45") +
                       Shows("40 labels Product Audience") + Editor("pick 12 Validation") +
                       Editor("click 51") + Shows("47 labels Novice Expert") + Editor("click 52") +
                       Shows("47 labels Expert Novice") + Shows("47 state 1") + Editor("click 52") +
                       Shows("47 labels Expert Novice") + Editor("click 54")},
        ScriptCase{{"DuplicatesAreRefusedForSchemesValuesAndCategories"},
                   OpenEditor + DropDown("Kettle") + "answer ok\n" + Editor("click 14") +
                       "expect alert-contains \"The item you entered already exists.\"\n" + DropDown("Kettle") +
                       "answer ok\n" + Editor("click 48") +
                       "expect alert-contains \"The item you entered already exists.\"\n" + Shows("47 labels Kettle") +
                       Prompt("Training") + "answer ok\n" + Editor("click 6") +
                       "expect alert-contains \"The category name you entered already exists. Please choose "
                       "another.\"\n" +
                       Prompt("Training") + "answer ok\n" + Editor("click 7") +
                       "expect alert-contains \"The name you entered already exists. Please choose another.\"\n" +
                       Shows("13 labels Kettle") + Shows("5 labels Label Manuals Training") + Editor("click 54")},
        ScriptCase{{"RulesAndAttributesMayRepeat"},
                   ShowColoring + DropDown("Red") + Editor("click 35") +
                       Shows("24 labels \"1  Red\" \"2  Blue\" \"3  Red\"") + Editor("state 24 0") +
                       DropDown("Audience") + Editor("click 41") + Shows("40 labels Audience Audience") +
                       "expect no-alert\n" + Editor("click 54")},
        ScriptCase{{"ANewCategoryHasTheThreeSchemeContainers"},
                   OpenEditor + Prompt("Guides") + Editor("click 6") + Shows("4 text Guides") +
                       Shows("13 labels") + DropDown("Strict") + Editor("click 14") + Shows("13 labels Strict") +
                       Editor("pick 12 Coloring") + DropDown("Show all") + Editor("click 14") +
                       Shows("13 labels \"Show all\"") + EditorOK + "expect file-contains " + MasterPath +
                       " \"Show all\"\n"},
        ScriptCase{{"AdvancedOptionsAreSavedWithOKAndNotWithCancel"},
                   OpenEditor + "answer dialog zol_Dialog_SchemeOptions expect 5 state 0\n" +
                       "answer dialog zol_Dialog_SchemeOptions expect 8 state 1\n" +
                       "answer dialog zol_Dialog_SchemeOptions click 5\n" +
                       "answer dialog zol_Dialog_SchemeOptions text 10 \"For the kettle book\"\n" +
                       "answer dialog zol_Dialog_SchemeOptions click 11\n" + Editor("click 18") +
                       "expect transcript-contains \"Advanced Options:  Kettle\"\n" +
                       "answer dialog zol_Dialog_SchemeOptions click 6\n" +
                       "answer dialog zol_Dialog_SchemeOptions click 12\n" + Editor("click 18") +
                       "answer dialog zol_Dialog_SchemeOptions expect 5 state 1\n" +
                       "answer dialog zol_Dialog_SchemeOptions expect 6 state 0\n" +
                       "answer dialog zol_Dialog_SchemeOptions expect 10 text \"For the kettle book\"\n" +
                       "answer dialog zol_Dialog_SchemeOptions click 12\n" + Editor("click 18") + EditorOK +
                       "expect file-contains " + MasterPath + " \"For the kettle book\"\n"},
        ScriptCase{{"RuleOptionsAreWrittenToTheRule"},
                   ShowColoring + Editor("pick 31 Strikethrough") + Editor("click 33") + Editor("state 24 1") +
                       Editor("state 24 0") + Shows("30 text Strikethrough") + Shows("33 state 1") +
                       Shows("32 state 0") + Editor("click 54")},
        // Each pop-up's first entry is a title: picking it chooses nothing.
        ScriptCase{{"PickingAPopupsTitleChangesNothing"},
                   ShowColoring + Editor("pick 31 Label") + Shows("30 text Underline") + Editor("state 24 1") +
                       Editor("state 24 0") + Shows("30 text Underline") + Editor("pick 12 Label") +
                       Shows("11 text Coloring") + Shows("24 labels \"1  Red\" \"2  Blue\"") +
                       Editor("pick 5 Training") + Editor("pick 5 Label") + Shows("4 text Training") +
                       Shows("13 labels") + Editor("click 54")},
        ScriptCase{{"OpeningTheEditorTwiceBringsTheOpenOneForward"},
                   OpenEditor + Editor("click 50") + Shows("47 labels") + OpenEditor +
                       "expect dialogs zol_Dialog_SchemeEditor\n" + Shows("47 labels") + Editor("click 54") +
                       "expect dialogs\n"},
        // After OK the active validation scheme is loaded again, so the next
        // validation, which does not ask for a scheme, uses the new value.
        ScriptCase{{"OKReloadsTheActiveValidationScheme"},
                   "open chapter.fm as ch\n"
                   "answer dialog cv_Dialog_2DDown_wChkBox click 7\n"
                   "answer dialog cv_Dialog_2DDown_wChkBox click 9\n"
                   "command 12\n"
                   "open settings/Corvane/KELM_Plugin_Report.fm as report\n"
                   "expect text-contains report root \"The value \\\"Managers\\\" is specified for the Audience\"\n"
                   "close report discard\n" +
                       ShowValidation + DropDown("Managers") + Editor("click 48") + EditorOK +
                       "activate ch\n"
                       "answer ok\n"
                       "command 12\n"
                       "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in document.\"\n"},
        ScriptCase{{"TheLibraryDisablesWhatNeedsASelection"},
                   Library("expect 3 labels Audience Product Platform") + Library("expect 4 enabled yes") +
                       Library("expect 5 enabled no") + Library("expect 6 enabled no") +
                       Library("expect 7 enabled no") + Library("expect 11 enabled no") +
                       Library("expect 12 enabled no") + Library("pick 3 Platform") +
                       Library("expect 11 enabled yes") + Library("expect 12 enabled no") + Library("click 17") +
                       "command 3\n"},
        ScriptCase{{"TheLibraryEditsAttributesAndValues"},
                   Library("pick 3 Platform") + Library("click 6") + Library("expect 3 labels Audience Product") +
                       Library("expect 3 state 1") + Library("expect 10 labels Kettle Teapot") +
                       Library("click 4") + Prompt("Platform") + Library("click 11") + Prompt("Mac") +
                       Library("click 11") + Prompt("Windows") + Library("expect 3 state 2") +
                       Library("expect 10 labels Mac Windows") + Library("expect 10 state 1") +
                       Library("click 15") + Library("expect 10 labels Mac Windows") + Library("click 14") +
                       Library("expect 10 labels Windows Mac") + Library("expect 10 state 0") +
                       Library("click 14") + Library("expect 10 labels Windows Mac") + Library("pick 3 Audience") +
                       Library("click 7") + Library("expect 3 labels Audience Product Platform") +
                       Library("click 8") + Library("expect 3 labels Product Audience Platform") +
                       Library("click 4") + Prompt("Product") + "answer ok\n" +
                       Library("expect 3 labels Product Audience Platform") + Library("pick 10 Novice") +
                       Library("click 12") + Prompt("Novice") + "answer ok\n" + Library("click 16") +
                       "command 3\n"
                       "expect alert-contains \"The item you entered already exists. Please choose another.\"\n"
                       "expect alert-contains \"The item you entered already exists. Please choose another.\"\n"
                       "expect file-contains " +
                       MasterPath + " \">Windows<\"\n" + "expect file-contains " + LocalCopyPath +
                       " \">Windows<\"\n"}),
    CaseName());

// Rule names carry their position: from 100 on its number is four
// characters long with the space, and the color is what follows.
TEST_F(EditorFiles, TheHundredthRuleIsRenamedByItsColor) {
    std::string rules;
    for (int p = 1; p <= 100; ++p) {
        rules += Rule(std::to_string(p) + (p <= 9 ? "  " : " ") + "Red", 0, Entry("Audience", {"Novice"}));
    }
    const std::string master = MainSettings(
        CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
            Definition("ValidationSchemes") + SchemeDefinition({"Comment"}) + RuleDefinition("integer") +
            EntryDefinition() + Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
            Definition("AttributeList"),
        Named("SchemeCategory", "Manuals",
              Element("FilterSchemes") + Element("ColoringSchemes", Named("Scheme", "Many", Options() + rules)) +
                  Element("ValidationSchemes")),
        Element("ColorList", Attribute("Names", {"Red", "Blue"})) + Element("AttributeList"));
    folder_.Write(MasterPath, master);
    const KelmRun run = RunScript(
        folder_, "settings settings\nstart\n" + ShowColoring + Editor("state 24 99") +
                     "answer dialog cv_Dialog_DDown expect 2 text Red\n" + DropDown("Blue") + Editor("click 36") +
                     EditorOK + "expect file-contains " + MasterPath + " \">100 Blue<\"\n" +
                     "expect file-contains " + MasterPath + " \">99 Red<\"\n" + "expect file-contains " +
                     MasterPath + " \">1  Red<\"\n");
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

// A person at the terminal types the statements and answers the prompts and
// the modal dialogs; the editor is shown after each action on it.
TEST_F(EditorFiles, APersonAtTheTerminalMakesASchemeAndColorsWithItAtOnce) {
    // An answer line after a statement answers what that statement shows; an
    // empty line clicks a modal dialog's default button (its OK).
    const std::string typed =
        "settings settings\n"
        "start\n"
        "command 2\n" +
        Editor("click 6") + "Kitchen\n" + Editor("pick 12 Coloring") + Editor("click 14") +
        "text 2 \"Who reads it\"\n\n" + Editor("click 35") + "text 2 Red\n\n" + Editor("click 41") +
        "text 2 Audience\n\n" + Editor("click 48") + "text 2 Expert\n\n" + Editor("click 35") +
        "text 2 Blue\n\n" + Editor("click 41") + "text 2 Audience\n\n" + Editor("click 48") +
        "text 2 Novice\n\n" + Shows("24 labels \"1  Red\" \"2  Blue\"") + Editor("click 53") +
        "expect dialogs\n"
        "open coloring.fm as ch\n"
        "command 6\n"
        "pick 3 Kitchen\n"
        "pick 6 \"Who reads it\"\n"
        "click 9\n"
        "expect text-property ch Para[1] color Red\n"
        "expect text-property ch Para[2] color Blue\n"
        "quit\n";
    const KelmRun run = RunKelm({"shell"}, typed, folder_.Path());
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_NE(run.out.find("--- dialog zol_Dialog_SchemeEditor (1): KELM Plugin - Scheme Editor ---"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("24 list selected 1 entries: 0=\"1  Red\" 1=\"2  Blue\""), std::string::npos) << run.out;
    EXPECT_NE(folder_.Read(LocalCopyPath).find("Who reads it"), std::string::npos);
}

// What the closing of an editor leaves in the two files.
struct ClosingCase : NamedCase {
    std::string script;  // after the start: an edit and the closing
    bool saves;
};

class EditorClosings : public EditorFiles {
protected:
    // The master and the local copy as the start left them.
    void StartAndRemember() {
        const KelmRun started = RunScript(folder_, Start);
        ASSERT_EQ(started.status, 0) << started.err;
        master_ = folder_.Read(MasterPath);
        localCopy_ = folder_.Read(LocalCopyPath);
        ASSERT_NE(localCopy_.find("Audiences"), std::string::npos) << "the start made no local copy";
    }
    std::string master_;
    std::string localCopy_;
};

class EditorClosingCases : public EditorClosings, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(EditorClosingCases, WriteTheMasterAndTheLocalCopyOnlyOnOK) {
    StartAndRemember();
    const KelmRun run = RunScript(folder_, Start + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    const std::string master = folder_.Read(MasterPath);
    const std::string localCopy = folder_.Read(LocalCopyPath);
    if (GetParam().saves) {
        EXPECT_NE(master.find(">Managers<"), std::string::npos) << master;
        EXPECT_EQ(localCopy, master) << "the local copy is not the saved master";
    } else {
        EXPECT_EQ(master, master_);
        EXPECT_EQ(localCopy, localCopy_);
    }
}

const std::string AddManagers = ShowValidation + DropDown("Managers") + Editor("click 48") +
                                Shows("47 labels Novice Expert Managers");
const std::string AddLibraryManagers = Library("pick 3 Audience") + Library("click 11") + Prompt("Managers");

INSTANTIATE_TEST_SUITE_P(
    Closings, EditorClosingCases,
    ::testing::Values(ClosingCase{{"EditorOK"}, AddManagers + EditorOK, true},
                      ClosingCase{{"EditorCancel"}, AddManagers + Editor("click 54") + "expect dialogs\n", false},
                      ClosingCase{{"EditorCloseBox"}, AddManagers + Editor("close") + "expect dialogs\n", false},
                      // The session ends with the editor open: nothing is saved for it.
                      ClosingCase{{"EditorLeftOpen"}, AddManagers, false},
                      ClosingCase{{"LibraryOK"}, AddLibraryManagers + Library("click 16") + "command 3\n", true},
                      ClosingCase{{"LibraryCancel"}, AddLibraryManagers + Library("click 17") + "command 3\n",
                                  false},
                      ClosingCase{{"LibraryCloseBox"}, AddLibraryManagers + Library("close") + "command 3\n",
                                  false}),
    CaseName());

// The host refuses to save over a read-only file, whoever runs the tests.
TEST_F(EditorClosings, AMasterThatCannotBeWrittenIsReportedOnceAndTheEditorKeepsItsChanges) {
    StartAndRemember();
    const std::filesystem::path master = folder_.Path() / MasterPath;
    std::filesystem::permissions(master, std::filesystem::perms::owner_read);
    const KelmRun run = RunScript(
        folder_, Start + AddManagers + "answer ok\n" + Editor("click 53") +
                     "expect alert-contains \"could not be saved to the master file\"\n" + "expect no-alert\n" +
                     "expect dialogs zol_Dialog_SchemeEditor\n" + Shows("47 labels Novice Expert Managers") +
                     Editor("click 54") + "expect dialogs\n");
    std::filesystem::permissions(master, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_EQ(folder_.Read(MasterPath), master_);
    EXPECT_EQ(folder_.Read(LocalCopyPath), localCopy_);
}

// While the editor holds the main settings with unsaved changes, Colors...
// and the library would save or close them: they are refused and change
// nothing. Choosing an active scheme only reads them, and leaves them open.
TEST_F(EditorClosings, CommandsThatWouldDiscardTheEditorsChangesAreRefused) {
    StartAndRemember();
    const std::string refused = "expect alert-contains \"Please close the scheme editor first\"\n";
    const KelmRun run = RunScript(
        folder_, Start + AddManagers + "answer ok\ncommand 4\n" + refused + "answer ok\ncommand 3\n" + refused +
                     "expect dialogs zol_Dialog_SchemeEditor\n" +
                     "answer dialog cv_Dialog_2DDown_wChkBox click 10\ncommand 14\n" +
                     "expect dialogs zol_Dialog_SchemeEditor\n" + Shows("47 labels Novice Expert Managers") +
                     "expect file-lacks " + MasterPath + " \">Managers<\"\n" + EditorOK);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    EXPECT_NE(folder_.Read(MasterPath).find(">Managers<"), std::string::npos) << "the editor's changes were lost";
    EXPECT_EQ(folder_.Read(LocalCopyPath), folder_.Read(MasterPath));
}

}  // namespace
}  // namespace testsupport
