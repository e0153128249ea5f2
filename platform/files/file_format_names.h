// The words the file format uses for codes of the model.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/model/document_model.h"

namespace platform::fileformat {

// 0 for an unknown name.
int ElementTypeCode(const std::string& name);
const char* ElementTypeName(int type);
model::TextRole DefaultRole(int elementType);
bool TextRoleFromName(const std::string& name, model::TextRole* role);
const char* TextRoleName(model::TextRole role);
bool DateFormFromName(const std::string& name, model::DateForm* form);
const char* DateFormName(model::DateForm form);
// A paragraph format's property, by its name in the file, set from its text.
// False when the name is unknown or the text not a value it takes, with
// `fault` saying which, as words to follow the format's name: `has an
// unknown property "colour"`, `has size "0", which is not a length ...`.
bool SetFormatProperty(model::ParagraphFormat& format, std::string_view name, std::string_view text,
                       std::string* fault);
// The properties that are set, as the file names and writes them, in the
// order it writes them.
std::vector<std::pair<const char*, std::string>> FormatProperties(const model::ParagraphFormat& format);
// Hundredths of a point as the file writes them: "12", "10.5", "10.25".
std::string PointsText(int hundredths);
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
