// The validation report on real files in a scratch settings folder: the
// report made from the installed template, each kind of line with its tag,
// text and link, the blocks the validation commands write, and the faults of
// a missing or damaged template.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "host/api.h"
#include "platform/control/document_control.h"
#include "platform/control/session_control.h"
#include "platform/model/document_model.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/startup/start_values.h"
#include "plugin/validation/validation_report.h"
#include "tests/support/fixture_texts.h"
#include "tests/support/plugin_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The document whose elements the lines point at; the ids are the elements'.
const char* const SourceDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Chapter" type="container"/>
    <element-def tag="Item" type="container" text="paragraph"/>
    <element-def tag="Para" type="container" text="paragraph"/>
    <element-def tag="Edit" type="container" text="paragraph"/>
    <element-def tag="yard" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1">
      <element tag="Item" id="1234">one</element>
      <element tag="Para" id="20">two</element>
      <element tag="Edit" id="30">three</element>
      <element tag="yard" id="40">four</element>
    </element>
  </flow>
</document>
)";

const char* const UnstructuredTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="NormalMessage" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes"><p>Validation report</p></flow>
</document>
)";

// One report line: its tag, and its text with each marker shown in place as
// "[TYPE: TEXT]".
struct Line {
    std::string tag;
    std::string content;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) { *out << line.tag << " \"" << line.content << "\""; }

std::string ContentWithMarkers(ObjectId doc, ObjectId line) {
    using namespace platform::model;
    const Document* document = FindDocument(doc);
    const Element* element = document != nullptr ? document->Find<Element>(line) : nullptr;
    if (element == nullptr || element->paragraph == nullptr) return "<no paragraph>";
    const Paragraph& para = *element->paragraph;
    std::string content;
    for (int i = 0; i < para.Length(); ++i) {
        if (para.text[static_cast<std::size_t>(i)] != AnchorChar) {
            content += VisibleText(para, i, i + 1);
            continue;
        }
        const Marker* marker = document->Find<Marker>(AnchorAt(para, i));
        const MarkerType* type = marker != nullptr ? document->Find<MarkerType>(marker->type) : nullptr;
        content += marker == nullptr ? "[?]" : "[" + (type ? type->name : "?") + ": " + std::string(marker->text) + "]";
    }
    return content;
}

class ValidationReport : public testsupport::PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        std::filesystem::create_directories(folder_ / "Corvane");
        platform::SetSettingsDir(folder_.string() + "/");
        InitializeVariables();
        ActiveValidationSchemeName = "Legal Review";
        source_ = OpenText("a.fm", SourceDocument);
        ASSERT_NE(source_, 0u);
    }

    // The template that `kelm install` puts into the settings folder.
    static std::string InstalledTemplate() {
        return testsupport::ReadFile(std::string(KELM_SOURCE_DIR) + "/examples/install/CV_Plugin_Report_Template.fm");
    }
    void InstallTemplate(const std::string& text) const { testsupport::WriteFile(ReportTemplatePath, text); }
    // The installed template with one line kind's definition left out.
    static std::string TemplateWithout(const std::string& tag) {
        std::string text = InstalledTemplate();
        const std::size_t start = text.find("<element-def tag=\"" + tag + "\" ");
        const std::size_t end = text.find("/>", start);
        EXPECT_NE(end, std::string::npos) << tag << " is not defined in the template";
        text.erase(start, end + 2 - start);
        return text;
    }

    // A report from the installed template; later lines are the ones after the template's own.
    void CreateReport() {
        InstallTemplate(InstalledTemplate());
        CreateValidationReport();
        ASSERT_NE(ReportDocument, 0u);
        templateLines_ = testsupport::MainFlowRootChildren(ReportDocument).size();
    }

    // The lines written since the report was made, read from the given report.
    std::vector<Line> WrittenLines(ObjectId report) const {
        std::vector<Line> lines;
        const std::vector<ObjectId> children = testsupport::MainFlowRootChildren(report);
        for (std::size_t i = templateLines_; i < children.size(); ++i)
            lines.push_back(Line{Tag(report, children[i]), ContentWithMarkers(report, children[i])});
        return lines;
    }
    std::vector<Line> WrittenLines() const { return WrittenLines(ReportDocument); }

    std::string SourcePath() const { return F_ApiGetString(source_, source_, PropName); }

    ObjectId source_ = 0;
    std::size_t templateLines_ = 0;
};

