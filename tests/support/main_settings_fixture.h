// Main settings documents built from their parts, so that each test shows the
// catalog, categories and schemes it relies on and nothing else.
#pragma once

#include <string>
#include <vector>

#include "tests/support/fixture_texts.h"

namespace testsupport {

// An element with its Name attribute first: a category, a scheme, a rule, a
// condition.
inline std::string Named(const std::string& tag, const std::string& name, const std::string& content = "") {
    return Element(tag, Attribute("Name", {name}) + content);
}

// A condition of a rule or scheme: an attribute name and its values.
inline std::string Entry(const std::string& name, const std::vector<std::string>& values) {
    return Named("Attribute", name, Attribute("Values", values));
}

// A scheme container holding schemes that have nothing but their names.
inline std::string SchemeList(const std::string& containerTag, const std::vector<std::string>& schemes) {
    std::string content;
    for (const std::string& scheme : schemes) content += Named("Scheme", scheme);
    return Element(containerTag, content);
}

// --- The catalog ------------------------------------------------------------------

struct AttributeDefinition {
    std::string name;
    std::string type;
};

// One catalog entry for a container element; with more than one attribute,
// one attribute a line.
inline std::string Definition(const std::string& tag, const std::vector<AttributeDefinition>& attributes = {},
                              const std::string& textRole = "") {
    std::string xml = R"(    <element-def tag=")" + tag + R"(" type="container")";
    if (!textRole.empty()) xml += R"( text=")" + textRole + R"(")";
    if (attributes.empty()) return xml + "/>\n";
    const bool oneLine = attributes.size() == 1;
    xml += ">";
    for (const AttributeDefinition& attribute : attributes) {
        xml += std::string(oneLine ? "" : "\n      ") + R"(<attribute name=")" + attribute.name + R"(" type=")" +
               attribute.type + R"("/>)";
    }
    return xml + (oneLine ? "" : "\n    ") + "</element-def>\n";
}

// The root, the category list and the categories: what every main settings
// document defines.
inline std::string CategoryDefinitions() {
    return Definition("ZOL_MainSettings") + Definition("SchemeCategories") +
           Definition("SchemeCategory", {{"Name", "string"}});
}

// A scheme with its name, its four options as text (in the order the scheme
// editor writes them) and those further text attributes.
inline std::string SchemeDefinition(const std::vector<std::string>& furtherAttributes = {}) {
    std::vector<AttributeDefinition> attributes = {{"Name", "string"}};
    for (const char* option : {"IncludeEDDDefaults", "SpaceDelimitedVals", "IgnoreCaseSensitivity", "ProcessAllFlows"})
        attributes.push_back({option, "string"});
    for (const std::string& name : furtherAttributes) attributes.push_back({name, "string"});
    return Definition("Scheme", attributes);
}

// A rule whose style, match-all and override numbers are stored as `numberType`.
inline std::string RuleDefinition(const std::string& numberType) {
    return Definition("Rule", {{"Name", "string"}, {"Style", numberType}, {"MatchAll", numberType},
                               {"Override", numberType}});
}

inline std::string EntryDefinition() {
    return Definition("Attribute", {{"Name", "string"}, {"Values", "strings"}});
}

// Categories with coloring and validation schemes known by their names
// alone: all that the set-active-scheme dialogs read.
inline std::string SchemeNameDefinitions() {
    return CategoryDefinitions() + Definition("ColoringSchemes") + Definition("ValidationSchemes") +
           Definition("Scheme", {{"Name", "string"}});
}

// --- The document -----------------------------------------------------------------

// A main settings document of that catalog whose root holds the categories
// and, after them, the lists (the color list, the attribute library).
inline std::string MainSettings(const std::string& definitions, const std::string& categories,
                                const std::string& lists = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document version=\"1\">\n  <catalog>\n" + definitions +
           "  </catalog>\n  <flow name=\"A\" main=\"yes\">" +
           Element("ZOL_MainSettings", Element("SchemeCategories", categories) + lists) + "</flow>\n</document>\n";
}

}  // namespace testsupport
