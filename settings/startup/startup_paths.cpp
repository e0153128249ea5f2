#include "settings/startup/startup_paths.h"

#include "editors/scheme_editor_state.h"
#include "filtering/filter_state.h"
#include "frame/services/plugin_state.h"
#include "host/api.h"
#include "interclient/call_delimiter.h"
#include "schemes/set_active_scheme_dialog.h"
#include "schemes/scheme_loading.h"
#include "settings/startup/local_preferences.h"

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

void BuildSettingsPaths() {
    LocalSettingsPath = SettingsFilePath("CV_Settings.fm");
    LocalSettingsTemplatePath = SettingsFilePath("CV_Settings_TEMPKELM.fm");
    LocalCopyPath = SettingsFilePath("KELM_MainSettings_LocalCopy.fm");
    ReportTemplatePath = SettingsFilePath("CV_Plugin_Report_Template.fm");
    ReportPath = SettingsFilePath("KELM_Plugin_Report.fm");
}

void SetSchemeEditorStartValues() {
    EditorSchemeType = "Filter";
    EditorCategory = NotYetReadMarker;
    EditorScheme = NotYetReadMarker;
    EditorColorList.items.clear();
}

void SetActiveSchemeStartValues() {
    ActiveCategory = NoSchemeName;
    ActiveColoringSchemeName = NoSchemeName;
    ActiveFilterSchemeName = NoSchemeName;
    ActiveValidationSchemeName = NoSchemeName;
    AskSchemeBeforeColoring = 1;
    AskSchemeBeforeValidation = 1;
    ForgetLoadedSchemes();
}

void SetFilterStartValues() {
    FilterState.OutputFolder = NoSchemeName;
    FilterState.SaveFirst = 1;
    FilterState.RemoveColoring = 0;
    WorldPeaceFlag = 0;
}

void SetStartValues() {
    SetSchemeEditorStartValues();
    PendingMainSettingsPath = NotYetReadMarker;
    SetActiveSchemeStartValues();
    CallArgumentDelimiter.clear();
    Extra101.clear();
    SetFilterStartValues();
    UncolorWarningPending = 1;
}

}  // namespace

void InitializeVariables() {
    SettingsBaseDir = F_ApiGetString(0, 0, SessSettingsDir);
    BuildSettingsPaths();
    SetStartValues();
}
