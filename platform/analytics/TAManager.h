#pragma once
// The second analytics service. This platform's host does not take its reports, so every
// operation does nothing; the facade keeps the interface that other platforms fill.
#include "framework/ui/QLLanguageManager.h"

class TAEventCoins;
class TAEventLevel;
class TAEventPay;
class TAEventVideoAd;

class TAManager {
public:
    static void appLaunch(bool firstLaunch, quillo2d::QLLanguageType language, int unlockedLevel, int coins);
    static void pay(TAEventPay* event);
    static void levelStart(TAEventLevel* event);
    static void levelEnd(TAEventLevel* event, int score, int time);
    static void videoAdCompleted(TAEventVideoAd* event);
    static void coinsChanged(TAEventCoins* event);
};

class TAManager_Android {
public:
    static void appLaunch(bool firstLaunch, quillo2d::QLLanguageType language, int unlockedLevel, int coins);
    static void pay(TAEventPay* event);
    static void levelStart(TAEventLevel* event);
    static void levelEnd(TAEventLevel* event, int score, int time);
    static void videoAdCompleted(TAEventVideoAd* event);
    static void coinsChanged(TAEventCoins* event);
};
