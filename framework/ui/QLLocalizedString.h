#pragma once
// Loads the per-screen string tables (property-list dictionaries of key to text) in the variant
// of the current game language, caches them per table and answers texts by key. The host reads
// texts from its own threads, so the cache has one lock.
#include <mutex>
#include <string>

#include "engine/base/Ref.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLString.h"

namespace quillo2d {

extern const char* const kQLLocalizedDefaultPlist;

class QLLocalizedString : public engine::Ref {
public:
    static QLLocalizedString* sharedInstance();
    static void clearCache();

    // Render thread: a found text belongs to the cache and stays valid until it is cleared; any
    // miss answers a new autoreleased empty text.
    QLString* getLocalizedString(const std::string& key);
    QLString* getLocalizedString(const std::string& key, const std::string& table);
    // Any thread: a copy, empty when not found. Builds no autoreleased object.
    std::string getLocalizedStringThreadSafe(const std::string& key, const std::string& table);
    // Loads a table into the cache; null when it cannot be found.
    QLDictionary* loadLocalizedStringFile(const std::string& table);
    void clearCacheData();

private:
    QLLocalizedString();
    ~QLLocalizedString() override;
    QLDictionary* tableLocked(const std::string& table);
    QLDictionary* loadLocked(const std::string& table);
    QLString* lookupLocked(const std::string& key, const std::string& table);

    std::mutex m_mutex;
    QLDictionary* m_cache;
};

} // namespace quillo2d
