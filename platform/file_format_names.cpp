#include "platform/file_format_names.h"

#include <array>
#include <utility>

namespace platform::fileformat {
namespace {

using Names = std::array<std::pair<int, const char*>, 11>;
constexpr Names ElementTypes{{{ElemTypeContainer, "container"},
                              {ElemTypeCrossRef, "xref"},
                              {ElemTypeFootnote, "footnote"},
                              {ElemTypeMarker, "marker"},
                              {ElemTypeTable, "table"},
                              {ElemTypeTableTitle, "title"},
                              {ElemTypeTableHeading, "heading"},
                              {ElemTypeTableBody, "body"},
                              {ElemTypeTableFooting, "footing"},
                              {ElemTypeTableRow, "row"},
                              {ElemTypeTableCell, "cell"}}};
constexpr std::array<std::pair<int, const char*>, 10> AttributeTypes{{{AttrTypeString, "string"},
                                                                      {AttrTypeStrings, "strings"},
                                                                      {AttrTypeChoice, "choice"},
                                                                      {AttrTypeInteger, "integer"},
                                                                      {AttrTypeIntegers, "integers"},
                                                                      {AttrTypeReal, "real"},
                                                                      {AttrTypeReals, "reals"},
                                                                      {AttrTypeUniqueId, "unique-id"},
                                                                      {AttrTypeIdReference, "id-reference"},
                                                                      {AttrTypeIdReferences, "id-references"}}};
constexpr std::array<std::pair<int, const char*>, 3> TitlePositions{
    {{TitleNone, "none"}, {TitleAbove, "above"}, {TitleBelow, "below"}}};
constexpr std::array<std::pair<int, const char*>, 4> Underlines{
    {{UnderlineNone, "none"}, {UnderlineSingle, "single"}, {UnderlineDouble, "double"}, {UnderlineNumeric, "numeric"}}};

template <class Table>
int CodeOf(const Table& table, const std::string& name, int unknown) {
    for (const auto& [code, word] : table)
        if (name == word) return code;
    return unknown;
}

template <class Table>
const char* NameOf(const Table& table, int code) {
    for (const auto& [known, word] : table)
        if (known == code) return word;
    return table.front().second;
}

}  // namespace

int ElementTypeCode(const std::string& name) { return CodeOf(ElementTypes, name, 0); }
const char* ElementTypeName(int type) { return NameOf(ElementTypes, type); }

model::TextRole DefaultRole(int elementType) {
    switch (elementType) {
        case ElemTypeFootnote:
        case ElemTypeMarker:
        case ElemTypeCrossRef:
            return model::TextRole::Inline;
        default:
            return model::TextRole::Block;
    }
}

bool TextRoleFromName(const std::string& name, model::TextRole* role) {
    if (name == "block") *role = model::TextRole::Block;
    else if (name == "paragraph") *role = model::TextRole::Paragraph;
    else if (name == "inline") *role = model::TextRole::Inline;
    else return false;
    return true;
}

const char* TextRoleName(model::TextRole role) {
    switch (role) {
        case model::TextRole::Paragraph:
            return "paragraph";
        case model::TextRole::Inline:
            return "inline";
        case model::TextRole::Block:
            break;
    }
    return "block";
}

bool DateFormFromName(const std::string& name, model::DateForm* form) {
    if (name == "short") *form = model::DateForm::Short;
    else if (name == "long") *form = model::DateForm::Long;
    else return false;
    return true;
}

const char* DateFormName(model::DateForm form) { return form == model::DateForm::Long ? "long" : "short"; }

int AttributeTypeCode(const std::string& name) { return CodeOf(AttributeTypes, name, 0); }
const char* AttributeTypeName(int type) { return NameOf(AttributeTypes, type); }
int TitlePositionCode(const std::string& name) { return CodeOf(TitlePositions, name, -1); }
const char* TitlePositionName(int position) { return NameOf(TitlePositions, position); }
int UnderlineCode(const std::string& name) { return CodeOf(Underlines, name, -1); }
const char* UnderlineName(int underlining) { return NameOf(Underlines, underlining); }

std::vector<std::string> SplitConditionNames(const std::string& joined) {
    std::vector<std::string> names;
    std::string current;
    bool any = false;
    for (std::size_t i = 0; i < joined.size(); ++i) {
        char c = joined[i];
        if (c == '\\' && i + 1 < joined.size()) {
            current += joined[++i];
            any = true;
        } else if (c == ';') {
            names.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) names.push_back(current);
    return names;
}

std::string JoinConditionNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ';';
        for (char c : name) {
            if (c == ';' || c == '\\') joined += '\\';
            joined += c;
        }
    }
    return joined;
}

}  // namespace platform::fileformat
