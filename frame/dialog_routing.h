// F_ApiDialogEvent: each dialog's item events to the subsystem that owns the dialog.
#pragma once

// What an item handler tells the router about a modal dialog.
enum DialogEventOutcome : int {
    DialogMayClose = 0,
    DialogStaysOpen = 1,
};

// Hands the event to the owner of the dialog number; other numbers are ignored.
void RouteDialogEvent(int dialogNumber, int itemNumber, int modifiers);
