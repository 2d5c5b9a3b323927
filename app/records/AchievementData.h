#pragma once
// The player's statistics; the game screen's rules update them.
#include <string>

#include "framework/core/QLCoding.h"

class AchievementData : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyBestScore;     // "a"
    static const std::string kCoderKeyBestTime;      // "b"
    static const std::string kCoderKeyBestMoves;     // "c"
    static const std::string kCoderKeyBestWinStreak; // "d"
    static const std::string kCoderKeyTmpWinStreak;  // "e"
    static const std::string kCoderKeyWinCount;      // "f"
    static const std::string kCoderKeyLoseCount;     // "g"
    static const std::string kCoderKeyTotalTime;     // "h"

    static AchievementData* create();

    int getBestScore() const { return m_bestScore; }
    void setBestScore(int value) { m_bestScore = value; }
    int getBestTime() const { return m_bestTime; }
    void setBestTime(int value) { m_bestTime = value; }
    int getBestMoves() const { return m_bestMoves; }
    void setBestMoves(int value) { m_bestMoves = value; }
    int getBestWinStreak() const { return m_bestWinStreak; }
    void setBestWinStreak(int value) { m_bestWinStreak = value; }
    int getTmpWinStreak() const { return m_tmpWinStreak; }
    void setTmpWinStreak(int value) { m_tmpWinStreak = value; }
    int getWinCount() const { return m_winCount; }
    void setWinCount(int value) { m_winCount = value; }
    int getLoseCount() const { return m_loseCount; }
    void setLoseCount(int value) { m_loseCount = value; }
    int getTotalTime() const { return m_totalTime; }
    void setTotalTime(int value) { m_totalTime = value; }

    // Takes a won game's score, time and moves as bests where they beat the stored ones (an unset
    // best, 0, is always beaten); answers whether any of them did.
    bool bookBests(int score, int time, int moves);

    bool isEmpty() const;
    void reset();

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // Missing keys keep the held values.
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    int m_bestScore = 0;
    int m_bestTime = 0;
    int m_bestMoves = 0;
    int m_bestWinStreak = 0;
    int m_tmpWinStreak = 0;
    int m_winCount = 0;
    int m_loseCount = 0;
    int m_totalTime = 0;
};
