/*
 * Keeps a level's number and score, saves them through a coder or a plain dictionary under the
 * same keys, and fetches the level's configuration when first asked for. The configuration comes
 * from a hook shared by all records and is then retained by the record. It is not part of the
 * saved data.
 */
#include "app/records/Level.h"

#include <utility>

#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLNumber.h"

namespace {
constexpr int kDefaultLevelID = 1;
}

const std::string Level::kCoderKeyLevelID = "1";
const std::string Level::kCoderKeyScore = "2";

Level::LevelCfgLoader& Level::loader() {
    // A function-local static is built on first use, so the hook can be installed even during
    // another file's static initialisation.
    static LevelCfgLoader hook;
    return hook;
}

void Level::setLevelCfgLoader(LevelCfgLoader hook) { loader() = std::move(hook); }

Level::Level(int level) : m_levelID(level) {}

// The default number stands when the configuration is null; otherwise the configuration's own
// number replaces it.
Level::Level(LevelCfg* cfg) : m_levelID(kDefaultLevelID) {
    if (!cfg) return;
    m_levelID = cfg->getLevelID();
    cfg->retain();
    m_levelCfg = cfg;
}

Level::~Level() { engine::safeRelease(m_levelCfg); }

LevelCfg* Level::getLevelCfg() {
    // Only a found configuration is cached: with no hook yet, or a null answer, the next call
    // tries again.
    if (!m_levelCfg && loader()) {
        if (LevelCfg* cfg = loader()(m_levelID)) {
            cfg->retain();
            m_levelCfg = cfg;
        }
    }
    return m_levelCfg;
}

void Level::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeIntForKey(m_levelID, kCoderKeyLevelID);
    // A score of 0 is left out, which keeps records of unplayed levels small.
    if (m_score != 0) coder->encodeIntForKey(m_score, kCoderKeyScore);
}

void Level::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    m_levelID = coder->decodeIntForKey(kCoderKeyLevelID, m_levelID);
    m_score = coder->decodeIntForKey(kCoderKeyScore, m_score);
}

quillo2d::QLDictionary* Level::encodeWithDictionary() {
    quillo2d::QLDictionary* dictionary = quillo2d::QLDictionary::create();
    dictionary->setObjectForKey(quillo2d::QLNumber::create(m_levelID), kCoderKeyLevelID);
    if (m_score != 0) dictionary->setObjectForKey(quillo2d::QLNumber::create(m_score), kCoderKeyScore);
    return dictionary;
}

void Level::initWithDictionary(quillo2d::QLDictionary* dictionary) {
    m_levelID = quillo2d::QLDictionary::tryToGetIntValue(dictionary, kCoderKeyLevelID, m_levelID);
    // The dictionary form omits a zero score, so a missing key has to read as 0: a record holding
    // 500 becomes 0 here.
    m_score = quillo2d::QLDictionary::tryToGetIntValue(dictionary, kCoderKeyScore, 0);
}
