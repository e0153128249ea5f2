// Allocation of object ids. Ids carry their kind in the top eight bits and
// are never reused within a session.
#pragma once

#include "host/records.h"

namespace platform {

ObjectId NewObjectId(int kind);

}  // namespace platform
