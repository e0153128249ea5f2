// The coloring and uncoloring commands, for menus and inter-client calls.
#pragma once

#include "host/records.h"

// target 0: the active document and book. Returns a ColoringResult.
int RunColoringCommand(ObjectId target, int action, int askScheme, int showStatus, int showMessages);
// Colors (14) or uncolors (16) every open component; the result of the last one.
int ColorBook(ObjectId book, int showMessages, int action);
