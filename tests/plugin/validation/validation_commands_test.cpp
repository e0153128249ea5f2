// The validation commands and auto-validation against the real host library,
// with the plug-in's dialog resources loaded for the status window and the
// set-active-scheme dialog: what each command works on, the report's blocks,
// selections, flows, Esc, the messages and the report template's failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_commands.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_switches.h"
#include "tests/support/main_settings_fixture.h"
#include "tests/support/named_case.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using testsupport::Banner;

const std::string NoFileMessage = Banner + "No active book or document. Cannot validate.";
const std::string NoSchemeMessage = Banner + "Cannot validate - no active validation scheme.";
const std::string CancelQuestion = "Are you sure you want to cancel this operation?";

std::string NoErrors(const std::string& scope) { return Banner + "No validation errors found in " + scope + "."; }

const char* const ReportCatalog = R"(
  <catalog>
    <element-def tag="Report" type="container"/>
    <element-def tag="SingleLine" type="container" text="paragraph"/>
    <element-def tag="Heading1" type="container" text="paragraph"/>
    <element-def tag="Heading1Hyperlink" type="container" text="paragraph"/>
    <element-def tag="Heading2" type="container" text="paragraph"/>
    <element-def tag="Heading2Hyperlink" type="container" text="paragraph"/>
    <element-def tag="NormalMessage" type="container" text="paragraph"/>
    <element-def tag="HyperlinkMessage" type="container" text="paragraph"/>
    <element-def tag="ShortDate" type="container" text="paragraph"/>
    <element-def tag="LongDate" type="container" text="paragraph"/>
  </catalog>)";

std::string ReportTemplate(const std::string& mainFlow) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">)") +
           ReportCatalog + R"(
  <flow name="A" main="yes">)" +
           mainFlow + R"(</flow>
</document>
)";
}

const std::string StructuredTemplate = ReportTemplate(R"(<element tag="Report"/>)");
const std::string UnstructuredTemplate = ReportTemplate("<p>Report</p>");

// A Para with the Audience value given ("" for none) and optional content.
std::string Para(const std::string& audience, const std::string& content = "Text.") {
    return testsupport::Element("Para", (audience.empty() ? "" : testsupport::Attribute("Audience", {audience})) + content);
}

std::string Emph(const std::string& audience) {
    return testsupport::Element("Emph", testsupport::Attribute("Audience", {audience}) + "big");
}

std::string Structured(const std::string& paras) { return testsupport::Element("Chapter", paras); }

// A chapter whose flows are given in order; the first one is the main flow.
std::string Chapter(const std::vector<std::string>& flows) {
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"><attribute name="Audience" type="strings"/></element-def>
    <element-def tag="Para" type="container" text="paragraph">
      <attribute name="Audience" type="strings"/><attribute name="Product" type="strings"/>
    </element-def>
    <element-def tag="Emph" type="container" text="inline"><attribute name="Audience" type="strings"/></element-def>
  </catalog>
)";
    for (std::size_t i = 0; i < flows.size(); ++i) {
        text += "  <flow name=\"F" + std::to_string(i + 1) + "\"" + (i == 0 ? " main=\"yes\"" : "") + ">" + flows[i] +
                "</flow>\n";
    }
    return text + "</document>\n";
}

std::string OneFlowChapter(const std::string& paras) { return Chapter({Structured(paras)}); }

const std::string CleanChapter = OneFlowChapter(Para("Novice") + Para("Expert") + Para(""));

const std::string Book = testsupport::BookText({"ch1.fm", "ch2.fm", "ch3.fm"});

// --- The report's lines, as "Tag|text" ----------------------------------------------

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string Blank = "NormalMessage|   ";
const std::string Empty = "SingleLine|";

Lines BookHeader(const std::string& bookName) {
    return {Blank,
            Empty,
            Empty,
            Blank,
            "Heading1|Validating entire book...  ",
            "HyperlinkMessage|" + bookName + "  ",
            "NormalMessage|Validation scheme: Test ",
            "LongDate|",
            Blank,
            Empty,
            Empty};
}

