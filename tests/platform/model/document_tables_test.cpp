/*
 * Checks tables through the host API: the chain of rows, row conditions, deleting rows, the table
 * title and the paragraphs of cells. The tests open the fixture document and reach tables, rows
 * and cells from elements found by unique id, through ElemObject. Changes are made on the table or
 * row object and mostly checked on the elements, so the object side and the element side are held
 * to the same state.
 */
#include "tests/support/document_test.h"

namespace {

using testsupport::DocumentTest;

class DocumentTablesTest : public DocumentTest {
  protected:
    std::vector<std::string> RowTexts(ObjectId doc, ObjectId table) {
        std::vector<std::string> texts;
        // The chain ends at id 0. Heading row and body rows lie in one chain, so one walk collects
        // them all in order.
        for (ObjectId row = F_ApiGetId(doc, table, TableFirstRow); row; row = F_ApiGetId(doc, row, RowNext)) {
            EXPECT_EQ(F_ApiGetId(doc, row, RowTable), table);
            EXPECT_NE(F_ApiGetId(doc, row, RowConditionable), 0u);
            texts.push_back(RowText(doc, row));
        }
        return texts;
    }
    std::string RowText(ObjectId doc, ObjectId row) {
        // Rows lead to no element, so the fixture's elements are searched.
        for (int id = 1; id < 30; ++id) {
            // El gives 0 for an id without an element, as it does once a row is deleted, so 0 is
            // skipped before ElemObject is read.
            ObjectId element = El(doc, id);
            if (element && F_ApiGetId(doc, element, ElemObject) == row) return platform::ElementText(doc, element);
        }
        return "?";
    }
};

TEST_F(DocumentTablesTest, RowsRunThroughHeadingAndBodyInOrder) {
    ObjectId doc = OpenFixture();
    ObjectId table = F_ApiGetId(doc, doc, DocFirstTable);
    EXPECT_EQ(table, F_ApiGetId(doc, El(doc, 7), ElemObject));
    EXPECT_EQ(F_ApiGetId(doc, table, TableNext), 0u);
    EXPECT_EQ(F_ApiGetInt(doc, table, TableTitlePosition), TitleAbove);
    EXPECT_EQ(RowTexts(doc, table), (std::vector<std::string>{"Item\nCost", "Tea\n2", "Cake\n5"}));
}

TEST_F(DocumentTablesTest, RowConditionsAreAnIntListOfConditionFormats) {
    ObjectId doc = OpenFixture();
    ObjectId draft = F_ApiGetNamedObject(doc, KindConditionFormat, "Draft");
    ObjectId lastRow = F_ApiGetId(doc, El(doc, 22), ElemObject);
    EXPECT_EQ(F_ApiGetInts(doc, lastRow, TextInConditions).values, std::vector<int>{static_cast<int>(draft)});
    F_ApiSetInts(doc, lastRow, TextInConditions, IntList{});
    EXPECT_TRUE(F_ApiGetInts(doc, lastRow, TextInConditions).values.empty());
    // The value must be the id of a condition format; an arbitrary number is refused with an
    // error.
    F_ApiSetInts(doc, lastRow, TextInConditions, IntList{{12345}});
    EXPECT_EQ(F_ApiErrno(), HostErrBadValue);
}

TEST_F(DocumentTablesTest, DeletingRowsRemovesThemFromTheTable) {
    ObjectId doc = OpenFixture();
    ObjectId table = F_ApiGetId(doc, doc, DocFirstTable);
    ObjectId headingRow = F_ApiGetId(doc, table, TableFirstRow);
    // Two rows are counted from the heading row on: the rows of elements 11 and 17 go, and the row
    // of element 22 becomes the table's first.
    ASSERT_EQ(F_ApiDeleteTableRows(doc, table, headingRow, 2), 0);
    EXPECT_EQ(El(doc, 11), 0u);
    EXPECT_EQ(El(doc, 17), 0u);
    EXPECT_NE(El(doc, 22), 0u);
    EXPECT_EQ(F_ApiGetId(doc, table, TableFirstRow), F_ApiGetId(doc, El(doc, 22), ElemObject));
}

TEST_F(DocumentTablesTest, TitlePositionNoneRemovesTheTitle) {
    ObjectId doc = OpenFixture();
    ObjectId table = F_ApiGetId(doc, El(doc, 7), ElemObject);
    F_ApiSetInt(doc, table, TableTitlePosition, TitleNone);
    EXPECT_EQ(F_ApiGetInt(doc, table, TableTitlePosition), TitleNone);
    EXPECT_EQ(El(doc, 8), 0u);
    // With title element 8 gone, the heading moves up to be the table element's first child.
    EXPECT_EQ(Tag(doc, F_ApiGetId(doc, El(doc, 7), ElemFirstChild)), "Head");
}

TEST_F(DocumentTablesTest, CellsGiveTheirParagraphs) {
    ObjectId doc = OpenFixture();
    ObjectId cell = F_ApiGetId(doc, El(doc, 18), ElemObject);
    ObjectId para = F_ApiGetId(doc, cell, ObjFirstParagraph);
    EXPECT_EQ(F_ApiGetText(doc, para), "Tea");
    EXPECT_EQ(F_ApiGetId(doc, para, ParagraphNext), 0u) << "the next paragraph is in another cell";
    EXPECT_EQ(F_ApiGetId(doc, cell, ObjLastParagraph), para);
}

}  // namespace
