// What the filters need of the host: hiding an element's text or a row under
// a condition and finding that text again (source-file filter); deleting
// elements, rows and tables, locating an element's page, cross-references
// and untitled duplicates (duplicate-file filter).
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

PropVal Conditions(const std::vector<ObjectId>& ids) {
    PropVal v;
    v.code = TextInConditions;
    v.type = PropTypeInts;
    for (ObjectId id : ids) v.intsValue.values.push_back(static_cast<int>(id));
    return v;
}

PropValList FindParams(const std::string& condition) {
    PropVal tags;
    tags.code = FindConditionTags;
    tags.type = PropTypeStrings;
    tags.stringsValue.items = {condition};
    return PropValList{{tags}};
}

class FilteringContractTest : public DocumentTest {
  protected:
    void SelectElement(ObjectId doc, ObjectId element) {
        ObjectId parent = F_ApiGetId(doc, element, ElemParent);
        F_ApiSetElementRange(doc, doc, DocElementSelection,
                             ElementRange{{parent, element, 0}, {parent, F_ApiGetId(doc, element, ElemNextSibling), 0}});
    }
    ObjectId Hidden(ObjectId doc) {
        ObjectId hidden = F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden");
        return hidden ? hidden : F_ApiNewNamedObject(doc, KindConditionFormat, "Hidden");
    }
    void HideElement(ObjectId doc, ObjectId element, ObjectId hidden) {
        if (F_ApiGetInt(doc, element, ElemType) == ElemTypeTableRow) {
            F_ApiSetInts(doc, F_ApiGetId(doc, element, ElemObject), TextInConditions, Conditions({hidden}).intsValue);
            return;
        }
        SelectElement(doc, element);
        F_ApiSetTextPropVal(doc, F_ApiGetTextRange(doc, doc, DocTextSelection), Conditions({hidden}));
    }
    bool CarriesCondition(ObjectId doc, const TextLoc& at, ObjectId condition) {
        for (int id : F_ApiGetTextPropVal(doc, at, TextInConditions).intsValue.values)
            if (static_cast<ObjectId>(id) == condition) return true;
        return false;
    }
    // Clears the condition from every flow's text: the flow's text first,
    // then whatever the find still reaches (footnotes), then the rows.
    // Returns the number of finds that hit.
    int RemoveConditionalText(ObjectId doc, const std::string& name) {
        F_ApiSetInt(doc, doc, DocShowAllConditions, 1);
        int hits = 0;
        for (ObjectId flow = F_ApiGetId(doc, doc, DocFirstFlow); flow; flow = F_ApiGetId(doc, flow, FlowNext)) {
            ObjectId root = F_ApiGetId(doc, flow, FlowRootElement);
            if (!root) continue;
            F_ApiSetElementRange(doc, doc, DocElementSelection, ElementRange{{0, root, 0}, {0, 0, 0}});
            TextRange text = F_ApiGetTextRange(doc, doc, DocTextSelection);
            F_ApiSetTextPropVal(doc, text, Conditions({}));
            F_ApiClearErrno();
            TextRange found = F_ApiFind(doc, text.begin, FindParams(name));
            while (F_ApiErrno() == 0 && hits < 1000) {
                ++hits;
                F_ApiSetTextPropVal(doc, found, Conditions({}));
                found = F_ApiFind(doc, found.begin, FindParams(name));
            }
            EXPECT_EQ(F_ApiErrno(), HostErrNotFound);
        }
        for (ObjectId table = F_ApiGetId(doc, doc, DocFirstTable); table; table = F_ApiGetId(doc, table, TableNext))
            for (ObjectId row = F_ApiGetId(doc, table, TableFirstRow); row; row = F_ApiGetId(doc, row, RowNext))
                if (F_ApiGetId(doc, row, RowConditionable)) F_ApiSetInts(doc, row, TextInConditions, IntList{});
        return hits;
    }
    ObjectId Ancestor(ObjectId doc, ObjectId element) { return F_ApiGetId(doc, element, ElemParent); }
};

