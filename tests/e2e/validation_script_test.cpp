// The validation commands and auto-validation through the real kelm
// program: the set-active-scheme dialog first, book, document and selection
// reports, a closed chapter, Esc, and the alerts shown while an author edits.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/kelm_runner.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/shipped_settings.h"

namespace testsupport {
namespace {

using testsupport::Attribute;
using testsupport::Element;
using testsupport::Named;

// One category "Team" with the validation scheme "Audiences": Audience is
// Novice or Expert, in every flow.
const std::string MasterSettings = testsupport::MainSettings(
    testsupport::CategoryDefinitions() + testsupport::Definition("FilterSchemes") + testsupport::Definition("ColoringSchemes") +
        testsupport::Definition("ValidationSchemes") + testsupport::SchemeDefinition() + testsupport::EntryDefinition() +
        testsupport::Definition("ColorList", {{"Names", "strings"}}, "paragraph") + testsupport::Definition("AttributeList"),
    Named("SchemeCategory", "Team",
          Element("FilterSchemes") + Element("ColoringSchemes") +
              Element("ValidationSchemes",
                      Named("Scheme", "Audiences",
                            Attribute("IncludeEDDDefaults", {"False"}) + Attribute("SpaceDelimitedVals", {"True"}) +
                                Attribute("IgnoreCaseSensitivity", {"False"}) + Attribute("ProcessAllFlows", {"True"}) +
                                testsupport::Entry("Audience", {"Novice", "Expert"})))),
    Element("ColorList", Attribute("Names", {"Red"})) + Element("AttributeList"));

std::string Para(const std::string& audience, const std::string& text) {
    return Element("Para", Attribute("Audience", {audience}) + text);
}

// A chapter whose main flow holds the paragraphs given and whose second
// flow, "Sidebar", one paragraph for the audience given.
std::string Chapter(const std::string& paras, const std::string& sidebarAudience = "Novice") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Audience" type="strings"/><attribute name="id" type="string"/>
    </element-def>
  </catalog>
  <flow name="A" main="yes"><element tag="Chapter">)" +
           paras + R"(</element></flow>
  <flow name="Sidebar"><element tag="Chapter">)" +
           Para(sidebarAudience, "In the sidebar.") + R"(</element></flow>
</document>
)";
}

const std::string CleanChapter = Chapter(Para("Novice", "For novices.") + Para("Expert", "For experts."));
const std::string MisspeltChapter = Chapter(Para("Novice", "For novices.") + Para("Expret", "For experts."));

std::string LongChapter() {
    std::string paras;
    for (int i = 1; i <= 150; ++i) paras += Para(i == 150 ? "Late" : "Novice", "Paragraph.");
    return Chapter(paras, "InSidebar");
}

// The settings a team member has after setting KELM up for validation: the
// shipped preferences with the team's master, category and scheme, rule 1
// and auto-validation on.
std::string TeamPreferences(const std::string& masterPath) {
    return TeamSettings(masterPath, {{"DefaultCategory", "Team"},
                                     {"DefaultValidationScheme", "Audiences"},
                                     {"AutoValidateAttrs", "1"},
                                     {"ValRule1Active", "1"}});
}

const std::string Start =
    "settings settings\n"
    "start\n"
    "expect no-alert\n";

const std::string OpenReport = "open settings/Corvane/KELM_Plugin_Report.fm as report\n";
const std::string ReportClosed = "expect not-open settings/Corvane/KELM_Plugin_Report.fm\n";

// Chooses the Audiences scheme in the dialog shown before validating and confirms it.
const std::string ConfirmScheme =
    "answer dialog cv_Dialog_2DDown_wChkBox pick 3 Team\n"
    "answer dialog cv_Dialog_2DDown_wChkBox pick 6 Audiences\n"
    "answer dialog cv_Dialog_2DDown_wChkBox click 9\n";

struct ScriptCase : NamedCase {
    std::string script;  // what runs after the start
};