const std::string Rule1Item =
    "The value \"Gamma\" is specified for the Product attribute of an Item element, but is not included in the "
    "validation scheme. It may be misspelled or invalid. Check the syntax.";
const std::string Rule2Item =
    "The Product attribute on an Item element contains the value \"Gamma\", but the nearest ancestor element with "
    "that attribute does not have that value, nor is unconditional. Check the conditional hierarchy.";
const std::string Rule3Item =
    "An Item element has no values for its Product attribute, but at least one ancestor element does. This "
    "essentially represents an \"unconditional\" element under a conditional one, which may represent a hierarchical "
    "mismatch.";
const std::string Rule4Item =
    "The Product attribute on an Item element contains no value, but the validation scheme does not specify that the "
    "attribute may be empty.";

struct KindCase {
    int kind;
    Line line;
};

TEST_F(ValidationReport, EachKindOfLineHasItsTagAndText) {
    const KindCase cases[] = {
        {1, {"SingleLine", ""}},
        {2, {"Heading2", "Rule 1 (Invalid syntax):"}},
        {3, {"NormalMessage", Rule1Item}},
        {4, {"Heading2", "Rule 2 (Child/ancestor condition mismatch):"}},
        {5, {"NormalMessage", Rule2Item}},
        {6, {"Heading2", "Rule 3 (Unconditional child / conditional ancestor):"}},
        {7, {"NormalMessage", Rule3Item}},
        {8, {"Heading2", "Rule 4 (Invalid empty attribute):"}},
        {9, {"NormalMessage", Rule4Item}},
        {10, {"HyperlinkMessage", " >> Click here."}},
        {11, {"Heading1", "ProductGamma%s"}},
        {12, {"Heading1Hyperlink", "ProductGamma%s"}},
        {13, {"Heading2", "ProductGamma%s"}},
        {14, {"Heading2Hyperlink", "ProductGamma%s"}},
        {15, {"NormalMessage", "ProductGamma%s"}},
        {16, {"HyperlinkMessage", "ProductGamma%s"}},
        {17, {"ShortDate", ""}},
        {18, {"LongDate", ""}},
        {0, {"SingleLine", ""}},
        {19, {"SingleLine", ""}},
        {-3, {"SingleLine", ""}},
    };
    CreateReport();
    std::vector<Line> expected;
    for (const KindCase& c : cases) {
        WriteReportLine(c.kind, source_, El(source_, 1234), LineLink::None, "Product", "Gamma", "%s");
        expected.push_back(c.line);
    }
    EXPECT_THAT(WrittenLines(), ElementsAreArray(expected));
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

struct ArticleCase {
    int uniqueId;
    const char* introduction;  // how the rule 3 message begins
    const char* middle;        // how the rule 1 message names the element
};

TEST_F(ValidationReport, TheElementsTagTakesAOrAnByItsFirstLetter) {
    const ArticleCase cases[] = {
        {1234, "An Item element", "of an Item element"},
        {20, "A Para element", "of a Para element"},
        {30, "An Edit element", "of an Edit element"},
        {40, "A yard element", "of a yard element"},
    };
    CreateReport();
    for (const ArticleCase& c : cases) {
        WriteReportLine(ReportRule3Message, source_, El(source_, c.uniqueId), LineLink::None, "Product", "", "");
        WriteReportLine(ReportRule1Message, source_, El(source_, c.uniqueId), LineLink::None, "Product", "Gamma", "");
    }
    const std::vector<Line> lines = WrittenLines();
    ASSERT_EQ(lines.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(lines[2 * i].content.rfind(cases[i].introduction, 0), 0u) << lines[2 * i].content;
        EXPECT_NE(lines[2 * i + 1].content.find(cases[i].middle), std::string::npos) << lines[2 * i + 1].content;
    }
}

TEST_F(ValidationReport, TagStartsWithVowelKnowsTheFiveVowelsInBothCases) {
    for (const char* tag : {"apple", "Apple", "edit", "Edit", "item", "Item", "osprey", "Osprey", "under", "Under"})
        EXPECT_EQ(TagStartsWithVowel(tag), 1) << tag;
    for (const char* tag : {"", "yard", "Yard", "Para", "hour", "_Item", " Item", "1a"})
        EXPECT_EQ(TagStartsWithVowel(tag), 0) << tag;
}

TEST_F(ValidationReport, ALinkPointsAtTheElementOrElseAtTheFirstPageAndComesBeforeTheText) {
    CreateReport();
    WriteReportLine(ReportClickHere, source_, El(source_, 1234), LineLink::ToTarget, "", "", "");
    WriteReportLine(ReportMessageLink, source_, 0, LineLink::ToTarget, "a.fm", " ", " ");
    WriteReportLine(ReportEmptyLine, source_, El(source_, 20), LineLink::ToTarget, "", "", "");
    EXPECT_THAT(WrittenLines(),
                ElementsAre(Line{"HyperlinkMessage", "[Hypertext: openObjectId " + SourcePath() + ":5 1234] >> Click here."},
                            Line{"HyperlinkMessage", "[Hypertext: openlink " + SourcePath() + ":firstpage]a.fm  "},
                            Line{"SingleLine", "[Hypertext: openObjectId " + SourcePath() + ":5 20]"}));
    EXPECT_EQ(SourcePath(), Path("a.fm"));
    // The host follows the link to the element.
    std::string error;
    EXPECT_EQ(platform::FollowHypertext("openObjectId " + SourcePath() + ":5 1234", "", &error), source_) << error;
}

struct HeadingCase {
    const char* name;
    SchemeLine schemeLine;
    std::vector<Line> after;  // the lines after the link line
};

TEST_F(ValidationReport, TheDocumentHeadingFollowsItsFirstBlankLine) {
    const HeadingCase cases[] = {
        {"document command", SchemeLine::Shown, {{"NormalMessage", "Validation scheme: Legal Review "}, {"NormalMessage", "   "}}},
        {"book component", SchemeLine::Omitted, {{"NormalMessage", "   "}}},
    };
    for (const HeadingCase& c : cases) {
        CreateReport();
        WriteBlankReportLine();
        WriteDocumentHeading(source_, c.schemeLine);
        std::vector<Line> expected = {
            {"NormalMessage", "   "},
            {"NormalMessage", "   "},
            {"SingleLine", ""},
            {"Heading2Hyperlink", "[Hypertext: openlink " + SourcePath() + ":firstpage]Validating...   a.fm "},
        };
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_THAT(WrittenLines(), ElementsAreArray(expected)) << c.name;
        CloseValidationReport();
    }
}

TEST_F(ValidationReport, TheBookBlocksAreWrittenLineByLine) {
    const ObjectId book = OpenText("Manual.book", testsupport::BookText({"a.fm", "b.fm"}));
    ASSERT_NE(book, 0u);
    CreateReport();
    WriteBookHeader(book);
    WriteUnopenedComponent(folder_.string() + "/b.fm");
    WriteDocumentFooter(Findings::None);
    WriteDocumentFooter(Findings::Some);
    WriteBookFooter();
    const Line blank{"NormalMessage", "   "};
    const Line empty{"SingleLine", ""};
    EXPECT_THAT(WrittenLines(),
                ElementsAre(blank, empty, empty, blank, Line{"Heading1", "Validating entire book...  "},
                            Line{"HyperlinkMessage", "[Hypertext: openlink " + Path("Manual.book") +
                                                         ":firstpage]Manual.book  "},
                            Line{"NormalMessage", "Validation scheme: Legal Review "}, Line{"LongDate", ""}, blank,
                            empty, empty,
                            // the closed component
                            blank, Line{"NormalMessage", "The file \"b.fm\" is not open. Could not validate."},
                            // a document without findings, then one with findings
                            Line{"NormalMessage", "No errors found in document.  "}, empty, empty,
                            // the book footer
                            empty, empty));
}

TEST_F(ValidationReport, TheReportIsTheTemplateSavedUnderTheReportsPathAndTheTemplateStaysAsItWas) {
    const std::string original = InstalledTemplate();
    InstallTemplate(original);
    // A template the user has open is neither the report nor renamed.
    std::string error;
    const ObjectId openTemplate = platform::OpenFile(ReportTemplatePath, &error);
    ASSERT_NE(openTemplate, 0u) << error;
    CreateValidationReport();
    ASSERT_NE(ReportDocument, 0u);
    EXPECT_NE(ReportDocument, openTemplate);
    EXPECT_EQ(F_ApiGetString(openTemplate, openTemplate, PropName), ReportTemplatePath);
    EXPECT_EQ(platform::FindOpenFile(ReportTemplatePath), openTemplate);
    EXPECT_EQ(platform::FindOpenFile(ReportPath), ReportDocument);
    EXPECT_EQ(F_ApiGetInt(ReportDocument, ReportDocument, DocIsOnScreen), 1);
    EXPECT_EQ(F_ApiGetInt(ReportDocument, ReportDocument, DocViewOnlySetting), 1);
    for (int code : {DocSetting1484, DocSetting382, DocSetting383, DocSetting388})
        EXPECT_EQ(F_ApiGetInt(ReportDocument, ReportDocument, code), 0) << code;
    WriteReportLine(ReportMessage, 0, 0, LineLink::None, "written later", "", "");
    EXPECT_EQ(F_ApiGetInt(ReportDocument, ReportDocument, DocTitleFixed), 1);
    EXPECT_EQ(F_ApiGetInt(ReportDocument, ReportDocument, DocModified), 1) << "lines stay unsaved";
    EXPECT_EQ(testsupport::ReadFile(ReportTemplatePath), original);
    const std::string saved = testsupport::ReadFile(ReportPath);
    EXPECT_NE(saved.find("KELM Validation Report"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("written later"), std::string::npos) << saved;
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ValidationReport, TheReportsDateLinesShowTheShortAndTheLongDate) {
    CreateReport();
    const platform::model::Document* report = platform::model::FindDocument(ReportDocument);
    ASSERT_NE(report, nullptr);
    for (auto [tag, form] : {std::pair{"ShortDate", platform::model::DateForm::Short},
                             std::pair{"LongDate", platform::model::DateForm::Long}}) {
        const platform::model::ElementDef* definition = platform::model::FindDef(*report, tag);
        ASSERT_NE(definition, nullptr) << tag;
        EXPECT_EQ(definition->date, form) << tag;
    }
}

TEST_F(ValidationReport, CloseValidationReportClosesTheReportUnsaved) {
    CreateReport();
    WriteReportLine(ReportMessage, 0, 0, LineLink::None, "not kept", "", "");
    CloseValidationReport();
    EXPECT_EQ(ReportDocument, 0u);
    EXPECT_EQ(platform::FindOpenFile(ReportPath), 0u);
    EXPECT_EQ(testsupport::ReadFile(ReportPath).find("not kept"), std::string::npos);
    // With none open it does nothing, and lines are dropped silently.
    const std::vector<ObjectId> open = platform::OpenDocuments();
    CloseValidationReport();
    WriteReportLine(ReportMessage, 0, 0, LineLink::None, "dropped", "", "");
    EXPECT_EQ(platform::OpenDocuments(), open);
    EXPECT_EQ(F_ApiErrno(), 0);
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ValidationReport, ALaterReportReplacesTheOneAnEarlierCommandLeftOnScreen) {
    CreateReport();
    WriteReportLine(ReportMessage, 0, 0, LineLink::None, "first run", "", "");
    const ObjectId first = ReportDocument;
    ReportDocument = 0;  // as a command leaves it, with the report on screen
    CreateValidationReport();
    ASSERT_NE(ReportDocument, 0u);
    EXPECT_NE(ReportDocument, first);
    EXPECT_EQ(platform::FindOpenFile(ReportPath), ReportDocument);
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(source_, ReportDocument));
    EXPECT_THAT(WrittenLines(), IsEmpty());
    EXPECT_THAT(platform::AlertsShown(), IsEmpty());
}

TEST_F(ValidationReport, AnEarlierReportSavedElsewhereIsLeftOpen) {
    CreateReport();
    const ObjectId first = ReportDocument;
    ASSERT_NE(F_ApiSimpleSave(first, Path("kept.fm"), 0), 0u);
    ReportDocument = 0;
    CreateValidationReport();
    ASSERT_NE(ReportDocument, 0u);
    EXPECT_EQ(platform::FindOpenFile(Path("kept.fm")), first);
    EXPECT_EQ(platform::FindOpenFile(ReportPath), ReportDocument);
}

TEST_F(ValidationReport, AReportFileHeldByAnotherDocumentIsToldAndLeavesNoReport) {
    InstallTemplate(InstalledTemplate());
    testsupport::WriteFile(ReportPath, InstalledTemplate());
    std::string error;
    const ObjectId holder = platform::OpenFile(ReportPath, &error);
    ASSERT_NE(holder, 0u) << error;
    CreateValidationReport();
    EXPECT_EQ(ReportDocument, 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::ReportNotGenerated));
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(source_, holder)) << "the template's copy is closed";
}

