/*
 * Puts all three counters back to zero, the values they start with.
 */
#include "game/rules/GameTopData.h"

#include <new>

GameTopData* GameTopData::create() {
    return engine::newAutoreleased<GameTopData>();
}

void GameTopData::backToOriginData() {
    m_score = 0;
    m_time = 0;
    m_moves = 0;
}
