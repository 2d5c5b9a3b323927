// The committed stored deals: each a full deck, and each still keeping both promises under the
// rules as they are now (so a change to the rules that breaks a stored level shows here).
#include <gtest/gtest.h>

#include <set>

#include "assets/AssetsFixture.h"
#include "assets/tools/DealCheck.h"
#include "engine/base/Log.h"

namespace {

class StoredDeals : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources();
        std::string error;
        // The reader fills m_deals and explains a refusal in error, which becomes the failure
        // message. Because this is fatal, the tests below can index m_deals without checking that
        // it was read.
        ASSERT_TRUE(deals::readStoredDeals(assetstest::readWhole(assetstest::assetsSourceDir() + "levels/stored_deals.txt"),
                                           &m_deals, &error))
            << error;
    }
    // Level n is at index n - 1, and each entry holds that level's card ids in the order of the
    // file.
    std::vector<std::vector<int>> m_deals;
    engine::LogCapture m_quiet;
};

TEST_F(StoredDeals, EachIsAWholeDeck) {
    for (size_t level = 1; level <= m_deals.size(); ++level) {
        // A set drops repeats, so 52 distinct ids with 1 as the least and 52 as the greatest can
        // only be the numbers 1 to 52. A deal with card 7 twice and card 8 absent would give a
        // size of 51.
        std::set<int> ids(m_deals[level - 1].begin(), m_deals[level - 1].end());
        EXPECT_EQ(ids.size(), 52u) << "level " << level;
        EXPECT_EQ(*ids.begin(), 1) << "level " << level;
        EXPECT_EQ(*ids.rbegin(), 52) << "level " << level;
    }
}

TEST_F(StoredDeals, EachWinsByTheFirstHintAndOftenByChance) {
    for (int level = 1; level <= deals::kLevelCount; ++level) {
        const std::vector<int>& ids = m_deals[level - 1];
        int steps = deals::firstHintWinSteps(ids);
        // A negative result means the deal was not won within the step limit; zero or more is the
        // number of steps taken.
        EXPECT_GE(steps, 0) << "level " << level << " is not won by the first hint within "
                            << deals::kHintPlaySteps << " steps";
        int wins = deals::randomPlayOutWins(level, ids);
        // Both sides are multiplied out so that no integer division rounds the share. With 200
        // play-outs and 30 percent required, 60 wins give 6000 against 6000 and pass, while 59
        // give 5900 and fail.
        EXPECT_GE(wins * 100, deals::requiredWinPercent(level) * deals::kPlayOuts)
            << "level " << level << ": " << wins << " of " << deals::kPlayOuts << " random play-outs won";
    }
}

TEST(StoredDealsReader, RejectsMalformedFiles) {
    // A well-formed file with the ids 1 to 52 in plain order for each level. The reader is
    // expected to judge form only, so these deals need not be winnable.
    std::string full;
    for (int level = 1; level <= deals::kLevelCount; ++level) {
        full += std::to_string(level) + ":";
        for (int id = 1; id <= 52; ++id) full += " " + std::to_string(id);
        full += "\n";
    }
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // Several cases are cut from the good text: dropping everything up to the first line break
    // removes level 1, and appending that same line lists level 1 twice. The accepted case also
    // shows that a line starting with # is skipped.
    const Case cases[] = {
        {"whole", "# comment\n" + full, true},
        {"a level missing", full.substr(full.find('\n') + 1), false},
        {"a level repeated", full + full.substr(0, full.find('\n') + 1), false},
        {"a short deal", "1: 1 2 3\n", false},
        {"a level out of range", full + "31: 1\n", false},
        {"no colon", "1 2 3\n", false},
        {"a word among the ids", "1: 1 2 x\n", false},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<int>> parsed;
        std::string error;
        EXPECT_EQ(deals::readStoredDeals(c.text, &parsed, &error), c.ok) << c.name << ": " << error;
    }
}

} // namespace
