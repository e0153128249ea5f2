#include "settings/settings_documents.h"

#include <string>

#include "frame/services/messages.h"
#include "host/api.h"
#include "settings/open_save_variants.h"
#include "settings/settings_paths.h"

ObjectId MainSettingsDoc;
ObjectId LocalSettingsDoc;
int MainSettingsEditorHold;

void ResetSettingsDocuments() {
    MainSettingsDoc = 0;
    LocalSettingsDoc = 0;
    MainSettingsEditorHold = 0;
}

int MainSettingsHeldByEditor() {
    return MainSettingsEditorHold == 1 && MainSettingsDoc != 0 ? 1 : 0;
}

int RefuseWhileMainSettingsHeld() {
    if (MainSettingsHeldByEditor() == 0) {
        return 0;
    }
    ShowMessage(" The scheme editor is open with changes to the main settings that are not saved yet. Please close "
                "the scheme editor first (OK keeps your changes, Cancel discards them), then choose this command "
                "again.");
    return 1;
}

namespace {

// A settings document is never shown: the user works in their own documents.
ObjectId OpenHiddenQuietly(const std::string& path) {
    const ObjectId doc = OpenDocQuiet(path);
    if (doc != 0) {
        F_ApiSetInt(0, doc, DocIsOnScreen, 0);
    }
    return doc;
}

}  // namespace

ObjectId OpenMainSettingsDoc(int startup) {
    if (startup == 1) {
        return OpenDocHidden(0, MainSettingsPath);
    }
    return OpenHiddenQuietly(MainSettingsPath);
}

ObjectId OpenLocalCopyDoc() {
    return OpenHiddenQuietly(LocalCopyPath);
}

ObjectId OpenLocalSettingsDoc() {
    return OpenHiddenQuietly(LocalSettingsPath);
}

void CloseMainSettingsDoc() {
    if (MainSettingsDoc != 0) {
        F_ApiClose(MainSettingsDoc, 1);
    }
    MainSettingsDoc = 0;
    MainSettingsEditorHold = 0;
}
