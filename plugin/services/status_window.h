// The progress window of long operations: a title and four lines of text,
// shown modeless so that the operation goes on while it is up.
#pragma once

#include <string>

#include "host/records.h"

// Handle of the open status window, 0 when none is open.
extern ObjectId StatusDialog;
// No status window open.
void ResetStatusWindow();

// Every caller shows the status window under this dialog number; no event of
// it is handled.
constexpr int StatusDialogNumber = 1224;

// Leaves a line as it is when passed to StatusUpdate.
extern const char* const StatusKeepLine;

// Whether an operation shows its progress in the status window.
enum class Progress : int {
    Hidden = 0,
    Shown = 1,
};

void StatusOpen(int dialogNumber, const std::string& title);
// Rewrites the four lines; a line given as StatusKeepLine stays unchanged.
void StatusUpdate(const std::string& line1, const std::string& line2, const std::string& line3,
                  const std::string& line4);
void StatusClose();
