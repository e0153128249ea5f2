// The element a document's selection designates.
#pragma once

#include "host/records.h"

// The first selected element of an element selection; with allowInsertionPoint
// on, also the element that holds an insertion point or a text selection.
// 0 when nothing qualifies or doc is 0.
ObjectId GetSelectedElement(ObjectId doc, int allowInsertionPoint);
