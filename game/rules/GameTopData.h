#pragma once
// The counters the top bar shows: score, seconds played and moves. Their limits are kept by the
// game's update operations, not here.
#include "engine/base/Ref.h"

class GameTopData : public engine::Ref {
public:
    static GameTopData* create();

    const int& getScore() const { return m_score; }
    void setScore(int score) { m_score = score; }
    const int& getTime() const { return m_time; }
    void setTime(int time) { m_time = time; }
    const int& getMoves() const { return m_moves; }
    void setMoves(int moves) { m_moves = moves; }
    void backToOriginData();

private:
    int m_score = 0;
    int m_time = 0;
    int m_moves = 0;
};
