// The start-up forms of the settings document operations. Installing or
// merging the local settings file from its template and reading the
// preferences out of it are not built yet: PrepareLocalSettings only opens
// an existing file, and ReadLocalSettings leaves the plug-in state as it is.
#include "settings/startup_documents.h"

#include "host/api.h"
#include "settings/startup_paths.h"

ObjectId MainSettingsDoc = 0;
ObjectId LocalSettingsDoc = 0;
int AutoValidateAttrs = 0;

namespace {

// Opens a settings file without showing it and without asking anything;
// 0 when the file is missing or cannot be opened.
ObjectId OpenSettingsFileHidden(const std::string& path) {
    if (path.empty() || F_ApiFileExists(path) == 0) {
        return 0;
    }
    PropValList params = F_ApiGetOpenDefaultParams();
    const int visible = F_ApiGetPropIndex(params, OpenParamMakeVisible);
    if (visible >= 0) {
        params.entries[static_cast<std::size_t>(visible)].intValue = 0;
    }
    PropValList returned;
    return F_ApiOpen(path, params, &returned);
}

}  // namespace

ObjectId PrepareLocalSettings(const std::string& settingsPath, const std::string& /*templatePath*/,
                              const std::string& /*productName*/) {
    return OpenSettingsFileHidden(settingsPath);
}

void ReadLocalSettings(int /*toDialog*/, int /*toState*/) {}

ObjectId OpenMainSettingsDoc(int /*startup*/) {
    return OpenSettingsFileHidden(MainSettingsPath);
}

ObjectId OpenLocalCopyDoc() {
    return OpenSettingsFileHidden(LocalCopyPath);
}

void CloseMainSettingsDoc() {
    if (MainSettingsDoc != 0) {
        F_ApiClose(MainSettingsDoc, 1);
    }
    MainSettingsDoc = 0;
}
