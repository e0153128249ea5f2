// The session's object ids and the table behind them.
//
// Ids are issued in one sequence for every kind (1, 2, 3, ...), never
// reused within a session; 0 is "no object". The table keeps, for every id
// ever issued, its kind (one byte) and the slot of its live object (four
// bytes, 0 for none: a page, a frame, a menu, or an object that is gone).
// Slots of destroyed objects are reused, so a long session of opening and
// closing grows only by the five bytes per id.
#pragma once

#include <cstdint>
#include <vector>

#include "host/records.h"

namespace platform::model {
struct Object;
}

namespace platform {

struct ObjectTable {
    std::vector<std::uint8_t> kinds;      // by id
    std::vector<std::uint32_t> slots;     // by id
    std::vector<model::Object*> objects;  // by slot; slot 0 holds nullptr
    std::vector<std::uint32_t> freeSlots;
};
extern ObjectTable& objectTable;

// A new id of `kind` with no object behind it; 0 when the ids are used up.
ObjectId NewObjectId(int kind);
// Puts a live object behind its id.
void AttachObject(ObjectId id, model::Object* object);
// The object behind the id is gone; the id keeps its kind.
void DetachObject(ObjectId id);
// Room for `more` ids and objects, so that a reader that knows its count
// fills the table without regrowing it.
void ReserveObjectIds(std::size_t more);

inline int KindOfIssued(ObjectId id) { return id < objectTable.kinds.size() ? objectTable.kinds[id] : 0; }

// The live object behind the id, nullptr for none.
inline model::Object* LookupObject(ObjectId id) {
    return id < objectTable.slots.size() ? objectTable.objects[objectTable.slots[id]] : nullptr;
}

// The live object behind the id when it is of `kind`, else nullptr.
inline model::Object* LookupObject(ObjectId id, int kind) {
    return KindOfIssued(id) == kind ? objectTable.objects[objectTable.slots[id]] : nullptr;
}

}  // namespace platform
