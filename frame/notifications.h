// F_ApiNotify: host notifications to the operations that act on them.
#pragma once

#include <string>

#include "host/records.h"

// The notifications start-up asks the host for, in the order it asks.
extern const int RequestedNotifications[8];

// Asks the host for every notification in RequestedNotifications.
void RequestNotifications();
// Handles one notification; hands a result to the host where one is due.
void RouteNotification(int notification, ObjectId doc, const std::string& text, int number);
