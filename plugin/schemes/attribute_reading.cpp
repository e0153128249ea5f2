/*
 * Copies an element's attribute list from the host and finds names in such lists. A read goes
 * through fixed stages: fetch, fill empty entries from the definition's defaults, then cut the
 * values at spaces. The lookups share one search and differ in how names compare and which
 * duplicate wins; each answers with an index or -1.
 */
#include "plugin/schemes/attribute_reading.h"

#include <cstddef>

#include "host/api.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_strings.h"

namespace {

// Which entry a lookup takes when a list names an attribute twice.
enum EntryPick : int { PickFirst = 0, PickLast = 1 };

// namesEqual compares the names exactly (StrEqual) or without regard to case
// (StrEqualNoCase).
int EntryNamed(const AttributeList& attributes, const std::string& name,
               int (*namesEqual)(const std::string& a, const std::string& b), int pick) {
    // Stays -1 when nothing matches. For entries A, B, A and the name A, PickFirst stops at 0,
    // while PickLast runs on and ends with 2.
    int found = -1;
    for (std::size_t i = 0; i < attributes.entries.size(); ++i) {
        if (namesEqual(attributes.entries[i].name, name) == 1) {
            found = static_cast<int>(i);
            if (pick == PickFirst) {
                break;
            }
        }
    }
    return found;
}

void AppendPiecesBetweenSpaces(const std::string& value, StringList* pieces) {
    std::size_t start = 0;
    while (start < value.size()) {
        const std::size_t space = value.find(' ', start);
        const std::size_t end = space == std::string::npos ? value.size() : space;
        // Drops the empty pieces that leading or doubled spaces leave, so "a", two spaces and "b"
        // give two pieces, not three.
        if (end > start) {
            pieces->items.push_back(value.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

AttributeList ReadElementAttributes(ObjectId doc, ObjectId element, int includeDefaults, int splitAtSpaces) {
    if (doc == 0 || element == 0) {
        return AttributeList{};
    }
    AttributeList attributes = F_ApiGetAttributes(doc, element);
    if (includeDefaults != 0) {
        const AttributeDefList defs = F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, element, ElemDefinition));
        // Defaults are paired with entries by position, not by name, and the loop stops at the
        // shorter list.
        for (std::size_t i = 0; i < attributes.entries.size() && i < defs.entries.size(); ++i) {
            StringList& values = attributes.entries[i].values;
            if (values.items.empty()) {
                values = defs.entries[i].defaults;
            }
        }
    }
    // Splitting follows the defaults so that they are cut too. A value of spaces only counts as
    // present above, then ends up with no pieces.
    if (splitAtSpaces != 0) {
        SplitValuesAtSpaces(&attributes);
    }
    return attributes;
}

void SplitValuesAtSpaces(AttributeList* attributes) {
    if (attributes == nullptr) {
        return;
    }
    for (AttributeEntry& entry : attributes->entries) {
        StringList pieces;
        for (const std::string& value : entry.values.items) {
            AppendPiecesBetweenSpaces(value, &pieces);
        }
        entry.values = pieces;
    }
}

int FindAttributeInList(const AttributeList& attributes, const std::string& name) {
    return EntryNamed(attributes, name, StrEqual, PickFirst);
}

int FindAttributeInListNoCase(const AttributeList& attributes, const std::string& name) {
    return EntryNamed(attributes, name, StrEqualNoCase, PickFirst);
}

int FindElementAttributeNoCase(ObjectId doc, ObjectId element, const std::string& name) {
    const int missing = MissingDocumentOrElement(doc, element);
    if (missing != ErrNone) {
        // Records why -1 came back; a name that is merely absent leaves LastErrorCode as it was.
        LastErrorCode = missing;
        return -1;
    }
    return EntryNamed(F_ApiGetAttributes(doc, element), name, StrEqualNoCase, PickLast);
}
