#include "platform/model/document_model.h"
#include "tests/platform/files/file_format_cases.h"
#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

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
        ObjectId object = F_ApiGetId(doc, element, ElemObject);
        if (KindOfId(object) == KindCrossRef) out += " source=" + F_ApiGetString(doc, object, XRefSourceFile);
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
    // The innermost element down the first children from the main flow's root.
    ObjectId MainFlowRootDeepest(ObjectId doc) {
        ObjectId element = testsupport::MainFlowRoot(doc);
        while (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild)) element = child;
        return element;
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

// A paragraph definition naming the paragraph format F of these attributes,
// and one paragraph of it.
std::string WithFormat(const std::string& attributes) {
    return "<document><catalog><paragraph-format name=\"F\" " + attributes +
           "/><element-def tag=\"P\" text=\"paragraph\" format=\"F\"/></catalog>"
           "<flow name=\"A\"><element tag=\"P\">x</element></flow></document>";
}

struct RoundTrip : testsupport::NamedCase {
    std::string content;
    // In the saved file, and in the description of the document read from it.
    std::string saved;
    std::string read;
};

class OddFilesRoundTrip : public FileFormatRoundTripTest, public ::testing::WithParamInterface<RoundTrip> {};

// What opens saves into a file that opens as the same document and saves to
// the same bytes again.
TEST_P(OddFilesRoundTrip, OpenSaveOpenGivesTheSameDocument) {
    const RoundTrip& c = GetParam();
    ObjectId doc = OpenText("odd.fm", c.content);
    ASSERT_NE(doc, 0u);
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    const std::string firstSave = testsupport::ReadFile(Path("odd.fm"));
    EXPECT_NE(firstSave.find(c.saved), std::string::npos) << firstSave;
    ObjectId again = Reopen(doc);
    ASSERT_NE(again, 0u);
    EXPECT_NE(Describe(again).find(c.read), std::string::npos) << Describe(again);
    ASSERT_EQ(F_ApiSimpleSave(again, "", 0), again);
    EXPECT_EQ(testsupport::ReadFile(Path("odd.fm")), firstSave);
}

