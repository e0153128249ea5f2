#include "tests/support/document_test.h"
#include "tests/support/named_case.h"

namespace {

using testsupport::DocumentTest;

class DocumentSelectionTest : public DocumentTest {
  protected:
    // What the plug-in's SelectElement does.
    void Select(ObjectId doc, ObjectId element) {
        ObjectId parent = F_ApiGetId(doc, element, ElemParent);
        ElementRange range{{parent, element, 0}, {parent, F_ApiGetId(doc, element, ElemNextSibling), 0}};
        F_ApiSetElementRange(doc, doc, DocElementSelection, range);
    }
    void SelectContentEnd(ObjectId doc, ObjectId element) {
        ElementLoc at{element, 0, F_ApiGetId(doc, element, ElemFirstChild) ? 0 : ObjEndOffset};
        F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{at, at});
    }
    std::vector<std::string> ChildTags(ObjectId doc, ObjectId parent) {
        std::vector<std::string> tags;
        for (ObjectId c = F_ApiGetId(doc, parent, ElemFirstChild); c; c = F_ApiGetId(doc, c, ElemNextSibling))
            tags.push_back(Tag(doc, c) + ":" + platform::ElementText(doc, c));
        return tags;
    }
};

TEST_F(DocumentSelectionTest, AnElementSelectionReadsAsTheElementsText) {
    ObjectId doc = OpenFixture();
    Select(doc, El(doc, 3));
    TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_EQ(text.begin.offset, 6);
    EXPECT_EQ(text.end.offset, 9);
    Select(doc, El(doc, 2));
    text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_EQ(F_ApiGetText(doc, text.begin.object), "Hello big world");
    EXPECT_EQ(text.begin.offset, 0);
    EXPECT_EQ(text.end.object, text.begin.object) << "the text ends with the element, not in its next sibling";
    EXPECT_EQ(text.end.offset, 15);
}

TEST_F(DocumentSelectionTest, ATextSelectionReadsAsElementLocations) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{{para, 6}, {para, 15}});
    ElementRange range = F_ApiGetElementRange(doc, doc, DocElementSelection);
    EXPECT_EQ(range.begin.parent, El(doc, 2));
    EXPECT_EQ(range.begin.child, El(doc, 3));
    EXPECT_EQ(range.end.parent, El(doc, 2));
    EXPECT_EQ(range.end.offset, ObjEndOffset);
    F_ApiDeselectAll(doc);
    EXPECT_EQ(F_ApiGetTextRange(doc, doc, DocTextSelection).begin.object, 0u);
}

TEST_F(DocumentSelectionTest, CopyAndPasteAtTheEndMakesAnIndependentCopy) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    Select(doc, El(doc, 2));
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    SelectContentEnd(doc, root);
    ASSERT_EQ(F_ApiPaste(doc, 0), 0);
    ObjectId copy = F_ApiGetId(doc, root, ElemFirstChild);
    while (F_ApiGetId(doc, copy, ElemNextSibling)) copy = F_ApiGetId(doc, copy, ElemNextSibling);
    EXPECT_EQ(platform::ElementText(doc, copy), "Hello big world");
    EXPECT_NE(copy, El(doc, 2));
    EXPECT_NE(F_ApiGetInt(doc, copy, PropUniqueId), 2);
    // Changing the copy leaves the original alone.
    ObjectId copyPara = F_ApiGetTextRange(doc, copy, ElemTextRange).begin.object;
    F_ApiAddText(doc, TextLoc{copyPara, 0}, "New ");
    EXPECT_EQ(platform::ElementText(doc, El(doc, 2)), "Hello big world");
    EXPECT_EQ(Tag(doc, F_ApiGetId(doc, copy, ElemFirstChild)), "Emph");
}

