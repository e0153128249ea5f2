// What coloring needs of the host: the ranges it builds from element
// locations, text properties set over them and read back, and the two ways
// of removing format overrides.
#include "tests/support/document_test.h"

namespace {

using testsupport::ColorProp;
using testsupport::DocumentTest;
using testsupport::IntProp;

bool SameLoc(const TextLoc& a, const TextLoc& b) { return a.object == b.object && a.offset == b.offset; }

class ColoringContractTest : public DocumentTest {
  protected:
    // The range over an element's content: before its first child (or at
    // offset 0 without children) to the end of its content.
    TextRange ContentRange(ObjectId doc, ObjectId element) {
        ElementLoc begin{element, F_ApiGetId(doc, element, ElemFirstChild), 0};
        ElementLoc end{element, 0, ObjEndOffset};
        return {F_ApiElementLocToTextLoc(doc, begin), F_ApiElementLocToTextLoc(doc, end)};
    }
    // The footnote's own paragraphs, from offset 0 of the first to the end of the last.
    TextRange FootnoteParagraphs(ObjectId doc, ObjectId element) {
        ObjectId note = F_ApiGetId(doc, element, ElemObject);
        return {{F_ApiGetId(doc, note, ObjFirstParagraph), 0}, {F_ApiGetId(doc, note, ObjLastParagraph), ObjEndOffset}};
    }
    ObjectId ColorAt(ObjectId doc, const TextLoc& at) { return F_ApiGetTextPropVal(doc, at, TextColor).idValue; }
    ObjectId Named(ObjectId doc, const std::string& color) { return F_ApiGetNamedObject(doc, KindColor, color); }
    TextLoc Last(const TextLoc& end) { return {end.object, end.offset - 1}; }
};

// For every element kind the engine meets whose content starts with its
// first child (or that has none), the content range is the text the
// element's own text range covers: nothing more, nothing less.
TEST_F(ColoringContractTest, ContentRangeCoversExactlyTheElementsText) {
    ObjectId doc = OpenFixture();
    struct Case {
        int uniqueId;
        const char* what;
    };
    const Case cases[] = {{1, "block root"},          {3, "inline without children"},
                          {7, "table"},               {8, "table title"},
                          {12, "table cell"},         {17, "table row"},
                          {16, "table body"}};
    for (const Case& c : cases) {
        ObjectId element = El(doc, c.uniqueId);
        TextRange content = ContentRange(doc, element);
        TextRange text = F_ApiGetTextRange(doc, element, ElemTextRange);
        EXPECT_TRUE(SameLoc(content.begin, text.begin)) << c.what;
        EXPECT_TRUE(SameLoc(content.end, text.end)) << c.what;
        EXPECT_EQ(F_ApiErrno(), 0) << c.what;
    }
}

// Before the first child is where that child starts, also when the parent
// has text of its own in front of it.
TEST_F(ColoringContractTest, BeforeTheFirstChildIsTheStartOfThatChild) {
    ObjectId doc = OpenFixture();
    for (int uniqueId : {2, 27}) {
        ObjectId element = El(doc, uniqueId);
        ObjectId child = F_ApiGetId(doc, element, ElemFirstChild);
        TextLoc begin = F_ApiElementLocToTextLoc(doc, ElementLoc{element, child, 0});
        EXPECT_TRUE(SameLoc(begin, F_ApiGetTextRange(doc, child, ElemTextRange).begin)) << uniqueId;
        EXPECT_TRUE(SameLoc(F_ApiElementLocToTextLoc(doc, ElementLoc{element, 0, ObjEndOffset}),
                            F_ApiGetTextRange(doc, element, ElemTextRange).end))
            << uniqueId;
    }
}

TEST_F(ColoringContractTest, ColorOverTheContentRangeReachesTheTextAfterTheLastChild) {
    ObjectId doc = OpenFixture();
    ObjectId para = El(doc, 2);  // "Hello <Emph>big</Emph> world"
    TextRange content = ContentRange(doc, para);
    F_ApiSetTextPropVal(doc, content, ColorProp(doc, "Green"));
    ASSERT_EQ(F_ApiErrno(), 0);
    EXPECT_EQ(ColorAt(doc, content.begin), Named(doc, "Green"));
    EXPECT_EQ(ColorAt(doc, Last(content.end)), Named(doc, "Green"));
    EXPECT_EQ(F_ApiGetText(doc, content.end.object).size(), static_cast<std::size_t>(content.end.offset));
    // The child recolored afterwards shows its own color; its parent's stays after it.
    TextRange inner = ContentRange(doc, El(doc, 3));
    F_ApiSetTextPropVal(doc, inner, ColorProp(doc, "Blue"));
    EXPECT_EQ(ColorAt(doc, inner.begin), Named(doc, "Blue"));
    EXPECT_EQ(ColorAt(doc, inner.end), Named(doc, "Green"));
}

// A block's content ends after its last child whichever end form is used.
TEST_F(ColoringContractTest, AfterTheLastChildOfABlockIsTheEndOfItsContent) {
    ObjectId doc = OpenFixture();
    for (int uniqueId : {1, 7, 16, 17}) {
        ObjectId element = El(doc, uniqueId);
        TextLoc afterLast = F_ApiElementLocToTextLoc(doc, ElementLoc{element, 0, 0});
        TextLoc contentEnd = F_ApiElementLocToTextLoc(doc, ElementLoc{element, 0, ObjEndOffset});
        EXPECT_TRUE(SameLoc(afterLast, contentEnd)) << uniqueId;
    }
}

TEST_F(ColoringContractTest, AFootnoteIsColoredThroughItsOwnParagraphs) {
    ObjectId doc = OpenFixture();
    ObjectId noteElement = El(doc, 5);
    ASSERT_EQ(F_ApiGetInt(doc, noteElement, ElemType), ElemTypeFootnote);
    TextRange paragraphs = FootnoteParagraphs(doc, noteElement);
    ASSERT_NE(paragraphs.begin.object, 0u);
    EXPECT_EQ(F_ApiGetText(doc, paragraphs.begin.object), "A footnote.");
    // Its element text range is the footnote's own text as well.
    TextRange text = F_ApiGetTextRange(doc, noteElement, ElemTextRange);
    EXPECT_EQ(text.begin.object, paragraphs.begin.object);
    for (const TextRange& range : {ContentRange(doc, noteElement), text, paragraphs})
        F_ApiSetTextPropVal(doc, range, IntProp(TextUnderlining, UnderlineNumeric));
    ASSERT_EQ(F_ApiErrno(), 0);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{paragraphs.begin.object, 0}, TextUnderlining).intValue, UnderlineNumeric);
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{paragraphs.begin.object, 10}, TextUnderlining).intValue, UnderlineNumeric);
    // The paragraph that holds the anchor is not touched by the footnote's ranges.
    ObjectId anchorPara = F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange).begin.object;
    EXPECT_EQ(F_ApiGetTextPropVal(doc, TextLoc{anchorPara, 4}, TextUnderlining).intValue, UnderlineNone);
}

