#include "plugin/filtering/duplicate_filter.h"

#include <string>

#include "host/api.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/settings/open_save_variants.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const SaveBeforeDuplicateQuestion =
    "There are unsaved changes in the document to be filtered. A \"duplicate file\" filter creates the duplicate from "
    "the file on disk. Therefore, any unsaved changes will not be reflected in the filtered duplicate. Would you like to "
    "save the document first?";
const char* const DuplicateFailedMessage =
    "Something went critically wrong while attempting to duplicate the document for filtering. If this problem "
    "persists, please contact technical support.\n\nNote that a file cannot be duplicated if it is not saved anywhere "
    "on disk. If you just tried to refilter a filtered duplicate, that may be the reason you have received this error.";
// The duplicate is titled with the file name followed by this.
const char* const DuplicateTitleSuffix = " (Filtered duplicate, UNSAVED)";

// The duplicate window stands a little aside of the original's.
constexpr int DuplicateWindowOffset = 5;

ObjectId ParentOf(ObjectId doc, ObjectId element) { return F_ApiGetId(doc, element, ElemParent); }
ObjectId FirstChildOf(ObjectId doc, ObjectId element) { return F_ApiGetId(doc, element, ElemFirstChild); }
ObjectId ObjectOf(ObjectId doc, ObjectId element) { return F_ApiGetId(doc, element, ElemObject); }
int TypeOf(ObjectId doc, ObjectId element) { return F_ApiGetInt(doc, element, ElemType); }

int IsRowGroup(int type) {
    return type == ElemTypeTableHeading || type == ElemTypeTableBody || type == ElemTypeTableFooting ? 1 : 0;
}

// The rows of a heading or footing go; the table stays.
void DeleteRowGroup(ObjectId doc, ObjectId group) {
    const int rows = CountChildElements(doc, group, "", 0);
    const ObjectId firstRow = ObjectOf(doc, FirstChildOf(doc, group));
    F_ApiDeleteTableRows(doc, F_ApiGetId(doc, firstRow, RowTable), firstRow, rows);
}

// A body cannot be left without rows: its last row takes the table along.
void DeleteRow(ObjectId doc, ObjectId rowElement) {
    const ObjectId group = ParentOf(doc, rowElement);
    if (TypeOf(doc, group) == ElemTypeTableBody && CountChildElements(doc, group, "", 1) == 1) {
        F_ApiDelete(doc, ParentOf(doc, group));
        return;
    }
    const ObjectId row = ObjectOf(doc, rowElement);
    F_ApiDeleteTableRows(doc, F_ApiGetId(doc, row, RowTable), row, 1);
}

// 0 for the one element that cannot be deleted on its own, a table cell.
int ApplyDeletion(ObjectId doc, ObjectId element) {
    if (IsEmptyOrError(GetElementTag(doc, element)) == 1) {
        SelectElement(doc, element);
        F_ApiClear(doc, 0);
        return 1;
    }
    switch (TypeOf(doc, element)) {
        case ElemTypeTableTitle:
            F_ApiSetInt(doc, ObjectOf(doc, ParentOf(doc, element)), TableTitlePosition, TitleNone);
            return 1;
        case ElemTypeTableHeading:
        case ElemTypeTableFooting:
            DeleteRowGroup(doc, element);
            return 1;
        case ElemTypeTableBody:
            F_ApiDelete(doc, ParentOf(doc, element));
            return 1;
        case ElemTypeTableRow:
            DeleteRow(doc, element);
            return 1;
        case ElemTypeTableCell:
            return 0;
        default:
            F_ApiDelete(doc, element);
            return 1;
    }
}

// What to bring into view for a table part: its first row, and of a row its
// first cell, whose text is where the element's own text starts.
ObjectId ElementToLocate(ObjectId doc, ObjectId element) {
    ObjectId located = element;
    if (IsRowGroup(TypeOf(doc, located)) == 1) {
        located = FirstChildOf(doc, located);
    }
    if (located != 0 && TypeOf(doc, located) == ElemTypeTableRow) {
        located = FirstChildOf(doc, located);
    }
    return located;
}

