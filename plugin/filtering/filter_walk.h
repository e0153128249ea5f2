// The filter's pass over a document: every element under the root of each
// flow it processes is judged, and a filtered-out one is hidden or deleted
// with its whole subtree, as the filter type says.
#pragma once

#include "host/records.h"

// One pass with the current filter type. 1 when it ran to its end, 0 when it
// stopped; CancelFlag then says so to the caller.
int FilterDocument(ObjectId doc);
// The walk under one flow's root; a cancel or a failure leaves CancelFlag at 1.
void FilterFlowElements(ObjectId doc, ObjectId root);