Lines DocumentHeader(const std::string& fileName, bool withScheme) {
    Lines lines = {Blank, Blank, Empty, "Heading2Hyperlink|Validating...   " + fileName + " "};
    if (withScheme) lines.push_back("NormalMessage|Validation scheme: Test ");
    lines.push_back(Blank);
    return lines;
}

Lines CleanDocumentFooter() { return {"NormalMessage|No errors found in document.  ", Empty}; }
Lines DocumentFooter() { return {Empty}; }

Lines Unopened(const std::string& fileName) {
    return {Blank, "NormalMessage|The file \"" + fileName + "\" is not open. Could not validate."};
}

Lines BookFooter() { return {Empty, Empty}; }

// The three lines of a rule 1 finding on a Para.
Lines Finding(const std::string& value) {
    return {"Heading2|Rule 1 (Invalid syntax):",
            "NormalMessage|The value \"" + value +
                "\" is specified for the Audience attribute of a Para element, but is not included in the validation "
                "scheme. It may be misspelled or invalid. Check the syntax.",
            "HyperlinkMessage| >> Click here."};
}

std::string RuleOneAlert(const std::string& value, const std::string& attribute) {
    return Banner + "The \"" + value + "\" value for the " + attribute +
           " attribute is invalid, according to the active validation scheme.  (Active scheme: Test)";
}

class ValidationCommands : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::string error;
        ASSERT_TRUE(platform::LoadPlugin(KELM_BIN_DIR "/libkelm.so", &error)) << error;
        ReportTemplatePath = Path("CV_Plugin_Report_Template.fm");
        ReportPath = Path("KELM_Plugin_Report.fm");
        testsupport::WriteFile(ReportTemplatePath, StructuredTemplate);
        UseScheme({});
        ValRule1Active = 1;
        AskSchemeBeforeValidation = 0;
        testsupport::WriteFile(Path("manual.book"), Book);
    }
    void TearDown() override {
        EXPECT_EQ(ReportDocument, 0u);
        EXPECT_EQ(StatusDialog, 0u);
        EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
        EXPECT_THAT(platform::PendingAnswers(), IsEmpty());
        PluginTest::TearDown();
    }
    static void UseScheme(SchemeOptions options) {
        ActiveValidationSchemeName = "Test";
        ValidationOptions = options;
        ValidationEntries = {{"Audience", {{"Novice", "Expert"}}}, {"Product", {{"Alpha"}}}};
    }
    static void AnswerAlerts(int count) {
        for (int i = 0; i < count; ++i) platform::QueueAlertAnswer(true);
    }
    ObjectId OpenReport() const { return platform::FindOpenFile(ReportPath); }
    bool ReportWasMade() const { return std::filesystem::exists(ReportPath); }
    Lines ReportLines() const {
        const ObjectId report = OpenReport();
        Lines lines;
        if (report == 0) return lines;
        for (ObjectId line : testsupport::MainFlowRootChildren(report)) {
            lines.push_back(Tag(report, line) + "|" + platform::ElementText(report, line));
        }
        return lines;
    }
    // The offending values the report's rule 1 messages name, in order.
    Lines ReportedValues() const {
        const std::string prefix = "NormalMessage|The value \"";
        Lines values;
        for (const std::string& line : ReportLines()) {
            if (line.rfind(prefix, 0) == 0) {
                values.push_back(line.substr(prefix.size(), line.find('"', prefix.size()) - prefix.size()));
            }
        }
        return values;
    }
    // The file names of the document headers in the report, in order.
    Lines ValidatedFiles() const {
        const std::string prefix = "Heading2Hyperlink|Validating...   ";
        Lines names;
        for (const std::string& line : ReportLines()) {
            // Each name is followed by one space.
            if (line.rfind(prefix, 0) == 0) {
                names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
            }
        }
        return names;
    }
    static bool TranscriptHas(const std::string& line) {
        for (const std::string& entry : platform::Transcript()) {
            if (entry == line) return true;
        }
        return false;
    }
    static bool StatusShown() {
        for (const std::string& entry : platform::Transcript()) {
            if (entry.rfind("dialog shown: cv_Dialog_Status", 0) == 0) return true;
        }
        return false;
    }
    // The insertion point one character into the element's text.
    static void PutInsertionPointInto(ObjectId doc, ObjectId element) {
        TextLoc at = F_ApiGetTextRange(doc, element, ElemTextRange).begin;
        at.offset += 1;
        F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{at, at});
    }
};

