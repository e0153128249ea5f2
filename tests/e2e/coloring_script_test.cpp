// The coloring menu commands through the real kelm program: the
// set-active-scheme dialog before coloring, document and book coloring,
// closed book components and uncoloring, on a team settings file of its own.
#include <gtest/gtest.h>

#include <string>

#include "e2e/kelm_runner.h"

namespace e2e {
namespace {

// One category "Team" with the coloring scheme "Audiences": experts orange
// and underlined, novices teal with a change bar.
const char* const MasterSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="ZOL_MainSettings" type="container"/>
    <element-def tag="SchemeCategories" type="container"/>
    <element-def tag="SchemeCategory" type="container"><attribute name="Name" type="string"/></element-def>
    <element-def tag="FilterSchemes" type="container"/>
    <element-def tag="ColoringSchemes" type="container"/>
    <element-def tag="ValidationSchemes" type="container"/>
    <element-def tag="Scheme" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="IncludeEDDDefaults" type="string"/>
      <attribute name="SpaceDelimitedVals" type="string"/>
      <attribute name="IgnoreCaseSensitivity" type="string"/>
      <attribute name="ProcessAllFlows" type="string"/>
    </element-def>
    <element-def tag="Rule" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="Style" type="integer"/>
      <attribute name="MatchAll" type="integer"/>
      <attribute name="Override" type="integer"/>
    </element-def>
    <element-def tag="Attribute" type="container">
      <attribute name="Name" type="string"/>
      <attribute name="Values" type="strings"/>
    </element-def>
    <element-def tag="ColorList" type="container" text="paragraph"><attribute name="Names" type="strings"/></element-def>
    <element-def tag="AttributeList" type="container"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="ZOL_MainSettings">
      <element tag="SchemeCategories">
        <element tag="SchemeCategory">
          <attribute name="Name"><value>Team</value></attribute>
          <element tag="FilterSchemes"/>
          <element tag="ColoringSchemes">
            <element tag="Scheme">
              <attribute name="Name"><value>Audiences</value></attribute>
              <attribute name="IncludeEDDDefaults"><value>False</value></attribute>
              <attribute name="SpaceDelimitedVals"><value>True</value></attribute>
              <attribute name="IgnoreCaseSensitivity"><value>False</value></attribute>
              <attribute name="ProcessAllFlows"><value>False</value></attribute>
              <element tag="Rule">
                <attribute name="Name"><value>1  Orange</value></attribute>
                <attribute name="Style"><value>3</value></attribute><attribute name="MatchAll"><value>0</value></attribute><attribute name="Override"><value>0</value></attribute>
                <element tag="Attribute"><attribute name="Name"><value>Audience</value></attribute><attribute name="Values"><value>Expert</value></attribute></element>
              </element>
              <element tag="Rule">
                <attribute name="Name"><value>2  Teal</value></attribute>
                <attribute name="Style"><value>5</value></attribute><attribute name="MatchAll"><value>0</value></attribute><attribute name="Override"><value>0</value></attribute>
                <element tag="Attribute"><attribute name="Name"><value>Audience</value></attribute><attribute name="Values"><value>Novice</value></attribute></element>
              </element>
            </element>
          </element>
          <element tag="ValidationSchemes"/>
        </element>
      </element>
      <element tag="ColorList"><attribute name="Names"><value>Orange</value><value>Teal</value></attribute></element>
      <element tag="AttributeList"/>
    </element>
  </flow>
</document>
)";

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

const char* const Book = R"(<?xml version="1.0" encoding="UTF-8"?>
<book version="1">
  <component path="ch1.fm"/>
  <component path="ch2.fm"/>
  <component path="ch3.fm"/>
</book>
)";

// Installs KELM with the team's settings and starts it (the first start's welcome answered).
const std::string Start =
    "install settings master team/master.fm\n"
    "settings settings\n"
    "answer ok\n"
    "start\n"
    "expect alerts 1\n";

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
                       "expect text-property ch1 Para[1] color \"\"\n"}),
    CaseName());

}  // namespace
}  // namespace e2e