ObjectId ParagraphToShow(ObjectId doc, ObjectId located, const TextRange& selection) {
    if (located != 0 && TypeOf(doc, located) == ElemTypeTableCell) {
        return F_ApiGetId(doc, ObjectOf(doc, located), ObjFirstParagraph);
    }
    return selection.begin.object;
}

ObjectId PageOfParagraph(ObjectId doc, ObjectId paragraph) {
    ObjectId frame = F_ApiGetId(doc, paragraph, ParagraphInFrame);
    if (frame == 0) {
        return 0;
    }
    while (const ObjectId parent = F_ApiGetId(doc, frame, FrameParent)) {
        frame = parent;
    }
    return F_ApiGetId(doc, frame, FramePage);
}

// A body page is reached by scrolling; a master or reference page must be
// made current first.
void TurnToPageOf(ObjectId doc, ObjectId paragraph, ObjectId currentPage) {
    const ObjectId page = PageOfParagraph(doc, paragraph);
    if (page != 0 && KindOfId(page) != KindOfId(currentPage)) {
        F_ApiSetId(doc, doc, DocCurrentPage, page);
    }
}

// The document to duplicate: saved first when it has unsaved changes and the
// user wants them in the duplicate. A save that fails gives 0, so that the
// duplicate is not made from a file without the changes the user asked for.
ObjectId SavedIfAsked(ObjectId doc, Messages messages) {
    if (AskToSaveBeforeDuplicate(doc, messages) == 0) {
        return doc;
    }
    const ObjectId saved = SaveDocumentInPlace(doc);
    if (saved != 0) {
        FilterState.FileToFilter = saved;
    }
    return saved;
}

}  // namespace

int AskToSaveBeforeDuplicate(ObjectId doc, Messages messages) {
    if (doc == 0 || messages == Messages::Hidden || F_ApiGetInt(doc, doc, DocModified) == 0) {
        return 0;
    }
    return AskYesNo(SaveBeforeDuplicateQuestion);
}

ObjectId DuplicateDocument(ObjectId doc, Messages messages) {
    const ObjectId source = SavedIfAsked(doc, messages);
    const ObjectId duplicate = source != 0 ? OpenDocShown(source, "") : 0;
    if (duplicate == 0) {
        ShowMessage(messages, DuplicateFailedMessage);
        return 0;
    }
    F_ApiSetString(duplicate, duplicate, PropLabel, FileNameOfPath(source, "") + DuplicateTitleSuffix);
    OffsetDocumentWindow(duplicate, DuplicateWindowOffset, 1);
    return duplicate;
}

void OffsetDocumentWindow(ObjectId doc, int amount, int shrinkLast) {
    for (int prop : {DocWindowLeft, DocWindowTop, DocWindowWidth}) {
        F_ApiSetInt(doc, doc, prop, F_ApiGetInt(doc, doc, prop) + amount);
    }
    if (shrinkLast == 1) {
        F_ApiSetInt(doc, doc, DocWindowHeight, F_ApiGetInt(doc, doc, DocWindowHeight) - amount);
    }
}

int DeleteElement(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return 0;
    }
    F_ApiClearErrno();
    const int deleted = ApplyDeletion(doc, element);
    return deleted == 1 && F_ApiErrno() == HostErrNone ? 1 : 0;
}

void ShowElement(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return;
    }
    const ObjectId currentPage = F_ApiGetId(doc, doc, DocCurrentPage);
    SelectElementRange(doc, element, RangeElementOrText);
    const TextRange selection = F_ApiGetTextRange(doc, doc, DocTextSelection);
    const ObjectId paragraph = ParagraphToShow(doc, ElementToLocate(doc, element), selection);
    if (paragraph != 0) {
        TurnToPageOf(doc, paragraph, currentPage);
        F_ApiScrollToText(doc, TextRange{TextLoc{paragraph, 0}, TextLoc{paragraph, 0}});
    } else {
        F_ApiScrollToText(doc, selection);
    }
    SelectElementRange(doc, element, RangeElementOrText);
}
