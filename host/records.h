// Records exchanged between the host and a plug-in. Every record owns what it
// holds, so a copy handed out by the host belongs to the receiver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Object ids are unsigned 32-bit; 0 is "none" (and the session). The top
// eight bits carry the object's kind (see codes.h, ObjectKind...).
using ObjectId = std::uint32_t;

struct StringList {
    std::vector<std::string> items;
};

struct IntList {
    std::vector<int> values;
};

struct AttributeEntry {
    std::string name;
    StringList values;
};

// One entry per attribute that the element's definition declares, in
// declaration order.
struct AttributeList {
    std::vector<AttributeEntry> entries;
};

// Attribute types of an attribute definition.
enum AttributeType : int {
    AttrTypeString = 1,
    AttrTypeStrings = 2,
    AttrTypeChoice = 3,
    AttrTypeInteger = 4,
    AttrTypeIntegers = 5,
    AttrTypeReal = 6,
    AttrTypeReals = 7,
    AttrTypeUniqueId = 8,
    AttrTypeIdReference = 9,
    AttrTypeIdReferences = 10,
};

struct AttributeDef {
    std::string name;
    int required = 0;
    int readOnly = 0;
    int type = AttrTypeString;
    StringList choices;
    StringList defaults;
    std::string rangeMin;  // empty when unbounded
    std::string rangeMax;
};

struct AttributeDefList {
    std::vector<AttributeDef> entries;
};

// Offset value meaning "the end of the object".
constexpr int ObjEndOffset = 0x50000000;

// A position in the element tree: before `child` under `parent`, or, with
// child 0, right after the parent's last child (offset 0), at the end of the
// parent's content (offset ObjEndOffset), or `offset` characters into the
// parent's content (any other offset; with no children, also offset 0).
struct ElementLoc {
    ObjectId parent = 0;
    ObjectId child = 0;
    int offset = 0;
};

struct ElementRange {
    ElementLoc begin;
    ElementLoc end;
};

// A position in text: `offset` characters into a paragraph (or another text
// object such as a table cell or a flow).
struct TextLoc {
    ObjectId object = 0;
    int offset = 0;
};

struct TextRange {
    TextLoc begin;
    TextLoc end;
};

// Value types of a property entry.
enum PropValueType : int {
    PropTypeInt = 1,
    PropTypeString = 2,
    PropTypeId = 4,
    PropTypeStrings = 6,
    PropTypeInts = 13,
};

struct PropVal {
    int code = 0;
    int type = PropTypeInt;
    int intValue = 0;       // PropTypeInt
    ObjectId idValue = 0;   // PropTypeId
    std::string stringValue;  // PropTypeString
    StringList stringsValue;  // PropTypeStrings
    IntList intsValue;        // PropTypeInts
};

// Open, save, find and update parameter lists.
struct PropValList {
    std::vector<PropVal> entries;
};
