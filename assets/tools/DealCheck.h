#pragma once
// The two promises a stored deal keeps, measured through the rules themselves, so the finder
// and the checks over the committed deals can never judge a deal apart.
//   - Following the first hint at every step, one card per turn, wins within kHintPlaySteps.
//   - Random play-outs, as the deal verification plays them, win often enough for the level.
#include <string>
#include <vector>

namespace deals {

constexpr int kLevelCount = 30;
constexpr int kDealSize = 52;
constexpr int kHintPlaySteps = 400;
constexpr int kPlayOuts = 200;

// Percent of kPlayOuts that must win at a stored level (1..kLevelCount).
int requiredWinPercent(int level);

// Steps the first-hint play took to win, or -1 when it did not win within kHintPlaySteps.
int firstHintWinSteps(const std::vector<int>& ids);

// Random play-outs won out of kPlayOuts. The shared generator is reseeded from the level first,
// so a deal scores the same on every run.
int randomPlayOutWins(int level, const std::vector<int>& ids);

// Reads "level: id id ..." lines; '#' starts a comment. False (with the reason in error) when a
// line is malformed or a level is missing or repeated.
bool readStoredDeals(const std::string& text, std::vector<std::vector<int>>* deals, std::string* error);

} // namespace deals
