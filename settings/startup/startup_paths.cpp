/*
 * Holds the settings paths and brings the plug-in state to its start values. InitializeVariables
 * runs the resets, asks the host for its settings directory and composes the file paths below it,
 * in that order. ResetPluginState runs the same resets and the status window's, but composes
 * nothing, so the paths are empty afterwards.
 */
#include "settings/startup/startup_paths.h"

#include "editors/kit/dialog_kit.h"
#include "editors/scheme_editor_state.h"
#include "filtering/filter_state.h"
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
#include "settings/startup/local_preferences.h"
#include "validation/validation_report.h"
#include "validation/validation_switches.h"

std::string SettingsBaseDir;
std::string LocalSettingsPath;
std::string LocalSettingsTemplatePath;
std::string LocalCopyPath;
std::string ReportTemplatePath;
std::string ReportPath;
std::string MainSettingsPath;
std::string PendingMainSettingsPath;

const char* const SettingsFolderName = "Corvane";
const char* const NotYetReadMarker = "NihilNadaNothing";

namespace {

// The file of that name in the settings folder; SettingsBaseDir is taken as
// the host gives it, its separator included.
std::string SettingsFilePath(const std::string& fileName) {
    return SettingsBaseDir + SettingsFolderName + "/" + fileName;
}

// Reads SettingsBaseDir, which must be set by now; with an empty base the paths would begin at
// "Corvane/".
void BuildSettingsPaths() {
    LocalSettingsPath = SettingsFilePath("CV_Settings.fm");
    LocalSettingsTemplatePath = SettingsFilePath("CV_Settings_TEMPKELM.fm");
    LocalCopyPath = SettingsFilePath("KELM_MainSettings_LocalCopy.fm");
    ReportTemplatePath = SettingsFilePath("CV_Plugin_Report_Template.fm");
    ReportPath = SettingsFilePath("KELM_Plugin_Report.fm");
}

void ResetSettingsPaths() {
    // The list holds addresses, so the loop clears the globals themselves and not copies of them.
    // A path added to the globals needs an entry here to be reset.
    for (std::string* path : {&SettingsBaseDir, &LocalSettingsPath, &LocalSettingsTemplatePath, &LocalCopyPath,
                              &ReportTemplatePath, &ReportPath, &MainSettingsPath}) {
        path->clear();
    }
    // Left out of the loop because its start value is the marker and not "".
    PendingMainSettingsPath = NotYetReadMarker;
}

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
    ResetSchemeEditorState();
    ResetCallDelimiter();
    ResetLocalPreferences();
    ResetSettingsPaths();
    ResetPluginFlags();
}

}  // namespace

void InitializeVariables() {
    ResetStartValues();
    // Between the two calls for a reason: the reset clears this variable, and BuildSettingsPaths
    // reads it.
    SettingsBaseDir = F_ApiGetString(0, 0, SessSettingsDir);
    BuildSettingsPaths();
}

void ResetPluginState() {
    // Kept apart from the shared list, so that InitializeVariables does not reset the window while
    // start-up is using it.
    ResetStatusWindow();
    ResetStartValues();
}
