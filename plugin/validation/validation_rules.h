// The four validation rules, checked one element at a time against the
// active validation scheme, and the strikethrough of elements with findings.
#pragma once

#include <string>

#include "host/records.h"
#include "plugin/schemes/inherited_values.h"

// The rule number of the element's last finding, or -1 when it has none. In
// alert mode (ActAutoValidate) each finding is an alert, otherwise three
// report lines.
int ValidateElementRules(ObjectId doc, ObjectId element, int mode);
// The same for the elements of one walk, which carry the values rules 2 and
// 3 compare with down a path begun under the validation options.
int ValidateElementOnPath(InheritedPath* path, ObjectId element, int mode);
void ReportFinding(int rule, ObjectId doc, ObjectId element, const std::string& attribute, const std::string& value,
                   int mode);
void ApplyStrikethrough(ObjectId doc, ObjectId element);
void ClearStrikethrough(ObjectId doc, ObjectId element);

// The rule tests, given the element's attribute entry as the scheme reads
// it; 1 when the rule finds something (the offending value in *value).
int FindInvalidValue(const AttributeEntry& attribute, std::string* value);
int FindValueMissingInAncestor(ObjectId doc, ObjectId element, const AttributeEntry& attribute, std::string* value);
int AncestorHasValues(ObjectId doc, ObjectId element, const AttributeEntry& attribute);
int IsInvalidEmpty(const AttributeEntry& attribute);
