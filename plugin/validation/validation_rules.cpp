#include "plugin/validation/validation_rules.h"

#include <cstddef>

#include "host/api.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/services/action_codes.h"
#include "plugin/services/messages.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_switches.h"

namespace {

const char* const NoValueMarker = "<no value>";

// The rule switches count as on only at exactly 1.
int SwitchOn(int value) {
    return value == 1 ? 1 : 0;
}

int IgnoringCase() {
    return ValidationOptions.IgnoreCaseSensitivity != 0 ? 1 : 0;
}

AttributeList ReadUnderValidationOptions(ObjectId doc, ObjectId element) {
    return ReadElementAttributes(doc, element, ValidationOptions.IncludeEDDDefaults,
                                 ValidationOptions.SpaceDelimitedVals);
}

int ValueInList(const StringList& values, const std::string& value) {
    return FindStringInList(values, value, IgnoringCase() == 1 ? 0 : 1) >= 0 ? 1 : 0;
}

// The scheme's entry for the attribute, or null when the scheme does not govern it.
const SchemeEntry* SchemeEntryFor(const std::string& attribute) {
    for (const SchemeEntry& entry : ValidationEntries) {
        const int equal = IgnoringCase() == 1 ? StrEqualNoCase(entry.Name, attribute) : StrEqual(entry.Name, attribute);
        if (equal == 1) {
            return &entry;
        }
    }
    return nullptr;
}

// What the ancestors give of a governed attribute; nothing for one the
// scheme does not govern, which rules 2 and 3 leave alone.
AncestorValues GovernedAncestorValues(InheritedPath* path, ObjectId element, const std::string& name) {
    return SchemeEntryFor(name) == nullptr ? AncestorValues{} : ValuesFromAncestors(path, element, name);
}

// Rule 2: the last of the element's values that the nearest ancestor
// declaring the attribute does not share, when that ancestor has values.
int FindValueMissingAbove(const AttributeEntry& attribute, const AncestorValues& above, std::string* value) {
    value->clear();
    if (above.declared == 0 || above.nearest.items.empty()) {
        return 0;
    }
    int found = 0;
    for (const std::string& candidate : attribute.values.items) {
        if (ValueInList(above.nearest, candidate) == 0) {
            *value = candidate;
            found = 1;
        }
    }
    return found;
}

// Rule 3: the nearest ancestor declaring the attribute has values.
int HasValuesAbove(const AncestorValues& above) {
    return above.declared == 1 && !above.nearest.items.empty() ? 1 : 0;
}

void SetStrikethrough(ObjectId doc, const TextRange& range, int value) {
    PropVal property;
    property.code = TextStrikethrough;
    property.intValue = value;
    F_ApiSetTextPropVal(doc, range, property);
}

std::string AlertText(int rule, const std::string& attribute, const std::string& value) {
    const std::string scheme = "  (Active scheme: " + ActiveValidationSchemeName + ")";
    switch (rule) {
        case 1:
            return "The \"" + value + "\" value for the " + attribute +
                   " attribute is invalid, according to the active validation scheme." + scheme;
        case 2:
            return "The \"" + value + "\" value for the " + attribute +
                   " attribute is not shared by the nearest ancestor element with that attribute. This is invalid, "
                   "because it represents a hierarchical condition mismatch." +
                   scheme;
        case 3:
            return "The \"" + attribute +
                   "\" attribute for the current element is not specified, denoting it as \"unconditional.\" However, "
                   "the nearest ancestor with the attibute is specified, making it conditional. This is invalid, "
                   "because it represents a hierarchical condition mismatch." +
                   scheme;
        default:
            return "The \"" + attribute +
                   "\" attribute for the current element is not specified, but the validation scheme does not allow "
                   "for this attribute to be empty. The validation scheme must contain the item \"<no value>\" for "
                   "this attribute to be valid as unspecified." +
                   scheme;
    }
}

// Heading, message with the link-free details, then the line that links to the element.
void WriteFindingLines(int rule, ObjectId doc, ObjectId element, const std::string& attribute,
                       const std::string& value) {
    const int heading = ReportRule1Heading + 2 * (rule - 1);
    WriteReportLine(heading, 0, 0, LineLink::None, "", "", "");
    WriteReportLine(heading + 1, doc, element, LineLink::None, attribute, rule <= 2 ? value : "", "");
    WriteReportLine(ReportClickHere, doc, element, LineLink::ToTarget, "", "", "");
}

// Runs the element's rules over one attribute in rule order; the last rule that fired, or `last`.
int CheckAttribute(InheritedPath* path, ObjectId element, const AttributeEntry& attribute, int mode, int last) {
    const ObjectId doc = path->doc;
    std::string value;
    const bool empty = attribute.values.items.empty();
    if (SwitchOn(ValRule1Active) == 1 && FindInvalidValue(attribute, &value) == 1) {
        ReportFinding(1, doc, element, attribute.name, value, mode);
        last = 1;
    }
    const bool rule2 = SwitchOn(ValRule2Active) == 1;
    const bool rule3 = SwitchOn(ValRule3Active) == 1 && empty;
    const AncestorValues above =
        rule2 || rule3 ? GovernedAncestorValues(path, element, attribute.name) : AncestorValues{};
    if (rule2 && FindValueMissingAbove(attribute, above, &value) == 1) {
        ReportFinding(2, doc, element, attribute.name, value, mode);
        last = 2;
    }
    if (rule3 && HasValuesAbove(above) == 1) {
        ReportFinding(3, doc, element, attribute.name, "", mode);
        last = 3;
    }
    if (SwitchOn(ValRule4Active) == 1 && empty && IsInvalidEmpty(attribute) == 1) {
        ReportFinding(4, doc, element, attribute.name, "", mode);
        last = 4;
    }
    return last;
}

}  // namespace

