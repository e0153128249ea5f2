#include "platform/object_ids.h"

#include <array>

#include "platform/host_error.h"
#include "host/api.h"

namespace platform {
namespace {

constexpr ObjectId SerialMask = 0x00FFFFFFu;
std::array<ObjectId, 256> nextSerial{};
int hostError = 0;

}  // namespace

ObjectId NewObjectId(int kind) {
    ObjectId& serial = nextSerial[static_cast<unsigned>(kind) & 0xFFu];
    // Wrapping would reuse ids; running out (16M objects of one kind in one
    // session) fails the creation instead.
    if (serial >= SerialMask) return 0;
    ++serial;
    return (static_cast<ObjectId>(kind) << 24) | serial;
}

void SetHostError(int error) { hostError = error; }

}  // namespace platform

int F_ApiErrno() { return platform::hostError; }
void F_ApiClearErrno() { platform::hostError = 0; }
