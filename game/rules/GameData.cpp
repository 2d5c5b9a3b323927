/*
 * Ties a level record, its table and the counters into one game and owns a reference to each. The
 * create overloads all end in the one taking a record, whose constructor retains it and then deals
 * through initData. The update methods change a counter within its limits and answer the value
 * stored, which may differ from the one asked for.
 */
#include "game/rules/GameData.h"

#include <new>

#include "app/records/Level.h"

namespace {
constexpr int kMaxGameTime = 3599; // 59:59 on the clock
}

GameData* GameData::create(Level* level) {
    if (!level) return nullptr;
    return engine::autoreleased(new (std::nothrow) GameData(level));
}

GameData* GameData::create(int level) {
    Level* record = new (std::nothrow) Level(level);
    if (!record) return nullptr;
    GameData* game = create(record);
    // The game has retained the record by now, so this drops only the reference from new; if no
    // game was made, it frees the record.
    record->release();
    return game;
}

GameData* GameData::create(LevelCfg* cfg) {
    Level* record = new (std::nothrow) Level(cfg);
    if (!record) return nullptr;
    GameData* game = create(record);
    record->release();
    return game;
}

GameData::GameData(Level* level) {
    // Must come before initData, which reads the configuration through m_level.
    engine::assignRetained(m_level, level);
    initData();
}

GameData::~GameData() {
    engine::safeRelease(m_level);
    engine::safeRelease(m_table);
    engine::safeRelease(m_gametop);
}

void GameData::initData() {
    engine::assignRetained(m_table, TableData::create(m_level->getLevelCfg()));
    engine::assignRetained(m_gametop, GameTopData::create());
}

int GameData::getLevelID() const { return m_level->getLevelID(); }

LevelCfg* GameData::getLevelCfg() const { return m_level->getLevelCfg(); }

// A penalty larger than the score stops at zero: 30 with a delta of -50 gives 0.
int GameData::updateScore(int delta) {
    int score = m_gametop->getScore() + delta;
    m_gametop->setScore(score < 0 ? 0 : score);
    return m_gametop->getScore();
}

int GameData::updateTime() {
    if (m_gametop->getTime() < kMaxGameTime) m_gametop->setTime(m_gametop->getTime() + 1);
    return m_gametop->getTime();
}

int GameData::addMoves() {
    m_gametop->setMoves(m_gametop->getMoves() + 1);
    return m_gametop->getMoves();
}

int GameData::deleteMoves() {
    int moves = m_gametop->getMoves();
    m_gametop->setMoves(moves <= 1 ? 0 : moves - 1);
    return m_gametop->getMoves();
}

// Resets the existing table and counters in place, whereas initData replaces both objects.
void GameData::backToOriginData() {
    m_table->backToOriginData();
    m_gametop->backToOriginData();
}
