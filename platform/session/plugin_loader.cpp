// Loading the plug-in and calling it the way an editor would: start-up,
// commands, notifications and dialog events, each with its own slot for the
// value the plug-in hands back with F_ApiReturnValue.
#include <dlfcn.h>

#include <set>
#include <vector>

#include "host/api.h"
#include "platform/control/session_control.h"
#include "platform/ui/menus.h"
#include "platform/ui/pieces.h"
#include "platform/ui/text.h"

namespace platform::ui {
namespace {

using InitializeFn = void (*)(int);
using CommandFn = void (*)(int);
using NotifyFn = void (*)(int, ObjectId, const char*, int);
using DialogEventFn = void (*)(int, int, int);

struct Plugin {
    void* handle = nullptr;
    InitializeFn initialize = nullptr;
    CommandFn command = nullptr;
    NotifyFn notify = nullptr;
    DialogEventFn dialogEvent = nullptr;
    std::vector<DialogTemplate> resources;
};

Plugin plugin;
std::set<int> requestedNotifications;
// One slot per callback running; nested callbacks (a dialog event during a
// command) each get their own.
std::vector<int> returnValues;

// Keeps the slot balanced even when a callback does not return normally.
class ReturnSlot {
public:
    ReturnSlot() { returnValues.push_back(0); }
    ~ReturnSlot() { returnValues.pop_back(); }
    ReturnSlot(const ReturnSlot&) = delete;
    ReturnSlot& operator=(const ReturnSlot&) = delete;
    int Value() const { return returnValues.back(); }
};

template <typename Fn>
bool FindSymbol(void* handle, const char* name, Fn* out, std::string* missing) {
    *out = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!*out && missing->empty()) *missing = name;
    return *out != nullptr;
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

int Deliver(int notification, ObjectId doc, const std::string& text, int number) {
    ReturnSlot slot;
    plugin.notify(notification, doc, text.c_str(), number);
    return slot.Value();
}

bool RunCommand(const std::optional<PluginCommand>& command) {
    if (!plugin.handle || !command) return false;
    AppendTranscript("command: " + std::to_string(command->number) + " " + command->tag);
    ReturnSlot slot;
    plugin.command(command->number);
    return true;
}

}  // namespace

const std::vector<DialogTemplate>& PluginResources() { return plugin.resources; }

int CallDialogEvent(int dialogNumber, int itemNumber) {
    if (!plugin.handle) return 0;
    ReturnSlot slot;
    plugin.dialogEvent(dialogNumber, itemNumber, 0);
    return slot.Value();
}

void ForgetNotifications() { requestedNotifications.clear(); }

void UnloadPlugin() {
    if (plugin.handle) dlclose(plugin.handle);
    plugin = Plugin{};
}

}  // namespace platform::ui

namespace ui = platform::ui;

void F_ApiReturnValue(int value) {
    if (!ui::returnValues.empty()) ui::returnValues.back() = value;
}

void F_ApiNotification(int notification, int on) {
    if (on)
        ui::requestedNotifications.insert(notification);
    else
        ui::requestedNotifications.erase(notification);
}

namespace platform {

bool LoadPlugin(const std::string& path, std::string* error) {
    if (ui::plugin.handle) return ui::Fail(error, "a plug-in is already loaded; reset the session first");
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return ui::Fail(error, "cannot load the plug-in " + path + ": " + (reason ? reason : "unknown reason"));
    }
    ui::Plugin loaded;
    loaded.handle = handle;
    std::string missing;
    ui::FindSymbol(handle, "F_ApiInitialize", &loaded.initialize, &missing);
    ui::FindSymbol(handle, "F_ApiCommand", &loaded.command, &missing);
    ui::FindSymbol(handle, "F_ApiNotify", &loaded.notify, &missing);
    ui::FindSymbol(handle, "F_ApiDialogEvent", &loaded.dialogEvent, &missing);
    if (!missing.empty()) {
        dlclose(handle);
        return ui::Fail(error, path + " is no plug-in: it does not export " + missing);
    }
    // The resources are optional: a plug-in without dialogs has none.
    if (auto* resources = static_cast<const char* const*>(dlsym(handle, "F_ApiDialogResources"));
        resources && *resources) {
        std::string problem;
        auto parsed = ui::ParseDialogResources(*resources, &problem);
        if (!parsed) {
            dlclose(handle);
            return ui::Fail(error, "the plug-in " + path + " has faulty dialog resources: " + problem);
        }
        loaded.resources = std::move(*parsed);
    }
    ui::plugin = std::move(loaded);
    AppendTranscript("plug-in loaded: " + path);
    return true;
}

bool PluginLoaded() { return ui::plugin.handle != nullptr; }

void InitializePlugin() {
    if (!ui::plugin.handle) return;
    AppendTranscript("plug-in start-up");
    ui::ReturnSlot slot;
    ui::plugin.initialize(0);
}

bool RunCommandNumber(int number) { return ui::RunCommand(ui::FindPluginCommand(number, "")); }

bool RunCommandTag(const std::string& tag) { return !tag.empty() && ui::RunCommand(ui::FindPluginCommand(0, tag)); }

bool SendCommandNumber(int number) {
    const std::optional<ui::PluginCommand> defined = ui::FindPluginCommand(number, "");
    return ui::RunCommand(defined ? defined : ui::PluginCommand{number, "(no such command)"});
}

bool NotificationRequested(int notification) { return ui::requestedNotifications.count(notification) > 0; }

int SendNotification(int notification, ObjectId doc, const std::string& text, int number) {
    if (!ui::plugin.handle || !NotificationRequested(notification)) return 0;
    AppendTranscript("notification " + std::to_string(notification) + ": doc " + std::to_string(doc) + ", number " +
                     std::to_string(number) + ", text \"" + ui::OneLine(text) + "\"");
    return ui::Deliver(notification, doc, text, number);
}

int SendInterClientCall(const std::string& callText) {
    AppendTranscript("inter-client call: " + ui::OneLine(callText));
    const bool delivered = ui::plugin.handle && NotificationRequested(NotifyInterClientCall);
    const int result = delivered ? ui::Deliver(NotifyInterClientCall, 0, callText, 0) : 0;
    AppendTranscript("inter-client result: " + std::to_string(result) + (delivered ? "" : " (not delivered)"));
    return result;
}

}  // namespace platform
