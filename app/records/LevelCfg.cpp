/*
 * Holds a level's number and card list, and converts them to and from a dictionary. Both
 * constructors hand over to an init method that sets a list, so the other methods use it without a
 * null test.
 */
#include "app/records/LevelCfg.h"

#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"

const std::string LevelCfg::kCfgKeyLevelID = "id";
const std::string LevelCfg::kCfgKeyCardIDs = "cardIDs";

// The qualified call makes it plain that a derived class's override does not run during
// construction.
LevelCfg::LevelCfg(int level) { LevelCfg::init(level); }

LevelCfg::LevelCfg(int level, quillo2d::QLDictionary* cfg) { LevelCfg::initWithCfgDic(level, cfg); }

LevelCfg::~LevelCfg() { engine::safeRelease(m_cardIDs); }

void LevelCfg::init(int level) {
    m_levelID = level;
    engine::assignRetained(m_cardIDs, quillo2d::QLArray::create());
}

void LevelCfg::initWithCfgDic(int level, quillo2d::QLDictionary* cfg) {
    // The requested level is the fallback, so a missing id causes no warning; asking for 12 and
    // finding 15 logs one and keeps 12.
    int stored = quillo2d::QLDictionary::tryToGetIntValue(cfg, kCfgKeyLevelID, level);
    if (stored != level) engine::log("Warning: level %d config file has different level id!", level);
    m_levelID = level;
    quillo2d::QLArray* ids = quillo2d::QLDictionary::tryToGetArrayValue(cfg, kCfgKeyCardIDs, nullptr);
    // The dictionary's own array is retained, not copied, so a later setCardIDs() changes that
    // array too.
    engine::assignRetained(m_cardIDs, ids ? ids : quillo2d::QLArray::create());
}

quillo2d::QLDictionary* LevelCfg::createCfgDic() const {
    quillo2d::QLDictionary* dic = quillo2d::QLDictionary::create();
    dic->setObjectForKey(quillo2d::QLNumber::create(m_levelID), kCfgKeyLevelID);
    dic->setObjectForKey(m_cardIDs, kCfgKeyCardIDs);
    return dic;
}

int LevelCfg::getLevelID() const { return m_levelID; }

void LevelCfg::setCardIDs(quillo2d::QLArray* ids) {
    // Without this test, passing the held list would clear it before its entries could be copied.
    if (ids == m_cardIDs) return;
    m_cardIDs->clear();
    if (!ids) return;
    for (engine::Ref* entry : *ids) {
        // Entries that are not numbers are dropped silently, so the result may be shorter than the
        // list given.
        if (engine::isKindOf<quillo2d::QLNumber>(entry)) m_cardIDs->add(entry);
    }
}