TEST_F(FilteringContractTest, TheHiddenConditionIsMadeWhenMissingAndFoundAfterwards) {
    testsupport::WriteFile(Path("Plain.fm"), R"(<?xml version="1.0" encoding="UTF-8"?>
<document version="1">
  <catalog><element-def tag="Para" type="container" text="paragraph"/></catalog>
  <flow name="A" main="yes"><element tag="Para">Text</element></flow>
</document>
)");
    std::string error;
    ObjectId doc = platform::OpenFile(Path("Plain.fm"), &error);
    ASSERT_NE(doc, 0u) << error;
    ASSERT_EQ(F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden"), 0u);
    F_ApiClearErrno();
    ObjectId made = F_ApiNewNamedObject(doc, KindConditionFormat, "Hidden");
    ASSERT_NE(made, 0u);
    EXPECT_EQ(KindOfId(made), KindConditionFormat);
    EXPECT_EQ(F_ApiGetNamedObject(doc, KindConditionFormat, "Hidden"), made);
    EXPECT_EQ(F_ApiGetInt(doc, made, CondShown), 1);
    EXPECT_EQ(F_ApiGetString(doc, made, PropName), "Hidden");
    EXPECT_EQ(F_ApiErrno(), 0);
}

// Every kind of element the walk may hide: its text (and nothing around it)
// carries the condition.
TEST_F(FilteringContractTest, HidingAnElementPutsItsTextUnderTheCondition) {
    struct Case {
        int uniqueId;
        const char* what;
    };
    const Case cases[] = {{2, "paragraph"},  {3, "inline element"}, {6, "paragraph in a footnote"},
                          {8, "table title"}, {12, "table cell"},   {27, "paragraph starting with a marker"}};
    for (const Case& c : cases) {
        ObjectId doc = OpenFixture();
        ObjectId hidden = Hidden(doc);
        ObjectId element = El(doc, c.uniqueId);
        HideElement(doc, element, hidden);
        EXPECT_EQ(F_ApiErrno(), 0) << c.what;
        TextRange text = F_ApiGetTextRange(doc, element, ElemTextRange);
        EXPECT_TRUE(CarriesCondition(doc, text.begin, hidden)) << c.what;
        EXPECT_TRUE(CarriesCondition(doc, TextLoc{text.end.object, text.end.offset - 1}, hidden)) << c.what;
        if (text.end.offset < static_cast<int>(F_ApiGetText(doc, text.end.object).size())) {
            EXPECT_FALSE(CarriesCondition(doc, text.end, hidden)) << c.what;
        }
        platform::CloseAllFiles();
    }
}

TEST_F(FilteringContractTest, HidingARowConditionsTheRowObject) {
    ObjectId doc = OpenFixture();
    ObjectId hidden = Hidden(doc);
    ObjectId rowElement = El(doc, 17);
    ASSERT_EQ(F_ApiGetInt(doc, rowElement, ElemType), ElemTypeTableRow);
    HideElement(doc, rowElement, hidden);
    ObjectId row = F_ApiGetId(doc, rowElement, ElemObject);
    EXPECT_EQ(F_ApiGetInts(doc, row, TextInConditions).values, std::vector<int>{static_cast<int>(hidden)});
    EXPECT_NE(F_ApiGetId(doc, row, RowConditionable), 0u);
}

TEST_F(FilteringContractTest, FinishingHidesTheConditionAndShowsNoConditionalText) {
    ObjectId doc = OpenFixture();
    ObjectId hidden = Hidden(doc);
    F_ApiSetInt(doc, hidden, CondShown, 1);
    F_ApiSetInt(doc, doc, DocShowAllConditions, 1);
    F_ApiSetInt(doc, hidden, CondShown, 0);
    F_ApiSetInt(doc, doc, DocShowAllConditions, 0);
    EXPECT_EQ(F_ApiGetInt(doc, hidden, CondShown), 0);
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocShowAllConditions), 0);
    ASSERT_NE(F_ApiSimpleSave(doc, "", 0), 0u);
    ASSERT_EQ(F_ApiClose(doc, 0), 0);
    ObjectId reopened = F_ApiSimpleOpen(Path("sample.fm"), 0);
    EXPECT_EQ(F_ApiGetInt(reopened, F_ApiGetNamedObject(reopened, KindConditionFormat, "Hidden"), CondShown), 0);
    EXPECT_EQ(F_ApiGetInt(reopened, reopened, DocShowAllConditions), 0);
}

