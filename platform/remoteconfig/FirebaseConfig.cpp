/*
 * Passes the value queries on to the platform class and derives the narrower types here: int from
 * the 64-bit value, float from the double. An update announced by the host ends in
 * callbackConfigDidUpdate(), which touches the shared cache and notifies listeners.
 */
#include "platform/remoteconfig/FirebaseConfig.h"

#include "framework/core/QLEventCenter.h"

using quillo2d::QLDictionary;

QLDictionary* FirebaseConfig::m_configCache = nullptr;

void FirebaseConfig::updateConfig() { FirebaseConfig_Android::updateConfig(); }
std::string FirebaseConfig::getStringForKey(const std::string& key) { return FirebaseConfig_Android::getStringForKey(key); }
bool FirebaseConfig::getBoolForKey(const std::string& key) { return FirebaseConfig_Android::getBoolForKey(key); }
int64_t FirebaseConfig::getLongForKey(const std::string& key) { return FirebaseConfig_Android::getLongForKey(key); }
int FirebaseConfig::getIntForKey(const std::string& key) { return static_cast<int>(getLongForKey(key)); }
double FirebaseConfig::getDoubleForKey(const std::string& key) { return FirebaseConfig_Android::getDoubleForKey(key); }
float FirebaseConfig::getFloatForKey(const std::string& key) { return static_cast<float>(getDoubleForKey(key)); }
bool FirebaseConfig::isNewVersionAvailable(bool) { return false; }
quillo2d::QLVersion* FirebaseConfig::getLatestVersion() { return nullptr; }

void FirebaseConfig::callbackConfigDidUpdate() {
    // Cleared before the event goes out, so a listener that reads the cache while handling it
    // finds no values from before the update.
    if (m_configCache) m_configCache->clear();
    quillo2d::QLEventCenter::sharedInstance()->postEvent(kFirebaseConfigCallbackEventDidUpdate, nullptr);
}