INSTANTIATE_TEST_SUITE_P(
    OddButWhole, OddFilesRoundTrip,
    ::testing::Values(
        RoundTrip{"CarriageReturnInText", testsupport::InPara("a&#13;b"), ">a&#13;b<", "{a\rb}"},
        RoundTrip{"CarriageReturnInAValue",
                  testsupport::InPara("<attribute name=\"Audience\"><value>x&#13;y</value></attribute>t"),
                  "<value>x&#13;y</value>", "Audience=x\ry {t}"},
        RoundTrip{"RawLineEndsAreLineFeeds", testsupport::InPara("a\r\nb\rc"), ">a\nb\nc<", "{a\nb\nc}"},
        RoundTrip{"RunTextAroundAComment", testsupport::InPara("<run overline=\"yes\">one<!-- c -->two</run>"),
                  "<run overline=\"yes\">onetwo</run>", "{onetwo}"},
        RoundTrip{"RunTextAroundCdata", testsupport::InPara("<run overline=\"yes\">a<![CDATA[<b>]]>c</run>"),
                  ">a&lt;b&gt;c</run>", "{a<b>c}"},
        RoundTrip{"ValueAroundAComment",
                  testsupport::InPara("<attribute name=\"Audience\"><value>a<!---->b</value></attribute>"),
                  "<value>ab</value>", "Audience=ab"},
        RoundTrip{"WebAddressInACrossReference",
                  testsupport::InPara("<element tag=\"Ref\" source=\"https://www.dita-ot.org/dev/\"/>"),
                  "source=\"https://www.dita-ot.org/dev/\"", "source=https://www.dita-ot.org/dev/"},
        RoundTrip{"MailAddressInACrossReference",
                  testsupport::InPara("<element tag=\"Ref\" source=\"mailto:docs@example.org\"/>"),
                  "source=\"mailto:docs@example.org\"", "source=mailto:docs@example.org"},
        RoundTrip{"ControlCharacterReference", testsupport::InPara("a&#1;b"), ">a&#01;b<", "{a\x01" "b}"},
        RoundTrip{"ByteOrderMark", "\xEF\xBB\xBF" + testsupport::InPara("x"), "<?xml", "{x}"},
        RoundTrip{"LowerCaseUtf8Declaration",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + testsupport::InPara("x").substr(38), "<?xml", "{x}"},
        RoundTrip{"ReferenceToNulInAComment", testsupport::InPara("x<!-- &#0; -->y"), ">xy<", "{xy}"},
        RoundTrip{"TheLargestId", testsupport::InFlow("<element tag=\"Para\" id=\"2147483647\">x</element>"),
                  "id=\"2147483647\"", "Para#2147483647"},
        RoundTrip{"TrailingConditionSeparator", testsupport::InPara("<run conditions=\"Draft;\">x</run>"),
                  "conditions=\"Draft\"", "{x}"},
        RoundTrip{"SectionsAtTheNestingLimit", testsupport::Nested(platform::model::MaxNesting), "<element", "Section"},
        RoundTrip{"PointsInTheirShortestForm", WithFormat("size=\"10.50\" space-above=\"007\" indent=\"0.0\""),
                  "<paragraph-format name=\"F\" size=\"10.5\" space-above=\"7\" indent=\"0\"/>", "{x}"},
        RoundTrip{"TheEndsOfTheRanges", WithFormat("size=\"1\" space-below=\"400\" indent=\"0.01\""),
                  "<paragraph-format name=\"F\" size=\"1\" space-below=\"400\" indent=\"0.01\"/>", "{x}"},
        RoundTrip{"FlagWords", WithFormat("preformatted=\"true\""),
                  "<paragraph-format name=\"F\" preformatted=\"yes\"/>", "{x}"},
        RoundTrip{"AFlagThatIsOffIsLeftOut", WithFormat("preformatted=\"0\""), "<paragraph-format name=\"F\"/>", "{x}"},
        RoundTrip{"PropertiesInTheWritersOrder", WithFormat("indent=\"3\" family=\"serif\" size=\"9\" weight=\"bold\""),
                  "<paragraph-format name=\"F\" size=\"9\" weight=\"bold\" family=\"serif\" indent=\"3\"/>", "{x}"},
        RoundTrip{"AFormatAfterTheDefinitionNamingIt",
                  "<document><catalog><element-def tag=\"P\" text=\"paragraph\" format=\"Late\"/>"
                  "<paragraph-format name=\"Late\" style=\"italic\"/></catalog>"
                  "<flow name=\"A\"><element tag=\"P\">x</element></flow></document>",
                  "<paragraph-format name=\"Late\" style=\"italic\"/>\n"
                  "    <element-def tag=\"P\" type=\"container\" text=\"paragraph\" format=\"Late\"/>",
                  "{x}"},
        RoundTrip{"InlinesAtTheNestingLimit",
                  testsupport::Nested(platform::model::MaxNesting, testsupport::Nesting::Inlines), "<element", "{x}"}),
    testsupport::CaseName{});

// The character properties at an offset of a paragraph, as words.
std::string PropertiesAt(ObjectId doc, ObjectId para, int offset) {
    const TextLoc at{para, offset};
    std::string conditions;
    for (int id : F_ApiGetTextPropVal(doc, at, TextInConditions).intsValue.values)
        conditions += (conditions.empty() ? "" : ",") + F_ApiGetString(doc, static_cast<ObjectId>(id), PropName);
    const ObjectId color = F_ApiGetTextPropVal(doc, at, TextColor).idValue;
    return "color=" + (color ? F_ApiGetString(doc, color, PropName) : "") +
           " underline=" + std::to_string(F_ApiGetTextPropVal(doc, at, TextUnderlining).intValue) +
           " strikethrough=" + std::to_string(F_ApiGetTextPropVal(doc, at, TextStrikethrough).intValue) +
           " overline=" + std::to_string(F_ApiGetTextPropVal(doc, at, TextOverline).intValue) +
           " change-bar=" + std::to_string(F_ApiGetTextPropVal(doc, at, TextChangeBar).intValue) +
           " conditions=" + conditions;
}

struct AnchorCase : testsupport::NamedCase {
    std::string anchor;      // stands between "a" and "b" in a paragraph
    std::string properties;  // its character's, as PropertiesAt gives them
};

class AnchorProperties : public FileFormatRoundTripTest, public ::testing::WithParamInterface<AnchorCase> {
  protected:
    std::string OfTheAnchor(ObjectId doc) {
        return PropertiesAt(doc, F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange).begin.object, 1);
    }
};

