// The keep-or-remove decision of the loaded filter scheme: an element stays
// only when every entry of the scheme keeps it.
#pragma once

#include "host/records.h"

// 1 when entry `entryIndex` of FilterEntries removes an element with these
// attributes, 0 when it keeps it.
int EvaluateFilterEntry(int entryIndex, const AttributeList& attributes);
// 1 when the element is to be hidden or deleted, 0 to keep it; 0 as well
// without a document or an element.
int IsElementFilteredOut(ObjectId doc, ObjectId element);
// 1 when the root of the document's main flow is filtered out, so the whole
// flow would go; else 0.
int IsMainFlowFilteredOut(ObjectId doc);