TEST_F(DocumentSelectionTest, CutAndPasteMovesAnElementAndKeepsItsUniqueId) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    Select(doc, El(doc, 2));
    ASSERT_EQ(F_ApiCut(doc, 0), 0);
    EXPECT_EQ(El(doc, 2), 0u);
    Select(doc, El(doc, 27));
    ElementRange before27 = F_ApiGetElementRange(doc, doc, DocElementSelection);
    before27.end = before27.begin;
    F_ApiSetElementRange(doc, doc, DocElementSelection, before27);
    ASSERT_EQ(F_ApiPaste(doc, 0), 0);
    ObjectId moved = El(doc, 2);
    ASSERT_NE(moved, 0u);
    EXPECT_EQ(F_ApiGetId(doc, moved, ElemNextSibling), El(doc, 27));
    EXPECT_EQ(F_ApiGetId(doc, moved, ElemParent), root);
    EXPECT_EQ(El(doc, 3), F_ApiGetId(doc, moved, ElemFirstChild));
}

// A paste that could not stand where it goes is refused before it replaces
// anything: a paragraph over a table row.
TEST_F(DocumentSelectionTest, APasteThatCannotStandThereKeepsTheSelectedElements) {
    ObjectId doc = OpenFixture();
    Select(doc, El(doc, 2));
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    Select(doc, El(doc, 11));
    EXPECT_EQ(F_ApiPaste(doc, 0), HostErrCannotInsert);
    EXPECT_NE(El(doc, 11), 0u);
    EXPECT_EQ(platform::ElementText(doc, El(doc, 13)), "Item");
}

TEST_F(DocumentSelectionTest, PasteOverASelectedElementReplacesIt) {
    ObjectId doc = OpenFixture();
    Select(doc, El(doc, 2));
    F_ApiCopy(doc, 0);
    Select(doc, El(doc, 4));
    ASSERT_EQ(F_ApiPaste(doc, 0), 0);
    EXPECT_EQ(El(doc, 4), 0u);
    EXPECT_EQ(El(doc, 5), 0u) << "the footnote went with its paragraph";
    auto tags = ChildTags(doc, El(doc, 1));
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0], "Para:Hello big world");
    EXPECT_EQ(tags[1], "Para:Hello big world");
}

TEST_F(DocumentSelectionTest, PasteIntoAnotherDocumentBringsTheDefinitions) {
    ObjectId doc = OpenFixture();
    testsupport::WriteFile(Path("empty.fm"), R"(<document><catalog><element-def tag="Root"/></catalog>
      <flow name="A" main="yes"><element tag="Root" id="1"/></flow></document>)");
    ObjectId other = F_ApiSimpleOpen(Path("empty.fm"), 0);
    ASSERT_NE(other, 0u) << platform::LastFileError();
    PropVal orange;
    orange.code = TextColor;
    orange.type = PropTypeId;
    orange.idValue = F_ApiGetNamedObject(doc, KindColor, "Orange");
    ObjectId source = F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange).begin.object;
    F_ApiSetTextPropVal(doc, TextRange{{source, 4}, {source, 7}}, orange);
    Select(doc, El(doc, 4));
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    SelectContentEnd(other, El(other, 1));
    ASSERT_EQ(F_ApiPaste(other, 0), 0);
    ObjectId pasted = F_ApiGetId(other, El(other, 1), ElemFirstChild);
    EXPECT_EQ(platform::ElementText(other, pasted), "Red and secret text");
    EXPECT_NE(F_ApiGetNamedObject(other, KindElementDef, "Note"), 0u);
    ObjectId para = F_ApiGetTextRange(other, pasted, ElemTextRange).begin.object;
    EXPECT_EQ(F_ApiGetTextPropVal(other, TextLoc{para, 0}, TextColor).idValue, F_ApiGetNamedObject(other, KindColor, "Red"));
    ObjectId orangeThere = F_ApiGetNamedObject(other, KindColor, "Orange");
    EXPECT_NE(orangeThere, 0u);
    EXPECT_EQ(F_ApiGetTextPropVal(other, TextLoc{para, 5}, TextColor).idValue, orangeThere);
}

TEST_F(DocumentSelectionTest, CopyWithNothingSelectedAndPasteIntoTextFail) {
    ObjectId doc = OpenFixture();
    F_ApiDeselectAll(doc);
    EXPECT_NE(F_ApiCopy(doc, 0), 0);
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
    Select(doc, El(doc, 2));
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    SelectContentEnd(doc, El(doc, 3));
    F_ApiClearErrno();
    EXPECT_NE(F_ApiPaste(doc, 0), 0);
    EXPECT_EQ(F_ApiErrno(), HostErrCannotInsert);
    EXPECT_EQ(platform::ElementText(doc, El(doc, 2)), "Hello big world");
}