// --- Books ---------------------------------------------------------------------------

TEST_F(ValidationCommands, ABookReportListsEachComponentInBookOrderAndNamesTheClosedOne) {
    OpenInFolder("manual.book");
    OpenText("ch1.fm", CleanChapter);
    testsupport::WriteFile(Path("ch2.fm"), OneFlowChapter(Para("Missed")));
    OpenText("ch3.fm", OneFlowChapter(Para("Novice") + Para("Bad")));
    RunValidationCommand(ActValidateBook, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(ReportLines(), ElementsAreArray(BookHeader("manual.book") + DocumentHeader("ch1.fm", false) +
                                                CleanDocumentFooter() + Unopened("ch2.fm") +
                                                DocumentHeader("ch3.fm", false) + Finding("Bad") + DocumentFooter() +
                                                BookFooter()));
    EXPECT_EQ(platform::FindOpenFile(Path("ch2.fm")), 0u) << "a closed component is never opened";
    EXPECT_TRUE(TranscriptHas("dialog shown: cv_Dialog_Status 1224 modeless: Validating Book..."));
}

TEST_F(ValidationCommands, ABookReportStaysOpenWithoutFindings) {
    OpenInFolder("manual.book");
    OpenText("ch1.fm", CleanChapter);
    OpenText("ch3.fm", CleanChapter);
    AnswerAlerts(1);
    RunValidationCommand(ActValidateBook, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(NoErrors("book")));
    EXPECT_THAT(ReportLines(), ElementsAreArray(BookHeader("manual.book") + DocumentHeader("ch1.fm", false) +
                                                CleanDocumentFooter() + Unopened("ch2.fm") +
                                                DocumentHeader("ch3.fm", false) + CleanDocumentFooter() +
                                                BookFooter()));
}

// --- Documents -----------------------------------------------------------------------

TEST_F(ValidationCommands, ADocumentWithoutFindingsSaysSoAndClosesItsReport) {
    const ObjectId doc = OpenText("ch1.fm", CleanChapter);
    AnswerAlerts(1);
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(NoErrors("document")));
    EXPECT_TRUE(ReportWasMade());
    EXPECT_EQ(OpenReport(), 0u);
    EXPECT_TRUE(TranscriptHas("dialog shown: cv_Dialog_Status 1224 modeless: Validating Document..."));
    EXPECT_TRUE(TranscriptHas("status line 2: " + F_ApiGetString(doc, doc, PropLabel)));
}

TEST_F(ValidationCommands, ADocumentWithFindingsLeavesItsReportOpenAndItsSelectionAsItWas) {
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad") + Para("Novice") + Para("Worse")));
    PutInsertionPointInto(doc, platform::FindElement(doc, "Para[2]"));
    const TextRange before = F_ApiGetTextRange(doc, doc, DocTextSelection);
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(ReportLines(), ElementsAreArray(DocumentHeader("ch1.fm", true) + Finding("Bad") + Finding("Worse") +
                                                DocumentFooter()));
    const TextRange after = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_EQ(after.begin.object, before.begin.object);
    EXPECT_EQ(after.begin.offset, before.begin.offset);
    EXPECT_EQ(after.end.offset, before.end.offset);
}

// --- Selections ----------------------------------------------------------------------

struct SelectionCase : testsupport::NamedCase {
    const char* selector;
    enum How { InsertionPoint, ElementSelection, GivenElement } how;
    Lines values;  // what the report names
};

class ValidateSelection : public ValidationCommands, public ::testing::WithParamInterface<SelectionCase> {};

