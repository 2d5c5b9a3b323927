#pragma once
// Remote configuration. This platform fetches no values: every query gives its empty answer,
// while the host can still announce an update, which becomes an event on the render thread.
#include <cstdint>
#include <string>

#include "framework/core/QLDictionary.h"
#include "framework/core/QLVersion.h"

inline constexpr char kFirebaseConfigCallbackEventDidUpdate[] = "kFirebaseConfigCallbackEventDidUpdate";
inline constexpr char kFirebaseConfigKeyLatestClientVersion[] = "latest_client_version";

class FirebaseConfig {
public:
    static void updateConfig();
    static std::string getStringForKey(const std::string& key);
    static bool getBoolForKey(const std::string& key);
    static int64_t getLongForKey(const std::string& key);
    static int getIntForKey(const std::string& key);
    static double getDoubleForKey(const std::string& key);
    static float getFloatForKey(const std::string& key);
    static bool isNewVersionAvailable(bool includeCurrent);
    // No version is known on this platform: null.
    static quillo2d::QLVersion* getLatestVersion();
    // Render thread: clears the cache when there is one, then posts the update event.
    static void callbackConfigDidUpdate();

    static quillo2d::QLDictionary* getConfigCache() { return m_configCache; }

private:
    static quillo2d::QLDictionary* m_configCache;
};

class FirebaseConfig_Android {
public:
    static void updateConfig();
    static std::string getStringForKey(const std::string& key);
    static bool getBoolForKey(const std::string& key);
    static int64_t getLongForKey(const std::string& key);
    static double getDoubleForKey(const std::string& key);
};
