/*
 * Declares the interface through which levels, payments, items, bonuses and free-form events are
 * reported. The overloads of pay, bonus and event differ in their argument lists, and each has its
 * counterpart in the bridge class.
 */
#pragma once
// The screens' analytics reports. Each forwards unchanged to one host call; nothing is queued,
// counted or kept. Render thread only.
#include <string>

#include "platform/analytics/UmengTypes.h"

class UmengManager {
public:
    static void setUserLevel(int level);
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    static void exitLevel(const std::string& level);
    // Both arguments are floats of different meaning, so swapped values would compile without
    // complaint.
    static void pay(float money, float coins);
    static void pay(float money, const std::string& item, float number, int source);
    static void buy(const std::string& item, float price, int amount);
    static void use(const std::string& item, float price, int amount);
    static void bonus(float coins, UmengBonusType type);
    static void bonus(const std::string& item, float count, int value, UmengBonusType type);
    static void event(const std::string& id);
    static void event(const std::string& id, const std::string& label);
    static void event(const std::string& id, const UmengParams& params);
    // The number travels beside the parameters as an argument of its own, not as an entry among
    // them.
    static void event(const std::string& id, const UmengParams& params, int value);
};
