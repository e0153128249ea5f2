// Reading an element's attributes as a scheme asks, and matching them
// against the rules of the active coloring scheme.
#pragma once

#include <string>

#include "host/records.h"
#include "schemes/inherited_values.h"

// The element's attributes, a copy; with includeDefaults an attribute
// without values takes its definition's defaults, with splitAtSpaces each
// value is cut at spaces. Empty without a document or an element.
AttributeList ReadElementAttributes(ObjectId doc, ObjectId element, int includeDefaults, int splitAtSpaces);
void SplitValuesAtSpaces(AttributeList* attributes);
// Index of the first entry of that name, exactly or without regard to case; -1 when none.
int FindAttributeInList(const AttributeList& attributes, const std::string& name);
int FindAttributeInListNoCase(const AttributeList& attributes, const std::string& name);
// Index in the element's own attribute list, names compared without regard to case.
int FindElementAttributeNoCase(ObjectId doc, ObjectId element, const std::string& name);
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
