// Which open document (or book) is the active one, as an editor keeps it:
// the most recently activated one that is still open and shown. So closing
// or hiding the active one makes active the one the user worked in before
// it, and a file opened hidden by a plug-in never takes the user's place.
#pragma once

#include <algorithm>
#include <vector>

#include "host/records.h"

namespace platform {

// `File` is a document or a book: it has an `id` and a `shown` flag.
class ActiveHistory {
public:
    // 0 when nothing open and shown was ever activated.
    ObjectId Active() const { return order_.empty() ? 0 : order_.back(); }

    // Makes an open file active; false, changing nothing, for none or a
    // hidden one.
    template <typename File>
    bool Activate(const File* file) {
        if (!file || !file->shown) return false;
        Forget(file->id);
        order_.push_back(file->id);
        return true;
    }

    // Shows or hides the file; a hidden one can no longer be active.
    template <typename File>
    void SetShown(File& file, bool shown) {
        file.shown = shown ? 1 : 0;
        if (!shown) Forget(file.id);
    }

    // The file was closed.
    void Forget(ObjectId id) { order_.erase(std::remove(order_.begin(), order_.end(), id), order_.end()); }

private:
    std::vector<ObjectId> order_;  // least recently activated first
};

}  // namespace platform
