// F_ApiDialogEvent: each dialog's item events to the subsystem that owns the dialog.
#pragma once

// Hands the event to the owner of the dialog number; other numbers are ignored.
void RouteDialogEvent(int dialogNumber, int itemNumber, int modifiers);