TEST_F(ColoringContractTest, EveryStylePropertyReadsBackOverTheRange) {
    ObjectId doc = OpenFixture();
    struct Case {
        int code;
        int value;
    };
    const Case cases[] = {{TextOverline, 1},    {TextStrikethrough, 1},  {TextUnderlining, UnderlineSingle},
                          {TextUnderlining, UnderlineDouble}, {TextChangeBar, 1}, {TextUnderlining, UnderlineNumeric}};
    ObjectId cell = El(doc, 18);  // "Tea"
    TextRange range = ContentRange(doc, cell);
    for (const Case& c : cases) {
        F_ApiSetTextPropVal(doc, range, IntProp(c.code, c.value));
        EXPECT_EQ(F_ApiErrno(), 0) << c.code;
        EXPECT_EQ(F_ApiGetTextPropVal(doc, range.begin, c.code).intValue, c.value) << c.code;
        EXPECT_EQ(F_ApiGetTextPropVal(doc, Last(range.end), c.code).intValue, c.value) << c.code;
    }
    // The neighbouring cell keeps the plain text.
    TextLoc neighbour = F_ApiGetTextRange(doc, El(doc, 20), ElemTextRange).begin;
    for (const Case& c : cases) EXPECT_EQ(F_ApiGetTextPropVal(doc, neighbour, c.code).intValue, 0) << c.code;
}

