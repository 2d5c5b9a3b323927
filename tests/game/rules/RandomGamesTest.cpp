// Many seeded random games through the table's public operations (props included), checking after
// every step that no card is lost or doubled and that every pile keeps its rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "RulesFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"
#include "app/records/LevelCfg.h"

using namespace rulestest;

namespace {

constexpr int kGames = 150;
constexpr int kStepsPerGame = 250;
// With 18 of the 52 positions blanked, the configured list has 52 + 18 = 70 entries: the deal
// first, then the pool.
constexpr int kBlankPositions = 18;

// A configured deal of a shuffled deck whose blank positions' identities wait in the pool.
LevelCfg* shuffledDeal(std::mt19937& rng) {
    std::vector<int> ids;
    for (int i = 1; i <= 52; ++i) ids.push_back(i);
    std::shuffle(ids.begin(), ids.end(), rng);
    std::vector<int> positions(ids.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);
    std::shuffle(positions.begin(), positions.end(), rng);
    std::vector<int> pool;
    // Walking a shuffled permutation picks 18 different positions. If positions[0] is 7, ids[7]
    // goes to the pool and its place becomes 0; a position picked twice would put a 0 into the
    // pool and lose an identity.
    for (int k = 0; k < kBlankPositions; ++k) {
        pool.push_back(ids[positions[k]]);
        ids[positions[k]] = 0;
    }
    ids.insert(ids.end(), pool.begin(), pool.end());
    LevelCfg* cfg = new LevelCfg(500);
    // Hands the new object to the current autorelease pool, so the caller must have one open and
    // must not release the result itself.
    cfg->autorelease();
    for (int i : ids) cfg->getCardIDs()->add(quillo2d::QLNumber::create(i));
    return cfg;
}

// A tap on a random card the player could touch: a face-up tableau card, the waste or a
// foundation top.
void tapSomething(TableData* table, std::mt19937& rng) {
    struct Spot { CardType type; int column, index; };
    std::vector<Spot> spots;
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) {
        const CardList& cards = column->getCardList();
        for (size_t i = 0; i < cards.size(); ++i) {
            if (cards[i]->getIsForward()) spots.push_back({kCardTypeQueue, column->getColumn(), static_cast<int>(i)});
        }
    }
    int waste = table->getHeap()->getHeapLeft()->getCount();
    // Of the waste only the top card can be touched, hence the single index count - 1; the
    // foundations below follow the same rule.
    if (waste > 0) spots.push_back({kCardTypeHeap, kHeapColumnLeft, waste - 1});
    for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) {
        if (!f->isEmpty()) spots.push_back({kCardTypeCollect, f->getColumn(), f->getCount() - 1});
    }
    // Needed before the draw: with no spots, size() - 1 would wrap round to the largest size_t and
    // the index would run out of range.
    if (spots.empty()) return;
    Spot s = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng)];
    table->moveBegin(s.type, s.column, s.index);
    CardList cards, turned;
    CardType type = 0;
    int column = 0, index = 0;
    // When autoMoveAI finds no target it leaves the source begun, so the move has to be cancelled
    // here or it would still be pending at the next step.
    if (!table->autoMoveAI(cards, turned, type, column, index)) table->moveCancel(s.type, s.column, s.index);
}

// The search for moves that pay off later, run through the piles' own search operations on
// fresh copies: the table's rebuild takes shortcuts of its own, which must find the same.
class ReferenceSearch {
public:
    ReferenceSearch(TableData* table, HintList& list) : m_table(table), m_list(list) {}

