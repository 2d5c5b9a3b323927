/*
 * Loads store products, level records and map pages from archives or JSON files and keeps them in
 * one shared object; for developers it also packs the source files into archives. A level or map
 * lookup tries its cache first; on a miss a parse method reads a file, stores the entries it can
 * use and picks out the one asked for. Finding a map page by level may first need an index of
 * level ranges to choose the file. The developer flag, cleared by decrypt and set by encrypt,
 * makes getLevelCfg try a single-level JSON file before the pack.
 */
#include "app/config/DataConfig.h"

#include <cmath>
#include <string>

#include "app/config/GameKeys.h"
#include "app/config/MapPageCfg.h"
#include "app/records/Level.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLPlistHelper.h"
#include "framework/core/QLRange.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLDeviceHelper.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;
using quillo2d::QLString;

namespace {
const char* const kConfigPath = "Config/Config.bin";
const char* const kLevelPackPath = "Config/Levels/LevelPack%d.bin";
const char* const kMapPagePath = "Config/MapPages/%d.json";
const char* const kMapInfoPath = "Config/MapPages/info.json";
const char* const kDevLevelPath = "ConfigDev/Levels/Level_%d.json";
const char* const kDevProductPath = "ConfigDev/IAP/Product.plist";
// The packers write these names below the writable path, while the reading code opens the
// "Config/" paths above, so changing a name here does not change what is read.
const char* const kPackedConfigName = "Config.bin";
const char* const kPackedLevelFolder = "LevelPackgae/";
const char* const kPackedLevelName = "LevelPack%d.bin";
const char* const kIAPKey = "iap";
// Compared with the number getPlatform returns, so the two must stay in step; any other number
// yields no products.
constexpr int kPlatformAndroid = 100;
constexpr int kPlatformIOS = 200;

DataConfig* g_instance = nullptr;

// The pattern must hold exactly one %d. Longer results are cut to 127 characters, far above what
// the patterns here produce.
std::string format(const char* pattern, int number) {
    char buffer[128];
    snprintf(buffer, sizeof(buffer), pattern, number);
    return buffer;
}

// Pack of a level, counted in float as the packs were always numbered.
int packOfLevel(int level) {
    // Level 50 gives ceil(1.0) = 1 and level 51 gives ceil(1.02) = 2, so packs count from 1.
    // Without the casts the integer division would already have dropped the fraction.
    return static_cast<int>(std::ceil(static_cast<float>(level) / static_cast<float>(kGameLevelNumPerBinFile)));
}

QLDictionary* parseJsonDictionary(const std::string& path) {
    quillo2d::QLJsonObject* json = quillo2d::QLJson::parseFile(path);
    return json ? json->dictionaryValue() : nullptr;
}

// The map owns one reference to each value it holds. A null value leaves the map as it was,
// including an earlier entry under that key.
template <typename T>
void storeRetained(std::map<int, T*>& map, int key, T* value) {
    if (!value) return;
    // Retained before the old entry is released, so storing the same object again cannot destroy
    // it in between.
    value->retain();
    auto found = map.find(key);
    if (found != map.end()) {
        found->second->release();
        found->second = value;
    } else {
        map.emplace(key, value);
    }
}

// std::map does not release what its raw pointers refer to, so the references taken by
// storeRetained are given back here.
template <typename T>
void releaseAll(std::map<int, T*>& map) {
    for (auto& entry : map) entry.second->release();
    map.clear();
}
} // namespace

DataConfig* DataConfig::sharedInstance() {
    if (!g_instance) {
        g_instance = new (std::nothrow) DataConfig();
        // The loader captures nothing and asks for the instance on each call. After
        // destroyInstance, the next level lookup through it therefore builds a new instance with
        // empty caches.
        Level::setLevelCfgLoader([](int level) -> LevelCfg* {
            DataConfig* loader = DataConfig::sharedInstance();
            return loader ? loader->getLevelCfg(level) : nullptr;
        });
    }
    return g_instance;
}

// The global pointer is cleared before the release, so it never refers to an object being
// destroyed.
void DataConfig::destroyInstance() {
    if (!g_instance) return;
    DataConfig* loader = g_instance;
    g_instance = nullptr;
    loader->release();
}

DataConfig::~DataConfig() {
    releaseAll(m_mapPageCfgs);
    releaseAll(m_mapFileRanges);
}

QLArray* DataConfig::platformProducts(QLDictionary* iap) {
    switch (quillo2d::QLDeviceHelper::getPlatform()) {
    case kPlatformIOS: return QLDictionary::tryToGetArrayValue(iap, "iOS");
    case kPlatformAndroid: return QLDictionary::tryToGetArrayValue(iap, "Android");
    default: return nullptr;
    }
}