TEST_F(DocumentSelectionTest, ClearDeletesTheSelectedElements) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{{root, El(doc, 2), 0}, {root, El(doc, 7), 0}});
    ASSERT_EQ(F_ApiClear(doc, 0), 0);
    EXPECT_EQ(F_ApiGetId(doc, root, ElemFirstChild), El(doc, 7));
    EXPECT_EQ(El(doc, 4), 0u);
}

}  // namespace

namespace {

TEST_F(DocumentSelectionTest, SelectingTheRootSelectsTheWholeFlow) {
    ObjectId doc = OpenFixture();
    ObjectId root = El(doc, 1);
    F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{{0, root, 0}, {0, 0, 0}});
    TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    TextRange all = F_ApiGetTextRange(doc, root, ElemTextRange);
    EXPECT_EQ(text.begin.object, all.begin.object);
    EXPECT_EQ(text.end.object, all.end.object);
    EXPECT_EQ(text.end.offset, all.end.offset);
    EXPECT_NE(F_ApiCut(doc, 0), 0) << "a root has no place to be cut from";
    EXPECT_NE(El(doc, 1), 0u);
}

TEST_F(DocumentSelectionTest, ClearingTextRemovesTheInlineElementsInsideIt) {
    ObjectId doc = OpenFixture();
    ObjectId para = F_ApiGetTextRange(doc, El(doc, 4), ElemTextRange).begin.object;
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{{para, 0}, {para, 4}});
    ASSERT_EQ(F_ApiClear(doc, 0), 0);
    EXPECT_EQ(F_ApiGetText(doc, para), "and secret text");
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{{para, 10}, {para, 99}});
    ASSERT_EQ(F_ApiClear(doc, 0), 0);
    EXPECT_EQ(F_ApiGetText(doc, para), "and secret");
    EXPECT_EQ(El(doc, 5), 0u) << "the footnote went with its anchor";
    EXPECT_EQ(El(doc, 6), 0u);
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{{para, 0}, {F_ApiGetId(doc, para, ParagraphNext), 0}});
    EXPECT_NE(F_ApiClear(doc, 0), 0) << "text is cleared within one paragraph only";
}

// A plug-in keeps the text of the user's selection while it works on the
// document and sets it back after: the selection must come back as the
// elements the user selected.
struct SelectionCase : testsupport::NamedCase {
    int first, last;  // unique ids of the selected siblings
    bool insertionPoint;  // at the start of `first`'s content instead
};

