/*
 * Finds the coloring rule that applies to an element by judging each rule's conditions, in order,
 * against the element's own or inherited attribute values. The functions taking a document begin
 * an InheritedPath under ColoringOptions and pass it to their OnPath counterparts, which a tree
 * walk can call directly with one path. For each condition, EffectiveValues picks the values and
 * JudgeCondition gives a verdict, which RuleMatchesOnPath turns into 1 or 0. Rules and options are
 * shared state, so they must be loaded before a call.
 */
#include "plugin/schemes/attribute_matching.h"

#include <cstddef>

#include "plugin/schemes/attribute_reading.h"
#include "plugin/schemes/inherited_values.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/settings/settings_attributes.h"
#include "plugin/settings/settings_strings.h"

namespace {

const char* const NoValueMarker = "<no value>";
const char* const AnyValueMarker = "<any value>";

enum NameComparison : int { CompareIgnoringCase = 0, CompareExactly = 1 };

const StringList& ValuesAt(const AttributeList& attributes, int index) {
    return attributes.entries[static_cast<std::size_t>(index)].values;
}

// Ignores case even under exact comparison, so "<No Value>" in a condition still counts as the
// marker.
int ListHoldsMarker(const StringList& values, const char* marker) {
    return FindStringInList(values, marker, 0) >= 0 ? 1 : 0;
}

// The values a condition is judged against: the element's own, or with
// inherit on and none of its own, the nearest ancestor's that has some.
StringList EffectiveValues(InheritedPath* path, ObjectId element, const std::string& name,
                           const AttributeList& attributes, int inherit, int comparison, int* found) {
    const int index = comparison == CompareExactly ? FindAttributeInList(attributes, name)
                                                   : FindAttributeInListNoCase(attributes, name);
    if (index >= 0) {
        *found = 1;
    }
    // An attribute that is present but empty counts as found, yet with inherit on it still takes
    // its ancestors' values.
    const bool hasOwnValues = index >= 0 && !ValuesAt(attributes, index).items.empty();
    if (inherit != 0 && !hasOwnValues) {
        // The flag is only raised here, never cleared, because the caller carries it from
        // condition to condition.
        const AncestorValues above = ValuesFromAncestors(path, element, name);
        *found = above.declared == 1 ? 1 : *found;
        return above.nearestNonEmpty;
    }
    return index >= 0 ? ValuesAt(attributes, index) : StringList{};
}

// What one condition decides about its rule.
enum ConditionOutcome : int {
    NextCondition = 0,  // go on with the rule's next condition
    RuleFails = 1,
    RuleDecided = 2,    // the rule's result so far is its answer
};

// With matchAll 0 one listed value is enough; with 1 the element must hold them all. For a
// condition listing A and B and an element holding only A, matchAll 0 gives RuleDecided with
// result 1, and matchAll 1 gives RuleFails, where the caller ignores the result already set.
int JudgeListedValues(const SchemeEntry& condition, const StringList& values, int matchAll, int comparison,
                      int* result) {
    bool decided = false;
    bool missing = false;
    for (const std::string& wanted : condition.Values.items) {
        if (FindStringInList(values, wanted, comparison == CompareExactly ? 1 : 0) >= 0) {
            *result = 1;
            decided = decided || matchAll == 0;
        } else {
            missing = true;
        }
    }
    if (missing && matchAll == 1) {
        return RuleFails;
    }
    return decided ? RuleDecided : NextCondition;
}

int JudgeCondition(const SchemeEntry& condition, const StringList& values, int matchAll, int comparison,
                   int* result) {
    // Empty values are settled before the "<any value>" test, so that marker matches only an
    // element with at least one value.
    if (values.items.empty()) {
        if (ListHoldsMarker(condition.Values, NoValueMarker) == 1) {
            *result = 1;
            return matchAll == 1 ? NextCondition : RuleDecided;
        }
        *result = 0;
        return matchAll != 0 ? RuleFails : NextCondition;
    }
    if (ListHoldsMarker(condition.Values, AnyValueMarker) == 1) {
        *result = 1;
        return matchAll == 1 ? NextCondition : RuleDecided;
    }
    return JudgeListedValues(condition, values, matchAll, comparison, result);
}

}  // namespace

int FindMatchingRule(ObjectId doc, ObjectId element, int inherit) {
    InheritedPath path = BeginInheritedPath(doc, ColoringOptions);
    return FindMatchingRuleOnPath(&path, element, inherit);
}

int FindMatchingRuleOnPath(InheritedPath* path, ObjectId element, int inherit) {
    const ObjectId doc = path->doc;
    if (doc == 0 || element == 0) {
        return -1;
    }
    const AttributeList attributes =
        ReadElementAttributes(doc, element, ColoringOptions.IncludeEDDDefaults, ColoringOptions.SpaceDelimitedVals);
    // The first match wins, so the order of ColoringRules is their priority.
    for (std::size_t i = 0; i < ColoringRules.size(); ++i) {
        if (RuleMatchesOnPath(path, element, static_cast<int>(i), attributes, inherit) == 1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int RuleMatches(ObjectId doc, ObjectId element, int rule, const AttributeList& attributes, int inherit) {
    InheritedPath path = BeginInheritedPath(doc, ColoringOptions);
    return RuleMatchesOnPath(&path, element, rule, attributes, inherit);
}

// `found` lasts for the whole rule: once one condition has found its
// attribute, a later condition whose attribute is missing is judged as an
// empty value list instead of being skipped.
int RuleMatchesOnPath(InheritedPath* path, ObjectId element, int rule, const AttributeList& attributes,
                      int inherit) {
    if (rule < 0 || static_cast<std::size_t>(rule) >= ColoringRules.size()) {
        return 0;
    }
    const ColoringRule& current = ColoringRules[static_cast<std::size_t>(rule)];
    const int comparison = ColoringOptions.IgnoreCaseSensitivity != 0 ? CompareIgnoringCase : CompareExactly;
    int found = 0;
    // Stays 0 for a rule without conditions, which therefore matches nothing.
    int result = 0;
    for (const SchemeEntry& condition : current.Entries) {
        const StringList values =
            EffectiveValues(path, element, condition.Name, attributes, inherit, comparison, &found);
        // Condition order matters here. With MatchAll 0, inherit off and an element having only
        // A=x, the conditions A=y, then B="<no value>" match, since A has set the flag; in reverse
        // order B is skipped and the rule gives 0.
        if (found == 0) {
            if (current.MatchAll == 1) {
                return 0;
            }
            continue;
        }
        const int outcome = JudgeCondition(condition, values, current.MatchAll, comparison, &result);
        if (outcome == RuleFails) {
            return 0;
        }
        if (outcome == RuleDecided) {
            return result;
        }
    }
    return result;
}
