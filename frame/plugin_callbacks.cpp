// The four entry points through which the host drives the plug-in.
#include "frame/command_dispatch.h"
#include "frame/dialog_routing.h"
#include "frame/notifications.h"
#include "frame/startup.h"
#include "host/api.h"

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
