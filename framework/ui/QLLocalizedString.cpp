/*
 * Answers a text key from a string table that is read on demand and cached. A lookup goes through
 * lookupLocked to tableLocked, which returns the cached dictionary or has loadLocked resolve the
 * file for the game language and fill a new one. The methods ending in Locked expect the caller to
 * hold m_mutex, which one thread cannot lock twice. Tables are cached under the name asked for,
 * not the language's file name, so the cache must be cleared after a language change before new
 * texts appear.
 */
#include "framework/ui/QLLocalizedString.h"

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "framework/ui/QLLocalizedFile.h"

namespace quillo2d {

const char* const kQLLocalizedDefaultPlist = "Text/QLLocalizedText/QLLocalizedText.plist";

namespace {
// Set once the singleton exists, so that clearCache can reach it without creating it.
std::atomic<QLLocalizedString*> g_instance{nullptr};
} // namespace

QLLocalizedString* QLLocalizedString::sharedInstance() {
    static QLLocalizedString* instance = [] {
        QLLocalizedString* created = new QLLocalizedString();
        g_instance.store(created);
        return created;
    }();
    return instance;
}

void QLLocalizedString::clearCache() {
    if (QLLocalizedString* instance = g_instance.load()) instance->clearCacheData();
}

QLLocalizedString::QLLocalizedString() : m_cache(new QLDictionary()) {}

QLLocalizedString::~QLLocalizedString() { engine::safeRelease(m_cache); }

// The new dictionary is allocated before the lock, so a failed allocation leaves the old cache in
// use. The old one is released after the lock, so other threads do not wait while its tables are
// freed.
void QLLocalizedString::clearCacheData() {
    QLDictionary* fresh = new (std::nothrow) QLDictionary();
    if (!fresh) return;
    QLDictionary* old;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        old = m_cache;
        m_cache = fresh;
    }
    if (old) old->release();
}

// Everything built here is owned by the cache, never autoreleased: the host's threads come
// through this path and must not touch the render thread's pool.
QLDictionary* QLLocalizedString::loadLocked(const std::string& table) {
    if (table.empty()) return nullptr;
    std::string name = QLLocalizedFile::sharedInstance()->getLocalizedFile(table, true);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(name);
    // A missing absolute path still resolves; it must not be cached as an empty table.
    if (full.empty() || !files->isFileExist(full)) return nullptr;
    engine::ValueMap entries = files->getValueMapFromFile(full);
    QLDictionary* loaded = new (std::nothrow) QLDictionary(static_cast<int>(entries.size()));
    if (!loaded) return nullptr;
    for (const auto& entry : entries) {
        if (entry.first.empty()) continue;
        std::string text = entry.second.asString();
        // An empty text is left out, so its key counts as a miss and is recorded as not found.
        if (text.empty()) continue;
        QLString* value = new (std::nothrow) QLString(text);
        if (!value) continue;
        loaded->setObjectForKey(value, entry.first);
        value->release();
    }
    m_cache->setObjectForKey(loaded, table);
    loaded->release();
    return loaded;
}

QLDictionary* QLLocalizedString::tableLocked(const std::string& table) {
    // One arm is a temporary, so the expression gives a temporary string either way; the const
    // reference keeps it alive to the end of the method.
    const std::string& path = table.empty() ? std::string(kQLLocalizedDefaultPlist) : table;
    if (QLDictionary* cached = engine::refCast<QLDictionary>(m_cache->objectForKey(path))) return cached;
    return loadLocked(path);
}

QLString* QLLocalizedString::lookupLocked(const std::string& key, const std::string& table) {
    if (key.empty()) return nullptr;
    QLDictionary* strings = tableLocked(table);
    if (!strings) return nullptr;
    return engine::refCast<QLString>(strings->objectForKey(key));
}

// Reads the file again even when the table is cached, and the new dictionary takes the old one's
// place. An empty name answers null here instead of standing for the default table.
QLDictionary* QLLocalizedString::loadLocalizedStringFile(const std::string& table) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return loadLocked(table);
}

QLString* QLLocalizedString::getLocalizedString(const std::string& key) {
    return getLocalizedString(key, kQLLocalizedDefaultPlist);
}

QLString* QLLocalizedString::getLocalizedString(const std::string& key, const std::string& table) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (QLString* found = lookupLocked(key, table)) {
            engine::AssetRecord::recordStringKey(table, key, true);
            return found;
        }
    }
    engine::AssetRecord::recordStringKey(table, key, false);
    return QLString::create("");
}

std::string QLLocalizedString::getLocalizedStringThreadSafe(const std::string& key, const std::string& table) {
    std::lock_guard<std::mutex> lock(m_mutex);
    QLString* found = lookupLocked(key, table);
    engine::AssetRecord::recordStringKey(table, key, found != nullptr);
    // The copy is made while the lock is held, since a clear on another thread could free the
    // found text right after.
    return found ? found->getString() : std::string();
}

} // namespace quillo2d

extern "C" JNIEXPORT jstring JNICALL Java_Quillo2D_Localization_QLLocalizedString_jniGetLocalizedString(
    JNIEnv* env, jclass, jstring key, jstring table) {
    std::string text = quillo2d::QLLocalizedString::sharedInstance()->getLocalizedStringThreadSafe(
        engine::JniHelper::jstring2string(env, key), engine::JniHelper::jstring2string(env, table));
    return engine::JniHelper::newStringUTF(env, text);
}