TEST_F(ValidationReport, AMissingTemplateIsToldAndLeavesNoReport) {
    CreateValidationReport();
    EXPECT_EQ(ReportDocument, 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::ReportNotGenerated));
    EXPECT_FALSE(std::filesystem::exists(ReportPath));
    EXPECT_THAT(platform::OpenDocuments(), ElementsAre(source_));
}

TEST_F(ValidationReport, ADamagedTemplateIsToldLikeAMissingOne) {
    InstallTemplate("<document><catalog>");
    CreateValidationReport();
    EXPECT_EQ(ReportDocument, 0u);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::ReportNotGenerated));
    EXPECT_FALSE(std::filesystem::exists(ReportPath));
}

TEST_F(ValidationReport, ATemplateWithoutStructureIsToldOnceAndTheReportAbandoned) {
    InstallTemplate(UnstructuredTemplate);
    CreateValidationReport();
    const ObjectId report = ReportDocument;
    ASSERT_NE(report, 0u);
    WriteBlankReportLine();
    EXPECT_EQ(ReportDocument, 0u);
    WriteDocumentHeading(source_, SchemeLine::Shown);
    WriteDocumentFooter(Findings::None);
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::ReportTemplateBroken));
    EXPECT_EQ(testsupport::MainFlowRoot(report), 0u);
    EXPECT_EQ(F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), ObjLastParagraph),
              F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), ObjFirstParagraph))
        << "nothing was added to the flow";
}

TEST_F(ValidationReport, ALineWhoseDefinitionTheTemplateLacksIsToldEachTimeAndTheOthersAreWritten) {
    InstallTemplate(TemplateWithout("HyperlinkMessage"));
    CreateValidationReport();
    ASSERT_NE(ReportDocument, 0u);
    templateLines_ = testsupport::MainFlowRootChildren(ReportDocument).size();
    WriteReportLine(ReportRule1Heading, 0, 0, LineLink::None, "", "", "");
    WriteReportLine(ReportClickHere, source_, El(source_, 1234), LineLink::ToTarget, "", "", "");
    WriteBlankReportLine();
    WriteReportLine(ReportMessageLink, source_, 0, LineLink::ToTarget, "a.fm", "", "");
    EXPECT_THAT(platform::AlertsShown(), ElementsAre(testsupport::ReportLineNotWritten, testsupport::ReportLineNotWritten));
    EXPECT_NE(ReportDocument, 0u);
    EXPECT_THAT(WrittenLines(), ElementsAre(Line{"Heading2", "Rule 1 (Invalid syntax):"}, Line{"NormalMessage", "   "}));
}

}  // namespace
