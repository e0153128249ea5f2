#include <unistd.h>

#include <map>
#include <string>

#include "platform/model/document_model.h"
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class DocumentStructureTest : public DocumentTest {};

// The plug-in's walker: first child, else next sibling, else up.
std::vector<std::string> WalkTags(ObjectId doc, ObjectId root, std::function<std::string(ObjectId)> tagOf) {
    std::vector<std::string> tags;
    ObjectId element = root;
    while (element) {
        tags.push_back(tagOf(element));
        if (ObjectId child = F_ApiGetId(doc, element, ElemFirstChild)) {
            element = child;
            continue;
        }
        while (element && !F_ApiGetId(doc, element, ElemNextSibling)) element = F_ApiGetId(doc, element, ElemParent);
        if (element) element = F_ApiGetId(doc, element, ElemNextSibling);
    }
    return tags;
}

TEST_F(DocumentStructureTest, WalkVisitsElementsInDocumentOrder) {
    ObjectId doc = OpenFixture();
    ObjectId root = F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowRootElement);
    auto tags = WalkTags(doc, root, [&](ObjectId e) { return Tag(doc, e); });
    std::vector<std::string> expected{"Chapter", "Para", "Emph", "Para", "Note", "Para", "Table", "Title", "Para",
                                      "Head",    "Row",  "Cell", "Para", "Cell", "Para", "Body",  "Row",   "Cell",
                                      "Para",    "Cell", "Para", "Row",  "Cell", "Para", "Cell",  "Para",  "Para",
                                      "Link",    "Index"};
    EXPECT_EQ(tags, expected);
}

TEST_F(DocumentStructureTest, SiblingAndParentLinksAgree) {
    ObjectId doc = OpenFixture();
    ObjectId chapter = El(doc, 1);
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 4), ElemPrevSibling), El(doc, 2));
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 2), ElemPrevSibling), 0u);
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 27), ElemNextSibling), 0u);
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 27), ElemParent), chapter);
    EXPECT_EQ(F_ApiGetId(doc, chapter, ElemParent), 0u);
}

TEST_F(DocumentStructureTest, AttributesComeInDefinitionOrderWithDefaultsInTheDefinition) {
    ObjectId doc = OpenFixture();
    AttributeList list = F_ApiGetAttributes(doc, El(doc, 1));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].name, "Product");
    EXPECT_EQ(list.entries[0].values.items, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(list.entries[1].name, "Audience");
    EXPECT_TRUE(list.entries[1].values.items.empty());
    AttributeDefList defs = F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, El(doc, 1), ElemDefinition));
    ASSERT_EQ(defs.entries.size(), 2u);
    EXPECT_EQ(defs.entries[0].defaults.items, std::vector<std::string>{"All"});
    EXPECT_EQ(defs.entries[1].type, AttrTypeChoice);
    EXPECT_EQ(defs.entries[1].choices.items, (std::vector<std::string>{"Novice", "Expert"}));
}

TEST_F(DocumentStructureTest, SetAttributesReplacesTheWholeListAndMarksModified) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0);
    AttributeList list = F_ApiGetAttributes(doc, El(doc, 1));
    list.entries[0].values.items = {"Gamma"};
    list.entries[1].values.items = {"Expert"};
    F_ApiSetAttributes(doc, El(doc, 1), list);
    AttributeList back = F_ApiGetAttributes(doc, El(doc, 1));
    EXPECT_EQ(back.entries[0].values.items, std::vector<std::string>{"Gamma"});
    EXPECT_EQ(back.entries[1].values.items, std::vector<std::string>{"Expert"});
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
}

struct TypeCase {
    int uniqueId;
    int type;
    int objectKind;
};

TEST_F(DocumentStructureTest, ElementTypesAndFormattingObjects) {
    ObjectId doc = OpenFixture();
    const TypeCase cases[] = {{1, ElemTypeContainer, 0},        {5, ElemTypeFootnote, KindFootnote},
                              {7, ElemTypeTable, KindTable},    {8, ElemTypeTableTitle, 0},
                              {10, ElemTypeTableHeading, 0},    {16, ElemTypeTableBody, 0},
                              {17, ElemTypeTableRow, KindTableRow}, {18, ElemTypeTableCell, KindTableCell},
                              {28, ElemTypeCrossRef, KindCrossRef}, {29, ElemTypeMarker, KindMarker}};
    for (const TypeCase& c : cases) {
        ObjectId element = El(doc, c.uniqueId);
        ASSERT_NE(element, 0u) << c.uniqueId;
        EXPECT_EQ(F_ApiGetInt(doc, element, ElemType), c.type) << c.uniqueId;
        EXPECT_EQ(F_ApiGetInt(doc, element, PropUniqueId), c.uniqueId);
        EXPECT_EQ(KindOfId(F_ApiGetId(doc, element, ElemObject)), c.objectKind) << c.uniqueId;
    }
}

