/*
 * Reads and writes settings as attribute values, working on the element's whole attribute list as
 * fetched from the host. The getters find an entry in that list and copy values out; the setters
 * all end in ReplaceAttributeValues. An index is a position in the list, and where a function
 * takes both name and index, a negative index asks for the lookup by name. LastErrorCode is
 * overwritten on every call by the setters and GetAttributeInt, set by FindAttributeIndex only for
 * a missing handle, and left alone by GetAttributeValueAt and GetAttributeValues.
 */
#include "plugin/settings/settings_attributes.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <string>

#include "host/api.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_strings.h"

namespace {

// The last entry of that name; the host lists each attribute once.
int IndexInList(const AttributeList& attributes, const std::string& name) {
    int found = -1;
    for (std::size_t i = 0; i < attributes.entries.size(); ++i) {
        if (attributes.entries[i].name == name) {
            found = static_cast<int>(i);
        }
    }
    return found;
}

bool IsValidIndex(const AttributeList& attributes, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < attributes.entries.size();
}

const StringList& ValuesAt(const AttributeList& attributes, int index) {
    return attributes.entries[static_cast<std::size_t>(index)].values;
}

// The one write path of the three setters: checks, then the whole list
// written back with the named entry's values replaced.
void ReplaceAttributeValues(ObjectId doc, ObjectId element, const std::string& name, int index,
                            const StringList& values) {
    LastErrorCode = MissingDocumentOrElement(doc, element);
    if (LastErrorCode != ErrNone) {
        return;
    }
    AttributeList attributes = F_ApiGetAttributes(doc, element);
    if (attributes.entries.empty()) {
        LastErrorCode = ErrNoAttributes;
        return;
    }
    // An index of 0 or more is used as it stands and the name is not compared with the entry
    // there, so it has to come from the list of this same element.
    if (index < 0) {
        index = IndexInList(attributes, name);
    }
    if (!IsValidIndex(attributes, index)) {
        LastErrorCode = ErrNoSuchAttribute;
        return;
    }
    attributes.entries[static_cast<std::size_t>(index)].values = values;
    F_ApiSetAttributes(doc, element, attributes);
}

std::string FirstValue(const StringList& values) { return values.items.empty() ? "" : values.items.front(); }

}  // namespace

// A result of -1 covers both a missing handle and an unknown name; only the missing handle changes
// LastErrorCode.
int FindAttributeIndex(ObjectId doc, ObjectId element, const std::string& name) {
    const int missing = MissingDocumentOrElement(doc, element);
    if (missing != ErrNone) {
        LastErrorCode = missing;
        return -1;
    }
    return IndexInList(F_ApiGetAttributes(doc, element), name);
}

// The result 1 says that the attribute exists, not that it has a value: an entry without values
// also gives 1, with an empty text.
int GetAttributeValueAt(ObjectId doc, ObjectId element, int index, std::string* value) {
    *value = "";
    if (doc == 0 || element == 0 || index < 0) {
        return 0;
    }
    const AttributeList attributes = F_ApiGetAttributes(doc, element);
    if (!IsValidIndex(attributes, index)) {
        return 0;
    }
    *value = FirstValue(ValuesAt(attributes, index));
    return 1;
}

int GetAttributeValue(ObjectId doc, ObjectId element, const std::string& name, std::string* value) {
    *value = ThisIsAnERROR;
    const int index = FindAttributeIndex(doc, element, name);
    if (index < 0) {
        return -1;
    }
    std::string first;
    GetAttributeValueAt(doc, element, index, &first);
    // An attribute that is present but empty still returns its index, while the text stays
    // ThisIsAnERROR. Callers that need a real value have to look at the text, not only at the
    // result.
    if (!first.empty()) {
        *value = first;
    }
    return index;
}

void GetAttributeValues(ObjectId doc, ObjectId element, const std::string& name, int index, StringList* values,
                        int useDefaults) {
    values->items.clear();
    if (doc == 0 || element == 0) {
        return;
    }
    const AttributeList attributes = F_ApiGetAttributes(doc, element);
    if (index < 0) {
        index = IndexInList(attributes, name);
    }
    if (!IsValidIndex(attributes, index)) {
        return;
    }
    const StringList& held = ValuesAt(attributes, index);
    if (!held.items.empty()) {
        *values = held;
        return;
    }
    if (useDefaults != 1) {
        return;
    }
    // The defaults are taken from the element's definition at the same position that the attribute
    // has in the element's own list; the name is not looked up again. If the definition has fewer
    // entries, the result stays empty.
    const AttributeDefList defs = F_ApiGetAttributeDefs(doc, F_ApiGetId(doc, element, ElemDefinition));
    if (static_cast<std::size_t>(index) < defs.entries.size()) {
        *values = defs.entries[static_cast<std::size_t>(index)].defaults;
    }
}

// A result of 0 is ambiguous by itself: the values "0" and "abc" both give 0 with ErrNone, while a
// missing handle or attribute gives 0 with ErrNoIntegerOrNotMovable.
int GetAttributeInt(ObjectId doc, ObjectId element, const std::string& name) {
    LastErrorCode = ErrNone;
    if (doc == 0 || element == 0) {
        LastErrorCode = ErrNoIntegerOrNotMovable;
        return 0;
    }
    const AttributeList attributes = F_ApiGetAttributes(doc, element);
    const int index = IndexInList(attributes, name);
    if (index < 0) {
        LastErrorCode = ErrNoIntegerOrNotMovable;
        return 0;
    }
    return ParseLeadingInt(FirstValue(ValuesAt(attributes, index)));
}

// For example, "  -42pt" skips two blanks, notes the sign, collects 4 and then 42, stops at the p
// and returns -42. The casts to unsigned char are needed because the character tests are undefined
// for negative char values.
int ParseLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    long long magnitude = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Holding the magnitude at the limit after each digit keeps the next multiplication within
        // long long, however many digits follow. The negative limit is one larger, so
        // "-2147483648" comes out exactly, while "2147483648" is held at 2147483647.
        if (magnitude > limit) {
            magnitude = limit;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void SetAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value) {
    ReplaceAttributeValues(doc, element, name, -1, StringList{{value}});
}

void SetAttributeInt(ObjectId doc, ObjectId element, const std::string& name, int value) {
    SetAttributeValue(doc, element, name, std::to_string(value));
}

void SetAttributeValues(ObjectId doc, ObjectId element, const std::string& name, int index, const StringList& values) {
    ReplaceAttributeValues(doc, element, name, index, values);
}
