// "Filter Document..." as a "source file" filter through the real kelm
// program, on a chapter whose author hides a draft under a condition of
// their own: the question that names it, the edition without the draft, and
// the restore that shows it again.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/shipped_settings.h"

namespace testsupport {
namespace {

// "Team" has the filter scheme "Beta out" (Product Alpha or empty).
const std::string MasterSettings = MainSettings(
    CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
        Definition("ValidationSchemes") + SchemeDefinition() + EntryDefinition() +
        Definition("ColorList", {{"Names", "strings"}}, "paragraph") + Definition("AttributeList"),
    Named("SchemeCategory", "Team",
          Element("FilterSchemes",
                  Named("Scheme", "Beta out",
                        Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
                            Attribute("IgnoreCaseSensitivity", {"False"}) + Attribute("ProcessAllFlows", {"False"}) +
                            Entry("Product", {"Alpha", "&lt;no value&gt;"}))) +
              Element("ColoringSchemes") + Element("ValidationSchemes")),
    Element("ColorList", Attribute("Names", {"Red"})) + Element("AttributeList"));

// The author keeps a draft sentence out of view under "Draft".
const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <settings show-all-conditions="no" window="0 0 800 600"/>
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Product" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph"><attribute name="Product" type="strings"/></element-def>
  </catalog>
  <formats><condition name="Draft" shown="no"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><attribute name="Product"><value>Alpha</value></attribute>For everyone.</element>
      <element tag="Para"><attribute name="Product"><value>Alpha</value></attribute>Kept. <run conditions="Draft">Only in drafts.</run></element>
      <element tag="Para"><attribute name="Product"><value>Beta</value></attribute>Gone.</element>
    </element>
  </flow>
</document>
)";

std::string TeamPreferences(const std::string& masterPath) {
    std::string settings = ReadSourceFile("examples/install/CV_Settings_TEMPKELM.fm");
    SetPreference(&settings, "MainSettingsDocPath", masterPath);
    SetPreference(&settings, "DefaultCategory", "Team");
    return settings;
}

// Filter Document with the first scheme of "Team" as a "source file" filter.
const std::string SourceFileFilter =
    "open ch1.fm\n"
    "answer dialog zol_Dialog_Filter click 17\n"
    "answer dialog zol_Dialog_Filter click 22\n";

const std::string NamesDraft =
    "expect alert-contains \"This \\\"source file\\\" filter removes the conditions already set in the files it "
    "filters: \\\"Draft\\\".\"\n";

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start
};

class SourceFilterScripts : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        const std::filesystem::path master = folder_.Write("team/master.fm", MasterSettings);
        folder_.Write("settings/Corvane/CV_Settings.fm", TeamPreferences(master.string()));
        folder_.Write("ch1.fm", Chapter);
        folder_.MakeFolder("out");
    }
    ScriptFolder folder_;
};

TEST_P(SourceFilterScripts, RunAsAnAuthorWouldUseThem) {
    const KelmRun run = RunScript(folder_, LaterStart() + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, SourceFilterScripts,
    ::testing::Values(
        ScriptCase{{"TheDraftStaysOutOfTheEditionUntilARestoreShowsIt"},
                   SourceFileFilter +
                       "answer yes\n"
                       "answer ok\n"
                       "command 9\n" +
                       NamesDraft +
                       "expect alert-contains \"Filter complete.\"\n"
                       "expect no-alert\n"
                       "expect condition ch1.fm Hidden hidden\n"
                       "render ch1.fm out/edition.html\n"
                       "expect file-contains out/edition.html \"For everyone.\"\n"
                       "expect file-lacks out/edition.html \"Gone.\"\n"
                       "expect file-lacks out/edition.html \"Only in drafts.\"\n"
                       "answer yes\n"
                       "command 16\n"
                       "expect alert-contains \"It will remove most or all native conditional text\"\n"
                       "expect no-alert\n"
                       "render ch1.fm out/restored.html\n"
                       "expect file-contains out/restored.html \"Only in drafts.\"\n"},
        ScriptCase{{"ANoToTheQuestionLeavesTheChapterAsItWas"},
                   SourceFileFilter +
                       "answer no\n"
                       "command 9\n" +
                       NamesDraft +
                       "expect no-alert\n"
                       "expect modified ch1.fm no\n"
                       "expect text-property-at ch1.fm Para[2] 6 conditions Draft\n"
                       "expect condition ch1.fm Hidden absent\n"}),
    CaseName());

}  // namespace
}  // namespace testsupport
