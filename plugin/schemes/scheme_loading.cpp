/*
 * Loads coloring, filter and validation schemes from the main settings document into the shared
 * option and entry records. Each loader checks its arguments, finds the scheme element by
 * category, container and name, then reads its options and its child elements. MainSettingsDoc
 * must already be open, as no loader opens it. The loaders differ in what a failure does: coloring
 * empties its rules before it searches, while filter and validation keep their earlier entries
 * until a scheme is found. Each change to the coloring rules is followed by publishing them to the
 * host.
 */
#include "plugin/schemes/scheme_loading.h"

#include <algorithm>

#include "host/api.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_strings.h"

// Also written into the active names when a coloring or validation scheme isn't found; it is
// compared without regard to case.
const char* const NoSchemeName = "<none>";

std::string ActiveCategory;
std::string ActiveColoringSchemeName;
std::string ActiveFilterSchemeName;
std::string ActiveValidationSchemeName;

namespace {

constexpr std::size_t RulePrefixLength = 3;

// Length of the position prefix, its space included. "1  Red" has one digit and takes the fixed 3;
// "100 Red" has three digits followed by a space and takes 4. A name made of digits only, or
// without the space, also falls back to 3.
std::size_t RulePrefixLengthOf(const std::string& name) {
    // find_first_not_of gives npos for an empty or all-digit name; min turns that into the size,
    // which the test below then rejects.
    const std::size_t digits = std::min(name.find_first_not_of("0123456789"), name.size());
    if (digits >= RulePrefixLength && digits < name.size() && name[digits] == ' ') {
        return digits + 1;
    }
    return RulePrefixLength;
}

const char* const MainFlowRoot = "Main";
// Passed as both attribute name and value where only the tag matters.
const char* const AnyValue = "*";
const char* const NameAttribute = "Name";
const char* const ValuesAttribute = "Values";
const char* const OptionOnWord = "true";

const char* const ColoringNotFoundMessage =
    "An error occurred while attempting to read coloring scheme parameters. Check the specified category and "
    "scheme. If you were recently working in the scheme editor, you may have renamed or deleted the active category "
    "or scheme.\n\nIf you feel you have received this message in error, please contact Corvane.";
const char* const ValidationNotFoundMessage =
    "An error occurred while attempting to read validation scheme parameters. Check the specified category and "
    "scheme. If you were recently working in the scheme editor, you may have renamed or deleted the active category "
    "or scheme.\n\nIf you feel you have received this message in error, please contact Corvane.";

// How a search goes on after one of its steps finds nothing.
enum SearchOnMiss : int {
    // Coloring loads use this one, filter and validation loads the other.
    StopSearch = 0,   // the scheme is not found
    WidenSearch = 1,  // the next step searches the whole main flow
};

int IsNoSchemeName(const std::string& name) { return StrEqualNoCase(name, NoSchemeName); }

// The error sentinel is refused as well, so a name that came from a failed attribute read is never
// searched for.
int IsUnusableName(const std::string& name) { return IsNoSchemeName(name) == 1 || name == ThisIsAnERROR ? 1 : 0; }

int SchemeArgumentsRejected(const std::string& category, const std::string& scheme) {
    const bool missing = scheme.empty() || category.empty();
    return missing || IsUnusableName(category) == 1 || IsUnusableName(scheme) == 1 ? 1 : 0;
}

// Within `start`'s subtree, or the whole main flow when start is 0.
ObjectId FindNamedElement(ObjectId start, const std::string& tag, const std::string& name) {
    return FindSettingsElement(MainSettingsDoc, start, tag, NameAttribute, name, MainFlowRoot);
}

// The scheme element: the category, then the first container of the kind
// in it, then the scheme of that name in the container.
ObjectId FindScheme(const std::string& category, const std::string& scheme, const char* containerTag, int onMiss) {
    if (MainSettingsDoc == 0) {
        return 0;
    }
    const ObjectId categoryElement = FindNamedElement(0, "SchemeCategory", category);
    // When widening, a missing category leaves 0 as the start, so the container is searched for in
    // the whole main flow. A scheme from another category can then be the result.
    if (categoryElement == 0 && onMiss == StopSearch) {
        return 0;
    }
    const ObjectId container =
        FindSettingsElement(MainSettingsDoc, categoryElement, containerTag, AnyValue, AnyValue, MainFlowRoot);
    // With no container either, widening takes a "Scheme" element of that name anywhere in the
    // main flow, whatever kind of container holds it.
    if (container == 0 && onMiss == StopSearch) {
        return 0;
    }
    return FindNamedElement(container, "Scheme", scheme);
}

std::string ReadText(ObjectId element, const std::string& name) {
    std::string value;
    GetAttributeValue(MainSettingsDoc, element, name, &value);
    return value;
}

// Only the word "true", in any letter case, turns an option on; "yes" or "1" leaves it off.
int ReadOption(ObjectId scheme, const std::string& name) {
    return StrEqualNoCase(ReadText(scheme, name), OptionOnWord);
}

SchemeOptions ReadSchemeOptions(ObjectId scheme) {
    SchemeOptions options;
    options.IncludeEDDDefaults = ReadOption(scheme, "IncludeEDDDefaults");
    options.SpaceDelimitedVals = ReadOption(scheme, "SpaceDelimitedVals");
    options.IgnoreCaseSensitivity = ReadOption(scheme, "IgnoreCaseSensitivity");
    options.ProcessAllFlows = ReadOption(scheme, "ProcessAllFlows");
    return options;
}

SchemeEntry ReadSchemeEntry(ObjectId element) {
    SchemeEntry entry;
    entry.Name = ReadText(element, NameAttribute);
    GetAttributeValues(MainSettingsDoc, element, ValuesAttribute, -1, &entry.Values, 0);
    return entry;
}

ObjectId FirstChild(ObjectId element) { return F_ApiGetId(MainSettingsDoc, element, ElemFirstChild); }

ObjectId NextSibling(ObjectId element) { return F_ApiGetId(MainSettingsDoc, element, ElemNextSibling); }

// Takes each child as an entry without looking at its tag, in document order.
std::vector<SchemeEntry> ReadSchemeEntries(ObjectId parent) {
    std::vector<SchemeEntry> entries;
    for (ObjectId child = FirstChild(parent); child != 0; child = NextSibling(child)) {
        entries.push_back(ReadSchemeEntry(child));
    }
    return entries;
}

// A rule without a stored name keeps the sentinel whole, so that it stays
// recognisable as missing rather than becoming a truncated color name.
std::string ColorNameOfRule(ObjectId rule) {
    const std::string name = ReadText(rule, NameAttribute);
    return name == ThisIsAnERROR ? name : RuleColorOf(name);
}

// ColorRef keeps its initial 0 here, because the color belongs to the document being colored and
// not to the scheme.
ColoringRule ReadColoringRule(ObjectId element) {
    ColoringRule rule;
    rule.ColorName = ColorNameOfRule(element);
    rule.Style = GetAttributeInt(MainSettingsDoc, element, "Style");
    rule.MatchAll = GetAttributeInt(MainSettingsDoc, element, "MatchAll");
    rule.Override = GetAttributeInt(MainSettingsDoc, element, "Override");
    rule.Entries = ReadSchemeEntries(element);
    return rule;
}

// The rules keep the order of the scheme's children, and each child counts as a rule whatever its
// tag.
std::vector<ColoringRule> ReadColoringRules(ObjectId scheme) {
    std::vector<ColoringRule> rules;
    for (ObjectId child = FirstChild(scheme); child != 0; child = NextSibling(child)) {
        rules.push_back(ReadColoringRule(child));
    }
    return rules;
}

// One rule as a single line: color, Style, MatchAll, Override, then each attribute name with its
// values. Written with F for the field mark and V for the value mark, Red with 1, 0, 1 and Status
// = Draft or Final becomes Red F1 F0 F1 FStatus VDraft VFinal.
std::string PublishedRule(const ColoringRule& rule) {
    std::string text = rule.ColorName;
    // The order of these three numbers is part of the published format and differs from the order
    // of the struct's fields.
    for (int number : {rule.Style, rule.MatchAll, rule.Override}) {
        text += ColoringLegendField + std::to_string(number);
    }
    for (const SchemeEntry& entry : rule.Entries) {
        text += ColoringLegendField + entry.Name;
        for (const std::string& value : entry.Values.items) {
            text += ColoringLegendValue + value;
        }
    }
    return text;
}

// The host shows the rules of the loaded coloring scheme beside what it
// renders; the plug-in itself never reads them back.
void PublishColoringRules() {
    // With no rules loaded this sends an empty list, which replaces what was published before.
    StringList published;
    for (const ColoringRule& rule : ColoringRules) {
        published.items.push_back(PublishedRule(rule));
    }
    F_ApiSetStrings(0, 0, SessColoringLegend, published);
}

}  // namespace

