/*
 * Answers each query with the empty value of its type, whatever the key, and does nothing when
 * asked to update.
 */
#include "platform/remoteconfig/FirebaseConfig.h"

void FirebaseConfig_Android::updateConfig() {}
std::string FirebaseConfig_Android::getStringForKey(const std::string&) { return std::string(); }
bool FirebaseConfig_Android::getBoolForKey(const std::string&) { return false; }
int64_t FirebaseConfig_Android::getLongForKey(const std::string&) { return 0; }
double FirebaseConfig_Android::getDoubleForKey(const std::string&) { return 0.0; }
