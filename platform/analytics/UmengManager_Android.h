#pragma once
// The analytics reports as static calls of the host class "Analysis/Umeng/UmengManager". A host
// without the class or the method loses the report; the caller sees no difference.
#include <string>

#include "platform/analytics/UmengTypes.h"

class UmengManager_Android {
public:
    static void setUserLevel(int level);
    static void startLevel(const std::string& level);
    static void finishLevel(const std::string& level);
    static void failLevel(const std::string& level);
    static void exitLevel(const std::string& level);
    static void pay(float money, float coins);
    static void pay(float money, const std::string& item, float number, int source);
    static void buy(const std::string& item, float price, int amount);
    static void use(const std::string& item, float price, int amount);
    static void bonus(float coins, int type);
    static void bonus(const std::string& item, float count, int value, int type);
    static void event(const std::string& id);
    static void event(const std::string& id, const std::string& label);
    static void event(const std::string& id, const UmengParams& params);
    static void event(const std::string& id, const UmengParams& params, int value);

    // The named method of the same class, for each argument list the reports use.
    static void jniCallStaticVoidMethod(const char* method, const std::string& a);
    static void jniCallStaticVoidMethod(const char* method, float a, float b);
    static void jniCallStaticVoidMethod(const char* method, float a, const std::string& b, float c, int d);
    static void jniCallStaticVoidMethod(const char* method, const std::string& a, float b, int c);
    static void jniCallStaticVoidMethod(const char* method, float a, int b);
    static void jniCallStaticVoidMethod(const char* method, const std::string& a, float b, int c, int d);
    static void jniCallStaticVoidMethod(const char* method, const std::string& a, const std::string& b);
};
