// Coloring: each element that matches a rule of the active coloring scheme
// gets the rule's text color and style as format overrides over its text.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/schemes/subtree_walk.h"
#include "plugin/services/messages.h"

// Results of the engine and the coloring commands.
enum ColoringResult : int {
    ColoringNothingDone = 0,
    ColoringDone = 1,
    ColoringNoActiveFile = 102,
    ColoringNoSelection = 103,
    ColoringNoActiveScheme = 104,
    ColoringNoStructure = 105,
    ColoringCancelled = 108,
};

// The text a rule is applied over.
enum ColoringRange : int {
    ContentRange = 0,        // from before the first child element to after the last
    ElementTextRange = 1,    // the element's text range as the host gives it
    FootnoteParagraphs = 2,  // the paragraphs of a footnote element's footnote
};

// Resolves every rule's color name against the document; *missing lists the
// names the document lacks, one per line, each after a line end.
int ResolveRuleColors(ObjectId doc, std::string* missing);
int ColorSubtree(ObjectId doc, ObjectId start, int action, WalkScope scope, Messages messages);
void ColorElementRange(ObjectId doc, ObjectId element, int rule, ColoringRange whichRange);
// Removes every format override of the document by re-applying its own element definitions.
void RemoveFormatOverrides(ObjectId doc);
// Removes every format override, then colors the main flow or every flow.
int ColorDocument(ObjectId doc, int action, Messages messages);