int FindInvalidValue(const AttributeEntry& attribute, std::string* value) {
    value->clear();
    const SchemeEntry* entry = SchemeEntryFor(attribute.name);
    if (entry == nullptr) {
        return 0;
    }
    for (const std::string& candidate : attribute.values.items) {
        if (ValueInList(entry->Values, candidate) == 0) {
            *value = candidate;
            return 1;
        }
    }
    return 0;
}

int FindValueMissingInAncestor(ObjectId doc, ObjectId element, const AttributeEntry& attribute, std::string* value) {
    InheritedPath path = BeginInheritedPath(doc, ValidationOptions);
    return FindValueMissingAbove(attribute, GovernedAncestorValues(&path, element, attribute.name), value);
}

int AncestorHasValues(ObjectId doc, ObjectId element, const AttributeEntry& attribute) {
    InheritedPath path = BeginInheritedPath(doc, ValidationOptions);
    return HasValuesAbove(GovernedAncestorValues(&path, element, attribute.name));
}

int IsInvalidEmpty(const AttributeEntry& attribute) {
    const SchemeEntry* entry = SchemeEntryFor(attribute.name);
    if (entry == nullptr) {
        return 0;
    }
    // Whatever the scheme's case setting, the marker is recognised in any case.
    return FindStringInList(entry->Values, NoValueMarker, 0) >= 0 ? 0 : 1;
}

int ValidateElementRules(ObjectId doc, ObjectId element, int mode) {
    InheritedPath path = BeginInheritedPath(doc, ValidationOptions);
    return ValidateElementOnPath(&path, element, mode);
}

int ValidateElementOnPath(InheritedPath* path, ObjectId element, int mode) {
    const ObjectId doc = path->doc;
    const AttributeList attributes = ReadUnderValidationOptions(doc, element);
    if (attributes.entries.empty()) {
        return -1;
    }
    int last = -1;
    for (const AttributeEntry& attribute : attributes.entries) {
        last = CheckAttribute(path, element, attribute, mode, last);
    }
    if (SwitchOn(ApplyStrikethroughText) == 1 && last != -1) {
        ApplyStrikethrough(doc, element);
    } else {
        ClearStrikethrough(doc, element);
    }
    return last;
}

void ReportFinding(int rule, ObjectId doc, ObjectId element, const std::string& attribute, const std::string& value,
                   int mode) {
    if (rule < 1 || rule > 4) {
        return;
    }
    if (mode == ActAutoValidate) {
        ShowMessage(AlertText(rule, attribute, value));
        return;
    }
    WriteFindingLines(rule, doc, element, attribute, value);
}

void ApplyStrikethrough(ObjectId doc, ObjectId element) {
    SetStrikethrough(doc, F_ApiGetTextRange(doc, element, ElemTextRange), 1);
}

void ClearStrikethrough(ObjectId doc, ObjectId element) {
    const TextRange range = F_ApiGetTextRange(doc, element, ElemTextRange);
    if (F_ApiGetTextPropVal(doc, range.begin, TextStrikethrough).intValue == 1) {
        SetStrikethrough(doc, range, 0);
    }
}
