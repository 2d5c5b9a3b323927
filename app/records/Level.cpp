#include "app/records/Level.h"

#include <utility>

namespace {
constexpr int kDefaultLevelID = 1;
}

Level::LevelCfgLoader& Level::loader() {
    static LevelCfgLoader hook;
    return hook;
}

void Level::setLevelCfgLoader(LevelCfgLoader hook) { loader() = std::move(hook); }

Level::Level(int level) : m_levelID(level) {}

Level::Level(LevelCfg* cfg) : m_levelID(kDefaultLevelID) {
    if (!cfg) return;
    // Only the virtual getter is called, so this library needs nothing of the rules at link time.
    m_levelID = cfg->getLevelID();
    cfg->retain();
    m_levelCfg = cfg;
}

Level::~Level() { engine::safeRelease(m_levelCfg); }

LevelCfg* Level::getLevelCfg() {
    if (!m_levelCfg && loader()) {
        if (LevelCfg* cfg = loader()(m_levelID)) {
            cfg->retain();
            m_levelCfg = cfg;
        }
    }
    return m_levelCfg;
}
