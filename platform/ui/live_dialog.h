// A live dialog as the user is shown it: a copy of one of the plug-in's
// dialog resources with ids for the dialog and every item.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "platform/ui/resources.h"

namespace platform::ui {

struct DialogItemState : ItemTemplate {
    ObjectId id = 0;
};

struct Dialog {
    enum class Shown { No, Modal, Modeless };
    ObjectId id = 0;
    std::string name, title;
    std::vector<DialogItemState> items;
    Shown shown = Shown::No;
    int number = 0;
    long showOrder = 0;  // larger: shown more recently
    bool doubleClick = false;

    const DialogItemState* Item(int number) const;
    DialogItemState* Item(int number);
};

// The text box a pop-up fills, when it has one.
const DialogItemState* LinkedTextBox(const Dialog& dialog, const DialogItemState& popup);

}  // namespace platform::ui