class ValidationScripts : public ::testing::TestWithParam<ScriptCase> {
protected:
    void SetUp() override {
        const std::filesystem::path master = folder_.Write("team/master.fm", MasterSettings);
        folder_.Write("settings/Corvane/CV_Settings.fm", TeamPreferences(master.string()));
        folder_.Write("settings/Corvane/CV_Plugin_Report_Template.fm",
                      ReadSourceFile("examples/install/CV_Plugin_Report_Template.fm"));
        folder_.Write("ch1.fm", CleanChapter);
        folder_.Write("ch2.fm", MisspeltChapter);
        folder_.Write("ch3.fm", MisspeltChapter);
        folder_.Write("long.fm", LongChapter());
        folder_.Write("manual.book", testsupport::BookText({"ch1.fm", "ch2.fm", "ch3.fm"}));
        folder_.Write("long.book", testsupport::BookText({"long.fm", "ch3.fm"}));
    }
    ScriptFolder folder_;
};

TEST_P(ValidationScripts, RunAsAnAuthorWouldUseThem) {
    const KelmRun run = RunScript(folder_, Start + GetParam().script);
    EXPECT_EQ(run.status, 0) << run.err << "\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ValidationScripts,
    ::testing::Values(
        // The report names the closed chapter and links to the finding in the third.
        ScriptCase{{"ValidateABookWithAClosedChapter"},
                   "open manual.book as book\nopen ch1.fm as ch1\nopen ch3.fm as ch3\nactivate book\n" +
                       ConfirmScheme +
                       "command 13\n"
                       "expect transcript-contains \"modal: Validate Book\"\n"
                       "expect transcript-contains \"modeless: Validating Book...\"\n"
                       "expect no-alert\n"
                       "expect not-open ch2.fm\n" +
                       OpenReport +
                       "expect text-contains report root \"The file \\\"ch2.fm\\\" is not open. Could not validate.\"\n"
                       "expect text-contains report root \"The value \\\"Expret\\\" is specified for the Audience\"\n"
                       "expect text-contains report root \"Validating...   ch1.fm \"\n"
                       "follow-link \"openObjectId ${path ch3}:5 ${uid ch3 Para[2]}\"\n"
                       "expect selected ch3 Para[2]\n"},
        // The site of the book takes the report the validation left open;
        // its links lead to the chapters' anchors, the closed chapter's too.
        ScriptCase{{"TheSiteOfAValidatedBookLinksTheReportToTheChapters"},
                   "open manual.book as book\nopen ch1.fm as ch1\nopen ch3.fm as ch3\nactivate book\n" +
                       ConfirmScheme +
                       "command 13\n"
                       "expect no-alert\n"
                       "render-site site book\n"
                       "expect not-open ch2.fm\n"
                       "expect file-contains site/index.html \"ch2.fm</a> <span class=\\\"closed\\\">\"\n"
                       "expect file-contains site/index.html \"<a href=\\\"KELM_Plugin_Report.html\\\">\"\n"
                       "expect file-contains site/KELM_Plugin_Report.html \"Summary of the findings\"\n"
                       "expect file-contains site/KELM_Plugin_Report.html "
                       "\"<a href=\\\"ch3.html#${uid ch3 Para[2]}\\\"\"\n"
                       "expect file-contains site/ch3.html \"id=\\\"${uid ch3 Para[2]}\\\">For experts.\"\n"
                       "expect file-lacks site/KELM_Plugin_Report.html \"kelm:\"\n"},
        ScriptCase{{"ValidateACleanDocument"},
                   "open ch1.fm as ch1\n" + ConfirmScheme +
                       "answer ok\n"
                       "command 12\n"
                       "expect transcript-contains \"modal: Validate Document\"\n"
                       "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in document.\"\n" +
                       ReportClosed},
        // A paragraph with a next sibling, selected as an element, is still
        // selected after the document is validated, and Validate Selection
        // then checks it.
        ScriptCase{{"ValidatingKeepsTheSelectedParagraph"},
                   "open ch1.fm as ch1\nselect ch1 Para[1]\n" + ConfirmScheme +
                       "answer ok\n"
                       "command 12\n"
                       "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in document.\"\n"
                       "expect selected ch1 Para[1]\n"
                       "answer ok\n"
                       "command 11\n"
                       "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in selection.\"\n" +
                       ReportClosed},
        // The report's page shows its headings and messages in the formats
        // of the template's definitions.
        ScriptCase{{"TheReportPageShowsHeadingsAndMessagesInTheirFormats"},
                   "open ch3.fm as ch3\n" + ConfirmScheme +
                       "command 12\n"
                       "expect no-alert\n" +
                       OpenReport +
                       "render report report.html\n"
                       "expect file-contains report.html \".pf-Heading2 { font-size: 13pt; font-weight: bold;\"\n"
                       "expect file-contains report.html \"class=\\\"pf-Heading1\\\">KELM "
                       "Validation Report</p>\"\n"
                       "expect file-contains report.html \"class=\\\"pf-Heading2\\\">Rule \"\n"
                       "expect file-contains report.html \"class=\\\"pf-Message\\\">The "
                       "value\"\n"},
        ScriptCase{{"CancelTheDialogAndNothingIsValidated"},
                   "open ch3.fm as ch3\n"
                   "answer dialog cv_Dialog_2DDown_wChkBox click 10\n"
                   "command 12\n"
                   "expect no-alert\n" +
                       ReportClosed},
        // The selection command never shows the dialog; elements after the
        // paragraph are not examined.
        ScriptCase{{"ValidateTheParagraphAtTheInsertionPoint"},
                   "open ch3.fm as ch3\n"
                   "insertion-point ch3 Para[1] end\n"
                   "answer ok\n"
                   "command 11\n"
                   "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in selection.\"\n"
                   "insertion-point ch3 Para[2]\n"
                   "command zol_ValidateSelection\n"
                   "expect no-alert\n" +
                       OpenReport + "expect text-contains report root \"Expret\"\n"},
        // Esc before the first check, confirmed: the rest of the first flow
        // (its last paragraph is misspelt), the sidebar (misspelt too) and
        // the second chapter are not validated. The report keeps the book's
        // link as its one hyperlink line and the first chapter's heading.
        ScriptCase{{"EscStopsTheWholeBook"},
                   "open long.book as book\nopen long.fm\nopen ch3.fm\nactivate book\n" + ConfirmScheme +
                       "press-esc after 1\n"
                       "answer yes\n"
                       "answer ok\n"
                       "command 13\n"
                       "expect alert \"Are you sure you want to cancel this operation?\"\n"
                       "expect alert \"-- KELM plugin message --\\n\\nNo validation errors found in book.\"\n" +
                       OpenReport +
                       "expect text-contains report root \"Validating...   long.fm \"\n"
                       "expect no-element report \"Heading2Hyperlink[2]\"\n"
                       "expect no-element report \"HyperlinkMessage[2]\"\n"},
        // One alert per finding; an edit of the id attribute is not checked.
        ScriptCase{{"AutoValidationWhileEditing"},
                   "open ch1.fm as ch1\n"
                   "answer ok\n"
                   "set-attribute ch1 Para[1] Audience Expret\n"
                   "expect alert \"-- KELM plugin message --\\n\\nThe \\\"Expret\\\" value for the Audience attribute "
                   "is invalid, according to the active validation scheme.  (Active scheme: Audiences)\"\n"
                   "set-attribute ch1 Para[1] id p1\n"
                   "expect no-alert\n"
                   "set-attribute ch1 Para[1] Audience Expert\n"
                   "expect no-alert\n" +
                       ReportClosed}),
    CaseName());

}  // namespace
}  // namespace testsupport