class SelectionRoundTrip : public DocumentSelectionTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionRoundTrip, TheTextSetBackSelectsTheSameElements) {
    const SelectionCase& c = GetParam();
    ObjectId doc = OpenFixture();
    const ObjectId first = El(doc, c.first), last = El(doc, c.last);
    const ObjectId parent = F_ApiGetId(doc, first, ElemParent);
    const ElementLoc inside{first, F_ApiGetId(doc, first, ElemFirstChild), 0};
    const ElementRange selected = c.insertionPoint ? ElementRange{inside, inside}
                                                   : ElementRange{{parent, first, 0},
                                                                  {parent, F_ApiGetId(doc, last, ElemNextSibling), 0}};
    F_ApiSetElementRange(doc, doc, DocElementSelection, selected);
    const TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    F_ApiSetTextRange(doc, doc, DocTextSelection, text);
    const ElementRange back = F_ApiGetElementRange(doc, doc, DocElementSelection);
    EXPECT_EQ(back.begin.parent, selected.begin.parent);
    EXPECT_EQ(back.begin.child, selected.begin.child);
    EXPECT_EQ(back.begin.offset, selected.begin.offset);
    EXPECT_EQ(back.end.parent, selected.end.parent);
    EXPECT_EQ(back.end.child, selected.end.child);
    EXPECT_EQ(back.end.offset, selected.end.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionRoundTrip,
    ::testing::Values(SelectionCase{{"ParagraphWithANextSibling"}, 2, 2, false},
                      SelectionCase{{"LastChild"}, 27, 27, false},
                      SelectionCase{{"InlineLastChild"}, 3, 3, false},
                      SelectionCase{{"InlineWithANextSibling"}, 28, 28, false},
                      SelectionCase{{"SeveralSiblings"}, 2, 4, false},
                      SelectionCase{{"Table"}, 7, 7, false},
                      SelectionCase{{"OnlyParagraphOfAFootnote"}, 6, 6, false},
                      SelectionCase{{"Root"}, 1, 1, false},
                      SelectionCase{{"InsertionPoint"}, 2, 2, true}),
    testsupport::CaseName());

TEST_F(DocumentSelectionTest, TheTextOfASelectedElementReadsBackInsideThatElement) {
    ObjectId doc = OpenFixture();
    Select(doc, El(doc, 2));
    const TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    F_ApiDeselectAll(doc);
    F_ApiSetTextRange(doc, doc, DocTextSelection, text);
    const ElementRange range = F_ApiGetElementRange(doc, doc, DocElementSelection);
    EXPECT_EQ(range.begin.parent, El(doc, 2));
    EXPECT_EQ(range.end.parent, El(doc, 2)) << "both ends in the element, none in its next sibling";
}

TEST_F(DocumentSelectionTest, OtherTextSetOverAnElementSelectionSelectsThatText) {
    ObjectId doc = OpenFixture();
    Select(doc, El(doc, 2));
    const ObjectId para = F_ApiGetTextRange(doc, El(doc, 2), ElemTextRange).begin.object;
    F_ApiSetTextRange(doc, doc, DocTextSelection, TextRange{{para, 0}, {para, 5}});
    const TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
    EXPECT_EQ(text.end.offset, 5);
    const ElementRange range = F_ApiGetElementRange(doc, doc, DocElementSelection);
    EXPECT_EQ(range.begin.parent, El(doc, 2));
    EXPECT_EQ(range.end.parent, El(doc, 2));
}

}  // namespace

namespace {

// The clipboard holds elements as XML text: whatever the text and the
// attribute values hold comes back as it was, carriage returns, tabs, line
// feeds, control characters and markup characters included.
TEST_F(DocumentSelectionTest, APastedElementKeepsEveryCharacterOfItsTextAndValues) {
    testsupport::WriteFile(Path("odd.fm"),
                           "<document><catalog><element-def tag=\"R\"/><element-def tag=\"P\" text=\"paragraph\">"
                           "<attribute name=\"Note\" type=\"strings\"/></element-def></catalog>"
                           "<flow name=\"A\"><element tag=\"R\" id=\"1\"><element tag=\"P\" id=\"2\">"
                           "<attribute name=\"Note\"><value>one&#10;two&#9;&#13;three \"&amp;\"</value><value>&lt;b&gt;</value>"
                           "</attribute>a&#13;b\tc&#1;d &lt;&amp;&gt; <![CDATA[<x>]]>\n</element></element></flow></document>");
    ObjectId doc = F_ApiSimpleOpen(Path("odd.fm"), 0);
    ASSERT_NE(doc, 0u) << platform::LastFileError();
    ObjectId original = El(doc, 2);
    Select(doc, original);
    ASSERT_EQ(F_ApiCopy(doc, 0), 0);
    SelectContentEnd(doc, El(doc, 1));
    ASSERT_EQ(F_ApiPaste(doc, 0), 0);
    ObjectId copy = F_ApiGetId(doc, original, ElemNextSibling);
    ASSERT_NE(copy, 0u);
    auto textOf = [&](ObjectId element) {
        return F_ApiGetText(doc, F_ApiGetTextRange(doc, element, ElemTextRange).begin.object);
    };
    EXPECT_EQ(textOf(original), "a\rb\tc\x01" "d <&> <x>\n");
    EXPECT_EQ(textOf(copy), textOf(original));
    const AttributeList values = F_ApiGetAttributes(doc, copy);
    ASSERT_EQ(values.entries.size(), 1u);
    EXPECT_EQ(values.entries[0].values.items, (std::vector<std::string>{"one\ntwo\t\rthree \"&\"", "<b>"}));
}

}  // namespace