// Para[2] holds an Emph; Para[3] is the root's last child.
TEST_P(ValidateSelection, ExaminesTheElementAndItsDescendantsOnly) {
    const SelectionCase& c = GetParam();
    const ObjectId doc = OpenText(
        "ch1.fm", OneFlowChapter(Para("Bad1") + Para("Bad2", "Hello " + Emph("Bad3") + " world") + Para("Bad4")));
    const ObjectId element = platform::FindElement(doc, c.selector);
    F_ApiDeselectAll(doc);
    if (c.how == SelectionCase::InsertionPoint) PutInsertionPointInto(doc, element);
    if (c.how == SelectionCase::ElementSelection) SelectElement(doc, element);
    RunValidationCommand(ActValidateSelection, Progress::Hidden, c.how == SelectionCase::GivenElement ? element : 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(ReportedValues(), ElementsAreArray(c.values));
    EXPECT_FALSE(StatusShown());
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ValidateSelection,
    ::testing::Values(SelectionCase{"InsertionPointInAParagraph", "Para[2]", SelectionCase::InsertionPoint,
                                    {"Bad2", "Bad3"}},
                      SelectionCase{"InsertionPointInTheLastParagraph", "Para[3]", SelectionCase::InsertionPoint,
                                    {"Bad4"}},
                      SelectionCase{"SelectedElement", "Para[1]", SelectionCase::ElementSelection, {"Bad1"}},
                      SelectionCase{"GivenElementInsteadOfTheSelection", "Emph", SelectionCase::GivenElement, {"Bad3"}},
                      SelectionCase{"WholeTree", "Chapter", SelectionCase::GivenElement,
                                    {"Bad1", "Bad2", "Bad3", "Bad4"}}),
    testsupport::CaseName());

TEST_F(ValidationCommands, ASelectionWithoutFindingsSaysSoAndClosesItsReport) {
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Novice") + Para("Bad")));
    PutInsertionPointInto(doc, platform::FindElement(doc, "Para[1]"));
    AnswerAlerts(1);
    RunValidationCommand(ActValidateSelection, Progress::Hidden, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(NoErrors("selection")));
    EXPECT_TRUE(ReportWasMade());
    EXPECT_EQ(OpenReport(), 0u);
}

TEST_F(ValidationCommands, NothingSelectedDoesNothing) {
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    F_ApiDeselectAll(doc);
    RunValidationCommand(ActValidateSelection, Progress::Hidden, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_FALSE(ReportWasMade());
}

// --- Flows ---------------------------------------------------------------------------

struct FlowCase : testsupport::NamedCase {
    int processAllFlows;
    Lines alerts;
    Lines values;
    bool reportOpen;
};

class UnstructuredMainFlow : public ValidationCommands, public ::testing::WithParamInterface<FlowCase> {};

// Without all flows the command says once that it cannot work; it does not
// go on to claim that the document has no errors.
TEST_P(UnstructuredMainFlow, IsSkippedOnlyWhenEveryFlowIsProcessed) {
    const FlowCase& c = GetParam();
    UseScheme({0, 0, 0, c.processAllFlows});
    OpenText("ch1.fm", Chapter({"<p>Plain text.</p>", Structured(Para("Bad"))}));
    AnswerAlerts(static_cast<int>(c.alerts.size()));
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAreArray(c.alerts));
    EXPECT_THAT(ReportedValues(), ElementsAreArray(c.values));
    EXPECT_EQ(OpenReport() != 0, c.reportOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Flows, UnstructuredMainFlow,
    ::testing::Values(FlowCase{"AllFlows", 1, {}, {"Bad"}, true},
                      FlowCase{"MainFlowOnly",
                               0,
                               {Banner + "No structure found in the main flow. Cannot apply color."},
                               {},
                               false}),
    testsupport::CaseName());

TEST_F(ValidationCommands, EveryStructuredFlowIsWalkedInOrderWhenAllFlowsAreProcessed) {
    UseScheme({0, 0, 0, 1});
    OpenText("ch1.fm", Chapter({Structured(Para("First")), "<p>Plain.</p>", Structured(Para("Third"))}));
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(ReportedValues(), ElementsAre("First", "Third"));
}

TEST_F(ValidationCommands, OnlyTheMainFlowIsWalkedOtherwise) {
    OpenText("ch1.fm", Chapter({Structured(Para("First")), Structured(Para("Second"))}));
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(ReportedValues(), ElementsAre("First"));
}

// A book component without structure is passed over without a message.
TEST_F(ValidationCommands, ABookGoesOnPastAComponentWithoutStructure) {
    OpenInFolder("manual.book");
    OpenText("ch1.fm", Chapter({"<p>Plain text.</p>"}));
    OpenText("ch2.fm", OneFlowChapter(Para("Bad")));
    OpenText("ch3.fm", CleanChapter);
    RunValidationCommand(ActValidateBook, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_THAT(ValidatedFiles(), ElementsAre("ch1.fm", "ch2.fm", "ch3.fm"));
    EXPECT_THAT(ReportedValues(), ElementsAre("Bad"));
}

// --- Esc -----------------------------------------------------------------------------

struct EscCase : testsupport::NamedCase {
    bool confirm;
    Lines values;
    Lines files;
};

class EscInABook : public ValidationCommands, public ::testing::WithParamInterface<EscCase> {};

// The first chapter's main flow holds the root and 150 paragraphs: the
// 101st element (Para[100]) is examined before the first check, the 102nd
// (Para[101]) after it.
TEST_P(EscInABook, ConfirmedDuringTheFirstFlowStopsTheWholeBook) {
    const EscCase& c = GetParam();
    UseScheme({0, 0, 0, 1});
    std::string paras;
    for (int i = 1; i <= 150; ++i) paras += Para(i == 100 ? "Seen" : i == 101 ? "Unseen" : "Novice");
    testsupport::WriteFile(Path("manual.book"), testsupport::BookText({"ch1.fm", "ch2.fm"}));
    OpenInFolder("manual.book");
    OpenText("ch1.fm", Chapter({Structured(paras), Structured(Para("InSecondFlow"))}));
    OpenText("ch2.fm", OneFlowChapter(Para("InSecondChapter")));
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(c.confirm);
    RunValidationCommand(ActValidateBook, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(CancelQuestion));
    EXPECT_THAT(ReportedValues(), ElementsAreArray(c.values));
    EXPECT_THAT(ValidatedFiles(), ElementsAreArray(c.files));
    // The last document's footer, then the book's.
    const Lines lines = ReportLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(Lines(lines.end() - 4, lines.end()),
                ElementsAreArray(Lines{"HyperlinkMessage| >> Click here."} + DocumentFooter() + BookFooter()));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EscInABook,
    ::testing::Values(EscCase{"Confirmed", true, {"Seen"}, {"ch1.fm"}},
                      EscCase{"Declined", false, {"Seen", "Unseen", "InSecondFlow", "InSecondChapter"},
                              {"ch1.fm", "ch2.fm"}}),
    testsupport::CaseName());

// Cancelled before anything was found: the command still closes its status
// window and says that nothing was found.
TEST_F(ValidationCommands, ACancelBeforeTheFirstFindingEndsLikeACleanRun) {
    std::string paras;
    for (int i = 1; i <= 120; ++i) paras += Para(i == 110 ? "Late" : "Novice");
    OpenText("ch1.fm", OneFlowChapter(paras));
    platform::QueueEscPress(1);
    platform::QueueAlertAnswer(true);
    AnswerAlerts(1);
    RunValidationCommand(ActValidateDoc, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(CancelQuestion, NoErrors("document")));
    EXPECT_EQ(OpenReport(), 0u);
    EXPECT_TRUE(TranscriptHas("dialog closed: cv_Dialog_Status 1224"));
}

// --- What a command needs --------------------------------------------------------------

struct FileCase : testsupport::NamedCase {
    int code;
    bool documentOpen;
    bool bookOpen;
};

class WithoutAFileToValidate : public ValidationCommands, public ::testing::WithParamInterface<FileCase> {};

// The document and the book command each need their own kind of file; with
// only the other kind they would report a check of nothing as clean.
TEST_P(WithoutAFileToValidate, TellsSoAndMakesNoReport) {
    const FileCase& c = GetParam();
    if (c.bookOpen) OpenInFolder("manual.book");
    if (c.documentOpen) OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    AnswerAlerts(1);
    RunValidationCommand(c.code, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(NoFileMessage));
    EXPECT_FALSE(ReportWasMade());
    EXPECT_FALSE(StatusShown());
}

INSTANTIATE_TEST_SUITE_P(Files, WithoutAFileToValidate,
                         ::testing::Values(FileCase{"Selection", ActValidateSelection, false, false},
                                           FileCase{"Document", ActValidateDoc, false, false},
                                           FileCase{"Book", ActValidateBook, false, false},
                                           FileCase{"DocumentWithOnlyABook", ActValidateDoc, false, true},
                                           FileCase{"BookWithOnlyADocument", ActValidateBook, true, false}),
                         testsupport::CaseName());

struct CodeCase : testsupport::NamedCase {
    int code;
};

const auto EveryCommand = ::testing::Values(CodeCase{"Selection", ActValidateSelection},
                                            CodeCase{"Document", ActValidateDoc}, CodeCase{"Book", ActValidateBook});

class WithoutAScheme : public ValidationCommands, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(WithoutAScheme, TellsSoAndMakesNoReport) {
    ActiveValidationSchemeName = "<NONE>";
    OpenInFolder("manual.book");
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    SelectElement(doc, platform::FindElement(doc, "Para"));
    AnswerAlerts(1);
    RunValidationCommand(GetParam().code, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(NoSchemeMessage));
    EXPECT_FALSE(ReportWasMade());
}

INSTANTIATE_TEST_SUITE_P(Commands, WithoutAScheme, EveryCommand, testsupport::CaseName());

// A report template without structure is told once per command, whatever
// the number of lines; a missing one too, and the command still ends.
struct TemplateCase : testsupport::NamedCase {
    std::optional<std::string> reportTemplate;  // none: no template file
    int code;
    std::string chapter3;
    Lines alerts;
};

class ReportTemplateProblem : public ValidationCommands, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(ReportTemplateProblem, IsToldOnce) {
    const TemplateCase& c = GetParam();
    std::filesystem::remove(ReportTemplatePath);
    if (c.reportTemplate) testsupport::WriteFile(ReportTemplatePath, *c.reportTemplate);
    OpenInFolder("manual.book");
    OpenText("ch1.fm", CleanChapter);
    OpenText("ch3.fm", c.chapter3);
    AnswerAlerts(static_cast<int>(c.alerts.size()));
    RunValidationCommand(c.code, Progress::Shown, 0);
    EXPECT_THAT(platform::AlertsShown(), ElementsAreArray(c.alerts));
}

const std::string FindingChapter = OneFlowChapter(Para("Bad") + Para("Worse"));

INSTANTIATE_TEST_SUITE_P(
    Templates, ReportTemplateProblem,
    ::testing::Values(
        TemplateCase{"UnstructuredForADocumentWithFindings", UnstructuredTemplate, ActValidateDoc, FindingChapter,
                     {testsupport::ReportTemplateBroken}},
        TemplateCase{"UnstructuredForACleanDocument", UnstructuredTemplate, ActValidateDoc, CleanChapter,
                     {testsupport::ReportTemplateBroken, NoErrors("document")}},
        TemplateCase{"UnstructuredForABook", UnstructuredTemplate, ActValidateBook, FindingChapter,
                     {testsupport::ReportTemplateBroken}},
        TemplateCase{"MissingForACleanDocument", std::nullopt, ActValidateDoc, CleanChapter,
                     {testsupport::ReportNotGenerated, NoErrors("document")}}),
    testsupport::CaseName());

// --- The set-active-scheme dialog ------------------------------------------------------

// One category "Manuals" with the validation scheme "Test".
const std::string LocalCopy = testsupport::MainSettings(
    testsupport::SchemeNameDefinitions(),
    testsupport::Named("SchemeCategory", "Manuals", testsupport::SchemeList("ValidationSchemes", {"Test"})));

class AskingForTheScheme : public ValidationCommands, public ::testing::WithParamInterface<CodeCase> {
protected:
    void SetUp() override {
        ValidationCommands::SetUp();
        testsupport::WriteFile(Path("KELM_MainSettings_LocalCopy.fm"), LocalCopy);
        LocalCopyPath = Path("KELM_MainSettings_LocalCopy.fm");
        ActiveCategory = "Manuals";
        AskSchemeBeforeValidation = 1;
    }
};

// Closing the dialog cancels the command: no report, no message.
TEST_P(AskingForTheScheme, ACancelledDialogDoesNothing) {
    OpenInFolder("manual.book");
    OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    std::string error;
    platform::QueueDialogAction(*platform::ParseDialogAction("close", &error));
    RunValidationCommand(GetParam().code, Progress::Shown, 0);
    const std::string title = GetParam().code == ActValidateDoc ? "Validate Document" : "Validate Book";
    EXPECT_THAT(platform::Transcript(), Contains(HasSubstr("modal: " + title)));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
    EXPECT_FALSE(ReportWasMade());
    EXPECT_FALSE(StatusShown());
}

// An unanswered dialog would fail the test in its tear-down.
TEST_F(ValidationCommands, TheSelectionCommandNeverAsksForTheScheme) {
    AskSchemeBeforeValidation = 1;
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    SelectElement(doc, platform::FindElement(doc, "Para"));
    RunValidationCommand(ActValidateSelection, Progress::Hidden, 0);
    EXPECT_THAT(ReportedValues(), ElementsAre("Bad"));
}

INSTANTIATE_TEST_SUITE_P(Commands, AskingForTheScheme,
                         ::testing::Values(CodeCase{"Document", ActValidateDoc}, CodeCase{"Book", ActValidateBook}),
                         testsupport::CaseName());

// --- The walks on their own --------------------------------------------------------------

TEST_F(ValidationCommands, TheWalksGiveTheRuleOfTheLastFindingOrMinusOne) {
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad") + Para("Novice")));
    EXPECT_EQ(ValidateSubtree(doc, platform::FindElement(doc, "Para[1]"), ActValidateSelection), 1);
    EXPECT_EQ(ValidateSubtree(doc, platform::FindElement(doc, "Para[2]"), ActValidateSelection), -1);
    EXPECT_EQ(ValidateDocument(doc, ActValidateDoc), 1);
    EXPECT_EQ(ValidateSubtree(doc, 0, ActValidateSelection), -1);
}

TEST_F(ValidationCommands, ValidatingADocumentWithoutASchemeTellsHowToSetOne) {
    ActiveValidationSchemeName = "<none>";
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(Para("Bad")));
    AnswerAlerts(1);
    EXPECT_EQ(ValidateDocument(doc, ActValidateDoc), -1);
    EXPECT_THAT(platform::AlertsShown(),
                ElementsAre(Banner +
                            "No active validation scheme - cannot validate. Please set an active validation scheme and "
                            "try again.\n\nNote that you can set a default validation scheme in your preferences."));
}

// --- Auto-validation -------------------------------------------------------------------

struct AutoCase : testsupport::NamedCase {
    const char* scheme;
    bool withDocument;
    const char* selector;  // nullptr: no element
    Lines alerts;
};

class AutoValidation : public ValidationCommands, public ::testing::WithParamInterface<AutoCase> {};

// Only the element itself is examined, never its descendants, and no report
// or status window is made.
TEST_P(AutoValidation, ShowsOneAlertPerFindingOfTheElement) {
    const AutoCase& c = GetParam();
    ActiveValidationSchemeName = c.scheme;
    const std::string twoAttributes = testsupport::Element(
        "Para", testsupport::Attribute("Audience", {"Bad"}) + testsupport::Attribute("Product", {"Worse"}) + "Hello " +
                    Emph("Inner"));
    const ObjectId doc = OpenText("ch1.fm", OneFlowChapter(twoAttributes + Para("Novice")));
    const ObjectId element = c.selector != nullptr ? platform::FindElement(doc, c.selector) : 0;
    AnswerAlerts(static_cast<int>(c.alerts.size()));
    AutoValidateElement(c.withDocument ? doc : 0, element);
    EXPECT_THAT(platform::AlertsShown(), ElementsAreArray(c.alerts));
    EXPECT_FALSE(ReportWasMade());
    EXPECT_FALSE(StatusShown());
}

INSTANTIATE_TEST_SUITE_P(
    Elements, AutoValidation,
    ::testing::Values(
        AutoCase{"TwoFindings", "Test", true, "Para[1]",
                 {RuleOneAlert("Bad", "Audience"), RuleOneAlert("Worse", "Product")}},
        AutoCase{"NoFinding", "Test", true, "Para[2]", {}},
        AutoCase{"NoScheme", "<None>", true, "Para[1]", {}},
        AutoCase{"NoElement", "Test", true, nullptr, {}},
        AutoCase{"NoDocument", "Test", false, "Para[1]", {}}),
    testsupport::CaseName());

}  // namespace
