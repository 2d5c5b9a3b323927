// Finds the stored deals of the first levels and prints them as the stored-deal file's lines.
// Run by hand when the rules change; the build only packs the committed result.
//
//   find_deals [first-level] [last-level] > stored_deals.txt
//
// Each candidate is a seeded shuffle of the 52 ids, so a run repeats exactly.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "assets/tools/DealCheck.h"
#include "engine/base/Log.h"

namespace {

constexpr int kMaxCandidates = 20000;
constexpr uint32_t kShuffleSeedBase = 0xdea10000u;
constexpr int kSeedsPerLevel = 1 << 16;

} // namespace

int main(int argc, char** argv) {
    int first = argc > 1 ? std::atoi(argv[1]) : 1;
    int last = argc > 2 ? std::atoi(argv[2]) : deals::kLevelCount;
    first = std::max(first, 1);
    last = std::min(last, deals::kLevelCount);
    // The rules log every move; only the result matters here.
    engine::setLogSink({});

    std::printf("# level: 52 card ids, tableau column by column from the bottom, then the stock from the bottom\n");
    int failures = 0;
    for (int level = first; level <= last; ++level) {
        bool found = false;
        for (int candidate = 0; candidate < kMaxCandidates && !found; ++candidate) {
            std::vector<int> ids(deals::kDealSize);
            std::iota(ids.begin(), ids.end(), 1);
            std::mt19937 shuffle(kShuffleSeedBase + static_cast<uint32_t>(level * kSeedsPerLevel + candidate));
            std::shuffle(ids.begin(), ids.end(), shuffle);
            int steps = deals::firstHintWinSteps(ids);
            if (steps < 0) continue;
            int wins = deals::randomPlayOutWins(level, ids);
            if (wins * 100 < deals::requiredWinPercent(level) * deals::kPlayOuts) continue;
            std::printf("%d:", level);
            for (int id : ids) std::printf(" %d", id);
            std::printf("\n");
            std::fprintf(stderr, "level %d: candidate %d, first-hint win in %d steps, %d of %d play-outs won\n",
                         level, candidate, steps, wins, deals::kPlayOuts);
            std::fflush(stdout);
            found = true;
        }
        if (!found) {
            std::fprintf(stderr, "level %d: no candidate of %d meets both criteria\n", level, kMaxCandidates);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
