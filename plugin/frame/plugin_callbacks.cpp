// The four entry points through which the host drives the plug-in.
#include "host/api.h"
#include "plugin/frame/command_dispatch.h"
#include "plugin/frame/dialog_routing.h"
#include "plugin/frame/notifications.h"
#include "plugin/frame/startup.h"

void F_ApiInitialize(int /*initialization*/) {
    RunStartup();
}

void F_ApiCommand(int command) {
    DispatchCommand(command);
}

void F_ApiNotify(int notification, ObjectId doc, const char* text, int number) {
    RouteNotification(notification, doc, text != nullptr ? text : "", number);
}

void F_ApiDialogEvent(int dialogNumber, int itemNumber, int modifiers) {
    RouteDialogEvent(dialogNumber, itemNumber, modifiers);
}
