// The coloring menu commands through the real kelm program: the
// set-active-scheme dialog before coloring, document and book coloring,
// closed book components and uncoloring, on a team settings file of its own.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"

namespace testsupport {
namespace {

using testsupport::Attribute;
using testsupport::Element;
using testsupport::Entry;
using testsupport::Named;

// A rule as the scheme editor stores it, on one audience value.
std::string AudienceRule(const std::string& name, const std::string& style, const std::string& audience) {
    return Named("Rule", name,
                 Attribute("Style", {style}) + Attribute("MatchAll", {"0"}) + Attribute("Override", {"0"}) +
                     Entry("Audience", {audience}));
}

// One category "Team" with the coloring scheme "Audiences": experts orange
// and underlined, novices teal with a change bar.
const std::string MasterSettings = testsupport::MainSettings(
    testsupport::CategoryDefinitions() + testsupport::Definition("FilterSchemes") + testsupport::Definition("ColoringSchemes") +
        testsupport::Definition("ValidationSchemes") + testsupport::SchemeDefinition() + testsupport::RuleDefinition("integer") +
        testsupport::EntryDefinition() + testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
        testsupport::Definition("AttributeList"),
    Named("SchemeCategory", "Team",
          Element("FilterSchemes") +
              Element("ColoringSchemes",
                      Named("Scheme", "Audiences",
                            Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
                                Attribute("IgnoreCaseSensitivity", {"False"}) +
                                Attribute("ProcessAllFlows", {"False"}) + AudienceRule("1  Orange", "3", "Expert") +
                                AudienceRule("2  Teal", "5", "Novice"))) +
              Element("ValidationSchemes")),
    Element("ColorList", Attribute("Names", {"Orange", "Teal"})) + Element("AttributeList"));

const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Audience" type="strings"/></element-def>
  </catalog>
  <formats><color name="Orange"/><color name="Teal"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><attribute name="Audience"><value>Expert</value></attribute>For experts.</element>
      <element tag="Para"><attribute name="Audience"><value>Novice</value></attribute>For novices.</element>
      <element tag="Para">For everyone.</element>
    </element>
  </flow>
</document>
)";

const std::string Book = testsupport::BookText({"ch1.fm", "ch2.fm", "ch3.fm"});

// Installs KELM with the team's settings and starts it (the first start's welcome answered).
const std::string Start = FirstStartWithMaster("team/master.fm");

// Chooses the Audiences scheme in the dialog shown before coloring and confirms it.
const std::string ChooseAudiences =
    "answer dialog cv_Dialog_2DDown_wChkBox pick 3 Team\n"
    "answer dialog cv_Dialog_2DDown_wChkBox pick 6 Audiences\n"
    "answer dialog cv_Dialog_2DDown_wChkBox click 9\n";

std::string ExpectColored(const std::string& name) {
    return "expect text-property " + name + " Para[1] color Orange\n" +  //
           "expect text-property " + name + " Para[1] underline 1\n" +   //
           "expect text-property " + name + " Para[2] color Teal\n" +    //
           "expect text-property " + name + " Para[2] change-bar 1\n" +  //
           "expect text-property " + name + " Para[3] color \"\"\n";
}

std::string ExpectPlain(const std::string& name) {
    return "expect text-property " + name + " Para[1] color \"\"\n" +    //
           "expect text-property " + name + " Para[1] underline 0\n" +   //
           "expect text-property " + name + " Para[2] color \"\"\n" +    //
           "expect text-property " + name + " Para[2] change-bar 0\n";
}

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start
};

class ColoringCommands : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write("team/master.fm", MasterSettings);
        for (const char* name : {"ch1.fm", "ch2.fm", "ch3.fm"}) folder_.Write(name, Chapter);
        folder_.Write("manual.book", Book);
    }
    ScriptFolder folder_;
};

