#pragma once
// Local notifications. The facade keeps the interface other platforms fill; this platform
// schedules nothing and answers no permission.
#include <string>

#include "framework/core/QLDate.h"

enum NotificationID : int {};

class NotificationManager {
public:
    static void init();
    // The shell calls it at launch and whenever the application returns to the foreground.
    static void clearBadgeNumber();
    static void requestPermission(bool provisional);
    static bool hasPermission(bool provisional);
    // A null date schedules nothing.
    static void scheduleNotification(quillo2d::QLDate* date, NotificationID id, const std::string& text, bool sound);
    static void scheduleNotification(double seconds, NotificationID id, const std::string& text, bool sound);
    static void cancelNotification(NotificationID id);
    static void cancelAllNotifications();
};

class NotificationCallback {
public:
    static void didRequestPermission(bool granted);
    static void didRequestPermissionFailed();
    static void didLaunchAppWithNotification(NotificationID id);
};
