// Reading an element's attributes as a scheme asks, and finding an attribute
// by name in such a list or in the element's own.
#pragma once

#include <string>

#include "host/records.h"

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