TEST_F(DocumentStructureTest, NewElementAtTheEndOfTheRootGetsAFreshUniqueId) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    ObjectId para = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{root, 0, 0});
    ASSERT_NE(para, 0u);
    EXPECT_EQ(F_ApiGetId(doc, para, ElemPrevSibling), El(doc, 27));
    EXPECT_GT(F_ApiGetInt(doc, para, PropUniqueId), 29);
    ObjectId first = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{root, El(doc, 2), 0});
    EXPECT_EQ(F_ApiGetId(doc, root, ElemFirstChild), first);
    EXPECT_NE(F_ApiGetInt(doc, first, PropUniqueId), F_ApiGetInt(doc, para, PropUniqueId));
}

// Paragraphs and elements come from pools that hand freed slots out again:
// more than a pool's chunk of them, every other one deleted and as many made
// anew, each must still hold its own text.
TEST_F(DocumentStructureTest, ElementsMadeAfterDeletionsKeepTheirOwnText) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    const ObjectId paraDef = F_ApiGetNamedObject(doc, KindElementDef, "Para");
    auto append = [&](const std::string& text) {
        ObjectId made = F_ApiNewElement(doc, paraDef, ElementLoc{root, 0, 0});
        F_ApiAddText(doc, F_ApiGetTextRange(doc, made, ElemTextRange).begin, text);
        return made;
    };
    constexpr int Count = 5000;
    std::vector<std::pair<ObjectId, std::string>> made;
    for (int i = 0; i < Count; ++i) made.emplace_back(append("first " + std::to_string(i)), "first " + std::to_string(i));
    for (int i = 0; i < Count; i += 2) ASSERT_EQ(F_ApiDelete(doc, made[static_cast<std::size_t>(i)].first), 0);
    for (int i = 0; i < Count; i += 2)
        made[static_cast<std::size_t>(i)] = {append("second " + std::to_string(i)), "second " + std::to_string(i)};
    for (const auto& [element, text] : made) ASSERT_EQ(platform::ElementText(doc, element), text);
}

TEST_F(DocumentStructureTest, InlineElementCannotGoWhereBlocksGo) {
    ObjectId doc = OpenFixture();
    ObjectId made = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Emph"), ElementLoc{El(doc, 1), 0, 0});
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrCannotInsert);
}

TEST_F(DocumentStructureTest, DeleteRemovesTheElementItsDescendantsAndTheirText) {
    ObjectId doc = OpenFixture();
    ObjectId table = El(doc, 7);
    ObjectId tableObject = F_ApiGetId(doc, table, ElemObject);
    EXPECT_EQ(F_ApiDelete(doc, table), 0);
    EXPECT_EQ(El(doc, 7), 0u);
    EXPECT_EQ(El(doc, 19), 0u);
    EXPECT_EQ(F_ApiGetId(doc, doc, DocFirstTable), 0u);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetInt(doc, tableObject, TableTitlePosition), 0);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
    EXPECT_EQ(platform::ElementText(doc, El(doc, 1)),
              "Hello big world\nRed and secret text\nSee ");
}

TEST_F(DocumentStructureTest, StaleAndForeignIdsGiveErrorsNotCrashes) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiSimpleOpen(Path("sample.fm"), 0), doc) << "opening an open file gives the open document";
    ObjectId element = El(doc, 2);
    F_ApiDelete(doc, element);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetId(doc, element, ElemParent), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 1), 9999), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty);
    F_ApiClearErrno();
    EXPECT_TRUE(F_ApiGetAttributes(doc + 12345, El(doc, 1)).entries.empty());
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

