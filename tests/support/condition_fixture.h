// Reading back the conditions that filtering and restoring leave on text and
// on table rows, as the names of the condition formats.
#pragma once

#include <string>
#include <vector>

#include "host/api.h"

namespace testsupport {

inline std::vector<std::string> ConditionNames(ObjectId doc, const IntList& ids) {
    std::vector<std::string> names;
    for (int id : ids.values) names.push_back(F_ApiGetString(doc, static_cast<ObjectId>(id), PropName));
    return names;
}

// The conditions at the character `offset` characters into the element's text.
inline std::vector<std::string> TextConditionsOf(ObjectId doc, ObjectId element, int offset = 0) {
    TextLoc at = F_ApiGetTextRange(doc, element, ElemTextRange).begin;
    at.offset += offset;
    return ConditionNames(doc, F_ApiGetTextPropVal(doc, at, TextInConditions).intsValue);
}

// The conditions of the row that a table-row element formats.
inline std::vector<std::string> RowConditionsOf(ObjectId doc, ObjectId rowElement) {
    return ConditionNames(doc, F_ApiGetInts(doc, F_ApiGetId(doc, rowElement, ElemObject), TextInConditions));
}

}  // namespace testsupport
