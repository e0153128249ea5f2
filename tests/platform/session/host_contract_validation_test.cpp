// What the validation marking needs of the host: strikethrough set over an
// element's whole text range and read at its start, with a child's range
// cleared again inside its struck parent.
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

PropVal Strike(int on) {
    PropVal v;
    v.code = TextStrikethrough;
    v.intValue = on;
    return v;
}

class ValidationContractTest : public DocumentTest {
  protected:
    int StrikeAt(ObjectId doc, const TextLoc& at) { return F_ApiGetTextPropVal(doc, at, TextStrikethrough).intValue; }
    void Mark(ObjectId doc, int uniqueId, int on) {
        F_ApiSetTextPropVal(doc, F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange), Strike(on));
    }
    TextRange Range(ObjectId doc, int uniqueId) { return F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange); }
};

TEST_F(ValidationContractTest, StrikethroughOverAnElementReadsAtItsStartAndCoversItsDescendants) {
    struct Case {
        int uniqueId;
        std::vector<int> inside;  // descendants whose text is struck with it
    };
    const Case cases[] = {{1, {2, 3, 9, 19, 27}}, {2, {3}}, {7, {9, 13, 26}}, {5, {6}}, {17, {19, 21}}};
    for (const Case& c : cases) {
        ObjectId doc = OpenFixture();
        Mark(doc, c.uniqueId, 1);
        EXPECT_EQ(F_ApiErrno(), 0) << c.uniqueId;
        EXPECT_EQ(StrikeAt(doc, Range(doc, c.uniqueId).begin), 1) << c.uniqueId;
        for (int inner : c.inside) {
            TextRange text = Range(doc, inner);
            EXPECT_EQ(StrikeAt(doc, text.begin), 1) << c.uniqueId << " over " << inner;
            EXPECT_EQ(StrikeAt(doc, TextLoc{text.end.object, text.end.offset - 1}), 1) << c.uniqueId << " over " << inner;
        }
        platform::CloseAllFiles();
    }
}

TEST_F(ValidationContractTest, AValidChildClearsOnlyItsOwnText) {
    ObjectId doc = OpenFixture();
    Mark(doc, 2, 1);  // "Hello big world", Emph over "big"
    if (StrikeAt(doc, Range(doc, 3).begin) == 1) Mark(doc, 3, 0);
    TextRange parent = Range(doc, 2), child = Range(doc, 3);
    EXPECT_EQ(StrikeAt(doc, child.begin), 0);
    EXPECT_EQ(StrikeAt(doc, TextLoc{child.end.object, child.end.offset - 1}), 0);
    EXPECT_EQ(StrikeAt(doc, parent.begin), 1);
    EXPECT_EQ(StrikeAt(doc, child.end), 1);
    EXPECT_EQ(StrikeAt(doc, TextLoc{parent.end.object, parent.end.offset - 1}), 1);
}

TEST_F(ValidationContractTest, AnElementWithoutTextReadsAsNotStruck) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    ObjectId empty = F_ApiNewElement(doc, F_ApiGetNamedObject(doc, KindElementDef, "Para"), ElementLoc{root, 0, 0});
    ASSERT_NE(empty, 0u);
    Mark(doc, 27, 1);
    TextRange range = F_ApiGetTextRange(doc, empty, ElemTextRange);
    F_ApiClearErrno();
    F_ApiSetTextPropVal(doc, range, Strike(1));
    EXPECT_EQ(StrikeAt(doc, range.begin), 0);
    // The struck paragraph before it keeps its marking.
    EXPECT_EQ(StrikeAt(doc, Range(doc, 27).begin), 1);
    // Text typed into it afterwards is plain.
    F_ApiAddText(doc, range.begin, "new");
    EXPECT_EQ(StrikeAt(doc, F_ApiGetTextRange(doc, empty, ElemTextRange).begin), 0);
}

TEST_F(ValidationContractTest, AncestorsAreReachedUpToTheRoot) {
    ObjectId doc = OpenFixture();
    std::vector<std::string> tags;
    for (ObjectId e = El(doc, 21); e; e = F_ApiGetId(doc, e, ElemParent)) tags.push_back(Tag(doc, e));
    EXPECT_EQ(tags, (std::vector<std::string>{"Para", "Cell", "Row", "Body", "Table", "Chapter"}));
    tags.clear();
    for (ObjectId e = El(doc, 6); e; e = F_ApiGetId(doc, e, ElemParent)) tags.push_back(Tag(doc, e));
    EXPECT_EQ(tags, (std::vector<std::string>{"Para", "Note", "Para", "Chapter"}));
}

}  // namespace
