/*
 * Puts the plug-in's globals at their start values by calling the reset function of each part that
 * owns some, and then derives the settings paths. Start-up and tests share the same list of
 * resets. They differ at the ends: start-up goes on to build the paths, while the test reset also
 * covers the status window and leaves the paths empty.
 */
#include "settings/startup/start_values.h"

#include "editors/kit/dialog_kit.h"
#include "editors/preferences_dialog.h"
#include "editors/scheme_editor_state.h"
#include "filtering/filter_dialog.h"
#include "filtering/filter_run.h"
#include "filtering/filter_state.h"
#include "filtering/source_filter.h"
#include "frame/services/plugin_state.h"
#include "frame/services/status_window.h"
#include "host/api.h"
#include "interclient/call_delimiter.h"
#include "schemes/scheme_loading.h"
#include "schemes/set_active_scheme_dialog.h"
#include "schemes/user_cancel.h"
#include "settings/last_error.h"
#include "settings/settings_documents.h"
#include "settings/settings_elements.h"
#include "settings/settings_paths.h"
#include "settings/startup/local_preferences.h"
#include "validation/validation_report.h"
#include "validation/validation_switches.h"

namespace {

// Every owner's start values, the library's first. The status window is left
// alone: start-up shows its progress in it while this runs.
void ResetStartValues() {
    ResetLastError();
    ResetWalker();
    ResetSettingsDocuments();
    ResetUserCancel();
    ResetActiveSchemes();
    ResetDialogKit();
    ResetSetActiveSchemeDialog();
    ResetValidationSwitches();
    ResetValidationReport();
    ResetFilterState();
    ResetFilterDialog();
    ResetFilterRun();
    ResetSourceFilter();
    ResetSchemeEditorState();
    ResetCallDelimiter();
    ResetLocalPreferences();
    ResetPreferencesDialog();
    ResetSettingsPaths();
    ResetPluginFlags();
}

}  // namespace

void InitializeVariables() {
    // Has to come first: the list includes ResetSettingsPaths, which would wipe paths already
    // built.
    ResetStartValues();
    // The directory is asked of the host on each call, so a later call picks up a changed one.
    BuildSettingsPaths(F_ApiGetString(0, 0, SessSettingsDir));
}

void ResetPluginState() {
    ResetStatusWindow();
    ResetStartValues();
}
