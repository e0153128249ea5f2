// F_ApiCommand: each of the 21 command numbers runs one operation.
#pragma once

// What a menu command passes to the operation it runs.
struct CommandArguments {
    int action;        // an ActionCode, 0 where the operation takes none
    int askScheme;     // 1: show the set-active-scheme dialog first
    int showProgress;  // 1: show the status window
    int report;        // 1: tell the user the outcome
};

// Runs the command with that number; numbers without a command do nothing.
void DispatchCommand(int command);

// The one-time question before uncoloring; 1 when the command may go on.
int ConfirmUncoloring();