TEST_F(ColoringContractTest, TheAnchorFlagMarksARangeThatStartsWithAnAnchor) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 27), ElemBeginsWithAnchor), 1);
    EXPECT_EQ(F_ApiGetInt(doc, El(doc, 2), ElemBeginsWithAnchor), 0);
    // Moving the start past the anchor leaves the visible text to color.
    TextRange range = ContentRange(doc, El(doc, 27));
    range.begin.offset += 1;
    F_ApiSetTextPropVal(doc, range, ColorProp(doc, "Magenta"));
    EXPECT_EQ(ColorAt(doc, range.begin), Named(doc, "Magenta"));
}

TEST_F(ColoringContractTest, ReapplyingADefinitionUncolorsOnlyThatElement) {
    ObjectId doc = OpenFixture();
    ObjectId first = El(doc, 2), second = El(doc, 27);
    for (ObjectId element : {first, second}) {
        TextRange range = ContentRange(doc, element);
        F_ApiSetTextPropVal(doc, range, ColorProp(doc, "Cyan"));
        F_ApiSetTextPropVal(doc, range, IntProp(TextChangeBar, 1));
    }
    F_ApiSetId(doc, first, ElemDefinition, F_ApiGetId(doc, first, ElemDefinition));
    ASSERT_EQ(F_ApiErrno(), 0);
    TextRange cleared = ContentRange(doc, first), kept = ContentRange(doc, second);
    EXPECT_NE(ColorAt(doc, cleared.begin), Named(doc, "Cyan"));
    EXPECT_EQ(F_ApiGetTextPropVal(doc, Last(cleared.end), TextChangeBar).intValue, 0);
    EXPECT_EQ(ColorAt(doc, Last(kept.end)), Named(doc, "Cyan"));
    EXPECT_EQ(F_ApiGetTextPropVal(doc, Last(kept.end), TextChangeBar).intValue, 1);
}

TEST_F(ColoringContractTest, ImportingTheOwnDefinitionsUncolorsEverythingFootnotesAndCellsIncluded) {
    ObjectId doc = OpenFixture();
    std::vector<TextRange> ranges = {ContentRange(doc, El(doc, 1)), FootnoteParagraphs(doc, El(doc, 5))};
    for (const TextRange& range : ranges) {
        F_ApiSetTextPropVal(doc, range, ColorProp(doc, "Yellow"));
        F_ApiSetTextPropVal(doc, range, IntProp(TextOverline, 1));
    }
    const int touched[] = {2, 6, 9, 19, 27};
    for (int uniqueId : touched) {
        TextRange text = F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange);
        ASSERT_EQ(ColorAt(doc, Last(text.end)), Named(doc, "Yellow")) << uniqueId;
    }
    EXPECT_EQ(F_ApiSimpleImportElementDefs(doc, doc, ImportElementDefsRemoveOverrides | ImportElementDefsNoNotify), 0);
    for (int uniqueId : touched) {
        TextRange text = F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange);
        EXPECT_NE(ColorAt(doc, Last(text.end)), Named(doc, "Yellow")) << uniqueId;
        EXPECT_EQ(F_ApiGetTextPropVal(doc, Last(text.end), TextOverline).intValue, 0) << uniqueId;
    }
}

TEST_F(ColoringContractTest, TheTextSelectionIsRestoredAsSaved) {
    ObjectId doc = OpenFixture();
    TextRange saved = F_ApiGetTextRange(doc, El(doc, 3), ElemTextRange);
    F_ApiSetTextRange(doc, doc, DocTextSelection, saved);
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{{El(doc, 1), El(doc, 4), 0}, {El(doc, 1), El(doc, 7), 0}});
    F_ApiSetTextRange(doc, doc, DocTextSelection, saved);
    TextRange back = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_TRUE(SameLoc(back.begin, saved.begin));
    EXPECT_TRUE(SameLoc(back.end, saved.end));
    F_ApiScrollToText(doc, back);
    F_ApiRedisplay(doc);
    EXPECT_EQ(F_ApiErrno(), 0);
}

}  // namespace
