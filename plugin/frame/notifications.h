// F_ApiNotify: host notifications to the operations that act on them.
#pragma once

#include <string>

#include "host/records.h"

// Asks the host for the notifications the plug-in acts on (and two it only listens to).
void RequestNotifications();
// Handles one notification; hands a result to the host where one is due.
void RouteNotification(int notification, ObjectId doc, const std::string& text, int number);
