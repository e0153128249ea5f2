// What the validation report writer needs of the host: a template opened and
// saved under the report's path, and lines appended at the end of the root,
// each an element holding a hypertext marker followed by text.
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

const char* const ReportTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Report" type="container"/>
    <element-def tag="SingleLine" type="container" text="paragraph"/>
    <element-def tag="ErrorLine" type="container" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Report" id="1"><element tag="SingleLine" id="2">Report</element></element>
  </flow>
</document>
)";

class ReportContractTest : public DocumentTest {
  protected:
    // Opens the template without questions and saves it as the report.
    ObjectId CreateReport() {
        testsupport::WriteFile(Path("Template.fm"), ReportTemplate);
        PropValList params = F_ApiGetOpenDefaultParams();
        params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamMakeVisible))].intValue = 0;
        ObjectId opened = F_ApiOpen(Path("Template.fm"), params, nullptr);
        if (!opened) return 0;
        F_ApiSetInt(opened, opened, DocViewOnlySetting, 1);
        for (int code : {DocSetting1484, DocSetting382, DocSetting383, DocSetting388}) F_ApiSetInt(opened, opened, code, 0);
        return F_ApiSave(opened, Path("Report.fm"), F_ApiGetSaveDefaultParams(), nullptr);
    }
    void SelectInsertionPoint(ObjectId doc, ObjectId parent, int offset) {
        ElementLoc at{parent, 0, offset};
        F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{at, at});
    }
    TextLoc EndOfNewLine(ObjectId doc, ObjectId line) {
        SelectInsertionPoint(doc, line, F_ApiGetId(doc, line, ElemFirstChild) ? 0 : ObjEndOffset);
        return F_ApiGetTextRange(doc, doc, DocTextSelection).end;
    }
    // One report line: a new last child of the root, an optional link, then text.
    ObjectId WriteLine(ObjectId report, const std::string& tag, const std::string& link, const std::string& text) {
        F_ApiSetInt(report, report, DocTitleFixed, 1);
        ObjectId root = F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), FlowRootElement);
        SelectInsertionPoint(report, root, 0);
        ElementRange at = F_ApiGetElementRange(report, report, DocElementSelection);
        ObjectId line = F_ApiNewElement(report, F_ApiGetNamedObject(report, KindElementDef, tag), at.begin);
        if (!line) return 0;
        if (!link.empty()) {
            ObjectId marker = F_ApiNewAnchoredObject(report, KindMarker, EndOfNewLine(report, line));
            F_ApiSetString(report, marker, MarkerText, link);
            F_ApiSetId(report, marker, MarkerTypeOf, F_ApiGetNamedObject(report, KindMarkerType, "Hypertext"));
        }
        F_ApiAddText(report, EndOfNewLine(report, line), text);
        return line;
    }
    std::vector<ObjectId> Children(ObjectId doc, ObjectId parent) {
        std::vector<ObjectId> children;
        for (ObjectId c = F_ApiGetId(doc, parent, ElemFirstChild); c; c = F_ApiGetId(doc, c, ElemNextSibling))
            children.push_back(c);
        return children;
    }
};

