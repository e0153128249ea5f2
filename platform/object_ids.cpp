#include "platform/object_ids.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/host_error.h"
#include "host/api.h"

namespace platform {
namespace {

int hostError = 0;

constexpr std::uint32_t DetachedEntry(int kind) {
    return ObjectTable::Detached | (static_cast<std::uint32_t>(kind) & 0xFFu);
}

}  // namespace

// Never destroyed: documents detach their objects in their destructors,
// and at the end of the process those may run after any other global is gone.
ObjectTable& objectTable = *new ObjectTable{{DetachedEntry(KindSession)}, {}, {}, {}};

ObjectId NewObjectId(int kind) {
    auto& entries = objectTable.entries;
    // Id 0 is "no object"; the largest id is the last one issued.
    if (entries.size() > std::numeric_limits<ObjectId>::max()) return 0;
    const auto id = static_cast<ObjectId>(entries.size());
    entries.push_back(DetachedEntry(kind));
    return id;
}

void AttachObject(ObjectId id, model::Object* object) {
    assert(id < objectTable.entries.size() && (objectTable.entries[id] & ObjectTable::Detached));
    const auto kind = static_cast<std::uint8_t>(objectTable.entries[id] & 0xFFu);
    std::uint32_t slot = 0;
    if (objectTable.freeSlots.empty()) {
        // Slots are below the detached bit: 2^31 live objects do not fit in memory anyway.
        assert(objectTable.objects.size() < ObjectTable::Detached);
        slot = static_cast<std::uint32_t>(objectTable.objects.size());
        objectTable.objects.push_back(object);
        objectTable.kinds.push_back(kind);
    } else {
        slot = objectTable.freeSlots.back();
        objectTable.freeSlots.pop_back();
        objectTable.objects[slot] = object;
        objectTable.kinds[slot] = kind;
    }
    objectTable.entries[id] = slot;
}

void DetachObject(ObjectId id) {
    if (id >= objectTable.entries.size()) return;
    const std::uint32_t slot = objectTable.entries[id];
    if (slot & ObjectTable::Detached) return;
    objectTable.entries[id] = DetachedEntry(objectTable.kinds[slot]);
    objectTable.objects[slot] = nullptr;
    objectTable.freeSlots.push_back(slot);
}

// Grows by at least doubling, so that reserving before every load does not
// copy the whole table each time.
template <class T>
void ReserveAtLeast(std::vector<T>& table, std::size_t wanted) {
    if (wanted > table.capacity()) table.reserve(std::max(wanted, 2 * table.capacity()));
}

void ReserveObjectIds(std::size_t more) {
    ReserveAtLeast(objectTable.entries, objectTable.entries.size() + more);
    const std::size_t live = objectTable.objects.size() - objectTable.freeSlots.size();
    ReserveAtLeast(objectTable.objects, live + more);
    ReserveAtLeast(objectTable.kinds, live + more);
}

void SetHostError(int error) { hostError = error; }

}  // namespace platform

int KindOfId(ObjectId id) { return platform::KindOfIssued(id); }
int F_ApiErrno() { return platform::hostError; }
void F_ApiClearErrno() { platform::hostError = 0; }
