#include "platform/files/file_format_names.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <variant>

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

using model::ParagraphFormat;
using Length = std::optional<int> ParagraphFormat::*;
using Word = std::string ParagraphFormat::*;
using Flag = bool ParagraphFormat::*;

// One property of a paragraph format as the file has it. Lengths are points
// from `least` to MostPoints; words are CSS's own, so that a page can show
// them as they are.
struct FormatProperty {
    const char* name;
    std::variant<Length, Word, Flag> field;
    int least = 0;
    std::vector<std::string_view> words;
};

constexpr int MostPoints = 400;

// In the order the file writes them.
const std::vector<FormatProperty>& FormatPropertyTable() {
    static const std::vector<FormatProperty> table{
        {"size", &ParagraphFormat::size, 1, {}},
        {"weight", &ParagraphFormat::weight, 0, {"normal", "bold"}},
        {"style", &ParagraphFormat::style, 0, {"normal", "italic"}},
        {"family", &ParagraphFormat::family, 0, {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"}},
        {"space-above", &ParagraphFormat::spaceAbove, 0, {}},
        {"space-below", &ParagraphFormat::spaceBelow, 0, {}},
        {"indent", &ParagraphFormat::indent, 0, {}},
        {"preformatted", &ParagraphFormat::preformatted, 0, {}},
    };
    return table;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "12", "10.5" or "10.25" points as hundredths; nothing for any other form,
// and for more than 999 points, which no range admits.
std::optional<int> ParsePoints(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 3 || !AllDigits(whole) || !AllDigits(fraction) || fraction.size() > 2 ||
        (dot != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    int hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!fraction.empty()) hundredths += (fraction[0] - '0') * 10;
    if (fraction.size() == 2) hundredths += fraction[1] - '0';
    return hundredths;
}

std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "yes" || text == "true" || text == "1") return true;
    if (text == "no" || text == "false" || text == "0") return false;
    return std::nullopt;
}

std::string Joined(const std::vector<std::string_view>& words) {
    std::string joined;
    for (std::string_view word : words) joined += (joined.empty() ? "" : ", ") + std::string(word);
    return joined;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What a property takes, as a fault names it.
std::string WhatItTakes(const FormatProperty& property) {
    if (std::holds_alternative<Length>(property.field))
        return "a length from " + std::to_string(property.least) + " to " + std::to_string(MostPoints) +
               " points (such as 12 or 10.5)";
    if (std::holds_alternative<Word>(property.field)) return "one of " + Joined(property.words);
    return "yes or no";
}

// False, and the format as it was, when the text is not a value the property takes.
bool SetProperty(ParagraphFormat& format, const FormatProperty& property, std::string_view text) {
    if (const Length* length = std::get_if<Length>(&property.field)) {
        const std::optional<int> points = ParsePoints(text);
        if (!points || *points < property.least * 100 || *points > MostPoints * 100) return false;
        format.*(*length) = *points;
    } else if (const Word* word = std::get_if<Word>(&property.field)) {
        if (std::find(property.words.begin(), property.words.end(), text) == property.words.end()) return false;
        format.*(*word) = std::string(text);
    } else {
        const std::optional<bool> flag = ParseFlag(text);
        if (!flag) return false;
        format.*std::get<Flag>(property.field) = *flag;
    }
    return true;
}

}  // namespace

bool SetFormatProperty(ParagraphFormat& format, std::string_view name, std::string_view text, std::string* fault) {
    for (const FormatProperty& property : FormatPropertyTable()) {
        if (name != property.name) continue;
        if (SetProperty(format, property, text)) return true;
        *fault = "has " + std::string(name) + " " + Quoted(text) + ", which is not " + WhatItTakes(property);
        return false;
    }
    *fault = "has an unknown property " + Quoted(name);
    return false;
}

std::vector<std::pair<const char*, std::string>> FormatProperties(const ParagraphFormat& format) {
    std::vector<std::pair<const char*, std::string>> set;
    for (const FormatProperty& property : FormatPropertyTable()) {
        if (const Length* length = std::get_if<Length>(&property.field)) {
            if (const std::optional<int>& points = format.*(*length)) set.emplace_back(property.name, PointsText(*points));
        } else if (const Word* word = std::get_if<Word>(&property.field)) {
            if (!(format.*(*word)).empty()) set.emplace_back(property.name, format.*(*word));
        } else if (format.*std::get<Flag>(property.field)) {
            set.emplace_back(property.name, "yes");
        }
    }
    return set;
}

std::string PointsText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    const int fraction = hundredths % 100;
    if (fraction == 0) return text;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10) text += static_cast<char>('0' + fraction % 10);
    return text;
}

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