TEST_F(ReportContractTest, TheSavedTemplateBecomesTheReportAndTheTemplateStaysAsItWas) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    EXPECT_EQ(F_ApiGetString(report, report, PropName), Path("Report.fm"));
    EXPECT_EQ(testsupport::ReadFile(Path("Template.fm")), ReportTemplate);
    EXPECT_EQ(F_ApiGetInt(report, report, DocViewOnlySetting), 1);
    for (int code : {DocSetting1484, DocSetting382, DocSetting383, DocSetting388})
        EXPECT_EQ(F_ApiGetInt(report, report, code), 0) << code;
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(ReportContractTest, LinesAreAppendedInOrderWithTheMarkerBeforeTheText) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    ObjectId first = WriteLine(report, "ErrorLine", "openObjectId /books/Chapter1.fm:5 42", " >> Invalid value.");
    ObjectId second = WriteLine(report, "SingleLine", "", "   ");
    ObjectId third = WriteLine(report, "ErrorLine", "openlink /books/Manual.book:firstpage", "Manual.book  ");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    ASSERT_NE(third, 0u);
    ObjectId root = F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), FlowRootElement);
    std::vector<ObjectId> lines = Children(report, root);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], first);
    EXPECT_EQ(lines[2], second);
    EXPECT_EQ(lines[3], third);
    struct Expected {
        ObjectId line;
        const char* text;
        int startsWithMarker;
    };
    for (const Expected& e : {Expected{first, " >> Invalid value.", 1}, Expected{second, "   ", 0},
                              Expected{third, "Manual.book  ", 1}}) {
        EXPECT_EQ(platform::ElementText(report, e.line), e.text);
        EXPECT_EQ(F_ApiGetInt(report, e.line, ElemBeginsWithAnchor), e.startsWithMarker);
    }
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(ReportContractTest, TheLinkMarkerCarriesTheCommandAndTheHypertextType) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    ObjectId line = WriteLine(report, "ErrorLine", "openObjectId /books/Chapter1.fm:5 42", "text");
    ASSERT_NE(line, 0u);
    TextLoc start = F_ApiGetTextRange(report, line, ElemTextRange).begin;
    // The line's first character is the marker's anchor; the saved file keeps it.
    ASSERT_NE(F_ApiSimpleSave(report, "", 0), 0u);
    std::string saved = testsupport::ReadFile(Path("Report.fm"));
    EXPECT_NE(saved.find(R"(<marker type="Hypertext" text="openObjectId /books/Chapter1.fm:5 42"/>text)"), std::string::npos)
        << saved;
    EXPECT_EQ(start.offset, 0);
}

TEST_F(ReportContractTest, NewLinesGetUniqueIdsThatSurviveSavingAndOpeningAgain) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(F_ApiGetInt(report, WriteLine(report, "SingleLine", "", "x"), PropUniqueId));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    for (int id : ids) EXPECT_NE(id, 2);  // the template's own line
    ASSERT_NE(F_ApiSimpleSave(report, "", 0), 0u);
    ASSERT_EQ(F_ApiClose(report, 0), 0);
    ObjectId reopened = F_ApiSimpleOpen(Path("Report.fm"), 0);
    ASSERT_NE(reopened, 0u);
    for (int id : ids) EXPECT_EQ(platform::ElementText(reopened, El(reopened, id)), "x") << id;
}

TEST_F(ReportContractTest, AnEmptyRootTakesItsFirstLines) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    ObjectId root = F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), FlowRootElement);
    ASSERT_EQ(F_ApiDelete(report, F_ApiGetId(report, root, ElemFirstChild)), 0);
    ASSERT_EQ(F_ApiGetId(report, root, ElemFirstChild), 0u);
    ObjectId first = WriteLine(report, "ErrorLine", "openlink /books/A.fm:firstpage", "first");
    ObjectId second = WriteLine(report, "SingleLine", "", "second");
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(Children(report, root), (std::vector<ObjectId>{first, second}));
    EXPECT_EQ(platform::ElementText(report, first), "first");
    EXPECT_EQ(platform::ElementText(report, second), "second");
    EXPECT_EQ(F_ApiGetInt(report, first, ElemBeginsWithAnchor), 1);
    // The lines' paragraphs follow each other in the flow.
    ObjectId firstPara = F_ApiGetTextRange(report, first, ElemTextRange).begin.object;
    EXPECT_EQ(F_ApiGetId(report, firstPara, ParagraphNext), F_ApiGetTextRange(report, second, ElemTextRange).begin.object);
}

TEST_F(ReportContractTest, ATemplateWithoutTheLinesDefinitionMakesNoLine) {
    ObjectId report = CreateReport();
    ASSERT_NE(report, 0u);
    F_ApiClearErrno();
    EXPECT_EQ(WriteLine(report, "MissingLine", "", "x"), 0u);
    EXPECT_NE(F_ApiErrno(), 0);
    ObjectId root = F_ApiGetId(report, F_ApiGetId(report, report, DocMainFlow), FlowRootElement);
    EXPECT_EQ(Children(report, root).size(), 1u);
}

TEST_F(ReportContractTest, AMissingTemplateOpensNothing) {
    PropValList params = F_ApiGetOpenDefaultParams();
    EXPECT_EQ(F_ApiOpen(Path("NoSuchTemplate.fm"), params, nullptr), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrFileNotFound);
    EXPECT_FALSE(F_ApiFileExists(Path("Report.fm")));
}

}  // namespace