TEST_F(DocumentStructureTest, FlowsFramesAndPages) {
    ObjectId doc = OpenFixture();
    ObjectId main = F_ApiGetId(doc, doc, DocMainFlow);
    EXPECT_EQ(F_ApiGetId(doc, doc, DocFirstFlow), main);
    ObjectId sidebar = F_ApiGetId(doc, main, FlowNext);
    EXPECT_EQ(F_ApiGetString(doc, sidebar, PropName), "Sidebar");
    EXPECT_EQ(F_ApiGetId(doc, sidebar, FlowRootElement), 0u);
    ObjectId para = F_ApiGetId(doc, sidebar, ObjFirstParagraph);
    EXPECT_EQ(F_ApiGetText(doc, para), "Plain first");
    EXPECT_EQ(F_ApiGetText(doc, F_ApiGetId(doc, para, ParagraphNext)), "Second");
    ObjectId frame = F_ApiGetId(doc, para, ParagraphInFrame);
    EXPECT_EQ(KindOfId(frame), KindTextFrame);
    EXPECT_EQ(F_ApiGetId(doc, frame, FrameParent), 0u);
    EXPECT_EQ(F_ApiGetId(doc, frame, FramePage), F_ApiGetId(doc, doc, DocCurrentPage));
}

}  // namespace

namespace {

TEST_F(DocumentStructureTest, InlineMarkerAndFootnoteElementsGoIntoParagraphText) {
    ObjectId doc = OpenFixture();
    ObjectId para = El(doc, 2);  // "Hello big world", Emph over "big"
    ObjectId marker = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Index"), ElementLoc{El(doc, 3), 0, 0});
    ASSERT_NE(marker, 0u);
    EXPECT_EQ(F_ApiGetId(doc, marker, ElemParent), El(doc, 3));
    TextRange emph = F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange);
    TextRange at = F_ApiGetTextRange(doc, marker, ElemTextRange);
    EXPECT_EQ(emph.begin.offset, 6);
    EXPECT_EQ(at.begin.offset, 6);
    EXPECT_EQ(emph.end.offset, 10);
    EXPECT_EQ(platform::ElementText(doc, El(doc, 3)), "big");
    ObjectId note = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Note"), ElementLoc{para, 0, ObjEndOffset});
    ASSERT_NE(note, 0u);
    EXPECT_EQ(F_ApiGetId(doc, note, ElemPrevSibling), El(doc, 3));
    ObjectId notePara = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{note, 0, 0});
    ASSERT_NE(notePara, 0u);
    F_ApiAddText(doc, F_ApiGetTextRange(doc, notePara, ElemTextRange).begin, "New note");
    EXPECT_EQ(platform::ElementText(doc, note), "New note");
    EXPECT_EQ(platform::ElementText(doc, para), "Hello big world") << "the note's text is its own";
    EXPECT_EQ(F_ApiDelete(doc, El(doc, 3)), 0);
    EXPECT_EQ(platform::ElementText(doc, para), "Hello  world");
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiGetId(doc, marker, ElemParent), 0u);
    EXPECT_EQ(F_ApiErrno(), HostErrBadObject);
}

}  // namespace

namespace {

TEST_F(DocumentStructureTest, ImportingFromAnotherDocumentCopiesDefinitionsAndFormats) {
    ObjectId doc = OpenFixture();
    testsupport::WriteFile(Path("source.fm"), R"(<document><catalog>
        <element-def tag="Chapter"><attribute name="Region" type="string"><default>EU</default></attribute></element-def>
        <element-def tag="Appendix" text="paragraph"/></catalog>
      <formats><color name="Teal"/><condition name="Internal" shown="no"/><marker-type name="Comment"/></formats>
      <flow name="A" main="yes"/></document>)");
    ObjectId source = F_ApiSimpleOpen(Path("source.fm"), 0);
    ASSERT_NE(source, 0u) << platform::LastFileError();
    EXPECT_EQ(F_ApiSimpleImportElementDefs(doc, source, 0), 0);
    ObjectId chapter = F_ApiGetNamedObject(doc, KindElementDef, "Chapter");
    AttributeDefList defs = F_ApiGetAttributeDefs(doc, chapter);
    ASSERT_EQ(defs.entries.size(), 1u);
    EXPECT_EQ(defs.entries[0].defaults.items, std::vector<std::string>{"EU"});
    EXPECT_NE(F_ApiGetNamedObject(doc, KindElementDef, "Appendix"), 0u);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange).begin, TextColor).idValue,
              F_ApiGetNamedObject(doc, KindColor, "Red"))
        << "without flag 8 the overrides stay";
    EXPECT_EQ(F_ApiSimpleImportFormats(doc, source, ImportAllFormats), 0);
    EXPECT_NE(F_ApiGetNamedObject(doc, KindColor, "Teal"), 0u);
    EXPECT_EQ(F_ApiGetInt(doc, F_ApiGetNamedObject(doc, KindConditionFormat, "Internal"), CondShown), 0);
    EXPECT_NE(F_ApiGetNamedObject(doc, KindMarkerType, "Comment"), 0u);
}

