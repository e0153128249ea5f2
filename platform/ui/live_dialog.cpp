/*
 * Finds items of a live dialog by their number; the first match in order wins and a missing number
 * gives null.
 */
#include "platform/ui/live_dialog.h"

namespace platform::ui {

const DialogItemState* Dialog::Item(int itemNumber) const {
    for (const DialogItemState& item : items)
        if (item.number == itemNumber) return &item;
    return nullptr;
}

DialogItemState* Dialog::Item(int itemNumber) {
    return const_cast<DialogItemState*>(static_cast<const Dialog*>(this)->Item(itemNumber));
}

// A negative link means none.
const DialogItemState* LinkedTextBox(const Dialog& dialog, const DialogItemState& popup) {
    return popup.linked < 0 ? nullptr : dialog.Item(popup.linked);
}

}  // namespace platform::ui