// The developer flag is cleared before the read, so it is off even when the file fails. A failed
// read leaves an earlier product list in place.
void DataConfig::decrypt() {
    m_isDevConfig = false;
    bool ok = false;
    QLDictionary* config = quillo2d::QLKeyedArchiver::unarchiveDictionaryWithFile(kConfigPath, kGameEncryptKey, &ok);
    if (!ok || !config) {
        engine::log("DataConfig: %s could not be read, no products", kConfigPath);
        return;
    }
    QLDictionary* iap = QLDictionary::tryToGetDictionaryValue(config, kIAPKey);
    if (!iap) {
        engine::log("DataConfig: %s holds no \"%s\" object, no products", kConfigPath, kIAPKey);
        return;
    }
    parseIAPConfig(platformProducts(iap));
}

// A null array, as on an unlisted platform, keeps the current list, while an empty array clears
// it. Elements that are not dictionaries, or that create rejects, are skipped.
void DataConfig::parseIAPConfig(QLArray* products) {
    if (!products) return;
    m_iapProductCfgs.clear();
    for (engine::Ref* element : *products) {
        if (auto* cfg = engine::refCast<QLDictionary>(element)) {
            if (IAPProductCfg* product = IAPProductCfg::create(cfg)) m_iapProductCfgs.pushBack(product);
        }
    }
}

LevelCfg* DataConfig::getLevelCfg(int level) {
    if (level < 1 || level > kGameTotalLevelNum) return nullptr;
    // The cache comes before the developer flag, so switching the flag does not reload a level
    // that is already held.
    if (LevelCfg* cached = m_levelCfgs.at(level)) return cached;
    if (m_isDevConfig) {
        if (LevelCfg* cfg = parseLevelFromSingleFile(level)) return cfg;
    }
    // Also the fallback in developer mode when the level has no usable JSON file of its own.
    return parseLevelFromPackageFile(level);
}

LevelCfg* DataConfig::parseLevelFromSingleFile(int level) {
    QLDictionary* dic = parseLevelDicFromSingleFile(level);
    if (!dic) return nullptr;
    LevelCfg* cfg = engine::newAutoreleased<LevelCfg>(level, dic);
    if (cfg) m_levelCfgs.insert(level, cfg);
    return cfg;
}

QLDictionary* DataConfig::parseLevelDicFromSingleFile(int level) {
    return parseJsonDictionary(format(kDevLevelPath, level));
}

// Unpacks the whole pack so that its neighbours come from the cache later: asking for level 51
// opens pack 2 and also stores the other levels in it. Calling this directly bypasses the cache
// and reads the file again.
LevelCfg* DataConfig::parseLevelFromPackageFile(int level) {
    const std::string path = format(kLevelPackPath, packOfLevel(level));
    bool ok = false;
    QLDictionary* pack = quillo2d::QLKeyedArchiver::unarchiveDictionaryWithFile(path, kGameEncryptKey, &ok);
    if (!ok || !pack) {
        engine::log("DataConfig: level pack %s could not be read", path.c_str());
        return nullptr;
    }
    LevelCfg* found = nullptr;
    for (const auto& entry : *pack) {
        auto* dic = engine::refCast<QLDictionary>(entry.second);
        if (!dic) continue;
        // The level number comes from the entry's key, which is why packageLevelConfig can drop
        // the ID from the record itself.
        const int number = QLString::intValue(entry.first);
        LevelCfg* cfg = engine::newAutoreleased<LevelCfg>(number, dic);
        if (!cfg) continue;
        m_levelCfgs.insert(number, cfg);
        if (number == level) found = cfg;
    }
    return found;
}

// A miss is not remembered, so asking again for a page that no file holds reads the file again.
MapPageCfg* DataConfig::getMapPageCfg(int page) {
    if (page < 0) return nullptr;
    auto cached = m_mapPageCfgs.find(page);
    if (cached != m_mapPageCfgs.end()) return cached->second;
    MapPageCfg* cfg = parseMapPageCfg(page);
    if (!cfg) engine::log("Warning: can not find map page cfg points for page %d", page);
    return cfg;
}

// Searches the pages already loaded, in page order, before reading anything. If the index has no
// range for the level, the file number is 0 and map file 0 is tried.
MapPageCfg* DataConfig::getMapPageCfgWithLevel(int level) {
    for (const auto& entry : m_mapPageCfgs) {
        if (entry.second->containsLevel(level)) return entry.second;
    }
    return parseMapPageCfg(parseFileIDFromMapInfoCfg(level), level);
}

// Integer division picks the file: page 65 is looked for in file 65 / 30 = 2, which is meant for
// pages 60 to 89. The page number is kept so that parseMapFile matches by index.
MapPageCfg* DataConfig::parseMapPageCfg(int page) { return parseMapFile(page / kMapPointPageNumPerFile, page, 0); }

// The page of -1 switches parseMapFile to matching by level.
MapPageCfg* DataConfig::parseMapPageCfg(int file, int level) { return parseMapFile(file, -1, level); }

