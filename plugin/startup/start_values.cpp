/*
 * Gives the plug-in's session state its start values by calling the reset function of each module
 * that owns a part of it. Start-up runs that shared list and then builds the settings paths from
 * the host's settings folder. The full reset clears the status window first and runs the same
 * list, but builds no paths.
 */
#include "plugin/startup/start_values.h"

#include "host/api.h"
#include "plugin/editors/preferences_dialog.h"
#include "plugin/editors/scheme_editor_state.h"
#include "plugin/filtering/filter_dialog.h"
#include "plugin/filtering/filter_run.h"
#include "plugin/filtering/filter_state.h"
#include "plugin/filtering/source_filter.h"
#include "plugin/interclient/call_delimiter.h"
#include "plugin/kit/dialog_kit.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/schemes/set_active_scheme_dialog.h"
#include "plugin/schemes/user_cancel.h"
#include "plugin/services/plugin_state.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/last_error.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_elements.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/validation/validation_report.h"
#include "plugin/validation/validation_switches.h"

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
    ResetStartValues();
    // Has to come after the resets, because ResetSettingsPaths is one of them.
    BuildSettingsPaths(F_ApiGetString(0, 0, SessSettingsDir));
}

void ResetPluginState() {
    ResetStatusWindow();
    // The paths stay at their reset values here, so code that needs real ones must call
    // BuildSettingsPaths afterwards.
    ResetStartValues();
}
