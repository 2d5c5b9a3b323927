/*
 * Satisfies the notification interface with empty bodies: nothing is scheduled or cancelled, and
 * every permission question is answered with false. Only the date form of scheduling does any
 * work, and its result ends in the empty seconds form.
 */
#include "platform/notifications/NotificationManager.h"

using quillo2d::QLDate;

void NotificationManager::init() {}
void NotificationManager::clearBadgeNumber() {}
void NotificationManager::requestPermission(bool) {}
bool NotificationManager::hasPermission(bool) { return false; }

void NotificationManager::scheduleNotification(QLDate* date, NotificationID id, const std::string& text, bool sound) {
    if (!date) return;
    QLDate* now = QLDate::now();
    if (!now) return;
    // Both dates are known to be non-null here, and the double argument selects the seconds
    // overload.
    scheduleNotification(date->timeIntervalSinceDate(now), id, text, sound);
}

void NotificationManager::scheduleNotification(double, NotificationID, const std::string&, bool) {}
void NotificationManager::cancelNotification(NotificationID) {}
void NotificationManager::cancelAllNotifications() {}

void NotificationCallback::didRequestPermission(bool) {}
void NotificationCallback::didRequestPermissionFailed() {}
void NotificationCallback::didLaunchAppWithNotification(NotificationID) {}