    // A depth-first search in which line holds the moves made so far on the two copies. It returns
    // true once the last move has paid off, and what goes into m_list is the first move of the
    // line, since that is the one the player can make now.
    bool run(HintList line, QueueData* queue, CollectData* collect, HintList heapHints) {
        const MoveColumnList& history = m_table->getMove()->getMoveColumns();
        HintData* first = line.empty() ? nullptr : line.front();
        HintData* last = line.empty() ? nullptr : line.back();
        // A card brought down from a foundation pays off if a tableau run or, failing that, the
        // waste card can use it. flag is reset between the two queries so the first answer cannot
        // colour the second; a valid answer with flag set ends the line without adding a hint.
        if (last && last->getPreCardType() == kCardTypeCollect && last->getLateCardType() == kCardTypeQueue) {
            bool flag = false;
            bool valid = queue->isBottomHintsValid(queue->getTopHints(), last, m_list, flag);
            if (!valid) {
                flag = false;
                valid = queue->isBottomHintsValid(heapHints, last, m_list, flag);
            }
            if (valid) {
                if (!flag && !first->isOppositeMoveColumns(history)) m_list.pushBack(first);
                return true;
            }
        }
        // A move within the tableau pays off when a foundation accepts what it leaves at the
        // bottom of the source. A first move that would reverse the history is not listed, yet the
        // line still counts as finished.
        if (last && last->getPreCardType() == kCardTypeQueue && last->getLateCardType() == kCardTypeQueue &&
            collect->isBottomHintsValid(queue->getBottomHints(last))) {
            if (!first->isOppositeMoveColumns(history)) m_list.pushBack(first);
            return true;
        }
        for (HintData* candidate : collect->getBottomHints(last)) {
            if (!queue->tryBottomHint(candidate, last) || !isNew(line, candidate)) continue;
            line.pushBack(candidate);
            // The candidate is played on both copies, searched, and taken back on both before line
            // is popped. Siblings and callers rely on finding the copies as they left them.
            queue->doBottomHint(candidate);
            collect->doBottomHint(candidate);
            bool found = run(line, queue, collect, heapHints);
            queue->backBottomHint(candidate);
            collect->backBottomHint(candidate);
            line.popBack();
            // Below the top level one success is enough and unwinds the line. At the top level
            // line is empty again after the pop, so the loop goes on and the other first moves get
            // their turn.
            if (found && !line.empty()) return true;
        }
        for (HintData* candidate : queue->getMiddleHints(last)) {
            if (!queue->tryMiddleHint(candidate) || !isNew(line, candidate)) continue;
            line.pushBack(candidate);
            // Moves within the tableau leave the foundations alone, so only the queue copy is
            // played and restored.
            queue->doBottomHint(candidate);
            bool found = run(line, queue, collect, heapHints);
            queue->backBottomHint(candidate);
            line.popBack();
            if (found && !line.empty()) return true;
        }
        return false;
    }

private:
    // Refusing a move that repeats or reverses one in the line stops the search from shuffling a
    // card back and forth forever. Refusing those already in m_list makes the result depend on the
    // order of search, because that list grows meanwhile.
    bool isNew(const HintList& line, const HintData* candidate) const {
        for (const HintData* h : m_list) {
            if (h->isSame(candidate)) return false;
        }
        for (const HintData* h : line) {
            if (h->isSame(candidate) || h->isOpposite(candidate)) return false;
        }
        return true;
    }

    TableData* m_table;
    HintList& m_list;
};

// The whole hint list, built from the piles' public queries, matching and search operations in
// the documented order, cleaned of reverse moves, with the stock turn or recycle when empty.
HintList referenceHints(TableData* table) {
    HintList ref;
    HintList tops = table->getQueue()->getTopHints();
    table->getCollect()->checkBottomHints(tops, ref);
    table->getQueue()->checkBottomHints(tops, ref);
    HintList waste = table->getHeap()->getBottomHints();
    table->getCollect()->checkBottomHints(waste, ref);
    table->getQueue()->checkBottomHints(waste, ref);
    HintList bottoms = table->getQueue()->getBottomHints(nullptr);
    table->getCollect()->checkBottomHints(bottoms, ref);
    // The search plays moves for real, so it gets copies and the live table stays untouched. It
    // runs after the direct matches because isNew has to see them in ref.
    ReferenceSearch(table, ref).run(HintList(), QueueData::create(table->getQueue()),
                                    CollectData::create(table->getCollect()), waste);
    // Counting down means an erase shifts only entries already visited, and testing i before the
    // decrement ends the loop at 0 without wrapping.
    for (size_t i = ref.size(); i-- > 0;) {
        if (ref[i]->isOppositeMoveColumns(table->getMove()->getMoveColumns())) ref.erase(i);
    }
    if (ref.empty()) table->getHeap()->turnHint(ref);
    return ref;
}

