// The coloring and uncoloring commands, for menus and inter-client calls.
#pragma once

#include "host/records.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/services/messages.h"
#include "plugin/services/status_window.h"

// target 0: the active document and book. Returns a ColoringResult.
int RunColoringCommand(ObjectId target, int action, SchemeQuestion askScheme, Progress progress, Messages messages);
// Colors (14) or uncolors (16) every open component; the result of the last one.
int ColorBook(ObjectId book, Messages messages, int action);
