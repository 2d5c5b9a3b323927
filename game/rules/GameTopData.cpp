#include "game/rules/GameTopData.h"

#include <new>

GameTopData* GameTopData::create() {
    GameTopData* top = new (std::nothrow) GameTopData();
    if (top) top->autorelease();
    return top;
}

void GameTopData::backToOriginData() {
    m_score = 0;
    m_time = 0;
    m_moves = 0;
}
