#include "support/document_test.h"

namespace {

using testsupport::DocumentTest;

class FileFormatRoundTripTest : public DocumentTest {
  protected:
    // Every element in walk order as "tag#id[attributes]{text}".
    std::string Describe(ObjectId doc) {
        std::string out;
        for (ObjectId flow = F_ApiGetId(doc, doc, DocFirstFlow); flow; flow = F_ApiGetId(doc, flow, FlowNext)) {
            out += "flow " + F_ApiGetString(doc, flow, PropName) + "\n";
            for (ObjectId p = F_ApiGetId(doc, flow, ObjFirstParagraph); p && !F_ApiGetId(doc, flow, FlowRootElement);
                 p = F_ApiGetId(doc, p, ParagraphNext))
                out += "  p " + F_ApiGetText(doc, p) + "\n";
            DescribeTree(doc, F_ApiGetId(doc, flow, FlowRootElement), 1, out);
        }
        return out;
    }
    void DescribeTree(ObjectId doc, ObjectId element, int depth, std::string& out) {
        if (!element) return;
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + Tag(doc, element) + "#" +
               std::to_string(F_ApiGetInt(doc, element, PropUniqueId));
        for (const AttributeEntry& entry : F_ApiGetAttributes(doc, element).entries)
            for (const std::string& value : entry.values.items) out += " " + entry.name + "=" + value;
        out += " {" + platform::ElementText(doc, element) + "}\n";
        for (ObjectId c = F_ApiGetId(doc, element, ElemFirstChild); c; c = F_ApiGetId(doc, c, ElemNextSibling))
            DescribeTree(doc, c, depth + 1, out);
    }
    // Properties of every character of a paragraph, as text.
    std::string Runs(ObjectId doc, ObjectId para) {
        std::string out;
        int length = static_cast<int>(F_ApiGetText(doc, para).size()) + 4;
        for (int i = 0; i < length; ++i) {
            TextLoc at{para, i};
            out += std::to_string(F_ApiGetTextPropVal(doc, at, TextColor).idValue != 0) +
                   std::to_string(F_ApiGetTextPropVal(doc, at, TextUnderlining).intValue) +
                   std::to_string(F_ApiGetTextPropVal(doc, at, TextOverline).intValue) +
                   std::to_string(F_ApiGetTextPropVal(doc, at, TextInConditions).intsValue.values.size()) + " ";
        }
        return out;
    }
    ObjectId Reopen(ObjectId doc) {
        std::string path = F_ApiGetString(doc, doc, PropName);
        EXPECT_EQ(F_ApiClose(doc, 1), 0);
        ObjectId again = F_ApiSimpleOpen(path, 0);
        EXPECT_NE(again, 0u) << platform::LastFileError();
        return again;
    }
};

TEST_F(FileFormatRoundTripTest, SaveThenLoadGivesTheSameDocument) {
    ObjectId doc = OpenFixture();
    PropVal blue;
    blue.code = TextColor;
    blue.type = PropTypeId;
    blue.idValue = F_ApiGetNamedObject(doc, KindColor, "Blue");
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiSetTextPropVal(doc, TextRange{{para, 3}, {para, 8}}, blue);
    F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{El(doc, 1), 0, 0});
    std::string before = Describe(doc);
    std::string runsBefore = Runs(doc, para);
    std::string runsFour = Runs(doc, F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange).begin.object);
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    ObjectId again = Reopen(doc);
    EXPECT_EQ(Describe(again), before);
    EXPECT_EQ(Runs(again, F_ApiGetTextRange(again, El(again, 2), ElemTextRange).begin.object), runsBefore);
    EXPECT_EQ(Runs(again, F_ApiGetTextRange(again, El(again, 4), ElemTextRange).begin.object), runsFour);
    std::string firstSave = testsupport::ReadFile(Path("sample.fm"));
    ASSERT_EQ(F_ApiSimpleSave(again, "", 0), again);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), firstSave) << "a second round trip changes nothing";
}

TEST_F(FileFormatRoundTripTest, MarkersCrossReferencesTablesAndFormatsSurvive) {
    ObjectId doc = OpenFixture();
    ObjectId again = Reopen(doc);
    ObjectId xref = F_ApiGetId(again, again, DocFirstXRef);
    EXPECT_EQ(F_ApiGetString(again, xref, XRefSourceFile), Path("Other.fm")) << "relative to the file's folder";
    ObjectId marker = F_ApiGetId(again, El(again, 29), ElemObject);
    EXPECT_EQ(F_ApiGetString(again, marker, MarkerText), "tea");
    EXPECT_EQ(F_ApiGetString(again, F_ApiGetId(again, marker, MarkerTypeOf), PropName), "Index");
    ObjectId row = F_ApiGetId(again, El(again, 22), ElemObject);
    EXPECT_EQ(F_ApiGetInts(again, row, TextInConditions).values.size(), 1u);
    EXPECT_EQ(F_ApiGetInt(again, F_ApiGetNamedObject(again, KindConditionFormat, "Hidden"), CondShown), 0);
    EXPECT_EQ(F_ApiGetInt(again, again, DocWindowLeft), 10);
    EXPECT_EQ(F_ApiGetInt(again, again, DocWindowHeight), 600);
    EXPECT_NE(F_ApiGetNamedObject(again, KindColor, "Orange"), 0u);
}

TEST_F(FileFormatRoundTripTest, ACrossReferenceIntoAnotherFolderStaysAbsolute) {
    ObjectId doc = OpenFixture();
    ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef);
    F_ApiSetString(doc, xref, XRefSourceFile, "/elsewhere/Chapter9.fm");
    ObjectId again = Reopen(F_ApiSimpleSave(doc, "", 0));
    EXPECT_EQ(F_ApiGetString(again, F_ApiGetId(again, again, DocFirstXRef), XRefSourceFile), "/elsewhere/Chapter9.fm");
}

TEST_F(FileFormatRoundTripTest, TextNeedingEscapesAndNonAsciiSurvives) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{para, 0}, "<&> \"quoted\" Grüße ✓ ");
    std::string text = F_ApiGetText(doc, para);
    ObjectId again = Reopen(F_ApiSimpleSave(doc, "", 0));
    EXPECT_EQ(F_ApiGetText(again, F_ApiGetTextRange(again, El(again, 2), ElemTextRange).begin.object), text);
}

}  // namespace

namespace {

// The example in docs/file-format.md is a document the host opens.
TEST_F(FileFormatRoundTripTest, TheDocumentedExampleOpens) {
    std::string doc = testsupport::ReadFile(std::string(KELM_SOURCE_DIR) + "/docs/file-format.md");
    std::size_t start = doc.find("```xml\n");
    ASSERT_NE(start, std::string::npos);
    start += 7;
    testsupport::WriteFile(Path("example.fm"), doc.substr(start, doc.find("```", start) - start));
    ObjectId opened = F_ApiSimpleOpen(Path("example.fm"), 0);
    ASSERT_NE(opened, 0u) << platform::LastFileError();
    EXPECT_EQ(platform::ElementText(opened, El(opened, 2)), "Plain, emphasised and orange.");
    EXPECT_EQ(platform::ElementText(opened, El(opened, 5)), "A footnote.");
    ObjectId sidebar = F_ApiGetId(opened, F_ApiGetId(opened, opened, DocMainFlow), FlowNext);
    EXPECT_EQ(F_ApiGetText(opened, F_ApiGetId(opened, sidebar, ObjFirstParagraph)), "An unstructured paragraph with a link.");
}

}  // namespace