int LoadColoringScheme(const std::string& category, const std::string& scheme, int showErrors) {
    // Rejected names return before anything is cleared, so the rules loaded earlier stay in force.
    if (SchemeArgumentsRejected(category, scheme) == 1) {
        return SchemeLoadRejected;
    }
    // Emptied and published before the search, so that after a failed load neither memory nor the
    // host still shows the previous scheme's rules.
    ColoringRules.clear();
    PublishColoringRules();
    // A closed settings document also ends up here as 0, so this loader reports it as not found
    // and not as SchemeLoadNoDocument.
    const ObjectId element = FindScheme(category, scheme, "ColoringSchemes", StopSearch);
    if (element == 0) {
        if (showErrors != 0) {
            ShowMessage(ColoringNotFoundMessage);
        }
        // Overrides whatever name the caller made active, so callers must set theirs before the
        // load and not after it.
        ActiveColoringSchemeName = NoSchemeName;
        return SchemeLoadNotFound;
    }
    ColoringOptions = ReadSchemeOptions(element);
    ColoringRules = ReadColoringRules(element);
    PublishColoringRules();
    return SchemeLoadDone;
}

int LoadFilterScheme(const std::string& category, const std::string& scheme, int showErrors) {
    if (MainSettingsDoc == 0) {
        return SchemeLoadNoDocument;
    }
    // An empty name isn't refused here; it goes on to the search.
    if (IsNoSchemeName(category) == 1 || IsNoSchemeName(scheme) == 1) {
        return SchemeLoadRejected;
    }
    const ObjectId element = FindScheme(category, scheme, "FilterSchemes", WidenSearch);
    // Unlike the other two loaders, this one answers a failed search with SchemeLoadRejected and
    // leaves the active filter name alone.
    if (element == 0) {
        if (showErrors != 0) {
            ReportMainSettingsReadError("filter scheme parameters");
        }
        return SchemeLoadRejected;
    }
    // Options and entries are replaced only once the element is found, so a failed load keeps the
    // previous filter.
    FilterOptions = ReadSchemeOptions(element);
    FilterEntries = ReadSchemeEntries(element);
    return SchemeLoadDone;
}

