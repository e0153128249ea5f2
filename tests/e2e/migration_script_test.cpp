// "Migrate Dowser Settings..." through the real kelm program: the command,
// by its number and by its tag, asks its three questions, migrates the
// active Dowser document into the master and the local copy, and reports.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"

namespace testsupport {
namespace {

const std::string MasterSettings = MainSettings(
    CategoryDefinitions() + Definition("FilterSchemes") + Definition("ColoringSchemes") +
        Definition("ValidationSchemes") + SchemeDefinition({"Comment"}) + RuleDefinition("integer") +
        EntryDefinition() + Definition("ColorList", {{"Names", "strings"}}, "paragraph") + Definition("AttributeList"),
    Named("SchemeCategory", "Team", Element("FilterSchemes") + Element("ColoringSchemes") + Element("ValidationSchemes")),
    Element("ColorList", Attribute("Names", {"Red"})) + Element("AttributeList"));

// One filter scheme and one coloring scheme with an uncolor rule.
const std::string DowserSettings = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="MasterSettings" type="container"/>
    <element-def tag="FilterSchemes" type="container"/>
    <element-def tag="ColorizerSchemes" type="container"/>
    <element-def tag="FilterScheme" type="container"><attribute name="SchemeName" type="string"/></element-def>
    <element-def tag="ColorizerScheme" type="container"><attribute name="SchemeName" type="string"/></element-def>
    <element-def tag="ColorizerRule" type="container"><attribute name="RuleColor" type="string"/></element-def>
    <element-def tag="Condition" type="container">
      <attribute name="AttributeName" type="string"/>
      <attribute name="AttributeValues" type="strings"/>
    </element-def>
  </catalog>
  <flow name="A" main="yes">)" +
    Element("MasterSettings",
            Element("FilterSchemes",
                    Element("FilterScheme", Attribute("SchemeName", {"Experts"}) +
                                                Element("Condition", Attribute("AttributeName", {"Audience"}) +
                                                                         Attribute("AttributeValues", {"Expert"})))) +
                Element("ColorizerSchemes",
                        Element("ColorizerScheme",
                                Attribute("SchemeName", {"Plain"}) +
                                    Element("ColorizerRule", Attribute("RuleColor", {"--Uncolor--"}))))) +
    "</flow>\n</document>\n";

const char* const MasterPath = "team/master.fm";
const char* const LocalCopyPath = "settings/Corvane/KELM_MainSettings_LocalCopy.fm";

struct CommandCase : NamedCase {
    const char* command;
};

class MigrationScript : public ::testing::TestWithParam<CommandCase> {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write(MasterPath, MasterSettings);
        folder_.Write("dowser.fm", DowserSettings);
    }
    ScriptFolder folder_;
};

TEST_P(MigrationScript, MigratesTheActiveDowserDocumentIntoTheMasterAndTheLocalCopy) {
    const std::string script = FirstStartWithMaster(MasterPath) +
                               "open dowser.fm\n"
                               "answer yes\n"
                               "answer yes\n"
                               "answer yes\n"
                               "answer ok\n"
                               "command " +
                               GetParam().command +
                               "\n"
                               "expect alert-contains \"This is generally a one-time task.\"\n"
                               "expect alert-contains \"include the master attribute list from Dowser?\"\n"
                               "expect alert-contains \"This is your last chance to back out.\"\n"
                               "expect alert \"-- KELM plugin message --\\n\\nMigration complete.  Schemes "
                               "migrated:\\n\\nFilter:  1\\nColoring:  1\\nValidation:  0\\n\\nMaster attributes "
                               "migrated:  0\\n\\nYou can see the migrated schemes by opening the scheme editor "
                               "and looking under the Dowser category.\"\n"
                               "expect no-alert\n"
                               "expect dialogs\n"
                               "expect not-open " +
                               MasterPath + "\n";
    const KelmRun run = RunScript(folder_, script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
    for (const char* file : {MasterPath, LocalCopyPath}) {
        const std::string saved = folder_.Read(file);
        EXPECT_NE(saved.find("<value>Dowser</value>"), std::string::npos) << file;
        EXPECT_NE(saved.find("<value>1  &lt;refresh EDD&gt;</value>"), std::string::npos) << file;
        EXPECT_NE(saved.find("<value>Experts</value>"), std::string::npos) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, MigrationScript,
                         ::testing::Values(CommandCase{{"ByNumber"}, "18"}, CommandCase{{"ByTag"}, "zol_MigrateDWR"}),
                         CaseName());

}  // namespace
}  // namespace testsupport
