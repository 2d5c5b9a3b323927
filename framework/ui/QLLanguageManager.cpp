/*
 * Works out the game language on first use and keeps it until it is changed or loses support. The
 * device's language is mapped to an id, and English is taken when that id is not on the support
 * list. Both results are cached in atomics where None means not yet known, so later reads need no
 * lock. Setting another language, or replacing the list so that the current one drops out, also
 * clears the localised strings.
 */
#include "framework/ui/QLLanguageManager.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "framework/ui/QLDeviceHelper.h"
#include "framework/ui/QLEngineBridge.h"
#include "framework/ui/QLLocalizedString.h"

namespace quillo2d {

namespace {
struct LanguageEntry {
    const char* code;
    const char* name;
};
// The order must follow the QLLanguageType ids, because an id is looked up at index id - 1: French
// is 4 and sits at index 3. An entry inserted in the middle without renumbering the enum would
// shift the codes and names after it.
const LanguageEntry kLanguages[] = {
    {"En", "English"},    {"Zh", "SimpleChinese"}, {"Zht", "TraditionalChinese"}, {"Fr", "French"},
    {"It", "Italian"},    {"De", "German"},        {"Es", "Spanish"},             {"Nl", "Dutch"},
    {"Ru", "Russian"},    {"Ko", "Korean"},        {"Ja", "Japanese"},            {"Hu", "Hungarian"},
    {"Pt", "Portuguese"}, {"Ar", "Arabic"},        {"No", "Norwegian"},           {"Pl", "Polish"},
    {"Tr", "Turkish"},    {"Uk", "Ukrainian"},     {"Ro", "Romanian"},            {"Bg", "Bulgarian"},
    {"Th", "Thai"},       {"Vi", "Vietnamese"},
};
constexpr int kLanguageCount = static_cast<int>(sizeof kLanguages / sizeof kLanguages[0]);

// Rejects None, which would otherwise give index -1, and ids past the table's end.
bool inTable(QLLanguageType language) { return language >= 1 && language <= kLanguageCount; }
} // namespace

QLLanguageManager* QLLanguageManager::sharedInstance() {
    // Created on the first call, which the language makes thread-safe, and never deleted.
    static QLLanguageManager* instance = new QLLanguageManager();
    return instance;
}

QLLanguageManager::QLLanguageManager()
    : m_systemLanguage(kQLLanguageNone),
      m_currentGameLanguage(kQLLanguageNone),
      m_supportLanguages{kQLLanguageEnglish, kQLLanguageSimpleChinese, kQLLanguageTraditionalChinese} {}

QLLanguageType QLLanguageManager::currentGameLanguage() { return sharedInstance()->getCurrentGameLanguage(); }

// The choice sticks: on a French device with the default list it is English, and adding French to
// the list afterwards does not change it.
QLLanguageType QLLanguageManager::getCurrentGameLanguage() {
    int current = m_currentGameLanguage.load();
    if (current != kQLLanguageNone) return static_cast<QLLanguageType>(current);
    QLLanguageType device = getSystemLanguage();
    QLLanguageType chosen = isSupportLanguage(device) ? device : kQLLanguageEnglish;
    int expected = kQLLanguageNone;
    // A concurrent first reader may have chosen already; both choose alike.
    m_currentGameLanguage.compare_exchange_strong(expected, chosen);
    return static_cast<QLLanguageType>(m_currentGameLanguage.load());
}

QLLanguageType QLLanguageManager::systemLanguage() { return sharedInstance()->getSystemLanguage(); }

QLLanguageType QLLanguageManager::getSystemLanguage() {
    int language = m_systemLanguage.load();
    if (language != kQLLanguageNone) return static_cast<QLLanguageType>(language);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked again under the lock because another thread may have finished while this one waited.
    // The mapping does not return None, so the device is asked only once and a later change of its
    // language goes unnoticed.
    language = m_systemLanguage.load();
    if (language == kQLLanguageNone) {
        language = getLanguageFromCCLanguage(enginebridge::deviceLanguage());
        m_systemLanguage.store(language);
    }
    return static_cast<QLLanguageType>(language);
}

std::string QLLanguageManager::getLanguageCode(QLLanguageType language) {
    return inTable(language) ? kLanguages[language - 1].code : "";
}

std::string QLLanguageManager::getLanguageName(QLLanguageType language) {
    return inTable(language) ? kLanguages[language - 1].name : "Other";
}

QLLanguageType QLLanguageManager::getLanguageFromCCLanguage(engine::LanguageType language) {
    using engine::LanguageType;
    switch (language) {
    // Thai and Vietnamese have no case of their own and are recognised only here, through the
    // device's language code.
    case LanguageType::ENGLISH: return getLanguageFromMissedCode(enginebridge::deviceLanguageCode().c_str());
    case LanguageType::CHINESE:
        return QLDeviceHelper::isChineseTraditionalSystem() ? kQLLanguageTraditionalChinese : kQLLanguageSimpleChinese;
    case LanguageType::FRENCH: return kQLLanguageFrench;
    case LanguageType::ITALIAN: return kQLLanguageItalian;
    case LanguageType::GERMAN: return kQLLanguageGerman;
    case LanguageType::SPANISH: return kQLLanguageSpanish;
    case LanguageType::DUTCH: return kQLLanguageDutch;
    case LanguageType::RUSSIAN: return kQLLanguageRussian;
    case LanguageType::KOREAN: return kQLLanguageKorean;
    case LanguageType::JAPANESE: return kQLLanguageJapanese;
    case LanguageType::HUNGARIAN: return kQLLanguageHungarian;
    case LanguageType::PORTUGUESE: return kQLLanguagePortuguese;
    case LanguageType::ARABIC: return kQLLanguageArabic;
    case LanguageType::NORWEGIAN: return kQLLanguageNorwegian;
    case LanguageType::POLISH: return kQLLanguagePolish;
    case LanguageType::TURKISH: return kQLLanguageTurkish;
    case LanguageType::UKRAINIAN: return kQLLanguageUkrainian;
    case LanguageType::ROMANIAN: return kQLLanguageRomanian;
    case LanguageType::BULGARIAN: return kQLLanguageBulgarian;
    default: return kQLLanguageEnglish;
    }
}

QLLanguageType QLLanguageManager::getLanguageFromMissedCode(const char* code) {
    // A null or one-letter code counts as English. The comparisons below look at the first two
    // letters only and are case-sensitive, so "th-TH" gives Thai and "TH" gives English.
    if (!code || std::strlen(code) < 2) return kQLLanguageEnglish;
    if (std::strncmp(code, "th", 2) == 0) return kQLLanguageThai;
    if (std::strncmp(code, "vi", 2) == 0) return kQLLanguageVietnamese;
    return kQLLanguageEnglish;
}

bool QLLanguageManager::isSupportLanguage(QLLanguageType language) const {
    // The mutex is not recursive, so code already holding it must search the list itself, as
    // setSupportLanguage and addSupportLanguage do.
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_supportLanguages.begin(), m_supportLanguages.end(), language) != m_supportLanguages.end();
}

