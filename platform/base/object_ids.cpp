#include "platform/base/object_ids.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "host/api.h"
#include "platform/base/host_error.h"

namespace platform {
namespace {

int hostError = 0;

// Grows by at least doubling, so that reserving before every load does not
// copy the whole table each time.
template <class T>
void ReserveAtLeast(std::vector<T>& table, std::size_t wanted) {
    if (wanted > table.capacity()) table.reserve(std::max(wanted, 2 * table.capacity()));
}

// The page that new ids go into, kept while empty so that an object made and
// destroyed again and again does not take and give back a page each time.
bool IsLastPage(std::size_t page) { return page + 1 == objectTable.pages.size(); }

void GiveBackPage(std::size_t page) {
    delete[] objectTable.pages[page];
    objectTable.pages[page] = emptyObjectPage;
}

}  // namespace

model::Object* emptyObjectPage[ObjectPageSize] = {};

// Never destroyed: documents detach their objects in their destructors,
// and at the end of the process those may run after any other global is gone.
ObjectTable& objectTable = *new ObjectTable{{KindSession}, {emptyObjectPage}, {0}};

ObjectId NewObjectId(int kind) {
    // Index 0 is the session's; the largest id is the last one issued.
    const std::size_t index = objectTable.kinds.size();
    if (index - 1 > std::numeric_limits<ObjectId>::max() - FirstObjectId) return 0;
    const auto id = static_cast<ObjectId>(FirstObjectId + (index - 1));
    if (PageOf(index) == objectTable.pages.size()) {
        const std::size_t previous = objectTable.pages.size() - 1;
        if (objectTable.livePerPage[previous] == 0 && objectTable.pages[previous] != emptyObjectPage)
            GiveBackPage(previous);
        objectTable.pages.push_back(emptyObjectPage);
        objectTable.livePerPage.push_back(0);
    }
    objectTable.kinds.push_back(static_cast<std::uint8_t>(kind));
    return id;
}

void AttachObject(ObjectId id, model::Object* object) {
    const std::size_t index = IndexOfId(id);
    assert(index < objectTable.kinds.size() && ObjectAtIndex(index) == nullptr);
    model::Object**& page = objectTable.pages[PageOf(index)];
    if (page == emptyObjectPage) page = new model::Object* [ObjectPageSize] {};
    page[PlaceInPage(index)] = object;
    ++objectTable.livePerPage[PageOf(index)];
}

void DetachObject(ObjectId id) {
    const std::size_t index = IndexOfId(id);
    if (index >= objectTable.kinds.size() || ObjectAtIndex(index) == nullptr) return;
    const std::size_t page = PageOf(index);
    objectTable.pages[page][PlaceInPage(index)] = nullptr;
    if (--objectTable.livePerPage[page] == 0 && !IsLastPage(page)) GiveBackPage(page);
}

void ReserveObjectIds(std::size_t more) {
    const std::size_t wanted = objectTable.kinds.size() + more;
    ReserveAtLeast(objectTable.kinds, wanted);
    ReserveAtLeast(objectTable.pages, PageOf(wanted) + 1);
    ReserveAtLeast(objectTable.livePerPage, PageOf(wanted) + 1);
}

void SetHostError(int error) { hostError = error; }

}  // namespace platform

int KindOfId(ObjectId id) { return platform::KindOfIssued(id); }
int F_ApiErrno() { return platform::hostError; }
void F_ApiClearErrno() { platform::hostError = 0; }