// Restoring clears hidden text everywhere, footnotes and rows included, and
// the find loop ends with not-found.
TEST_F(FilteringContractTest, RemovingConditionalTextReachesFlowsFootnotesAndRows) {
    ObjectId doc = OpenFixture();
    ObjectId hidden = Hidden(doc);
    for (int uniqueId : {3, 6, 15, 17, 22}) HideElement(doc, El(doc, uniqueId), hidden);
    RemoveConditionalText(doc, "Hidden");
    EXPECT_EQ(F_ApiGetInt(doc, doc, DocShowAllConditions), 1);
    for (int uniqueId : {2, 3, 4, 6, 15, 27}) {
        TextRange text = F_ApiGetTextRange(doc, El(doc, uniqueId), ElemTextRange);
        for (int offset = text.begin.offset; offset < text.end.offset; ++offset)
            EXPECT_FALSE(CarriesCondition(doc, TextLoc{text.begin.object, offset}, hidden)) << uniqueId << "@" << offset;
    }
    for (int uniqueId : {17, 22})
        EXPECT_TRUE(F_ApiGetInts(doc, F_ApiGetId(doc, El(doc, uniqueId), ElemObject), TextInConditions).values.empty());
    F_ApiClearErrno();
    F_ApiFind(doc, F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange).begin, FindParams("Hidden"));
    EXPECT_EQ(F_ApiErrno(), HostErrNotFound);
}

// Text that only the find reaches: a footnote's conditioned text is found
// from the start of the flow even though the flow's range does not cover it.
TEST_F(FilteringContractTest, FindFromTheFlowStartVisitsFootnoteText) {
    ObjectId doc = OpenFixture();
    ObjectId hidden = Hidden(doc);
    HideElement(doc, El(doc, 6), hidden);
    TextRange flow = F_ApiGetTextRange(doc, El(doc, 1), ElemTextRange);
    F_ApiSetTextPropVal(doc, flow, Conditions({}));
    F_ApiClearErrno();
    TextRange found = F_ApiFind(doc, flow.begin, FindParams("Hidden"));
    ASSERT_EQ(F_ApiErrno(), 0);
    EXPECT_EQ(found.begin.object, F_ApiGetTextRange(doc, El(doc, 6), ElemTextRange).begin.object);
    EXPECT_EQ(RemoveConditionalText(doc, "Hidden"), 1);
}

