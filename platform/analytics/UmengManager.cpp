/*
 * Forwards every report to the Android bridge with the same arguments in the same order. The layer
 * holds no state and makes no checks, so an empty name or a negative amount reaches the bridge as
 * given.
 */
#include "platform/analytics/UmengManager.h"

#include "platform/analytics/UmengManager_Android.h"

void UmengManager::setUserLevel(int level) { UmengManager_Android::setUserLevel(level); }
void UmengManager::startLevel(const std::string& level) { UmengManager_Android::startLevel(level); }
void UmengManager::finishLevel(const std::string& level) { UmengManager_Android::finishLevel(level); }
void UmengManager::failLevel(const std::string& level) { UmengManager_Android::failLevel(level); }
void UmengManager::exitLevel(const std::string& level) { UmengManager_Android::exitLevel(level); }
// Two floats select the bridge's short form of pay; the four-argument overload below also names an
// item.
void UmengManager::pay(float money, float coins) { UmengManager_Android::pay(money, coins); }
void UmengManager::pay(float money, const std::string& item, float number, int source) {
    UmengManager_Android::pay(money, item, number, source);
}
// Buying and using take the same argument list, so only the method name tells the two reports
// apart.
void UmengManager::buy(const std::string& item, float price, int amount) {
    UmengManager_Android::buy(item, price, amount);
}
void UmengManager::use(const std::string& item, float price, int amount) {
    UmengManager_Android::use(item, price, amount);
}
// The bonus type is handed to the bridge as a plain int.
void UmengManager::bonus(float coins, UmengBonusType type) { UmengManager_Android::bonus(coins, type); }
void UmengManager::bonus(const std::string& item, float count, int value, UmengBonusType type) {
    UmengManager_Android::bonus(item, count, value, type);
}
// The argument list alone picks the bridge overload: id only, id with a label, id with parameters,
// or parameters plus a number.
void UmengManager::event(const std::string& id) { UmengManager_Android::event(id); }
void UmengManager::event(const std::string& id, const std::string& label) { UmengManager_Android::event(id, label); }
void UmengManager::event(const std::string& id, const UmengParams& params) {
    UmengManager_Android::event(id, params);
}
void UmengManager::event(const std::string& id, const UmengParams& params, int value) {
    UmengManager_Android::event(id, params, value);
}
