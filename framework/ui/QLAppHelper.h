#pragma once
// The application facade: version and name, web pages, in-app review, store pages, the support
// mail, other installed apps and ending the app. The platform work is QLAppHelper_Android's.
#include <string>

namespace quillo2d {

// The framework's version text.
std::string Quillo2DVersion();

class QLAppHelper {
public:
    static std::string appVersion();
    static std::string appName();
    static void openUrl(const std::string& url);
    static void openInAppUrl(const std::string& url);
    static bool isSupportInAppReview();
    static void tryToOpenInAppReview();
    static void showStoreRate();
    static void showContactEmail();
    // Only the first call per process reaches the host.
    static void exitGame();
    static bool isInstalledApp(const std::string& appId);
    static void openInstalledApp(const std::string& appId);
    static void showStore(const std::string& first, const std::string& second);
};

class QLAppHelper_Android {
public:
    static std::string appVersion();
    static std::string appName();
    static void openInAppUrl(const std::string& url);
    static bool isSupportInAppReview();
    static void tryToOpenInAppReview();
    static void showStoreRate();
    static void showContactEmail();
    static void exitGame();
    static bool isInstalledApp(const std::string& appId);
    static void openInstalledApp(const std::string& appId);
    static void showStore(const std::string& first, const std::string& second);

    // The support address of the build (a setting with the build's value as its default).
    static void setContactEmail(const std::string& address);
    static std::string getContactEmail();
};

} // namespace quillo2d
