// The pieces of the host's user-interface side, as the rest of that side
// sees them: the loaded plug-in, the transcript and the session reset of
// each piece.
#pragma once

#include <string>
#include <vector>

#include "host/records.h"
#include "platform/ui/resources.h"

namespace platform::ui {

// --- The loaded plug-in ----------------------------------------------------------
// The plug-in's dialog resources (empty without a plug-in).
const std::vector<DialogTemplate>& PluginResources();
// Calls the plug-in's F_ApiDialogEvent; the value it handed back with
// F_ApiReturnValue, or 0.
int CallDialogEvent(int dialogNumber, int itemNumber);

// --- Transcript --------------------------------------------------------------------
void RecordAlertShown(const std::string& text);

// --- Forgetting the session, piece by piece ----------------------------------------
void UnloadPlugin();
void ForgetNotifications();
void ForgetDialogs();
void ForgetMenus();
void ForgetAnswers();
void ForgetTranscript();
void ForgetSettings();
// What the plug-in published of its coloring scheme goes with the plug-in.
void ForgetColoringLegend();

}  // namespace platform::ui
