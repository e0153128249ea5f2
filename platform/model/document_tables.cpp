// Tables: the order of rows across heading, body and footing, row deletion
// and the title.
#include "platform/model/document_model.h"

namespace platform::model {
namespace {

// Finds a table's rows through the element tree, where they hang under heading, body and footing
// sections, and removes rows or a title by destroying their elements. Row order is read from the
// sibling links on each call.
bool IsRowSection(const Element* element) {
    int type = element->Type();
    return type == ElemTypeTableHeading || type == ElemTypeTableBody || type == ElemTypeTableFooting;
}

// Passes over a title and sections without rows: from a title, an empty heading and a filled body,
// it returns the body's first row.
TableRow* FirstRowFrom(const Element* section) {
    for (; section; section = section->next) {
        if (!IsRowSection(section)) continue;
        for (const Element* row = section->firstChild; row; row = row->next)
            if (row->Type() == ElemTypeTableRow) return static_cast<TableRow*>(row->OwnObject());
    }
    return nullptr;
}

}  // namespace

TableRow* FirstRow(const Table& table) { return FirstRowFrom(table.element->firstChild); }

TableRow* NextRow(const TableRow& row) {
    for (const Element* sibling = row.element->next; sibling; sibling = sibling->next)
        if (sibling->Type() == ElemTypeTableRow) return static_cast<TableRow*>(sibling->OwnObject());
    const Element* section = row.element->parent;
    // The section's last row is followed by the first row of a later section.
    return section ? FirstRowFrom(section->next) : nullptr;
}

Table* TableOfRow(const TableRow& row) {
    const Element* section = row.element->parent;
    const Element* table = section ? section->parent : nullptr;
    return table && table->Type() == ElemTypeTable ? static_cast<Table*>(table->OwnObject()) : nullptr;
}

int DeleteRows(Document& doc, Table& table, TableRow* first, int count) {
    if (!first || TableOfRow(*first) != &table || count < 0) return HostErrBadValue;
    // Rows are gathered before any is destroyed, because NextRow reads the links of the row's
    // element.
    std::vector<Element*> doomed;
    // A count past the table's end stops there: from the second of three rows, 5 takes two.
    for (TableRow* row = first; row && static_cast<int>(doomed.size()) < count; row = NextRow(*row))
        doomed.push_back(row->element);
    for (Element* row : doomed) DestroyElement(doc, row);
    MarkModified(doc);
    return 0;
}

void SetTitlePosition(Document& doc, Table& table, int position) {
    Element* title = table.element->firstChild;
    // Only TitleNone touches the tree; other positions are just stored.
    if (position == TitleNone && title && title->Type() == ElemTypeTableTitle) DestroyElement(doc, title);
    table.titlePosition = position;
    MarkModified(doc);
}

}  // namespace platform::model
