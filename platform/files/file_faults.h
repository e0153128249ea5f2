// The one point where the host's file writes and renames are counted and
// where a fault armed through platform/control/session_control.h strikes.
#pragma once

namespace platform::fileformat {

// Counts a file write about to put its content into its temporary file: the
// errno it is to fail with, or 0 when no fault strikes it.
int StartFileWrite();
// The same for a rename that puts a file into its place.
int StartRename();

}  // namespace platform::fileformat
