#include "plugin/filtering/filter_walk.h"

#include <vector>

#include "host/api.h"
#include "plugin/coloring/coloring_engine.h"
#include "plugin/filtering/duplicate_filter.h"
#include "plugin/filtering/filter_evaluation.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/schemes/element_helpers.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/schemes/subtree_walk.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/messages.h"

namespace {

const char* const WalkErrorMessage = "A critical error has occurred during the filter. Please contact technical support.";
const char* const DeleteErrorMessage =
    "A critical error occurred while attempting to delete an element. This usually occurs when the software "
    "attempts to delete a single table cell, which is not permitted in FrameMaker. Otherwise, there may be a bug.\n\n"
    "The filter process will abort, and the offending element will be selected in the current document. Take a "
    "look to see why the element could not be deleted. If you can't find any good reason, there is likely a problem "
    "with the software.";

void MarkShown(ObjectId doc) { F_ApiSetInt(doc, doc, DocIsOnScreen, 1); }

void ReportWalkError() {
    ShowMessage(WalkErrorMessage);
    CancelFlag = 1;
}

// The table element above a table part whose deletion may take the whole
// table, and so the element the walk was to resume at; 0 for other elements.
ObjectId TableAbove(ObjectId doc, ObjectId element) {
    switch (F_ApiGetInt(doc, element, ElemType)) {
        case ElemTypeTableHeading:
        case ElemTypeTableBody:
        case ElemTypeTableFooting:
            return F_ApiGetId(doc, element, ElemParent);
        case ElemTypeTableRow:
            return F_ApiGetId(doc, F_ApiGetId(doc, element, ElemParent), ElemParent);
        default:
            return 0;
    }
}

// Where the walk goes on when the table went: after it, or up to its parent.
ObjectId AfterTable(ObjectId doc, ObjectId table) {
    if (table == 0) {
        return 0;
    }
    const ObjectId next = F_ApiGetId(doc, table, ElemNextSibling);
    return next != 0 ? next : F_ApiGetId(doc, table, ElemParent);
}

int ElementExists(ObjectId doc, ObjectId element) {
    return element != 0 && F_ApiGetInt(doc, element, PropUniqueId) != 0 ? 1 : 0;
}

// A heading or footing loses its rows when it goes, and the table keeps the
// emptied part. A walk that resumes at the table walks its parts again and
// meets that part once more: nothing of it is left to delete.
int IsEmptiedRowGroup(ObjectId doc, ObjectId element) {
    const int type = F_ApiGetInt(doc, element, ElemType);
    const int rowGroup = type == ElemTypeTableHeading || type == ElemTypeTableFooting ? 1 : 0;
    return rowGroup == 1 && F_ApiGetId(doc, element, ElemFirstChild) == 0 ? 1 : 0;
}

// On past the element at hand without entering it.
void StepPast(SubtreeWalk* walk) {
    SkipChildren();
    StepSubtreeWalk(walk);
}

// Deletes the element at hand and resumes at what followed it, computed
// before the deletion; 0 when the element could not be deleted.
int DeleteAndResume(SubtreeWalk* walk) {
    const ObjectId doc = walk->doc;
    const ObjectId doomed = walk->current;
    StepPast(walk);
    ObjectId resume = walk->current;
    const ObjectId fallback = AfterTable(doc, TableAbove(doc, doomed));
    if (DeleteElement(doc, doomed) == 0) {
        ShowElement(doc, doomed);
        ShowMessage(DeleteErrorMessage);
        CancelFlag = 1;
        return 0;
    }
    if (fallback != 0 && ElementExists(doc, resume) == 0) {
        resume = fallback;
    }
    ResumeSubtreeWalkAt(walk, resume);
    return 1;
}

// A kept element is judged on the way down only: on the way back up the
// same attributes would give the same answer.
int GoesOut(const SubtreeWalk& walk) {
    return IsFirstVisit() == 1 && IsElementFilteredOut(walk.doc, walk.current) == 1 ? 1 : 0;
}

}  // namespace

void FilterFlowElements(ObjectId doc, ObjectId root) {
    CancelFlag = 0;
    if (doc == 0 || root == 0) {
        ReportWalkError();
        return;
    }
    SubtreeWalk walk = BeginSubtreeWalk(doc, root, WalkScope::WholeSubtree);
    if (FilterState.FilterType == FilterTypeSourceFile) {
        BuildHiddenConditions(doc);
    }
    while (WalkGoesOn(&walk) == 1) {
        if (GoesOut(walk) == 0) {
            StepSubtreeWalk(&walk);
        } else if (FilterState.FilterType == FilterTypeSourceFile) {
            HideElement(doc, walk.current);
            StepPast(&walk);
        } else if (IsEmptiedRowGroup(doc, walk.current) == 1) {
            StepPast(&walk);
        } else if (DeleteAndResume(&walk) == 0) {
            return;
        }
    }
    if (CancelFlag == 1) {
        MarkShown(doc);
    }
}

int FilterDocument(ObjectId doc) {
    CancelFlag = 0;
    if (doc == 0) {
        ReportWalkError();
        return 0;
    }
    ShowDocumentInStatus(doc, ". . .");
    const int sourceFile = FilterState.FilterType == FilterTypeSourceFile ? 1 : 0;
    const TextRange selection = sourceFile == 1 ? PrepareSourceDocument(doc) : TextRange{};
    F_ApiSetId(0, 0, SessActiveDoc, doc);
    for (ObjectId flow : FlowsToProcess(doc, FilterOptions.ProcessAllFlows)) {
        const ObjectId root = F_ApiGetId(doc, flow, FlowRootElement);
        if (root == 0) {
            continue;
        }
        FilterFlowElements(doc, root);
        if (CancelFlag == 1) {
            MarkShown(doc);
            return 0;
        }
    }
    if (sourceFile == 1) {
        FinishSourceDocument(doc);
    }
    if (FilterState.RemoveColoring == 1) {
        RemoveFormatOverrides(doc);
    }
    if (sourceFile == 1) {
        RestoreTextSelection(doc, selection);
    }
    MarkShown(doc);
    return 1;
}
