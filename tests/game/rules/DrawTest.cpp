/*
 * Checks how a blank card gets its identity from the pool when it is exposed: the guard that
 * refuses cards likely to block the game, the pull of easiness towards playable cards, and how
 * many random numbers a draw uses up. The small tests set up columns and pool by hand and look at
 * one rule each. `ReferenceDraw` repeats the whole choice over copied lists, and the last test
 * runs it and the table from the same generator state. Both must then agree on the card and leave
 * the generator in the same state, so the order and number of draws matter as much as the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "app/records/LevelCfg.h"

using namespace rulestest;

namespace {

// Starts each test from a table with cleared columns; the tests then place the cards they need.
// The pool member keeps the objects made by `create` until the test ends.
class Draw : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = engine::setLogSink({});
        table = TableData::create();
        clearTableau(table);
    }
    void TearDown() override { engine::setLogSink(m_previous); }

    // The guard's verdict on the pool card of the given identity for the exposed position.
    bool guard(int cardId, int column, int index) {
        for (CardData* card : table->getPool()->getCardList()) {
            if (card->getCardID() == cardId) {
                return table->getQueue()->isValidPoolCard(card, table->getPool()->getCardList(), column, index);
            }
        }
        // A missing identity is reported as a failure, because the plain false below would look
        // like a refusal by the guard.
        ADD_FAILURE() << "no pool card " << cardId;
        return false;
    }

    engine::AutoreleasePool m_pool;
    engine::LogSink m_previous;
    TableData* table = nullptr;
};

// The drawing as documented, step by step over plain copies of the pool: which pool index one
// draw takes. It makes the same draws from the shared generator as the table should.
class ReferenceDraw {
public:
    explicit ReferenceDraw(TableData* table) : m_table(table) {}

    // Returns the pool index of the card taken. `pool` stays whole while refused cards are struck
    // from `candidates`, so later walks over the candidates do not judge them again. Once `taken`
    // is set, the remaining walks end at once. The pool must not be empty.
    int take(int column, int index) {
        typedef std::vector<CardData*> Cards;
        const CardList& live = m_table->getPool()->getCardList();
        Cards pool(live.begin(), live.end());
        Cards candidates = pool;
        QueueData* queue = m_table->getQueue();
        CollectData* collect = m_table->getCollect();
        int taken = -1;
        auto strike = [&candidates](CardData* card) {
            auto it = std::find(candidates.begin(), candidates.end(), card);
            if (it != candidates.end()) candidates.erase(it);
        };
        // Answers the first index with the same identity, which need not be the index of that very
        // object if an identity occurs twice.
        auto byIdentity = [&pool](const CardData* card) {
            for (size_t i = 0; i < pool.size(); ++i) {
                if (pool[i]->isSameIdentity(card)) return static_cast<int>(i);
            }
            return -1;
        };
        // Walks the pool from its top; a fitting card is judged, taken by index or struck.
        auto walkPool = [&](const std::function<bool(const CardData*)>& fits) {
            for (int i = static_cast<int>(pool.size()) - 1; i >= 0 && taken < 0; --i) {
                if (!fits(pool[i])) continue;
                if (guard(pool[i], pool, column, index)) {
                    taken = i;
                } else {
                    strike(pool[i]);
                }
            }
        };
        // Walks the candidates from the last; a fitting card is judged, taken by identity or struck.
        auto walkCandidates = [&](const std::function<bool(const CardData*)>& fits) {
            for (int j = static_cast<int>(candidates.size()) - 1; j >= 0 && taken < 0; --j) {
                CardData* card = candidates[j];
                if (!fits(card)) continue;
                if (guard(card, pool, column, index)) {
                    taken = byIdentity(card);
                } else {
                    // Erasing at j while walking down is fine: the cards that move up a place have
                    // already been looked at.
                    candidates.erase(candidates.begin() + j);
                }
            }
        };
        auto onFoundation = [collect](const CardData* c) { return collect->isEasyPoolCard(c); };
        // Draws 1 to 100 against the easiness: at 0 the hard branch is certain, at 100 it cannot
        // happen. The second draw, which splits the helpful case 40 to 60, is made only when the
        // first one passes.
        if (engine::randomInt(1, 100) > m_table->getEasyPercent()) {
            // The column is not needed for a hard draw, but its random numbers must still be used
            // up to keep the generator in step with the table.
            columnBegin();
            // The hard branch looks for cards that neither a column nor a foundation could take.
            walkPool([&](const CardData* c) { return !queue->isEasyPoolCard(c) && !collect->isEasyPoolCard(c); });
        } else if (engine::randomInt(1, 100) <= 40) {
            // Foundations come first here, then the columns in a circle from `begin`: starting at
            // 5 the order is 5, 6, 0, 1, 2, 3, 4.
            int begin = columnBegin();
            walkPool(onFoundation);
            for (int k = 0; k < kQueueColumnCount && taken < 0; ++k) {
                int target = (begin + k) % kQueueColumnCount;
                walkCandidates([&](const CardData* c) { return queue->isEasyPoolCard(c, target); });
            }
        } else {
            // The reverse order: the columns over the whole pool, then the foundations over what
            // has not been struck.
            int begin = columnBegin();
            for (int k = 0; k < kQueueColumnCount && taken < 0; ++k) {
                int target = (begin + k) % kQueueColumnCount;
                walkPool([&](const CardData* c) { return queue->isEasyPoolCard(c, target); });
            }
            walkCandidates(onFoundation);
        }
        // When no card of the wanted kind was accepted, the first remaining candidate from the end
        // that passes the guard will do.
        walkCandidates([](const CardData*) { return true; });
        // If the guard refused everything, the pool's top card is taken all the same, so a draw
        // from a pool with cards never comes back empty.
        return taken >= 0 ? taken : static_cast<int>(pool.size()) - 1;
    }

private:
    // Decides whether `card` may be given to the position. It refuses when the identities left
    // just fill the blanks and no blocking card could be moved away. `pool` is passed by value,
    // since the candidate is removed from it.
    bool guard(const CardData* card, std::vector<CardData*> pool, int column, int index) const {
        std::vector<const CardData*> blocking;
        // A card exposed at index 1 or higher lies on a hidden one and so blocks it. At index 0
        // there is nothing beneath, and -1, -1 stands for the stock.
        if (column != -1 && index != -1 && index != 0) blocking.push_back(card);
        auto it = std::find(pool.begin(), pool.end(), card);
        if (it != pool.end()) pool.erase(it);
        int blanks = 0;
        std::vector<const CardData*> buried(pool.begin(), pool.end());
        for (const QueueColumnData* pile : m_table->getQueue()->getQueueColumns()) {
            const CardList& cards = pile->getCardList();
            // Goes up each pile to its first face-up card. Hidden cards on the way count as blanks
            // or as buried identities; that face-up card blocks if it has something beneath it,
            // and the cards above it play no part.
            for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
                bool exposed = pile->getColumn() == column && i == index;
                if (cards[i]->isBlank() && !exposed) ++blanks;
                if (!cards[i]->getIsForward()) {
                    if (!exposed && !cards[i]->isBlank()) buried.push_back(cards[i]);
                    continue;
                }
                if (i >= 1) blocking.push_back(cards[i]);
                break;
            }
        }
        // With more identities left than blanks to fill, some will stay out of the game, so
        // nothing is certain to be buried. Four other pool cards against three other blanks pass
        // here; three against three go on to the checks below.
        if (blanks < static_cast<int>(pool.size())) return true;
        if (blocking.empty()) return false;
        if (buried.empty()) return true;
        auto holds = [&buried](CardShape shape, const std::function<bool(CardNum)>& rank) {
            for (const CardData* c : buried) {
                if (c->getShape() == shape && rank(c->getNum())) return true;
            }
            return false;
        };
        for (const CardData* b : blocking) {
            // A card is stuck when its suit cannot be built up to it, because a lower card is
            // buried, and neither card of the next rank in the other colour is free to receive it.
            // A 5 of suit 1 is stuck if the 2 of suit 1 and the 6 of both suits 2 and 4 are
            // buried.
            bool stuck = holds(b->getShape(), [b](CardNum n) { return n < b->getNum(); });
            // Suits of odd and even number have different colours. The loop ends as soon as one
            // suit has its next rank free; for a king that happens at once, as there is no rank
            // 14.
            for (CardShape other = 1; other <= kCardSuitCount && stuck; ++other) {
                if (other % 2 != b->getShape() % 2) stuck = holds(other, [b](CardNum n) { return n == b->getNum() + 1; });
            }
            // One blocking card that can move is enough to accept the candidate.
            if (!stuck) return true;
        }
        return false;
    }

    int columnBegin() const {
        // Each row starts with its easiness, followed by the limits below which r selects columns
        // 0 to 5; anything higher selects column 6. At easiness 90, r = 40 is below 41 and gives
        // column 3, while r = 41 gives column 4.
        static const int kRows[][kQueueColumnCount] = {{100, 11, 16, 21, 26, 51, 76}, {90, 11, 21, 31, 41, 61, 81},
                                                       {80, 6, 21, 36, 51, 66, 81},   {70, 6, 26, 46, 66, 76, 86},
                                                       {60, 6, 31, 56, 81, 91, 96}};
        // Drawn before the easiness is looked at. Easiness 50 therefore uses two numbers, and a
        // value without a row still uses one and answers column 0.
        int r = engine::randomInt(1, 100);
        if (m_table->getEasyPercent() == 50) return engine::randomInt(0, kQueueColumnCount - 1);
        for (const auto& row : kRows) {
            if (row[0] != m_table->getEasyPercent()) continue;
            for (int column = 0; column < kQueueColumnCount - 1; ++column) {
                if (r < row[column + 1]) return column;
            }
            return kQueueColumnCount - 1;
        }
        return 0;
    }

    TableData* m_table;
};

} // namespace

TEST_F(Draw, DealGuard) {
    // Column 0 holds four hidden blanks; the second from the top, at index 3, is being exposed
    // when the position is (0, 3).
    struct Case {
        const char* name;
        // Column 0 keeps three blanks besides the one exposed at index 3. Four pool cards leave
        // three once the candidate is out, so the blocking rules decide; a fifth card leaves four,
        // and the guard accepts without looking further.
        std::vector<int> pool;
        int candidate;
        int column, index;
        bool hiddenSix; // column 1 hides the 6 of suit 4
        bool accepted;
    } cases[] = {
        {"more identities than blank positions", {id(1, 5), id(1, 2), id(2, 6), id(4, 6), 9}, id(1, 5), 0, 3, false, true},
        {"stuck: a lower card and both next ranks of the other colour buried", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), 0, 3, false, false},
        {"one next rank free", {id(1, 5), id(1, 2), id(2, 6), id(3, 9)}, id(1, 5), 0, 3, false, true},
        {"no lower card of its suit buried", {id(1, 5), id(1, 7), id(2, 6), id(4, 6)}, id(1, 5), 0, 3, false, true},
        {"a hidden card with an identity counts as buried", {id(1, 5), id(1, 2), id(2, 6)}, id(1, 5), 0, 3, true, false},
        {"a king is never stuck", {id(1, 13), id(1, 2), id(2, 6), id(4, 6)}, id(1, 13), 0, 3, false, true},
        {"nothing left buried", {id(1, 5)}, id(1, 5), 0, 3, false, true},
        {"index 0 blocks nothing", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), 0, 0, false, false},
        {"the stock blocks nothing", {id(1, 5), id(1, 2), id(2, 6), id(4, 6)}, id(1, 5), -1, -1, false, false},
    };
    // The columns and the pool are rebuilt for each case, so no case depends on the cards of the
    // one before.
    for (const auto& c : cases) {
        clearTableau(table);
        setColumn(table, 0, {0, 0, 0, 0}, 4);
        if (c.hiddenSix) setColumn(table, 1, {id(4, 6)}, 1);
        PoolData* pool = table->getPool();
        if (pool->getCount() > 0) pool->popAllCards();
        for (int i : c.pool) pool->setValidCards(makeCards({i}, false));
        EXPECT_EQ(guard(c.candidate, c.column, c.index), c.accepted) << c.name;
    }
}

// The candidate is judged for the stock, so it does not block anything itself. Five blanks exceed
// the three other pool cards, which leaves the decision to the face-up blank: without a suit or
// rank it has no lower card to wait for and counts as movable. Turned face down, it no longer
// blocks and the guard refuses.
TEST_F(Draw, FaceUpBlankBlocksButIsNeverStuck) {
    setColumn(table, 0, {0, 0, 0}, 3);
    setColumn(table, 1, {0, 0}, 1);
    setPool(table, {id(1, 5), id(1, 2), id(2, 6), id(4, 6)});
    EXPECT_TRUE(guard(id(1, 5), -1, -1));
    setColumn(table, 1, {0, 0}, 2);
    EXPECT_FALSE(guard(id(1, 5), -1, -1)) << "without the face-up blank nothing blocks";
}

TEST_F(Draw, EasinessBiasesTowardsPlayableCards) {
    // Column 1 ends in the 9 of suit 2: an 8 of suit 1 or 3 plays at once, the others do not.
    struct Case { int easy; bool playable; } cases[] = {{100, true}, {0, false}};
    for (const auto& c : cases) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::reseedSharedRandomEngine(seed);
            clearTableau(table);
            setColumn(table, 1, {40, id(2, 9)}, 1);
            // The blank at index 0 is the card drawn for. No other blank is on the columns, so the
            // guard accepts any of the six pool cards and the easiness alone decides. The queen on
            // top would take a jack of suit 1 or 3, and the pool has none.
            setColumn(table, 3, {0, id(4, 12)}, 1);
            setPool(table, {id(2, 3), id(1, 8), id(4, 7), id(3, 8), id(2, 10), id(4, 5)});
            table->setEasyPercent(c.easy);
            CardList drawn = table->popCards(3, 0);
            ASSERT_EQ(drawn.size(), 1u);
            const CardData* card = drawn[0];
            bool playable = card->getNum() == 8 && card->getShape() % 2 == 1;
            EXPECT_EQ(playable, c.playable) << "easy " << c.easy << " seed " << seed << " drew " << card->getCardID();
            EXPECT_EQ(table->getPool()->getCount(), 5);
        }
    }
}

// Covers both sides of several limits, and with 75 and 110 two values that have no row of their
// own.
TEST_F(Draw, ColumnBeginFollowsTheEasinessRows) {
    struct Case { int easy; int r; int column; } cases[] = {
        {100, 10, 0}, {100, 11, 1}, {100, 50, 4}, {100, 76, 6}, {90, 40, 3}, {90, 41, 4}, {80, 5, 0},
        {80, 80, 5}, {70, 85, 5}, {70, 86, 6}, {60, 95, 5}, {60, 100, 6}, {75, 1, 0}, {110, 99, 0},
    };
    for (const auto& c : cases) {
        // Find a seed whose first draw U{1,100} is the wanted r.
        uint32_t seed = 0;
        // Tries seeds on a separate generator, leaving the shared one untouched until a fitting
        // seed is known.
        for (uint32_t s = 1; s < 100000; ++s) {
            std::mt19937 probe(s);
            if (std::uniform_int_distribution<int>(1, 100)(probe) == c.r) {
                seed = s;
                break;
            }
        }
        ASSERT_NE(seed, 0u);
        engine::reseedSharedRandomEngine(seed);
        table->setEasyPercent(c.easy);
        EXPECT_EQ(table->getColumnBegin(), c.column) << "easy " << c.easy << " r " << c.r;
        // A second generator with the same seed makes exactly one draw; equal states afterwards
        // prove that the table made no more and no fewer.
        std::mt19937 expected(seed);
        std::uniform_int_distribution<int>(1, 100)(expected);
        EXPECT_TRUE(expected == engine::sharedRandomEngine()) << "one draw only, easy " << c.easy;
    }
    engine::reseedSharedRandomEngine(9);
    table->setEasyPercent(50);
    std::mt19937 expected(9);
    std::uniform_int_distribution<int>(1, 100)(expected);
    int column = std::uniform_int_distribution<int>(0, 6)(expected);
    EXPECT_EQ(table->getColumnBegin(), column);
    EXPECT_TRUE(expected == engine::sharedRandomEngine()) << "easiness 50 draws the column as well";
}

// A stock draw is all or nothing: asking for three of two cards returns none and leaves the pool
// as it was, while asking for exactly two empties it.
TEST_F(Draw, StockDrawsNeedEnoughPoolCards) {
    setPool(table, {1, 2});
    EXPECT_TRUE(table->popCardsHeap(3).empty());
    EXPECT_TRUE(table->popCardsHeap(0).empty());
    EXPECT_EQ(table->getPool()->getCount(), 2);
    EXPECT_EQ(table->popCardsHeap(2).size(), 2u);
    EXPECT_EQ(table->getPool()->getCount(), 0);
    EXPECT_TRUE(table->popCards(0, 0).empty()) << "an empty pool leaves the card blank";
}

TEST_F(Draw, DrawsTakeTheDocumentedCardWithTheDocumentedDraws) {
    // Positions from generated deals played by their hints; at each, one hidden blank (or the
    // stock) is drawn for at every easiness, and the pool is put back as it was.
    const int kEasiness[] = {50, 60, 70, 80, 90, 100, 75};
    // The test's own choices of position and hint come from this generator, so they do not shift
    // the shared one that the table draws from.
    std::mt19937 rng(11);
    int probes = 0;
    for (int game = 0; game < 60; ++game) {
        // A pool for each game releases its table and configuration before the next game begins.
        engine::AutoreleasePool gamePool;
        engine::reseedSharedRandomEngine(static_cast<uint32_t>(game) + 1);
        setHeapTurnCount(game % 2 == 0 ? 1 : 3);
        LevelCfg* cfg = new LevelCfg(game * 5);
        cfg->autorelease();
        TableData* played = TableData::create(cfg);
        played->initValidTable();
        played->heapTurn();
        played->hint();
        for (int step = 0; step < 120 && !played->checkWin() && !played->checkLose(); ++step) {
            // The pair -1, -1 stands for the stock and is always present, so there is a position
            // to choose even when no hidden blank is left.
            std::vector<std::pair<int, int>> spots{{-1, -1}};
            for (const QueueColumnData* column : played->getQueue()->getQueueColumns()) {
                for (int i = 0; i < column->getCount(); ++i) {
                    const CardData* card = column->getCardList()[i];
                    if (card->isBlank() && !card->getIsForward()) spots.push_back({column->getColumn(), i});
                }
            }
            std::pair<int, int> spot = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng)];
            PoolData* pool = played->getPool();
            int saved = played->getEasyPercent();
            for (int easy : kEasiness) {
                if (pool->getCount() == 0) break;
                played->setEasyPercent(easy);
                // The reference runs first and its final state is kept in `end`; the generator is
                // then set back so that the table sees the very same numbers.
                std::mt19937 start = engine::sharedRandomEngine();
                int expected = ReferenceDraw(played).take(spot.first, spot.second);
                std::mt19937 end = engine::sharedRandomEngine();
                engine::sharedRandomEngine() = start;
                // A copy in pool order: it turns the drawn card into an index and is what the pool
                // is refilled from.
                CardList before = pool->getCards();
                CardList drawn = played->popCards(spot.first, spot.second);
                ASSERT_EQ(drawn.size(), 1u);
                EXPECT_EQ(before.getIndex(drawn[0]), expected) << "game " << game << " step " << step << " easy " << easy;
                EXPECT_TRUE(engine::sharedRandomEngine() == end) << "game " << game << " step " << step << " easy " << easy;
                // The pool is emptied and refilled in the old order, because both drawings depend
                // on the position of the cards and not just on which ones are there.
                pool->popAllCards();
                pool->setValidCards(before);
                ++probes;
            }
            // The probes tried other easiness values; the game itself goes on with its own.
            played->setEasyPercent(saved);
            HintList hints = played->getHints();
            // A random hint leads the games into more varied positions than the first one would.
            // The loop condition has ruled out a finished game, so there is a hint to choose.
            playHint(played, hints[std::uniform_int_distribution<size_t>(0, hints.size() - 1)(rng)]);
        }
    }
    // Guards against a test that passes because the games ended early and hardly anything was
    // compared.
    EXPECT_GT(probes, 1000) << "the games reach enough positions";
    // The turn count outlives the tables, and this fixture does not set it, so it is put back
    // here.
    setHeapTurnCount(1);
}
