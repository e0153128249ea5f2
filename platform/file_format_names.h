// The words the file format uses for codes of the model.
#pragma once

#include <string>
#include <vector>

#include "platform/document_model.h"

namespace platform::fileformat {

// 0 for an unknown name.
int ElementTypeCode(const std::string& name);
const char* ElementTypeName(int type);
model::TextRole DefaultRole(int elementType);
bool TextRoleFromName(const std::string& name, model::TextRole* role);
const char* TextRoleName(model::TextRole role);
bool DateFormFromName(const std::string& name, model::DateForm* form);
const char* DateFormName(model::DateForm form);
int AttributeTypeCode(const std::string& name);
const char* AttributeTypeName(int type);
// -1 for an unknown name.
int TitlePositionCode(const std::string& name);
const char* TitlePositionName(int position);
int UnderlineCode(const std::string& name);
const char* UnderlineName(int underlining);
// Condition names are joined with ';'; a ';' or '\' inside a name is escaped with '\'.
std::vector<std::string> SplitConditionNames(const std::string& joined);
std::string JoinConditionNames(const std::vector<std::string>& names);

}  // namespace platform::fileformat