// The duplicate filter's deletions, each leaving the error number at 0.
TEST_F(FilteringContractTest, DeletingTitlesRowGroupsRowsAndTables) {
    struct Case {
        const char* what;
        int uniqueId;
        int tableRowsLeft;  // -1: the table is gone
        int titlePosition;
        int goneId;  // the element that no longer exists
    };
    const Case cases[] = {{"title", 8, 3, TitleNone, 8},
                          {"heading rows", 10, 2, TitleAbove, 11},
                          {"one of two body rows", 17, 2, TitleAbove, 17},
                          {"the body's table", 16, -1, 0, 7}};
    for (const Case& c : cases) {
        ObjectId doc = OpenFixture();
        ObjectId tableElement = El(doc, 7);
        ObjectId table = F_ApiGetId(doc, tableElement, ElemObject);
        ObjectId element = El(doc, c.uniqueId);
        F_ApiClearErrno();
        switch (F_ApiGetInt(doc, element, ElemType)) {
            case ElemTypeTableTitle:
                F_ApiSetInt(doc, F_ApiGetId(doc, Ancestor(doc, element), ElemObject), TableTitlePosition, TitleNone);
                break;
            case ElemTypeTableHeading: {
                int rows = 0;
                for (ObjectId r = F_ApiGetId(doc, element, ElemFirstChild); r; r = F_ApiGetId(doc, r, ElemNextSibling)) ++rows;
                ObjectId firstRow = F_ApiGetId(doc, F_ApiGetId(doc, element, ElemFirstChild), ElemObject);
                F_ApiDeleteTableRows(doc, F_ApiGetId(doc, firstRow, RowTable), firstRow, rows);
                break;
            }
            case ElemTypeTableBody:
                F_ApiDelete(doc, Ancestor(doc, element));
                break;
            case ElemTypeTableRow: {
                ObjectId row = F_ApiGetId(doc, element, ElemObject);
                F_ApiDeleteTableRows(doc, F_ApiGetId(doc, row, RowTable), row, 1);
                break;
            }
            default:
                FAIL() << c.what;
        }
        EXPECT_EQ(F_ApiErrno(), 0) << c.what;
        if (c.tableRowsLeft < 0) {
            EXPECT_EQ(El(doc, 7), 0u) << c.what;
            EXPECT_EQ(F_ApiGetId(doc, doc, DocFirstTable), 0u) << c.what;
            EXPECT_NE(El(doc, 27), 0u) << c.what;
        } else {
            int rows = 0;
            for (ObjectId r = F_ApiGetId(doc, table, TableFirstRow); r; r = F_ApiGetId(doc, r, RowNext)) ++rows;
            EXPECT_EQ(rows, c.tableRowsLeft) << c.what;
            EXPECT_EQ(F_ApiGetInt(doc, table, TableTitlePosition), c.titlePosition) << c.what;
            EXPECT_EQ(El(doc, c.goneId), 0u) << c.what;
            EXPECT_EQ(El(doc, 7), tableElement) << c.what;
        }
        platform::CloseAllFiles();
    }
}

TEST_F(FilteringContractTest, DeletingAnElementTakesItsDescendants) {
    ObjectId doc = OpenFixture();
    EXPECT_EQ(F_ApiDelete(doc, El(doc, 4)), 0);
    EXPECT_EQ(F_ApiErrno(), 0);
    for (int uniqueId : {4, 5, 6}) EXPECT_EQ(El(doc, uniqueId), 0u) << uniqueId;
    EXPECT_EQ(F_ApiGetId(doc, El(doc, 2), ElemNextSibling), El(doc, 7));
}

TEST_F(FilteringContractTest, AnElementsParagraphLeadsUpToItsPage) {
    ObjectId doc = OpenFixture();
    ObjectId current = F_ApiGetId(doc, doc, DocCurrentPage);
    ASSERT_NE(current, 0u);
    for (int uniqueId : {2, 12, 27}) {
        SelectElement(doc, El(doc, uniqueId));
        ObjectId para = F_ApiGetTextRange(doc, doc, DocTextSelection).begin.object;
        ObjectId frame = F_ApiGetId(doc, para, ParagraphInFrame);
        ASSERT_NE(frame, 0u) << uniqueId;
        while (ObjectId parent = F_ApiGetId(doc, frame, FrameParent)) frame = parent;
        ObjectId page = F_ApiGetId(doc, frame, FramePage);
        EXPECT_EQ(KindOfId(page), KindOfId(current)) << uniqueId;
        F_ApiSetId(doc, doc, DocCurrentPage, page);
        EXPECT_EQ(F_ApiGetId(doc, doc, DocCurrentPage), page) << uniqueId;
    }
    // A cell gives its first paragraph directly.
    ObjectId cell = F_ApiGetId(doc, El(doc, 12), ElemObject);
    EXPECT_EQ(F_ApiGetId(doc, cell, ObjFirstParagraph), F_ApiGetTextRange(doc, El(doc, 13), ElemTextRange).begin.object);
    EXPECT_EQ(F_ApiErrno(), 0);
}

