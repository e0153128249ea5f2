/*
 * Reduces a document's element selection to one element id by comparing the two ends of the range.
 */
#include "plugin/schemes/selected_element.h"

#include "host/api.h"

ObjectId GetSelectedElement(ObjectId doc, int allowInsertionPoint) {
    if (doc == 0) {
        return 0;
    }
    const ElementRange selection = F_ApiGetElementRange(doc, doc, DocElementSelection);
    // Equal children mean that the range spans no whole element.
    if (selection.begin.child == selection.end.child) {
        if (allowInsertionPoint == 1 && selection.begin.parent == selection.end.parent) {
            return selection.begin.parent;
        }
        return 0;
    }
    return selection.begin.child;
}