void QLLanguageManager::setCurrentGameLanguage(QLLanguageType language) {
    if (!isSupportLanguage(language)) {
        engine::log("Warning: setCurrentGameLanguage failed! Unsupport language! Add to support list first!!!!");
        return;
    }
    if (m_currentGameLanguage.load() == language) return;
    // The new language is stored before the cache is cleared, so strings looked up after the
    // clearing are for the new language.
    m_currentGameLanguage.store(language);
    QLLocalizedString::clearCache();
}

// Replaces the whole list. A current language that is no longer on it falls back to None, and the
// next read chooses again: with French current, a German device and a new list of English and
// German, that gives German.
void QLLanguageManager::setSupportLanguage(const std::vector<QLLanguageType>& languages) {
    bool dropped = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_supportLanguages = languages;
        int current = m_currentGameLanguage.load();
        if (current != kQLLanguageNone &&
            std::find(m_supportLanguages.begin(), m_supportLanguages.end(), current) == m_supportLanguages.end()) {
            m_currentGameLanguage.store(kQLLanguageNone);
            dropped = true;
        }
    }
    // Runs after the lock is released, so m_mutex is not held during the call into the other
    // class.
    if (dropped) QLLocalizedString::clearCache();
}

void QLLanguageManager::addSupportLanguage(QLLanguageType language) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_supportLanguages.begin(), m_supportLanguages.end(), language) == m_supportLanguages.end())
        m_supportLanguages.push_back(language);
}

std::vector<QLLanguageType> QLLanguageManager::getAllSupportLanguage() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while the list changes.
    return m_supportLanguages;
}

} // namespace quillo2d
