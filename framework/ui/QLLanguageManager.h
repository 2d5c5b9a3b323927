#pragma once
// The language ids with their codes and names, the device's language, the languages the game
// supports and the current game language. Changed on the render thread only; the current
// language is also read by the host's threads through the localised-string lookup.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/scene/Application.h"

namespace quillo2d {

enum QLLanguageType : int {
    kQLLanguageNone = 0,
    kQLLanguageEnglish = 1,
    kQLLanguageSimpleChinese = 2,
    kQLLanguageTraditionalChinese = 3,
    kQLLanguageFrench = 4,
    kQLLanguageItalian = 5,
    kQLLanguageGerman = 6,
    kQLLanguageSpanish = 7,
    kQLLanguageDutch = 8,
    kQLLanguageRussian = 9,
    kQLLanguageKorean = 10,
    kQLLanguageJapanese = 11,
    kQLLanguageHungarian = 12,
    kQLLanguagePortuguese = 13,
    kQLLanguageArabic = 14,
    kQLLanguageNorwegian = 15,
    kQLLanguagePolish = 16,
    kQLLanguageTurkish = 17,
    kQLLanguageUkrainian = 18,
    kQLLanguageRomanian = 19,
    kQLLanguageBulgarian = 20,
    kQLLanguageThai = 21,
    kQLLanguageVietnamese = 22,
};

class QLLanguageManager {
public:
    static QLLanguageManager* sharedInstance();
    virtual ~QLLanguageManager() = default;

    static QLLanguageType currentGameLanguage();
    QLLanguageType getCurrentGameLanguage();
    static QLLanguageType systemLanguage();
    QLLanguageType getSystemLanguage();
    static std::string getLanguageCode(QLLanguageType language);
    static std::string getLanguageName(QLLanguageType language);
    static QLLanguageType getLanguageFromCCLanguage(engine::LanguageType language);
    static QLLanguageType getLanguageFromMissedCode(const char* code);

    bool isSupportLanguage(QLLanguageType language) const;
    void setCurrentGameLanguage(QLLanguageType language);
    void setSupportLanguage(const std::vector<QLLanguageType>& languages);
    void addSupportLanguage(QLLanguageType language);
    std::vector<QLLanguageType> getAllSupportLanguage() const;

private:
    QLLanguageManager();

    std::atomic<int> m_systemLanguage;
    std::atomic<int> m_currentGameLanguage;
    // Guards the support list and the first computation of the device language, which the
    // host's threads can reach through the localised-string lookup.
    mutable std::mutex m_mutex;
    std::vector<QLLanguageType> m_supportLanguages;
};

} // namespace quillo2d
