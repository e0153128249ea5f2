// F_ApiCommand: each of the 21 command numbers runs one operation.
#pragma once

#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"

// What a menu command passes to the operation it runs.
struct CommandArguments {
    int action;                 // an ActionCode, 0 where the operation takes none
    SchemeQuestion askScheme;   // whether the set-active-scheme dialog comes first
    Progress progress;          // whether the status window shows the progress
    Messages report;            // whether the user is told the outcome
};

// Runs the command with that number; numbers without a command do nothing.
void DispatchCommand(int command);

// The one-time question before uncoloring; 1 when the command may go on.
int ConfirmUncoloring();
