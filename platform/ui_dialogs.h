// Live dialogs: copies of the plug-in's dialog resources with ids for the
// dialog and every item, shown modally or modeless.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "platform/session_control.h"
#include "platform/ui_resources.h"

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

const Dialog* FindDialog(ObjectId dialog);

// The text box a pop-up fills, when it has one.
const DialogItemState* LinkedTextBox(const Dialog& dialog, const DialogItemState& popup);

// Applies a user's action to a shown dialog and sends the event it causes.
// An empty result when applied; otherwise what was wrong (nothing was sent).
std::string ApplyDialogAction(ObjectId dialog, const DialogAction& action);

// The action in the words of the session scripts and of the interactive user.
std::string DescribeAction(const DialogAction& action);
// The entry a pick or double click names, in those words ("#2", "Red"); empty
// for none.
std::string EntryWords(const DialogAction& action);

// Properties of dialogs (kind 43) and their items (kind 44).
int DialogGetInt(ObjectId obj, int prop);
void DialogSetInt(ObjectId obj, int prop, int value);
std::string DialogGetString(ObjectId obj, int prop);
void DialogSetString(ObjectId obj, int prop, const std::string& value);
StringList DialogGetStrings(ObjectId obj, int prop);
void DialogSetStrings(ObjectId obj, int prop, const StringList& value);

}  // namespace platform::ui
