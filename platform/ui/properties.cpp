// The session's own settings and the property calls of the user-interface
// side.
#include "host/api.h"
#include "host/codes.h"
#include "platform/base/host_error.h"
#include "platform/base/object_ids.h"
#include "platform/base/property_domains.h"
#include "platform/control/session_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/pieces.h"

namespace platform::ui {
namespace {

const std::string DefaultSettingsDir = "./";
// Ends in a slash at all times: the default does, and SetSettingsDir adds one where it is missing.
std::string settingsDir = DefaultSettingsDir;
// What the plug-in last published of its active coloring scheme; nothing
// once the plug-in is gone.
StringList coloringLegend;

// Object 0 stands for the session itself in these two tests.
bool IsSettingsDir(ObjectId obj, int prop) { return obj == 0 && prop == SessSettingsDir; }
bool IsColoringLegend(ObjectId obj, int prop) { return obj == 0 && prop == SessColoringLegend; }

bool IsDialogObject(ObjectId obj) {
    const int kind = KindOfIssued(obj);
    return kind == KindDialogResource || kind == KindDialogItem;
}

}  // namespace

void ForgetSettings() {
    settingsDir = DefaultSettingsDir;
    ForgetColoringLegend();
}

// Separate from ForgetSettings so that the legend can be dropped while the settings folder is
// kept.
void ForgetColoringLegend() { coloringLegend = {}; }

// No property on this side is read as an object id, so each call fails.
ObjectId GetId(ObjectId, int) {
    SetHostError(HostErrBadProperty);
    return 0;
}

// Picks the owner by the object's kind and leaves checking the property to it.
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
    // Has to come before the menu test, because object 0 is no menu object and would end in
    // HostErrBadObject.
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

// Names and labels of menu objects can be read through GetString but not set here; they end in
// HostErrBadProperty.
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
    // The fallback for an empty folder also ensures that back() below has a character to read.
    // "out" is stored as "out/", "out/" stays as it is, and "" gives "./".
    ui::settingsDir = folder.empty() ? ui::DefaultSettingsDir : folder;
    if (ui::settingsDir.back() != '/') ui::settingsDir += '/';
}

std::string SettingsDir() { return ui::settingsDir; }

}  // namespace platform
