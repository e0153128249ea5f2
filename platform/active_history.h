// Which open document (or book) is the active one, as an editor keeps it:
// the most recently activated one that is still open and shown. So closing
// or hiding the active one makes active the one the user worked in before
// it, and a file opened hidden by a plug-in never takes the user's place.
#pragma once

#include <algorithm>
#include <vector>

#include "host/records.h"

namespace platform {

class ActiveHistory {
public:
    // 0 when nothing open and shown was ever activated.
    ObjectId Active() const { return order_.empty() ? 0 : order_.back(); }
    void Activate(ObjectId id) {
        Forget(id);
        order_.push_back(id);
    }
    // The file was closed or hidden: it can no longer be active.
    void Forget(ObjectId id) { order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end()); }

private:
    std::vector<ObjectId> order_;  // least recently activated first
};

}  // namespace platform
