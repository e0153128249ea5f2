#include "plugin/frame/startup.h"

#include <string>

#include "host/api.h"
#include "plugin/frame/menus.h"
#include "plugin/frame/notifications.h"
#include "plugin/schemes/scheme_loading.h"
#include "plugin/services/messages.h"
#include "plugin/services/plugin_state.h"
#include "plugin/services/status_window.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_paths.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/startup/settings_merge.h"
#include "plugin/startup/start_values.h"

namespace {

void ShowStartupStep(const std::string& step) {
    StatusUpdate("", step, "Please wait...", "");
}

void SetPluginIdentity() {
    PluginDate = "03/02/2008";
    PluginVersion = "1.01";
    DebugLevel = 3;
}

// Reads the local preferences; 0 when the local settings file cannot be opened.
int LoadLocalSettings() {
    ShowStartupStep("Retreiving local settings");
    LocalSettingsDoc = PrepareLocalSettings(LocalSettingsPath, LocalSettingsTemplatePath, "KELM");
    if (LocalSettingsDoc == 0) {
        ShowMessage(
            "A critical error occurred while attempting to open your local settings document. Make sure that the "
            "file exists, is named correctly, and is not corrupt.\n\nKELM is unable to initialize.");
        return 0;
    }
    ReadLocalSettings(0, 1);
    F_ApiClose(LocalSettingsDoc, 1);
    LocalSettingsDoc = 0;
    return 1;
}

const char* const MasterUnreachableMessage =
    "An error occurred while attempting to retrieve a copy of the main settings document. The plugin will attempt to "
    "open your local copy.\n\nThis problem may be due to an incorrect path specification in your preferences, or if "
    "the file resides on a network, you may be experiencing network issues.";

// A master that opens but is no main settings document (an empty document,
// a chapter, one without categories) would replace every scheme of the
// local copy.
std::string MasterIncompleteMessage(const std::string& missing) {
    return "The main settings document (master copy) does not appear to be a valid main settings file: it has no " +
           missing + " element. It may be corrupt, structurally incomplete, or another document.\n\n" +
           MainSettingsPath +
           "\n\nYour local copy was not replaced by it. The plugin will attempt to open your local copy. Check the "
           "path specification in your preferences, or ask whoever keeps the master to fix the file.";
}

// After telling why, falls back to the local copy; 0 when it cannot be
// opened either.
int OpenLocalCopyInstead(const std::string& why) {
    ShowMessage(why);
    MainSettingsDoc = OpenLocalCopyDoc();
    if (MainSettingsDoc == 0) {
        ShowMessage("A local copy could not be opened either. The plugin is unable to initialize. Please contact "
                    "Corvane.");
        return 0;
    }
    ShowMessage(
        "Your local copy was opened successfully. Most plugin functions will work, but you will not be able to edit "
        "schemes or other main settings information. Check the path specification in your preferences make sure it "
        "is valid.");
    return 1;
}

// Refreshes the local copy from the master, when the master is a main
// settings document; 0 when no main settings document could be opened at all.
int RetrieveMainSettings() {
    ShowStartupStep("Retrieving main settings file");
    const ObjectId master = OpenMainSettingsDoc(1);
    if (master == 0) {
        return OpenLocalCopyInstead(MasterUnreachableMessage);
    }
    std::string missing;
    if (MainSettingsStructureIsComplete(master, &missing) == 0) {
        F_ApiClose(master, 1);
        return OpenLocalCopyInstead(MasterIncompleteMessage(missing));
    }
    MainSettingsDoc = F_ApiSimpleSave(master, LocalCopyPath, 0);
    if (MainSettingsDoc == 0) {
        // The schemes then load from nothing; the unsaved copy of the master
        // would otherwise stay open, hidden, for the whole session.
        F_ApiClose(master, 1);
    }
    return 1;
}

void LoadActiveSchemes() {
    LoadColoringScheme(ActiveCategory, ActiveColoringSchemeName, 0);
    LoadValidationScheme(ActiveCategory, ActiveValidationSchemeName, 0);
}

}  // namespace

void RunStartup() {
    SetPluginIdentity();
    StatusOpen(StatusDialogNumber, "Initializing the KELM plugin...");
    ShowStartupStep("Initializing variables");
    InitializeVariables();
    if (LoadLocalSettings() == 0 || RetrieveMainSettings() == 0) {
        StatusClose();
        return;
    }
    LoadActiveSchemes();
    CloseMainSettingsDoc();
    ShowStartupStep("Creating menu paths");
    RequestNotifications();
    DefineMenusAndCommands();
    PlaceMenusAndCommands();
    StatusClose();
}
