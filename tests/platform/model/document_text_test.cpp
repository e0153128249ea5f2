/*
 * Checks how elements, paragraphs and text properties of the fixture document relate through the
 * host API. Element ranges and locations are converted to paragraph offsets and back, properties
 * are set over ranges and read at single offsets, and text, markers and elements are inserted to
 * see which offsets move. Most tests lean on the paragraph of element 2, "Hello big world", whose
 * inline element 3 is "big", or on that of element 4, which starts with property overrides. Errors
 * are read from F_ApiErrno after the failing call.
 */
#include "tests/support/document_test.h"

namespace {

using testsupport::ColorProp;
using testsupport::DocumentTest;
using testsupport::IntProp;

class DocumentTextTest : public DocumentTest {
  protected:
    // Gives the paragraph in which the element's text starts. For a block such as element 1 that
    // is the paragraph of its first child, element 2.
    ObjectId Para(ObjectId doc, int uniqueId) {
        return F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange).begin.object;
    }
};

TEST_F(DocumentTextTest, EveryDocumentHasTheStandardColorsAndHypertextMarkers) {
    ObjectId doc = OpenFixture();
    for (const char* name : {"Black", "White", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Orange"})
        EXPECT_NE(F_ApiGetNamedObject(doc, KindColor, name), 0u) << name;
    EXPECT_EQ(F_ApiGetNamedObject(doc, KindColor, "Mauve"), 0u);
    EXPECT_NE(F_ApiGetNamedObject(doc, KindMarkerType, "Hypertext"), 0u);
}

TEST_F(DocumentTextTest, ElementTextRangesFollowTheTextModel) {
    ObjectId doc = OpenFixture();
    TextRange para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange);
    EXPECT_EQ(para.begin.offset, 0);
    EXPECT_EQ(para.end.offset, 15);
    EXPECT_EQ(F_ApiGetText(doc, para.begin.object), "Hello big world");
    // "big" covers offsets 6, 7 and 8; the end offset 9 is exclusive. An inline element shares the
    // paragraph of its parent.
    TextRange emph = F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange);
    EXPECT_EQ(emph.begin.object, para.begin.object);
    EXPECT_EQ(emph.begin.offset, 6);
    EXPECT_EQ(emph.end.offset, 9);
    // The range of a block can start and end in different paragraphs, here those of elements 2 and
    // 27, so its two offsets must not be subtracted from each other.
    TextRange chapter = F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange);
    EXPECT_EQ(chapter.begin.object, para.begin.object);
    EXPECT_EQ(chapter.end.object, Para(doc, 27));
    // A footnote element's text is the footnote's own.
    TextRange note = F_ApiGetTextRange(doc, El(doc, 5), ElemTextRange);
    EXPECT_EQ(F_ApiGetText(doc, note.begin.object), "A footnote.");
    ObjectId footnote = F_ApiGetId(doc, El(doc, 5), ElemObject);
    EXPECT_EQ(F_ApiGetId(doc, footnote, ObjFirstParagraph), note.begin.object);
    EXPECT_EQ(F_ApiGetId(doc, footnote, ObjLastParagraph), note.begin.object);
}

struct LocCase {
    const char* name;
    // Both parent and child are unique ids. Child 0 means that no child is named, and then offset
    // alone picks the place in the parent.
    int parent, child, offset;
    // The expected place: the paragraph of element paraOf, at offset textOffset.
    int paraOf, textOffset;
};

TEST_F(DocumentTextTest, ElementLocationsConvertToTextLocations) {
    ObjectId doc = OpenFixture();
    // Without a child, offset 0 means the end of the last child, or the content end of a block,
    // not the start of the parent. Other offsets count from the parent's start and stop at its
    // end: in element 3, which covers 6 to 9, offset 2 gives 6 + 2 = 8 and offset 99 gives 9.
    const LocCase cases[] = {
        {"before a child", 2, 3, 0, 2, 6},
        {"after the last child", 2, 0, 0, 2, 9},
        {"end of the parent", 2, 0, ObjEndOffset, 2, 15},
        {"into the text after the last child", 2, 0, 12, 2, 12},
        {"into a childless element", 3, 0, 2, 2, 8},
        {"past a childless element's end", 3, 0, 99, 2, 9},
        {"before a block", 1, 4, 0, 4, 0},
        {"content end of a block", 1, 0, 0, 27, 7},
    };
    for (const LocCase& c : cases) {
        TextLoc loc = F_ApiElementLocToTextLoc(doc, ElementLoc{El(doc, c.parent), c.child ? El(doc, c.child) : 0, c.offset});
        EXPECT_EQ(loc.object, Para(doc, c.paraOf)) << c.name;
        EXPECT_EQ(loc.offset, c.textOffset) << c.name;
    }
}