bool sameHint(const HintData* a, const HintData* b) { return a->isSame(b); }

} // namespace

TEST(RandomGames, NoCardIsLostOrDoubledAndPilesKeepTheirRules) {
    engine::AutoreleasePool pool;
    engine::LogSink previous = engine::setLogSink({});
    engine::reseedSharedRandomEngine(2024);
    std::mt19937 rng(99);
    int wins = 0;
    for (int game = 0; game < kGames; ++game) {
        // Opened per game so that one game's table, cards and hints can go before the next is
        // dealt.
        engine::AutoreleasePool gamePool;
        // Even games turn one card and odd games three; the easy percent below cycles through 50,
        // 60 and so on up to 100.
        setHeapTurnCount(game % 2 == 0 ? 1 : 3);
        TableData* table = TableData::create(shuffledDeal(rng));
        table->setEasyPercent(50 + 10 * (game % 6));
        ASSERT_EQ(checkInvariants(table, true), "") << "game " << game << " dealt";
        table->heapTurn();
        table->hint();
        for (int step = 0; step < kStepsPerGame && !table->checkWin() && !table->checkLose(); ++step) {
            // The reference is built from the position as it stands and compared with the list the
            // table already holds. Undo and the props therefore call hint() below, while taps and
            // played hints rely on the table to have refreshed its own list.
            HintList ref = referenceHints(table);
            const HintList& list = table->getHintList();
            ASSERT_EQ(ref.size(), list.size()) << "game " << game << " step " << step;
            for (size_t i = 0; i < ref.size(); ++i) {
                ASSERT_TRUE(sameHint(ref[i], list[i])) << "game " << game << " step " << step << " entry " << i;
            }
            // Rolls 0 to 9 undo, 10 to 24 tap, 25 and 26 use magic, 27 and 28 shuffle, and 29 to
            // 99 play a hint. With no history to undo, a roll below 10 falls through to the tap.
            int roll = std::uniform_int_distribution<int>(0, 99)(rng);
            if (roll < 10 && !table->getMove()->getMoveColumns().empty()) {
                table->undo();
                table->hint();
            } else if (roll < 25) {
                tapSomething(table, rng);
            } else if (roll < 27) {
                table->getMagics();
                table->hint();
            } else if (roll < 29) {
                HintList before, after;
                table->getShuffle(before, after);
                table->hint();
            } else {
                HintList hints = table->getHints();
                // The loop condition has ruled out a loss, and a table without hints counts as
                // lost, so there must be something to play.
                ASSERT_FALSE(hints.empty());
                HintData* h = hints[std::uniform_int_distribution<size_t>(0, hints.size() - 1)(rng)];
                size_t historyBefore = table->getMove()->getMoveColumns().size();
                playHint(table, h);
                ASSERT_EQ(table->getMove()->getMoveColumns().size(), historyBefore + 1) << "game " << game << " step " << step;
            }
            ASSERT_EQ(checkInvariants(table, true), "") << "game " << game << " step " << step;
        }
        if (table->checkWin()) {
            ++wins;
            // preWin comes first because it gives the remaining blanks their identities, which the
            // foundations need for their order.
            table->preWin();
            CardList cards;
            std::vector<CardNum> firstNums(4, 0);
            std::vector<int> targets(4, -1);
            table->win(cards, firstNums, targets);
            for (const CollectColumnData* f : table->getCollect()->getCollectColumns()) {
                EXPECT_EQ(f->getCount(), 13) << "game " << game;
            }
        }
    }
    // Guards the test itself: without a single win the checks on finished foundations would never
    // have run.
    EXPECT_GT(wins, 0);
    setHeapTurnCount(1);
    engine::setLogSink(previous);
}
