/*
 * Asks the host for a fixed set of notifications and routes those that arrive through a table to a
 * handler. RouteNotification packs document, selection, text and number into one event, and a
 * handler reads just the fields it needs. The element handlers end in AutoValidate, which holds
 * the switch for them all; the inter-client handler hands its result back to the host.
 */
#include "plugin/frame/notifications.h"

#include "host/api.h"
#include "plugin/interclient/client_calls.h"
#include "plugin/schemes/selected_element.h"
#include "plugin/settings/settings_documents.h"
#include "plugin/settings/settings_strings.h"
#include "plugin/startup/local_preferences.h"
#include "plugin/validation/validation_commands.h"

namespace {

// In the order they are asked for.
const int RequestedNotifications[] = {
    NotifyElementInserted, NotifyElementPasted,  NotifyAttributesEdited, NotifyElementRetagged,
    NotifyAttributeChanged, NotifyAfterOpen,     NotifyAfterSave,        NotifyInterClientCall,
};

struct NotificationEvent {
    ObjectId doc;              // the document concerned, else the active one
    ObjectId selectedElement;  // of doc, 0 without a document
    // Refers to the caller's string, so an event must not be kept after the handler returns.
    const std::string& text;
    int number;
};

// Reads the switch at each event, so a changed setting counts from the next one on.
void AutoValidate(ObjectId doc, ObjectId element) {
    if (AutoValidateAttrs == 1) {
        AutoValidateElement(doc, element);
    }
}

void AutoValidateNumberedElement(const NotificationEvent& event) {
    AutoValidate(event.doc, static_cast<ObjectId>(event.number));
}

// Serves NotifyAttributesEdited, where the element comes from the selection and not from the
// number.
void AutoValidateSelectedElement(const NotificationEvent& event) {
    AutoValidate(event.doc, event.selectedElement);
}

// Id attributes identify elements; they carry no condition to validate.
int IsIdAttribute(const std::string& name) {
    return StrEqualNoCase(name, "ID") == 1 || StrEqualNoCase(name, "IDREF") == 1 ||
           StrEqualNoCase(name, "IDREFERENCE") == 1;
}

// Here text is the attribute's name and number the element's id: "idref" ends the handling, since
// the comparison ignores case, while "Audience" goes on to AutoValidate.
void AutoValidateChangedAttribute(const NotificationEvent& event) {
    if (IsIdAttribute(event.text) == 1) {
        return;
    }
    AutoValidateNumberedElement(event);
}

void CloseMainSettingsOnQuit(const NotificationEvent& /*event*/) {
    CloseMainSettingsDoc();
}

void HandleInterClientCall(const NotificationEvent& event) {
    F_ApiReturnValue(HandleClientCall(event.text));
}

struct NotificationRoute {
    int notification;
    void (*handle)(const NotificationEvent& event);  // null: nothing to do
};

const NotificationRoute NotificationRoutes[] = {
    {NotifyInterClientCall, HandleInterClientCall},
    {NotifyElementInserted, AutoValidateNumberedElement},
    {NotifyElementPasted, AutoValidateNumberedElement},
    {NotifyElementRetagged, AutoValidateNumberedElement},
    {NotifyAttributesEdited, AutoValidateSelectedElement},
    {NotifyAttributeChanged, AutoValidateChangedAttribute},
    {NotifyBeforeQuit, CloseMainSettingsOnQuit},
    {NotifyAfterOpen, nullptr},
    {NotifyAfterSave, nullptr},
};

const NotificationRoute* FindNotificationRoute(int notification) {
    for (const NotificationRoute& route : NotificationRoutes) {
        if (route.notification == notification) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

void RequestNotifications() {
    for (const int notification : RequestedNotifications) {
        F_ApiNotification(notification, 1);
    }
}

void RouteNotification(int notification, ObjectId doc, const std::string& text, int number) {
    // The fallback comes first because the selection is read from the document it settles on.
    const ObjectId concerned = doc != 0 ? doc : F_ApiGetId(0, 0, SessActiveDoc);
    const NotificationEvent event = {concerned, GetSelectedElement(concerned, 1), text, number};
    const NotificationRoute* route = FindNotificationRoute(notification);
    // Nothing happens for a notification without a row, nor for NotifyAfterOpen and
    // NotifyAfterSave, whose handler is null.
    if (route != nullptr && route->handle != nullptr) {
        route->handle(event);
    }
}
