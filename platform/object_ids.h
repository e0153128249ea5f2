// The session's object ids and the table behind them.
//
// Ids are issued in one sequence for every kind (1, 2, 3, ...), never
// reused within a session; 0 is "no object". The table keeps one 32-bit
// entry per id ever issued: the slot of its live object, or, for an id that
// has no object (a page, a frame, a menu) or whose object is gone, its kind.
// Slots of destroyed objects are reused, so a long session of opening and
// closing grows only by the four bytes per id.
#pragma once

#include <cstdint>
#include <vector>

#include "host/records.h"

namespace platform::model {
struct Object;
}

namespace platform {

struct ObjectTable {
    // High bit set: no object behind the id, the low byte is its kind.
    static constexpr std::uint32_t Detached = 0x80000000u;
    std::vector<std::uint32_t> entries;   // by id
    std::vector<model::Object*> objects;  // by slot
    std::vector<std::uint8_t> kinds;      // by slot
    std::vector<std::uint32_t> freeSlots;
};
extern ObjectTable& objectTable;

// A new id of `kind` with no object behind it; 0 when the ids are used up.
ObjectId NewObjectId(int kind);
// Puts a live object behind its id (issued for the object's kind).
void AttachObject(ObjectId id, model::Object* object);
// The object behind the id is gone; the id keeps its kind.
void DetachObject(ObjectId id);
// Room for `more` ids and objects, so that a reader that knows its count
// fills the table without regrowing it.
void ReserveObjectIds(std::size_t more);

inline int KindOfIssued(ObjectId id) {
    if (id >= objectTable.entries.size()) return 0;
    const std::uint32_t entry = objectTable.entries[id];
    return (entry & ObjectTable::Detached) ? static_cast<int>(entry & 0xFFu) : objectTable.kinds[entry];
}

// The live object behind the id, nullptr for none.
inline model::Object* LookupObject(ObjectId id) {
    if (id >= objectTable.entries.size()) return nullptr;
    const std::uint32_t entry = objectTable.entries[id];
    return (entry & ObjectTable::Detached) ? nullptr : objectTable.objects[entry];
}

// The live object behind the id when it is of `kind`, else nullptr.
inline model::Object* LookupObject(ObjectId id, int kind) {
    if (id >= objectTable.entries.size()) return nullptr;
    const std::uint32_t entry = objectTable.entries[id];
    if ((entry & ObjectTable::Detached) || objectTable.kinds[entry] != kind) return nullptr;
    return objectTable.objects[entry];
}

}  // namespace platform
