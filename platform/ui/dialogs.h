// Live dialogs: copies of the plug-in's dialog resources with ids for the
// dialog and every item, shown modally or modeless.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "platform/control/session_control.h"
#include "platform/ui/live_dialog.h"

namespace platform::ui {

const Dialog* FindDialog(ObjectId dialog);

// Applies a user's action to a shown dialog and sends the event it causes.
// An empty result when applied; otherwise what was wrong (nothing was sent).
std::string ApplyDialogAction(ObjectId dialog, const DialogAction& action);

// Properties of dialogs (kind 43) and their items (kind 44).
int DialogGetInt(ObjectId obj, int prop);
void DialogSetInt(ObjectId obj, int prop, int value);
std::string DialogGetString(ObjectId obj, int prop);
void DialogSetString(ObjectId obj, int prop, const std::string& value);
StringList DialogGetStrings(ObjectId obj, int prop);
void DialogSetStrings(ObjectId obj, int prop, const StringList& value);

}  // namespace platform::ui