// An anchor character keeps every property it has through a save and a
// reopen, and a second save writes the same bytes.
TEST_P(AnchorProperties, SurviveASaveAndAReopen) {
    const ObjectId doc = OpenText("anchor.fm", testsupport::InFlow("<element tag=\"Para\" id=\"1\">a" + GetParam().anchor + "b</element>"));
    ASSERT_NE(doc, 0u);
    EXPECT_EQ(OfTheAnchor(doc), GetParam().properties) << "as read";
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    const std::string saved = testsupport::ReadFile(Path("anchor.fm"));
    const ObjectId again = Reopen(doc);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(OfTheAnchor(again), GetParam().properties) << saved;
    EXPECT_EQ(PropertiesAt(again, F_ApiGetTextRange(again, El(again, 1), ElemTextRange).begin.object, 2),
              "color= underline=0 strikethrough=0 overline=0 change-bar=0 conditions=")
        << "the text after it keeps its own";
    ASSERT_EQ(F_ApiSimpleSave(again, "", 0), again);
    EXPECT_EQ(testsupport::ReadFile(Path("anchor.fm")), saved);
}

INSTANTIATE_TEST_SUITE_P(
    EachProperty, AnchorProperties,
    ::testing::Values(
        AnchorCase{{"ColorOfABareMarker"}, "<marker type=\"Hypertext\" text=\"x\" color=\"Red\"/>",
                   "color=Red underline=0 strikethrough=0 overline=0 change-bar=0 conditions="},
        AnchorCase{{"UnderlineOfAMarkerElement"}, "<element tag=\"Mark\" marker-text=\"x\" underline=\"numeric\"/>",
                   "color= underline=3 strikethrough=0 overline=0 change-bar=0 conditions="},
        AnchorCase{{"StrikethroughOfACrossReference"}, "<element tag=\"Ref\" source=\"a.fm\" strikethrough=\"yes\"/>",
                   "color= underline=0 strikethrough=1 overline=0 change-bar=0 conditions="},
        AnchorCase{{"OverlineOfACrossReference"}, "<element tag=\"Ref\" source=\"a.fm\" overline=\"yes\"/>",
                   "color= underline=0 strikethrough=0 overline=1 change-bar=0 conditions="},
        AnchorCase{{"ChangeBarOfAFootnote"},
                   "<element tag=\"Note\" change-bar=\"yes\"><element tag=\"Para\">n</element></element>",
                   "color= underline=0 strikethrough=0 overline=0 change-bar=1 conditions="},
        AnchorCase{{"ConditionsOfAFootnote"},
                   "<element tag=\"Note\" conditions=\"Draft;Hidden\"><element tag=\"Para\">n</element></element>",
                   "color= underline=0 strikethrough=0 overline=0 change-bar=0 conditions=Draft,Hidden"},
        AnchorCase{{"EveryPropertyOfACrossReference"},
                   "<element tag=\"Ref\" source=\"a.fm\" text=\"see\" color=\"Blue\" underline=\"double\" "
                   "strikethrough=\"yes\" overline=\"yes\" change-bar=\"yes\" conditions=\"Hidden\"/>",
                   "color=Blue underline=2 strikethrough=1 overline=1 change-bar=1 conditions=Hidden"},
        AnchorCase{{"NoPropertiesAtAll"}, "<element tag=\"Ref\" source=\"a.fm\"/>",
                   "color= underline=0 strikethrough=0 overline=0 change-bar=0 conditions="}),
    testsupport::CaseName{});

// Hiding text hides the cross-references inside it too (as a source-file
// filter does), and a reopen keeps them hidden.
TEST_F(FileFormatRoundTripTest, ACrossReferenceInsideHiddenTextStaysHiddenAfterAReopen) {
    const ObjectId doc = OpenText("hidden.fm", testsupport::InFlow("<element tag=\"Para\" id=\"1\">see "
                                                                   "<element tag=\"Ref\" source=\"a.fm\" text=\"A\"/>"
                                                                   " for more</element>"));
    ASSERT_NE(doc, 0u);
    const TextRange text = F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange);
    PropVal hidden;
    hidden.code = TextInConditions;
    hidden.type = PropTypeInts;
    hidden.intsValue.values = {static_cast<int>(F_ApiNewNamedObject(doc, KindConditionFormat, "Hidden"))};
    F_ApiSetTextPropVal(doc, text, hidden);
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc) << platform::LastFileError();
    const ObjectId again = Reopen(doc);
    ASSERT_NE(again, 0u);
    const ObjectId para = F_ApiGetTextRange(again, El(again, 1), ElemTextRange).begin.object;
    for (int offset = 0; offset < 14; ++offset)
        EXPECT_EQ(PropertiesAt(again, para, offset), "color= underline=0 strikethrough=0 overline=0 change-bar=0 conditions=Hidden")
            << "at " << offset << ", the cross-reference at 4";
}