// A definition that importing adds brings its paragraph format along; one
// the document has already keeps its own (here a title and a footnote of the
// same tags, which take none), so the document still saves into a file that opens.
TEST_F(DocumentStructureTest, ImportedDefinitionsBringTheirParagraphFormats) {
    ObjectId doc = OpenFixture();
    ObjectId source = OpenFixture("formats.fm");
    ASSERT_EQ(F_ApiSimpleImportElementDefs(doc, source, 0), 0);
    const platform::model::Document& model = *platform::model::FindDocument(doc);
    EXPECT_EQ(platform::model::FindDef(model, "Code")->format, "Code");
    const platform::model::ParagraphFormat* code = platform::model::FindParagraphFormat(model, "Code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->family, "monospace");
    EXPECT_TRUE(code->preformatted);
    EXPECT_EQ(platform::model::FindDef(model, "Title")->format, "");
    EXPECT_EQ(platform::model::FindDef(model, "Note")->format, "");
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Heading 1"), nullptr) << "only what a new definition names";
    EXPECT_EQ(platform::model::FindParagraphFormat(model, "Unused"), nullptr);
    ASSERT_EQ(F_ApiSimpleSave(doc, Path("imported.fm"), 0), doc) << platform::LastFileError();
    ASSERT_EQ(F_ApiClose(doc, 1), 0);
    ObjectId again = OpenInFolder("imported.fm");
    ASSERT_NE(again, 0u);
    EXPECT_EQ(platform::model::FindDef(*platform::model::FindDocument(again), "Code")->format, "Code");
}

TEST_F(DocumentStructureTest, WindowTitleGeometryShownAndStoredSettings) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiGetString(doc, doc, PropLabel), "sample.fm");
    F_ApiSetString(doc, doc, PropLabel, "sample.fm (Filtered duplicate, UNSAVED)");
    EXPECT_EQ(F_ApiGetString(doc, doc, PropLabel), "sample.fm (Filtered duplicate, UNSAVED)");
    for (int prop : {DocWindowLeft, DocWindowTop, DocWindowWidth, DocWindowHeight})
        F_ApiSetInt(doc, doc, prop, F_ApiGetInt(doc, doc, prop) + 5);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocWindowLeft), 15);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocWindowHeight), 605);
    F_ApiSetInt(doc, doc, DocIsOnScreen, 0);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocIsOnScreen), 0);
    for (int prop : {DocViewOnlySetting, DocSetting1484, DocSetting382, DocSetting383, DocSetting388, DocTitleFixed}) {
        F_ApiSetInt(doc, doc, prop, 1);
        EXPECT_EQ(F_ApiGetInt(doc, doc, prop), 1) << prop;
    }
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 0) << "window and settings are no edits";
    F_ApiClearErrno();
    F_ApiSetInt(doc, doc, 4711, 1);
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty);
}

}  // namespace

namespace {

// Chapter(1) > Section(2) > Section(3) > Para(4): the text of every element
// lies in the one paragraph at the bottom.
const char* const NestedSections = R"(<?xml version="1.0" encoding="UTF-8"?>
<document>
  <catalog>
    <element-def tag="Chapter"/>
    <element-def tag="Section"/>
    <element-def tag="Para" text="paragraph"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Chapter" id="1"><element tag="Section" id="2"><element tag="Section" id="3">
      <element tag="Para" id="4">Inner.</element>
    </element></element></element>
  </flow>
</document>
)";

ObjectId ParagraphOf(ObjectId doc, ObjectId para) { return F_ApiGetTextRange(doc, para, ElemTextRange).begin.object; }

}  // namespace

