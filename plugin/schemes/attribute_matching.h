// Matching an element's attributes, read as a scheme asks, against the rules
// of the active coloring scheme.
#pragma once

#include "host/records.h"
#include "plugin/schemes/attribute_reading.h"
#include "plugin/schemes/inherited_values.h"

// The inherit switch of rule matching.
enum Inherit : int {
    OwnValuesOnly = 0,
    FromAncestors = 1,
};
// Index of the first rule of ColoringRules that matches the element; -1 when none.
// With inherit FromAncestors, an empty attribute takes its values from the nearest ancestor that has some.
int FindMatchingRule(ObjectId doc, ObjectId element, int inherit);
int RuleMatches(ObjectId doc, ObjectId element, int rule, const AttributeList& attributes, int inherit);
// The same for the elements of one walk, which carry their inherited values
// down a path begun under the coloring options.
int FindMatchingRuleOnPath(InheritedPath* path, ObjectId element, int inherit);
int RuleMatchesOnPath(InheritedPath* path, ObjectId element, int rule, const AttributeList& attributes,
                      int inherit);