// A file as the host writes it, paragraph formats and a paragraph that keeps
// its line breaks included, saves to the same bytes; and the formats are
// the document's, as the file gave them.
TEST_F(FileFormatRoundTripTest, ParagraphFormatsSaveToTheSameBytes) {
    ObjectId doc = OpenFixture("formats.fm");
    ASSERT_NE(doc, 0u);
    ASSERT_EQ(F_ApiSimpleSave(doc, Path("again.fm"), 0), doc) << platform::LastFileError();
    EXPECT_EQ(testsupport::ReadFile(Path("again.fm")), testsupport::ReadFile(std::string(KELM_FIXTURES_DIR) + "/formats.fm"));
    ObjectId again = Reopen(doc);
    ASSERT_NE(again, 0u);
    const platform::model::Document& model = *platform::model::FindDocument(again);
    const platform::model::ParagraphFormat* note = platform::model::FindParagraphFormat(model, "Note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->size, 1050);
    EXPECT_EQ(note->style, "italic");
    EXPECT_EQ(note->indent, 1800);
    EXPECT_FALSE(note->spaceAbove.has_value());
    EXPECT_EQ(platform::model::FindDef(model, "Title")->format, "Heading 1");
    EXPECT_EQ(platform::model::FindDef(model, "Para")->format, "");
    EXPECT_TRUE(platform::model::FindParagraphFormat(model, "Code")->preformatted);
    EXPECT_EQ(platform::ElementText(again, El(again, 5)), "if (hot)\n    wait();\n  pour();");
}

// A file may hold the largest id; new elements then take free ids from the
// start instead of overflowing into negative ones that no file can hold.
TEST_F(FileFormatRoundTripTest, NewIdsAfterTheLargestGoRoundToFreeOnes) {
    ObjectId doc = OpenText("ids.fm", testsupport::InFlow("<element tag=\"Section\" id=\"1\">"
                                                          "<element tag=\"Para\" id=\"2147483646\"/></element>"));
    ASSERT_NE(doc, 0u);
    ObjectId para = F_ApiGetNamedObject(doc, KindElementDef, "Para");
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(F_ApiGetInt(doc, F_ApiNewElement(doc, para, ElementLoc{El(doc, 1), 0, 0}), PropUniqueId));
    EXPECT_EQ(ids, (std::vector<int>{2147483647, 2, 3}));
    ASSERT_EQ(F_ApiSimpleSave(doc, "", 0), doc);
    ObjectId again = Reopen(doc);
    ASSERT_NE(again, 0u);
    for (int id : ids) EXPECT_NE(El(again, id), 0u) << id;
}

// The host makes no document that would save into a file it cannot open.
TEST_F(FileFormatRoundTripTest, WhatCouldNotBeReadBackIsNotMade) {
    ObjectId doc = OpenText("made.fm", testsupport::Nested(platform::model::MaxNesting - 1));
    ASSERT_NE(doc, 0u);
    ObjectId section = F_ApiGetNamedObject(doc, KindElementDef, "Section");
    ObjectId deepest = MainFlowRootDeepest(doc);
    ObjectId last = F_ApiNewElement(doc, section, ElementLoc{deepest, 0, 0});
    ASSERT_NE(last, 0u) << "the limit itself is fine";
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiNewElement(doc, section, ElementLoc{last, 0, 0}), 0u) << "one more is too deep";
    EXPECT_EQ(F_ApiErrno(), HostErrCannotInsert);

    ObjectId table = OpenText("table.fm", testsupport::InFlow("<element tag=\"Tbl\" id=\"1\"><element tag=\"Body\" id=\"2\">"
                                                              "</element></element>"));
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiNewElement(table, F_ApiGetNamedObject(table, KindElementDef, "Para"), ElementLoc{El(table, 1), 0, 0}),
              0u);
    EXPECT_EQ(F_ApiErrno(), HostErrCannotInsert);
    EXPECT_EQ(F_ApiNewElement(table, F_ApiGetNamedObject(table, KindElementDef, "Cell"), ElementLoc{El(table, 2), 0, 0}),
              0u);
    EXPECT_NE(F_ApiNewElement(table, F_ApiGetNamedObject(table, KindElementDef, "Row"), ElementLoc{El(table, 2), 0, 0}),
              0u);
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