TEST_P(ColoringCommands, RunAsAnAuthorWouldUseThem) {
    const KelmRun run = RunScript(folder_, Start + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ColoringCommands,
    ::testing::Values(
        // The dialog comes first; with its box unticked the next coloring
        // starts at once (a dialog shown then would go unanswered and fail the run).
        ScriptCase{{"ColorDocumentThenUncolorIt"},
                   "open ch1.fm as ch1\n" + ChooseAudiences +
                       "command 6\n"
                       "expect transcript-contains \"modal: Color Document\"\n"
                       "expect no-alert\n" +
                       ExpectColored("ch1") +
                       "answer dialog cv_Dialog_2DDown_wChkBox state 7 0\n"
                       "answer dialog cv_Dialog_2DDown_wChkBox click 9\n"
                       "command 6\n"
                       "command zol_ColorDoc\n"
                       "expect no-alert\n" +
                       ExpectColored("ch1") +
                       "answer yes\n"
                       "command 20\n"
                       "expect alert-contains \"It will remove all format overrides\"\n"
                       "expect no-alert\n" +
                       ExpectPlain("ch1")},
        ScriptCase{{"CancelTheDialogAndNothingIsColored"},
                   "open ch1.fm as ch1\n"
                   "answer dialog cv_Dialog_2DDown_wChkBox click 10\n"
                   "command 6\n"
                   "expect no-alert\n" +
                       ExpectPlain("ch1")},
        ScriptCase{{"ColorABookWithAClosedChapter"},
                   "open manual.book as book\nopen ch1.fm as ch1\nopen ch3.fm as ch3\n" + ChooseAudiences +
                       "answer yes\n"
                       "answer ok\n"
                       "command 7\n"
                       "expect transcript-contains \"modal: Color Book\"\n"
                       "expect alert-contains \"One or more book components are not open. These files will not be "
                       "processed.  Do you want to continue?\"\n"
                       "expect alert \"-- KELM plugin message --\\n\\nBook coloring complete.\"\n"
                       "expect no-alert\n" +
                       ExpectColored("ch1") + ExpectColored("ch3") +
                       "answer yes\n"
                       "command 21\n"
                       "expect alert-contains \"It will remove all format overrides\"\n"
                       "expect no-alert\n" +
                       ExpectPlain("ch1") + ExpectPlain("ch3")},
        ScriptCase{{"DeclineToColorABookWithAClosedChapter"},
                   "open manual.book as book\nopen ch1.fm as ch1\n" + ChooseAudiences +
                       "answer no\n"
                       "answer ok\n"
                       "command 7\n"
                       "expect alert-contains \"One or more book components are not open.\"\n"
                       "expect alert \"-- KELM plugin message --\\n\\nColoring action cancelled by user.\"\n"
                       "expect no-alert\n" +
                       ExpectPlain("ch1")},
        ScriptCase{{"ColorAnInsertionPointsParagraph"},
                   "open ch1.fm as ch1\n" + ChooseAudiences +
                       "command 6\n"
                       "answer yes\n"
                       "command 20\n"
                       "expect alert-contains \"It will remove all format overrides\"\n"
                       "insertion-point ch1 Para[2] end\n"
                       "command 5\n"
                       "expect no-alert\n"
                       "expect selected ch1 Para[2]\n"
                       "expect text-property ch1 Para[2] color Teal\n"
                       "expect text-property ch1 Para[1] color \"\"\n"},
        // A paragraph with a next sibling, selected as an element, stays
        // selected through a whole-document pass and its uncoloring, and
        // the next Color Selection works on it alone.
        ScriptCase{{"ColoringKeepsTheSelectedParagraph"},
                   "open ch1.fm as ch1\n"
                   "select ch1 Para[1]\n" +
                       ChooseAudiences +
                       "command 6\n"
                       "expect selected ch1 Para[1]\n"
                       "answer ok\n"
                       "command 1\n"
                       "expect alert-contains \"Element:  ${id ch1 Para[1]}\"\n"
                       "answer yes\n"
                       "command 20\n"
                       "expect alert-contains \"It will remove all format overrides\"\n"
                       "expect selected ch1 Para[1]\n"
                       "command 5\n"
                       "expect no-alert\n"
                       "expect selected ch1 Para[1]\n"
                       "expect text-property ch1 Para[1] color Orange\n"
                       "expect text-property ch1 Para[2] color \"\"\n"},
        // With two documents open and the first active, the dialog (which
        // reads the local copy of the settings, hidden) leaves the first
        // active, on Cancel as on OK, and coloring works on it.
        ScriptCase{{"SetActiveSchemeLeavesTheActiveDocument"},
                   "open ch1.fm as ch1\nopen ch2.fm as ch2\nactivate ch1\n"
                   "answer dialog cv_Dialog_2DDown_wChkBox click 10\n"
                   "command 8\n"
                   "expect active-document ch1\n" +
                       ChooseAudiences +
                       "command 8\n"
                       "expect active-document ch1\n" +
                       ChooseAudiences +
                       "command 6\n"
                       "expect active-document ch1\n"
                       "expect no-alert\n" +
                       ExpectColored("ch1") + ExpectPlain("ch2")}),
    CaseName());

}  // namespace
}  // namespace testsupport