int LoadValidationScheme(const std::string& category, const std::string& scheme, int showErrors) {
    if (MainSettingsDoc == 0) {
        return SchemeLoadNoDocument;
    }
    if (SchemeArgumentsRejected(category, scheme) == 1) {
        return SchemeLoadRejected;
    }
    const ObjectId element = FindScheme(category, scheme, "ValidationSchemes", WidenSearch);
    if (element == 0) {
        if (showErrors != 0) {
            ShowMessage(ValidationNotFoundMessage);
        }
        // Only the active name is reset; the options and entries of the earlier validation scheme
        // remain in memory.
        ActiveValidationSchemeName = NoSchemeName;
        return SchemeLoadNotFound;
    }
    ValidationOptions = ReadSchemeOptions(element);
    ValidationEntries = ReadSchemeEntries(element);
    return SchemeLoadDone;
}

void ResetActiveSchemes() {
    ActiveCategory = NoSchemeName;
    ActiveColoringSchemeName = NoSchemeName;
    ActiveFilterSchemeName = NoSchemeName;
    ActiveValidationSchemeName = NoSchemeName;
    ForgetLoadedSchemes();
}

// Clears the records but not the active names; ResetActiveSchemes does both. The empty rule list
// is published too, so that the host drops its copy.
void ForgetLoadedSchemes() {
    ColoringOptions = SchemeOptions{};
    ColoringRules.clear();
    PublishColoringRules();
    FilterOptions = SchemeOptions{};
    FilterEntries.clear();
    ValidationOptions = SchemeOptions{};
    ValidationEntries.clear();
}

// Takes the name by value because the prefix is cut from it in place: "12 Blue" gives "Blue", and
// so does "100 Blue".
std::string RuleColorOf(std::string ruleName) {
    DropLeadingChars(&ruleName, static_cast<int>(RulePrefixLengthOf(ruleName)));
    return ruleName;
}
