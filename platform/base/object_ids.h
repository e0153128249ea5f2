// The session's object ids and the table behind them.
//
// Ids are issued in one sequence for every kind, from FirstObjectId on,
// never reused within a session; 0 is "no object". The table keeps, for every id
// ever issued, its kind (one byte), and its live object in pages of
// ObjectPageSize ids. A page whose objects are all gone is given back, so a
// long session of opening and closing grows only by the byte per id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/records.h"

namespace platform::model {
struct Object;
}

namespace platform {

// The first id issued. Some calls answer with either an object id or a
// small result code (an inter-client call's 1 or 101 to 117), so no id may
// ever be a small number; above this there is still room for four billion.
constexpr ObjectId FirstObjectId = ObjectId{1} << 24;

constexpr std::size_t ObjectPageShift = 12;
constexpr std::size_t ObjectPageSize = std::size_t{1} << ObjectPageShift;

struct ObjectTable {
    std::vector<std::uint8_t> kinds;  // by the index of the id (IndexOfId)
    // Objects by the index of their id, a page for every ObjectPageSize ids
    // issued; a page with no live object is the shared empty one.
    std::vector<model::Object**> pages;
    std::vector<std::uint16_t> livePerPage;
};
extern ObjectTable& objectTable;

// The page of nullptrs that stands for every page without live objects.
extern model::Object* emptyObjectPage[ObjectPageSize];  // never written

// A new id of `kind` with no object behind it; 0 when the ids are used up.
ObjectId NewObjectId(int kind);
// Puts a live object behind its id.
void AttachObject(ObjectId id, model::Object* object);
// The object behind the id is gone; the id keeps its kind.
void DetachObject(ObjectId id);
// Room for `more` ids, so that a reader that knows its count fills the
// table without regrowing it.
void ReserveObjectIds(std::size_t more);

// Where an id stands in the table: 0 for the session (id 0), then the ids
// issued in order; a number below FirstObjectId was never issued and gets
// an index past every table.
inline std::size_t IndexOfId(ObjectId id) {
    if (id == 0) return 0;
    return id >= FirstObjectId ? std::size_t{id - FirstObjectId} + 1 : SIZE_MAX;
}

// Where an issued id stands in the table; below FirstObjectId (0 among
// them) the unsigned difference wraps past every table.
inline std::size_t IndexOfIssued(ObjectId id) { return static_cast<ObjectId>(id - (FirstObjectId - 1)); }

inline int KindOfIssued(ObjectId id) {
    const std::size_t index = IndexOfIssued(id);
    if (index < objectTable.kinds.size()) return objectTable.kinds[index];
    return id == 0 ? objectTable.kinds[0] : 0;
}

// The page of an id's index in the table, and its place in that page.
inline std::size_t PageOf(std::size_t index) { return index >> ObjectPageShift; }
inline std::size_t PlaceInPage(std::size_t index) { return index & (ObjectPageSize - 1); }

inline model::Object* ObjectAtIndex(std::size_t index) { return objectTable.pages[PageOf(index)][PlaceInPage(index)]; }

// The live object behind the id, nullptr for none.
inline model::Object* LookupObject(ObjectId id) {
    const std::size_t index = IndexOfId(id);
    return index < objectTable.kinds.size() ? ObjectAtIndex(index) : nullptr;
}

// The live object behind the id when it is of `kind`, else nullptr. Asked
// on nearly every call a plug-in makes, so the id is placed in the table
// once (the session, id 0, has no object).
inline model::Object* LookupObject(ObjectId id, int kind) {
    const std::size_t index = IndexOfIssued(id);
    const ObjectTable& table = objectTable;
    if (index >= table.kinds.size() || table.kinds[index] != kind) return nullptr;
    return ObjectAtIndex(index);
}

// Visits every live object whose id was issued after `after`, in the order
// of their ids. `visit` may detach the object it is given.
template <class Visit>
void ForEachObjectAfter(ObjectId after, Visit visit) {
    const std::size_t issued = objectTable.kinds.size();
    for (std::size_t index = IndexOfId(after) + 1; index < issued; ++index) {
        model::Object** page = objectTable.pages[PageOf(index)];
        if (page == emptyObjectPage) {
            index |= ObjectPageSize - 1;  // on to the next page
            continue;
        }
        if (model::Object* object = page[PlaceInPage(index)]) visit(object);
    }
}

}  // namespace platform
