// The session's own settings, the property calls of the user-interface side
// and the reset of the whole session.
#include "host/api.h"
#include "host/codes.h"
#include "platform/document_control.h"
#include "platform/host_error.h"
#include "platform/object_ids.h"
#include "platform/property_domains.h"
#include "platform/session_control.h"
#include "platform/ui_dialogs.h"
#include "platform/ui_menus.h"
#include "platform/ui_session.h"

namespace platform::ui {
namespace {

// Must stay above settingsDir, which is initialised from it: within one source file, such objects
// are set up in the order they are written.
const std::string DefaultSettingsDir = "./";
// Ends in "/" at all times, so a file name can be added directly.
std::string settingsDir = DefaultSettingsDir;
// What the plug-in last published of its active coloring scheme; nothing
// once the plug-in is gone.
StringList coloringLegend;

// Object 0 stands for the session itself.
bool IsSettingsDir(ObjectId obj, int prop) { return obj == 0 && prop == SessSettingsDir; }
bool IsColoringLegend(ObjectId obj, int prop) { return obj == 0 && prop == SessColoringLegend; }

bool IsDialogObject(ObjectId obj) {
    const int kind = KindOfIssued(obj);
    return kind == KindDialogResource || kind == KindDialogItem;
}

}  // namespace

void ForgetSettings() {
    settingsDir = DefaultSettingsDir;
    coloringLegend = {};
}

// No property on this side holds an object id, so each call is an error.
ObjectId GetId(ObjectId, int) {
    SetHostError(HostErrBadProperty);
    return 0;
}

// Hands the call to the owner of the object, which judges the property itself. An object that
// belongs to neither owner gives HostErrBadProperty.
int GetInt(ObjectId obj, int prop) {
    if (IsDialogObject(obj)) return DialogGetInt(obj, prop);
    if (KindOfId(obj) == KindCommand) return CommandGetInt(obj, prop);
    SetHostError(HostErrBadProperty);
    return 0;
}

void SetInt(ObjectId obj, int prop, int value) {
    if (IsDialogObject(obj))
        DialogSetInt(obj, prop, value);
    else if (KindOfId(obj) == KindCommand)
        CommandSetInt(obj, prop, value);
    else
        SetHostError(HostErrBadProperty);
}

std::string GetString(ObjectId obj, int prop) {
    if (IsSettingsDir(obj, prop)) return settingsDir;
    if (IsDialogObject(obj)) return DialogGetString(obj, prop);
    if (!IsMenuObject(obj)) {
        SetHostError(HostErrBadObject);
        return "";
    }
    if (prop == PropName) return MenuObjectName(obj);
    if (prop == PropLabel) return MenuObjectLabel(obj);
    SetHostError(HostErrBadProperty);
    return "";
}

// Names and labels of menu objects can be read through GetString but not set here; they fall
// through to the error.
void SetString(ObjectId obj, int prop, const std::string& value) {
    if (IsSettingsDir(obj, prop))
        SetSettingsDir(value);
    else if (IsDialogObject(obj))
        DialogSetString(obj, prop, value);
    else
        SetHostError(HostErrBadProperty);
}

StringList GetStrings(ObjectId obj, int prop) {
    if (IsColoringLegend(obj, prop)) return coloringLegend;
    if (IsDialogObject(obj)) return DialogGetStrings(obj, prop);
    SetHostError(HostErrBadProperty);
    return {};
}

void SetStrings(ObjectId obj, int prop, const StringList& value) {
    if (IsColoringLegend(obj, prop))
        coloringLegend = value;
    else if (IsDialogObject(obj))
        DialogSetStrings(obj, prop, value);
    else
        SetHostError(HostErrBadProperty);
}

}  // namespace platform::ui

namespace platform {

void SetSettingsDir(const std::string& folder) {
    // An empty folder means the default, so the text is not empty when its last character is read
    // below. "prefs" becomes "prefs/", and "prefs/" stays as it is.
    ui::settingsDir = folder.empty() ? ui::DefaultSettingsDir : folder;
    if (ui::settingsDir.back() != '/') ui::settingsDir += '/';
}

std::string SettingsDir() { return ui::settingsDir; }

namespace {

// An open document or book with unsaved changes, by its path (an untitled
// one by its title); "" when there is none.
std::string ModifiedFile() {
    // Documents come before books, so a modified document is the one named when both kinds have
    // changes.
    std::vector<ObjectId> files = OpenDocuments();
    for (const ObjectId book : OpenBooks()) files.push_back(book);
    for (const ObjectId file : files) {
        if (F_ApiGetInt(file, file, DocModified) == 0) continue;
        const std::string path = F_ApiGetString(file, file, PropName);
        return path.empty() ? F_ApiGetString(file, file, PropLabel) : path;
    }
    return "";
}

// What ends with the plug-in: everything it made or opened.
void EndPluginSession() {
    // Nothing may reach the plug-in once it is unloaded.
    ui::ForgetNotifications();
    // Cleared here as well as in ForgetSettings, because quitting ends the plug-in but keeps the
    // settings folder.
    ui::coloringLegend = {};
    CloseAllFiles();
    ui::ForgetDialogs();
    ui::ForgetMenus();
    // Comes last, after the files, dialogs and menus of the plug-in's session are gone.
    ui::UnloadPlugin();
}

}  // namespace

bool QuitHost(UnsavedChanges changes, std::string* unsaved) {
    // Sent before the check for unsaved changes, so what the plug-in does in response is taken
    // into account. It is sent even when the quit is then refused.
    SendNotification(NotifyBeforeQuit, 0, "", 0);
    // With Keep, one modified file stops the quit, and the session goes on with nothing closed.
    // With any other choice the changes are dropped.
    if (const std::string modified = ModifiedFile(); changes == UnsavedChanges::Keep && !modified.empty()) {
        if (unsaved) *unsaved = modified;
        return false;
    }
    EndPluginSession();
    AppendTranscript("host quit");
    return true;
}

// Unlike QuitHost, this sends no quit notification and does not look for unsaved changes. The
// transcript is dropped after the session ends, so lines written while ending go too.
void ResetSession() {
    EndPluginSession();
    ui::ForgetAnswers();
    ui::ForgetTranscript();
    ui::ForgetSettings();
}

}  // namespace platform