TEST_F(FilteringContractTest, CrossReferencesListTheirSourceFilesAndTakeNewOnes) {
    ObjectId doc = OpenFixture();
    ObjectId xref = F_ApiGetId(doc, doc, DocFirstXRef);
    ASSERT_NE(xref, 0u);
    EXPECT_EQ(F_ApiGetString(doc, xref, XRefSourceFile), Path("Other.fm"));
    EXPECT_EQ(F_ApiGetId(doc, xref, XRefNext), 0u);
    F_ApiSetString(doc, xref, XRefSourceFile, "/out/Other.fm");
    EXPECT_EQ(F_ApiGetString(doc, xref, XRefSourceFile), "/out/Other.fm");
    ASSERT_NE(F_ApiSimpleSave(doc, Path("Moved.fm"), 0), 0u);
    EXPECT_NE(testsupport::ReadFile(Path("Moved.fm")).find(R"(source="/out/Other.fm")"), std::string::npos);
}

TEST_F(FilteringContractTest, AnUntitledDuplicateIsShownSeparateAndTakesTitleAndGeometry) {
    ObjectId original = OpenFixture();
    PropValList params = F_ApiGetOpenDefaultParams();
    params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamNewUntitledCopy))].intValue = 1;
    params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamMakeVisible))].intValue = 1;
    ObjectId duplicate = F_ApiOpen(Path("sample.fm"), params, nullptr);
    ASSERT_NE(duplicate, 0u);
    EXPECT_NE(duplicate, original);
    EXPECT_EQ(F_ApiGetString(duplicate, duplicate, PropName), "");
    EXPECT_EQ(F_ApiGetInt(duplicate, duplicate, DocIsOnScreen), 1);
    EXPECT_EQ(F_ApiGetId(0, 0, SessActiveDoc), duplicate);
    F_ApiSetString(duplicate, duplicate, PropLabel, "sample.fm (Filtered duplicate, UNSAVED)");
    EXPECT_EQ(F_ApiGetString(duplicate, duplicate, PropLabel), "sample.fm (Filtered duplicate, UNSAVED)");
    int geometry[4];
    for (int i = 0; i < 4; ++i) geometry[i] = F_ApiGetInt(duplicate, duplicate, DocWindowLeft + i);
    for (int i = 0; i < 3; ++i) F_ApiSetInt(duplicate, duplicate, DocWindowLeft + i, geometry[i] + 5);
    F_ApiSetInt(duplicate, duplicate, DocWindowHeight, geometry[3] - 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F_ApiGetInt(duplicate, duplicate, DocWindowLeft + i), geometry[i] + (i < 3 ? 5 : -5)) << i;
    // Deleting in the duplicate leaves the original and its file alone.
    std::string onDisk = testsupport::ReadFile(Path("sample.fm"));
    ASSERT_EQ(F_ApiDelete(duplicate, El(duplicate, 2)), 0);
    EXPECT_NE(El(original, 2), 0u);
    EXPECT_EQ(F_ApiGetInt(original, original, DocModified), 0);
    EXPECT_EQ(F_ApiSimpleSave(duplicate, "", 0), 0u);
    EXPECT_EQ(testsupport::ReadFile(Path("sample.fm")), onDisk);
}

TEST_F(FilteringContractTest, ADocumentNeverSavedCannotBeDuplicated) {
    ObjectId original = OpenFixture();
    PropValList params = F_ApiGetOpenDefaultParams();
    params.entries[static_cast<std::size_t>(F_ApiGetPropIndex(params, OpenParamNewUntitledCopy))].intValue = 1;
    ObjectId duplicate = F_ApiOpen(Path("sample.fm"), params, nullptr);
    ASSERT_NE(duplicate, 0u);
    F_ApiClearErrno();
    EXPECT_EQ(F_ApiOpen(F_ApiGetString(duplicate, duplicate, PropName), params, nullptr), 0u);
    EXPECT_NE(F_ApiErrno(), 0);
    EXPECT_NE(original, 0u);
}

}  // namespace