MapPageCfg* DataConfig::parseMapFile(int file, int page, int level) {
    QLDictionary* pages = parseJsonDictionary(format(kMapPagePath, file));
    if (!pages) return nullptr;
    MapPageCfg* found = nullptr;
    for (const auto& entry : *pages) {
        auto* levels = engine::refCast<QLDictionary>(entry.second);
        if (!levels) continue;
        const int index = QLString::intValue(entry.first);
        MapPageCfg* cfg = engine::newAutoreleased<MapPageCfg>(index, levels);
        if (!cfg) continue;
        // Reading a file again replaces the pages held under the same index and releases the
        // earlier objects, so a caller that keeps a page for long should retain it.
        storeRetained(m_mapPageCfgs, index, cfg);
        if (page >= 0 ? index == page : cfg->containsLevel(level)) found = cfg;
    }
    return found;
}

// Once the ranges are filled, they answer without a file read; while they are empty, each call
// tries the index file again. The result 0 stands both for file 0 and for no match.
int DataConfig::parseFileIDFromMapInfoCfg(int level) {
    if (!m_mapFileRanges.empty()) {
        for (const auto& entry : m_mapFileRanges) {
            if (entry.second->contains(level)) return entry.first;
        }
        return 0;
    }
    QLDictionary* info = parseJsonDictionary(kMapInfoPath);
    if (!info) return 0;
    int found = 0;
    for (const auto& entry : *info) {
        auto* text = engine::refCast<QLString>(entry.second);
        if (!text) continue;
        quillo2d::QLRange* range = quillo2d::QLRange::create(text->getString());
        if (!range) continue;
        const int file = QLString::intValue(entry.first);
        // Each range is stored even after a match, because later calls and
        // getTotalLevelNumFromMapConfig rely on the complete index.
        storeRetained(m_mapFileRanges, file, range);
        if (range->contains(level)) found = file;
    }
    return found;
}

int DataConfig::getTotalLevelNumFromMapConfig() {
    // Called for its side effect of filling the ranges; the returned file number is not needed.
    if (m_mapFileRanges.empty()) parseFileIDFromMapInfoCfg(kGameTotalLevelNum);
    int highest = 1;
    for (const auto& entry : m_mapFileRanges) highest = std::max(highest, entry.second->intTo());
    return highest;
}

// Leaves the developer flag set when it returns, even on failure. The plist is stored whole under
// "iap", the shape decrypt expects, so one archive carries the products of both platforms.
bool DataConfig::encrypt() {
    m_isDevConfig = true;
    QLDictionary* plist = quillo2d::QLPlistHelper::createDictionaryWithPlist(kDevProductPath);
    if (!plist || plist->empty()) {
        engine::log("DataConfig: %s could not be read, nothing packed", kDevProductPath);
        return false;
    }
    parseIAPConfig(platformProducts(plist));
    QLDictionary* config = QLDictionary::create();
    config->setObjectForKey(plist, kIAPKey);
    const bool configWritten = packageConfig(config);
    // Both results are taken before they are combined, so the levels are still packed when writing
    // the catalogue failed.
    const bool levelsWritten = packageLevelConfig();
    return configWritten && levelsWritten;
}

bool DataConfig::packageConfig(QLDictionary* config) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kPackedConfigName;
    if (!quillo2d::QLKeyedArchiver::archiveDictionaryToFile(config, path, kGameEncryptKey)) {
        engine::log("DataConfig: could not write %s", path.c_str());
        return false;
    }
    engine::log("archived config file: %s", path.c_str());
    return true;
}

// Reads the developer files directly rather than through getLevelCfg, so cached or already packed
// levels cannot slip into the output. A missing level is logged and left out without making the
// result false; a failed write does make it false.
bool DataConfig::packageLevelConfig() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + kPackedLevelFolder;
    if (!files->isDirectoryExist(folder) && !files->createDirectory(folder)) {
        engine::log("DataConfig: could not create %s", folder.c_str());
        return false;
    }
    bool allWritten = true;
    const int packs = packOfLevel(kGameTotalLevelNum);
    for (int pack = 1; pack <= packs; ++pack) {
        QLDictionary* levels = QLDictionary::create();
        // Pack 2 covers levels 51 to 100. The minimum stops the last pack at the final level when
        // the total is not a multiple of the pack size.
        const int last = std::min(pack * kGameLevelNumPerBinFile, kGameTotalLevelNum);
        for (int level = (pack - 1) * kGameLevelNumPerBinFile + 1; level <= last; ++level) {
            QLDictionary* dic = parseLevelDicFromSingleFile(level);
            if (!dic || dic->empty()) {
                engine::log("Warning: Level %d cfg is empty, package failed!", level);
                continue;
            }
            dic->removeObjectForKey(LevelCfg::kCfgKeyLevelID);
            levels->setObjectForKey(dic, std::to_string(level));
        }
        // A pack without a single usable level writes no file and does not count as a failure.
        if (levels->empty()) continue;
        const std::string path = folder + format(kPackedLevelName, pack);
        if (!quillo2d::QLKeyedArchiver::archiveDictionaryToFile(levels, path, kGameEncryptKey)) {
            engine::log("DataConfig: could not write %s", path.c_str());
            allWritten = false;
        }
    }
    engine::log("archived level package: %s", folder.c_str());
    return allWritten;
}
