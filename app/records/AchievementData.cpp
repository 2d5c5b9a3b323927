/*
 * Keeps eight integer statistics, updates the three per-game bests, and writes and reads the whole
 * set through a coder under one-letter keys. A 0 in a best means that none has been booked, which
 * bookBests, isEmpty and reset all rely on. The record carries no change mark, so the caller
 * decides when to save it.
 */
#include "app/records/AchievementData.h"

#include "framework/core/QLCoder.h"

// Stored data is found by these keys: changing one makes the old value look missing, and sharing
// one would mix two fields.
const std::string AchievementData::kCoderKeyBestScore = "a";
const std::string AchievementData::kCoderKeyBestTime = "b";
const std::string AchievementData::kCoderKeyBestMoves = "c";
const std::string AchievementData::kCoderKeyBestWinStreak = "d";
const std::string AchievementData::kCoderKeyTmpWinStreak = "e";
const std::string AchievementData::kCoderKeyWinCount = "f";
const std::string AchievementData::kCoderKeyLoseCount = "g";
const std::string AchievementData::kCoderKeyTotalTime = "h";

AchievementData* AchievementData::create() { return engine::newAutoreleased<AchievementData>(); }

// The three values are judged separately, so one game can improve one best and miss the others.
// With bests 500, 90 and 40, a game of 450, 80 and 40 changes only the time to 80 and answers
// true. Streaks, counts and total time are left to the caller.
bool AchievementData::bookBests(int score, int time, int moves) {
    bool isNewRecord = false;
    if (m_bestScore == 0 || m_bestScore < score) {
        m_bestScore = score;
        isNewRecord = true;
    }
    // Lower is better for time and moves, so the unset 0 needs its own test; no positive time
    // could beat it otherwise. An equal value is not a record.
    if (m_bestTime == 0 || m_bestTime > time) {
        m_bestTime = time;
        isNewRecord = true;
    }
    if (m_bestMoves == 0 || m_bestMoves > moves) {
        m_bestMoves = moves;
        isNewRecord = true;
    }
    return isNewRecord;
}

// A new field must be added here, in reset and in both coder methods, or it would be ignored,
// survive a reset or be lost on saving.
bool AchievementData::isEmpty() const {
    return m_bestScore == 0 && m_bestTime == 0 && m_bestMoves == 0 && m_bestWinStreak == 0 && m_tmpWinStreak == 0 &&
           m_winCount == 0 && m_loseCount == 0 && m_totalTime == 0;
}

void AchievementData::reset() {
    m_bestScore = m_bestTime = m_bestMoves = m_bestWinStreak = 0;
    m_tmpWinStreak = m_winCount = m_loseCount = m_totalTime = 0;
}

void AchievementData::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeIntForKey(m_bestScore, kCoderKeyBestScore);
    coder->encodeIntForKey(m_bestTime, kCoderKeyBestTime);
    coder->encodeIntForKey(m_bestMoves, kCoderKeyBestMoves);
    coder->encodeIntForKey(m_bestWinStreak, kCoderKeyBestWinStreak);
    coder->encodeIntForKey(m_tmpWinStreak, kCoderKeyTmpWinStreak);
    coder->encodeIntForKey(m_winCount, kCoderKeyWinCount);
    coder->encodeIntForKey(m_loseCount, kCoderKeyLoseCount);
    coder->encodeIntForKey(m_totalTime, kCoderKeyTotalTime);
}

void AchievementData::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    // The current value is passed as the default, so a fresh object gets 0 for a missing key while
    // a used one keeps what it had. Call reset first if old values must not remain.
    m_bestScore = coder->decodeIntForKey(kCoderKeyBestScore, m_bestScore);
    m_bestTime = coder->decodeIntForKey(kCoderKeyBestTime, m_bestTime);
    m_bestMoves = coder->decodeIntForKey(kCoderKeyBestMoves, m_bestMoves);
    m_bestWinStreak = coder->decodeIntForKey(kCoderKeyBestWinStreak, m_bestWinStreak);
    m_tmpWinStreak = coder->decodeIntForKey(kCoderKeyTmpWinStreak, m_tmpWinStreak);
    m_winCount = coder->decodeIntForKey(kCoderKeyWinCount, m_winCount);
    m_loseCount = coder->decodeIntForKey(kCoderKeyLoseCount, m_loseCount);
    m_totalTime = coder->decodeIntForKey(kCoderKeyTotalTime, m_totalTime);
}
