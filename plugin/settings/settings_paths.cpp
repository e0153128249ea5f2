/*
 * Holds the paths of the settings files as globals and derives the fixed ones from the host's
 * settings directory. The two master paths are not derived here; they depend on a stored
 * preference.
 */
#include "plugin/settings/settings_paths.h"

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
    // A base of "/u/" works, while "/u" would run straight into the folder name.
    return SettingsBaseDir + SettingsFolderName + "/" + fileName;
}

}  // namespace

// Has to run before the stored preferences are read, because a master path of "<None>" is replaced
// by LocalCopyPath at that moment.
void BuildSettingsPaths(const std::string& settingsBaseDir) {
    SettingsBaseDir = settingsBaseDir;
    LocalSettingsPath = SettingsFilePath("CV_Settings.fm");
    LocalSettingsTemplatePath = SettingsFilePath("CV_Settings_TEMPKELM.fm");
    LocalCopyPath = SettingsFilePath("KELM_MainSettings_LocalCopy.fm");
    ReportTemplatePath = SettingsFilePath("CV_Plugin_Report_Template.fm");
    ReportPath = SettingsFilePath("KELM_Plugin_Report.fm");
}

void ResetSettingsPaths() {
    for (std::string* path : {&SettingsBaseDir, &LocalSettingsPath, &LocalSettingsTemplatePath, &LocalCopyPath,
                              &ReportTemplatePath, &ReportPath, &MainSettingsPath}) {
        path->clear();
    }
    // The marker keeps "not read yet" distinct from an empty path.
    PendingMainSettingsPath = NotYetReadMarker;
}
