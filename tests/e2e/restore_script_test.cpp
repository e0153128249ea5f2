// The restore commands through the real kelm program: Restore Document and
// Restore Book with their questions, a closed chapter left closed, and the
// messages when no document or book is active.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"

namespace testsupport {
namespace {

using testsupport::Element;
using testsupport::Named;

// A team with one empty category: the restore commands need no scheme.
const std::string MasterSettings = testsupport::MainSettings(
    testsupport::CategoryDefinitions() + testsupport::Definition("FilterSchemes") +
        testsupport::Definition("ColoringSchemes") + testsupport::Definition("ValidationSchemes") +
        testsupport::SchemeDefinition() + testsupport::EntryDefinition() +
        testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph") +
        testsupport::Definition("AttributeList"),
    Named("SchemeCategory", "Team", Element("FilterSchemes") + Element("ColoringSchemes") + Element("ValidationSchemes")),
    Element("ColorList") + Element("AttributeList"));

// A chapter as a source-file filter leaves it: text under "Hidden", hidden,
// and an author's own Draft text.
const char* const Chapter = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <settings show-all-conditions="no" window="0 0 800 600"/>
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph"/>
  </catalog>
  <formats><condition name="Hidden" shown="no"/><condition name="Draft" shown="yes"/></formats>
  <flow name="A" main="yes">
    <element tag="Chapter">
      <element tag="Para"><run conditions="Hidden">Filtered out.</run></element>
      <element tag="Para"><run conditions="Draft">A draft.</run></element>
      <element tag="Para">For everyone.</element>
    </element>
  </flow>
</document>
)";

const std::string Start = FirstStartWithMaster("team/master.fm");

const std::string Restored =
    "expect text-property ch1 Para[1] conditions\n"
    "expect text-property ch1 Para[2] conditions\n"
    "expect condition ch1 Hidden hidden\n"
    "render ch1 out/ch1.html\n"
    "expect file-contains out/ch1.html \"Filtered out.\"\n";

const std::string StillHidden =
    "expect text-property ch1 Para[1] conditions Hidden\n"
    "expect text-property ch1 Para[2] conditions Draft\n"
    "render ch1 out/ch1.html\n"
    "expect file-lacks out/ch1.html \"Filtered out.\"\n";

const std::string DocumentQuestion = "It will remove most or all native conditional text from the document.";
const std::string BookQuestion = "It will not open any documents that are currently closed.";

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start
};

class RestoreCommands : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        folder_.MakeFolder("settings");
        folder_.Write("team/master.fm", MasterSettings);
        for (const char* name : {"ch1.fm", "ch2.fm"}) folder_.Write(name, Chapter);
        folder_.Write("manual.book", testsupport::BookText({"ch1.fm", "ch2.fm"}));
    }
    ScriptFolder folder_;
};

TEST_P(RestoreCommands, RunAsAnAuthorWouldUseThem) {
    const KelmRun run = RunScript(folder_, Start + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RestoreCommands,
    ::testing::Values(
        ScriptCase{{"RestoreDocumentShowsTheHiddenText"},
                   "open ch1.fm as ch1\n" + StillHidden +
                       "answer yes\n"
                       "command 16\n"
                       "expect alert-contains \"" + DocumentQuestion + "\"\n"
                       "expect no-alert\n" + Restored},
        ScriptCase{{"RestoreDocumentAnsweredNoChangesNothing"},
                   "open ch1.fm as ch1\n"
                   "answer no\n"
                   "command zol_RestoreDoc\n"
                   "expect alert-contains \"" + DocumentQuestion + "\"\n"
                   "expect modified ch1 no\n" + StillHidden},
        ScriptCase{{"RestoreDocumentWithoutADocument"},
                   "answer ok\n"
                   "command 16\n"
                   "expect alert \"-- KELM plugin message --\\n\\nNo active document. Cannot continue.\"\n"
                   "expect no-alert\n"},
        ScriptCase{{"RestoreBookLeavesAClosedChapterClosed"},
                   "open manual.book as book\n"
                   "open ch1.fm as ch1\n"
                   "activate book\n"
                   "answer yes\n"
                   "command 17\n"
                   "expect alert-contains \"" + BookQuestion + "\"\n"
                   "expect no-alert\n" + Restored +
                   "expect not-open ch2.fm\n"
                   "expect file-contains ch2.fm \"<run conditions=\\\"Hidden\\\">Filtered out.</run>\"\n"
                   "expect active-book book\n"},
        ScriptCase{{"RestoreBookAnsweredNoChangesNothing"},
                   "open manual.book as book\n"
                   "open ch1.fm as ch1\n"
                   "activate book\n"
                   "answer no\n"
                   "command zol_RestoreBook\n"
                   "expect alert-contains \"" + BookQuestion + "\"\n"
                   "expect modified ch1 no\n" + StillHidden},
        ScriptCase{{"RestoreBookWithoutABook"},
                   "open ch1.fm as ch1\n"
                   "answer ok\n"
                   "command 17\n"
                   "expect alert \"-- KELM plugin message --\\n\\nNo active book. Cannot continue.\"\n"
                   "expect no-alert\n" + StillHidden}),
    CaseName());

}  // namespace
}  // namespace testsupport
