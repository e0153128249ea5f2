// The words of dialog actions, shared by session scripts, the person at the
// terminal and the transcript.
#pragma once

#include <string>

#include "platform/control/session_control.h"

namespace platform::ui {

// The action in the words of the session scripts and of the interactive user.
std::string DescribeAction(const DialogAction& action);
// The entry a pick or double click names, in those words ("#2", "Red"); empty
// for none.
std::string EntryWords(const DialogAction& action);

}  // namespace platform::ui