TEST_F(DocumentStructureTest, TextRangesOfNestedElementsFollowEveryChangeOfTheTree) {
    const ObjectId doc = OpenText("nested.fm", NestedSections);
    const ObjectId paraDef = F_ApiGetNamedObject(doc, KindElementDef, "Para");
    const ObjectId inner = ParagraphOf(doc, El(doc, 4));
    auto range = [&](int uniqueId) { return F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange); };
    ASSERT_EQ(range(1).begin.object, inner);
    ASSERT_EQ(range(2).end.object, inner);

    const ObjectId front = F_ApiNewElement(doc, paraDef, ElementLoc{El(doc, 3), El(doc, 4), 0});
    const ObjectId back = F_ApiNewElement(doc, paraDef, ElementLoc{El(doc, 1), 0, ObjEndOffset});
    ASSERT_NE(front, 0u);
    ASSERT_NE(back, 0u);
    EXPECT_EQ(range(1).begin.object, ParagraphOf(doc, front));
    EXPECT_EQ(range(2).begin.object, ParagraphOf(doc, front));
    EXPECT_EQ(range(1).end.object, ParagraphOf(doc, back));
    EXPECT_EQ(range(2).end.object, inner);

    EXPECT_EQ(F_ApiDelete(doc, front), 0);
    EXPECT_EQ(F_ApiDelete(doc, back), 0);
    EXPECT_EQ(range(1).begin.object, inner);
    EXPECT_EQ(range(1).end.object, inner);
    EXPECT_EQ(F_ApiDelete(doc, El(doc, 4)), 0);
    EXPECT_EQ(range(1).begin.object, F_ApiGetId(doc, doc, DocMainFlow)) << "no paragraph is left: the flow's gap";
}

namespace {

using namespace platform::model;

const char* const TextInEveryContainer = R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog>
    <element-def tag="Section"/>
    <element-def tag="Para" text="paragraph"/>
    <element-def tag="Note" type="footnote"/>
    <element-def tag="Tbl" type="table"/>
    <element-def tag="Title" type="title"/>
    <element-def tag="Body" type="body"/>
    <element-def tag="Row" type="row"/>
    <element-def tag="Cell" type="cell"/>
  </catalog>
  <flow name="A" main="yes">
    <element tag="Section" id="1">
      <element tag="Para" id="2">main<element tag="Note" id="3"><element tag="Para" id="4">note</element></element></element>
      <element tag="Tbl" id="5"><element tag="Title" id="6"><element tag="Para" id="7">title</element></element><element tag="Body" id="8"><element tag="Row" id="9"><element tag="Cell" id="10"><element tag="Para" id="11">cell</element></element></element></element></element>
    </element>
  </flow>
  <flow name="Sidebar">
    <element tag="Section" id="20"><element tag="Para" id="21">side</element></element>
  </flow>
</document>
)";

// A paragraph's frame is its flow's, whatever holds the paragraph: the flow
// itself, a footnote anchored in it, a table's title or cell; so also for a
// paragraph made later inside a footnote.
TEST_F(DocumentStructureTest, EveryParagraphIsInTheFrameOfItsFlow) {
    const ObjectId doc = OpenText("containers.fm", TextInEveryContainer);
    ASSERT_NE(doc, 0u);
    Document* model = FindDocument(doc);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->flows.size(), 2u);
    const Flow* main = model->flows[0];
    const Flow* sidebar = model->flows[1];
    ASSERT_NE(main->frame, sidebar->frame);

    const ObjectId note = El(doc, 3);
    const ObjectId made = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"),
                                          ElementLoc{note, 0, 0});
    ASSERT_NE(made, 0u);
    F_ApiAddText(doc, F_ApiGetTextRange(doc, made, ElemTextRange).begin, "made");

    std::map<std::string, ObjectId> frames;
    model->ForEach<Paragraph>([&](Paragraph& para) {
        frames[VisibleText(para, 0, para.Length())] = F_ApiGetId(doc, para.id, ParagraphInFrame);
    });
    const std::map<std::string, ObjectId> expected{{"main", main->frame},  {"note", main->frame},
                                                   {"title", main->frame}, {"cell", main->frame},
                                                   {"made", main->frame},  {"side", sidebar->frame}};
    EXPECT_EQ(frames, expected);
}

}  // namespace
