#include "plugin/filtering/filter_evaluation.h"

#include <cassert>
#include <cstddef>

#include "host/api.h"
#include "plugin/schemes/attribute_matching.h"
#include "plugin/schemes/scheme_records.h"
#include "plugin/settings/settings_strings.h"

namespace {

// The two entry values that stand for the state of the attribute, not for a value.
const char* const NoValueMarker = "<no value>";
const char* const AnyValueMarker = "<any value>";

// What the rules of one entry look at, read once per element and entry.
struct EntryFacts {
    const StringList& listed;    // the values the entry keeps
    const StringList* elements;  // the element's values of the attribute; null when it has no such attribute
    int hasNoValueMarker;
    int hasAnyValueMarker;
};

int ListsMarker(const StringList& list, const char* marker) {
    return FindStringInList(list, marker, 0) >= 0 ? 1 : 0;
}

int LacksAttribute(const EntryFacts& f) { return f.elements == nullptr ? 1 : 0; }
int ListsNothing(const EntryFacts& f) { return f.listed.items.empty() ? 1 : 0; }
int EmptyAndKeptEmpty(const EntryFacts& f) { return f.elements->items.empty() && f.hasNoValueMarker == 1 ? 1 : 0; }
int Empty(const EntryFacts& f) { return f.elements->items.empty() ? 1 : 0; }
int ListsOnlyNoValue(const EntryFacts& f) {
    return f.listed.items.size() == 1 && f.hasNoValueMarker == 1 ? 1 : 0;
}
int ListsAnyValue(const EntryFacts& f) { return f.hasAnyValueMarker; }
int MatchesAListedValue(const EntryFacts& f) {
    const int caseSensitive = FilterOptions.IgnoreCaseSensitivity == 1 ? 0 : 1;
    for (const std::string& listed : f.listed.items) {
        if (FindStringInList(*f.elements, listed, caseSensitive) >= 0) {
            return 1;
        }
    }
    return 0;
}
int Always(const EntryFacts& /*facts*/) { return 1; }

struct EntryRule {
    int (*applies)(const EntryFacts& facts);
    int filteredOut;
};

// In order; the first rule that applies decides. From the third rule on the
// element has the attribute, and from the fifth on it has a value.
const EntryRule EntryRules[] = {
    {LacksAttribute, 0},       // the entry does not concern the element
    {ListsNothing, 1},         // an entry that keeps no value removes every element with the attribute
    {EmptyAndKeptEmpty, 0},
    {Empty, 1},
    {ListsOnlyNoValue, 1},
    {ListsAnyValue, 0},
    {MatchesAListedValue, 0},  // the marker texts compare here like any value
    {Always, 1},
};

}  // namespace

int EvaluateFilterEntry(int entryIndex, const AttributeList& attributes) {
    assert(entryIndex >= 0 && static_cast<std::size_t>(entryIndex) < FilterEntries.size());
    const SchemeEntry& entry = FilterEntries[static_cast<std::size_t>(entryIndex)];
    const int at = FindAttributeInList(attributes, entry.Name);
    const EntryFacts facts = {entry.Values,
                              at < 0 ? nullptr : &attributes.entries[static_cast<std::size_t>(at)].values,
                              ListsMarker(entry.Values, NoValueMarker),
                              ListsMarker(entry.Values, AnyValueMarker)};
    for (const EntryRule& rule : EntryRules) {
        if (rule.applies(facts) == 1) {
            return rule.filteredOut;
        }
    }
    assert(false && "the last entry rule always applies");
    return 0;
}

int IsElementFilteredOut(ObjectId doc, ObjectId element) {
    if (doc == 0 || element == 0) {
        return 0;
    }
    const AttributeList attributes =
        ReadElementAttributes(doc, element, FilterOptions.IncludeEDDDefaults, FilterOptions.SpaceDelimitedVals);
    if (attributes.entries.empty()) {
        return 0;
    }
    for (std::size_t i = 0; i < FilterEntries.size(); ++i) {
        if (EvaluateFilterEntry(static_cast<int>(i), attributes) == 1) {
            return 1;
        }
    }
    return 0;
}

int IsMainFlowFilteredOut(ObjectId doc) {
    if (doc == 0) {
        return 0;
    }
    const ObjectId flow = F_ApiGetId(doc, doc, DocMainFlow);
    const ObjectId root = flow == 0 ? 0 : F_ApiGetId(doc, flow, FlowRootElement);
    return root == 0 ? 0 : IsElementFilteredOut(doc, root);
}
