/*
 * Keeps one modeless dialog, whose handle in StatusDialog links the calls: StatusOpen sets it,
 * StatusUpdate writes dialog items 1 to 4 through it, and StatusClose closes the dialog and zeroes
 * it. When the resource cannot be opened the handle is 0, and later updates and the close do
 * nothing, so an operation can run on without its window.
 */
#include "plugin/services/status_window.h"

#include "host/api.h"

ObjectId StatusDialog;
const char* const StatusKeepLine = "*";

namespace {

const char* const StatusResourceName = "cv_Dialog_Status";

void SetStatusLine(int item, const std::string& text) {
    if (text == StatusKeepLine) {
        return;
    }
    F_ApiSetString(0, F_ApiDialogItemId(StatusDialog, item), PropLabel, text);
}

}  // namespace

void StatusOpen(int dialogNumber, const std::string& title) {
    StatusDialog = F_ApiOpenResource(KindDialogResource, StatusResourceName);
    if (StatusDialog == 0) {
        // A plain host alert, without the plug-in banner, like the other dialog-resource failures.
        F_ApiAlert("Dialog box error.", AlertPlainMessage);
        return;
    }
    F_ApiSetString(0, StatusDialog, PropLabel, title);
    F_ApiModelessDialog(dialogNumber, StatusDialog);
}

void StatusUpdate(const std::string& line1, const std::string& line2, const std::string& line3,
                  const std::string& line4) {
    if (StatusDialog == 0) {
        return;
    }
    SetStatusLine(1, line1);
    SetStatusLine(2, line2);
    SetStatusLine(3, line3);
    SetStatusLine(4, line4);
}

void StatusClose() {
    if (StatusDialog != 0) {
        F_ApiClose(StatusDialog, 0);
    }
    StatusDialog = 0;
}

// Only forgets the handle; a window still open is closed by StatusClose, not here.
void ResetStatusWindow() { StatusDialog = 0; }
