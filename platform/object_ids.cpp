#include "platform/object_ids.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/host_error.h"
#include "host/api.h"

namespace platform {
namespace {

int hostError = 0;

// Grows by at least doubling, so that reserving before every load does not
// copy the whole table each time.
template <class T>
void ReserveAtLeast(std::vector<T>& table, std::size_t wanted) {
    if (wanted > table.capacity()) table.reserve(std::max(wanted, 2 * table.capacity()));
}

}  // namespace

// Never destroyed: documents detach their objects in their destructors,
// and at the end of the process those may run after any other global is gone.
ObjectTable& objectTable = *new ObjectTable{{KindSession}, {0}, {nullptr}, {}};

ObjectId NewObjectId(int kind) {
    // Index 0 is the session's; the largest id is the last one issued.
    const std::size_t issued = objectTable.kinds.size() - 1;
    if (issued > std::numeric_limits<ObjectId>::max() - FirstObjectId) return 0;
    const auto id = static_cast<ObjectId>(FirstObjectId + issued);
    objectTable.kinds.push_back(static_cast<std::uint8_t>(kind));
    objectTable.slots.push_back(0);
    return id;
}

void AttachObject(ObjectId id, model::Object* object) {
    const std::size_t index = IndexOfId(id);
    assert(index < objectTable.slots.size() && objectTable.slots[index] == 0);
    std::uint32_t slot = 0;
    if (objectTable.freeSlots.empty()) {
        // 2^32 live objects would not fit in memory anyway.
        assert(objectTable.objects.size() < std::numeric_limits<std::uint32_t>::max());
        slot = static_cast<std::uint32_t>(objectTable.objects.size());
        objectTable.objects.push_back(object);
    } else {
        slot = objectTable.freeSlots.back();
        objectTable.freeSlots.pop_back();
        objectTable.objects[slot] = object;
    }
    objectTable.slots[index] = slot;
}

void DetachObject(ObjectId id) {
    const std::size_t index = IndexOfId(id);
    if (index >= objectTable.slots.size() || objectTable.slots[index] == 0) return;
    const std::uint32_t slot = objectTable.slots[index];
    objectTable.slots[index] = 0;
    objectTable.objects[slot] = nullptr;
    objectTable.freeSlots.push_back(slot);
}

void ReserveObjectIds(std::size_t more) {
    ReserveAtLeast(objectTable.kinds, objectTable.kinds.size() + more);
    ReserveAtLeast(objectTable.slots, objectTable.slots.size() + more);
    const std::size_t live = objectTable.objects.size() - objectTable.freeSlots.size();
    ReserveAtLeast(objectTable.objects, live + more);
}

void SetHostError(int error) { hostError = error; }

}  // namespace platform

int KindOfId(ObjectId id) { return platform::KindOfIssued(id); }
int F_ApiErrno() { return platform::hostError; }
void F_ApiClearErrno() { platform::hostError = 0; }
