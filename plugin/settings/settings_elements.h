// Finding and walking elements of structured settings documents, reading
// and writing the settings of the elements found, and selecting elements for
// copy and paste.
#pragma once

#include <string>

#include "host/records.h"

// The walker state, shared by every walk; one walk at a time.
extern int WalkActive;
extern int WalkLastMove;
enum WalkMove : int {
    WalkDown = 1,    // to a first child
    WalkAcross = 2,  // to a next sibling
    WalkUp = 3,      // to the parent; set it before a step to skip the children
};
// No walk under way.
void ResetWalker();

// The ways to build an element range of one element.
enum ElementRangeMode : int {
    RangeElement = 2,        // the element as a whole, under its parent
    RangeContentEnd = 4,     // the insertion point at the end of its content
    RangeElementOrText = 5,  // the element as a whole, or the text of an untagged one
};

// The next element of a depth-first walk that revisits each element on the
// way back up; 0 at the top. With WalkActive 0 the element itself.
ObjectId NextElementInWalk(ObjectId doc, ObjectId element);
ObjectId FindFlowByName(ObjectId doc, const std::string& name, int caseSensitive);
// The highest-level element of the flow that the root name selects: "Main"
// (any case) the main flow, otherwise the flow of that exact name.
ObjectId FindFlowRootElement(ObjectId doc, const std::string& rootName);
// The first element of start's subtree (start included) whose tag and
// attribute value match; "*" matches any tag, attribute or value. With start
// 0 the search starts at the root of the flow the root name selects.
ObjectId FindSettingsElement(ObjectId doc, ObjectId start, const std::string& tag, const std::string& attributeName,
                             const std::string& attributeValue, const std::string& rootName);
std::string GetElementTag(ObjectId doc, ObjectId element);
// Children with that tag; with an empty tag the tagged children, and the
// untagged ones too when countUntagged is 1.
int CountChildElements(ObjectId doc, ObjectId element, const std::string& tag, int countUntagged);
int BuildElementRange(ObjectId doc, ObjectId element, int mode, ElementRange* range);
int SelectElementRange(ObjectId doc, ObjectId element, int mode);
void SelectElement(ObjectId doc, ObjectId element);
// Per tagged child, the first value of its attribute.
void GetChildAttributeValues(ObjectId doc, ObjectId element, const std::string& name, StringList* values);
// The integer attribute of the first element with that tag that has it.
int ReadSetting(ObjectId doc, const std::string& tag, const std::string& attributeName);
void WriteSetting(ObjectId doc, const std::string& tag, const std::string& attributeName, int value);