TEST_F(DocumentTextTest, TextLocationsConvertBackToElementLocations) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 2);
    // Offset 7 lies within "big", so the innermost element is the parent and the offset counts
    // from its start: 7 - 6 = 1.
    ElementLoc inside = F_ApiTextLocToElementLoc(doc, TextLoc{para, 7});
    EXPECT_EQ(inside.parent, El(doc, 3));
    EXPECT_EQ(inside.child, 0u);
    EXPECT_EQ(inside.offset, 1);
    // Offset 6 is the border where "big" starts. It belongs to the outer element, as the place
    // before child 3, and not to the inside of "big".
    ElementLoc before = F_ApiTextLocToElementLoc(doc, TextLoc{para, 6});
    EXPECT_EQ(before.parent, El(doc, 2));
    EXPECT_EQ(before.child, El(doc, 3));
    ElementLoc end = F_ApiTextLocToElementLoc(doc, TextLoc{para, 15});
    EXPECT_EQ(end.parent, El(doc, 2));
    EXPECT_EQ(end.offset, ObjEndOffset);
    TextLoc back = F_ApiElementLocToTextLoc(doc, inside);
    EXPECT_EQ(back.object, para);
    EXPECT_EQ(back.offset, 7);
    // Text after the last child keeps its place through the round trip.
    ElementLoc trailing = F_ApiTextLocToElementLoc(doc, TextLoc{para, 12});
    EXPECT_EQ(trailing.parent, El(doc, 2));
    EXPECT_EQ(trailing.child, 0u);
    back = F_ApiElementLocToTextLoc(doc, trailing);
    EXPECT_EQ(back.object, para);
    EXPECT_EQ(back.offset, 12);
}

TEST_F(DocumentTextTest, APropertySetOverARangeSplitsRunsAndReadsBackPerLocation) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 4);  // "Red and secret text": "Red" red, double underline
    // The two ranges overlap each other and the red, underlined "Red" at 0 to 3, so the properties
    // change at 1, 2, 3, 4 and 6. Setting one property must leave the others of the same
    // characters alone.
    F_ApiSetTextPropVal(doc, TextRange{{para, 1}, {para, 6}}, ColorProp(doc, "Blue"));
    F_ApiSetTextPropVal(doc, TextRange{{para, 2}, {para, 4}}, IntProp(TextStrikethrough, 1));
    ObjectId red = F_ApiGetNamedObject(doc, KindColor, "Red");
    ObjectId blue = F_ApiGetNamedObject(doc, KindColor, "Blue");
    struct Expect {
        int offset;
        ObjectId color;
        int underline, strike;
    };
    // One offset is probed between each pair of changes: 5 stands for 4 to 6, and 6 shows that the
    // end of the blue range is exclusive.
    const Expect expected[] = {{0, red, 2, 0}, {1, blue, 2, 0}, {2, blue, 2, 1}, {3, blue, 0, 1},
                               {5, blue, 0, 0}, {6, 0, 0, 0}};
    for (const Expect& e : expected) {
        EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, e.offset}, TextColor).idValue, e.color) << e.offset;
        EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, e.offset}, TextUnderlining).intValue, e.underline) << e.offset;
        EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, e.offset}, TextStrikethrough).intValue, e.strike) << e.offset;
    }
}

TEST_F(DocumentTextTest, ARangeOverSeveralParagraphsCoversTheOnesBetween) {
    ObjectId doc = OpenFixture();
    // The range of the root starts in the paragraph of element 2 and ends in that of 27; the other
    // ids in the list lie between them.
    TextRange all = F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange);
    F_ApiSetTextPropVal(doc, all, IntProp(TextChangeBar, 1));
    for (int id : {2, 4, 9, 13, 19, 26, 27})
        EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{Para(doc, id), 0}, TextChangeBar).intValue, 1) << id;
    // The footnote's text is not in the flow's range.
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{Para(doc, 6), 0}, TextChangeBar).intValue, 0);
}

TEST_F(DocumentTextTest, BadValuesAndPropertiesChangeNothing) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 2);
    PropVal bogus = ColorProp(doc, "Red");
    // The id belongs to an existing object, but to a condition format and not a color, so the kind
    // of the object is checked too.
    bogus.idValue = F_ApiGetNamedObject(doc, KindConditionFormat, "Draft");
    F_ApiSetTextPropVal(doc, TextRange{{para, 0}, {para, 3}}, bogus);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, 0}, TextColor).idValue, 0u);
    // Cleared so that the next check reads the error of the second call alone.
    F_ApiClearErrno();
    F_ApiSetTextPropVal(doc, TextRange{{para, 0}, {para, 3}}, IntProp(4242, 1));
    EXPECT_EQ(F_ApiErrno(), HostErrBadProperty);
}

TEST_F(DocumentTextTest, AddTextShiftsInlineElementsAndGrowsTheOneItEnds) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 2);
    TextLoc after = F_ApiAddText(doc, TextLoc{para, 0}, "Oh, ");
    EXPECT_EQ(after.offset, 4);
    // The range is read again because the insertion moved it: "big" now covers 10 to 13.
    TextRange emph = F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange);
    EXPECT_EQ(emph.begin.offset, 10);
    // Offset 13 is both the end of "big" and the place before the space. Text added there joins
    // the element that ends there, which makes "bigger".
    F_ApiAddText(doc, TextLoc{para, emph.end.offset}, "ger");
    EXPECT_EQ(platform::ElementText(doc, El(doc, 3)), "bigger");
    EXPECT_EQ(F_ApiGetText(doc, para), "Oh, Hello bigger world");
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocModified), 1);
}

TEST_F(DocumentTextTest, TheAnchorFlagTellsWhetherTheTextStartsWithAnAnchor) {
    ObjectId doc = OpenFixture();
    // The flag is about the text inside the element. Footnote element 5 answers 0: its range
    // starts in the footnote's own paragraph.
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 27), ElemBeginsWithAnchor), 1);
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 2), ElemBeginsWithAnchor), 0);
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 29), ElemBeginsWithAnchor), 1);
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 5), ElemBeginsWithAnchor), 0);
}

TEST_F(DocumentTextTest, ReapplyingTheDefinitionRemovesOverridesButKeepsConditions) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 4);
    ObjectId element = El(doc, 4);
    // Setting the definition the element already has is not a no-op: it drops the color and
    // underlining overrides of its text.
    F_ApiSetId(doc, element, ElemDefinition, F_ApiGetId(doc, element, ElemDefinition));
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, 0}, TextColor).idValue, 0u);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, 0}, TextUnderlining).intValue, 0);
    // Offset 8 is the start of "secret", after the eight characters of "Red and ". Its condition
    // is no override and stays.
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{para, 8}, TextInConditions).intsValue.values.size(), 1u);
    // Other elements keep theirs.
    ObjectId sidebar = F_ApiGetId(doc, F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowNext), ObjFirstParagraph);
    // The sidebar is the first paragraph of the flow after the main one, so it shows that the
    // reset stays within element 4.
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{sidebar, 6}, TextOverline).intValue, 1);
}

TEST_F(DocumentTextTest, ImportingTheOwnDefinitionsRemovesEveryOverride) {
    ObjectId doc = OpenFixture();
    ObjectId sidebar = F_ApiGetId(doc, F_ApiGetId(doc, F_ApiGetId(doc, doc, DocMainFlow), FlowNext), ObjFirstParagraph);
    // The document is both source and target, so the definitions stay as they are and the effect
    // to see is the removal of overrides, here in the second flow as well.
    EXPECT_EQ(F_ApiSimpleImportElementDefs(doc, doc, ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify), 0);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{Para(doc, 4), 0}, TextColor).idValue, 0u);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{sidebar, 6}, TextOverline).intValue, 0);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{Para(doc, 4), 8}, TextInConditions).intsValue.values.size(), 1u);
}

TEST_F(DocumentTextTest, MarkersAtATextLocationCarryTextAndType) {
    ObjectId doc = OpenFixture();
    ObjectId para = Para(doc, 2);
    // Offset 6 is the border before "big". The anchor lands ahead of the element and takes one
    // offset, so "big" starts at 7 until the marker is deleted, although F_ApiGetText leaves the
    // anchor out.
    ObjectId marker = F_ApiNewAnchoredObject(doc, KindMarker, TextLoc{para, 6});
    ASSERT_EQ(KindOfId(marker), KindMarker);
    F_ApiSetString(doc, marker, MarkerText, "openObjectId /x.fm:5 3");
    ObjectId type = F_ApiGetNamedObject(doc, KindMarkerType, "Hypertext");
    F_ApiSetId(doc, marker, MarkerTypeOf, type);
    EXPECT_EQ(F_ApiGetString(doc, marker, MarkerText), "openObjectId /x.fm:5 3");
    EXPECT_EQ(F_ApiGetId(doc, marker, MarkerTypeOf), type);
    EXPECT_EQ(F_ApiGetText(doc, para), "Hello big world") << "anchors are not text";
    EXPECT_EQ(F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange).begin.offset, 7);
    EXPECT_EQ(F_ApiDelete(doc, marker), 0);
    EXPECT_EQ(F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange).begin.offset, 6);
}

// What the report writer does: a new line element at the end of the root, a
// marker at its end, then text after the marker.
TEST_F(DocumentTextTest, ReportLineGetsMarkerThenText) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    // Child 0 with offset 0 is the content end of the root, so the new element is appended behind
    // the existing children.
    ObjectId line = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{root, 0, 0});
    // An empty element range at the end of the line puts the insertion point there; the text
    // selection read next follows from it.
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{{line, 0, ObjEndOffset}, {line, 0, ObjEndOffset}});
    TextRange at = F_ApiGetTextRange(doc, doc, DocTextSelection);
    ObjectId marker = F_ApiNewAnchoredObject(doc, KindMarker, at.end);
    ASSERT_NE(marker, 0u);
    // The anchor has taken one offset, so the selection must be read again. The old location lies
    // before the anchor, and text added there would push the anchor behind it and turn
    // ElemBeginsWithAnchor to 0.
    at = F_ApiGetTextRange(doc, doc, DocTextSelection);
    F_ApiAddText(doc, at.end, " >> Click here.");
    EXPECT_EQ(platform::ElementText(doc, line), " >> Click here.");
    EXPECT_EQ(F_ApiGetInt(doc, line, ElemBeginsWithAnchor), 1);
    EXPECT_EQ(F_ApiGetId(doc, root, ElemFirstChild), El(doc, 2));
}

}  // namespace
