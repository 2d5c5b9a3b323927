// Random play on the table: whatever the player does, once the animations have settled the view
// shows exactly the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "TableLayerFixture.h"
#include "engine/base/Random.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

#ifndef TABLE_PROPERTY_GAMES
// A build may define its own number. The settings in playGames repeat every eight games, so fewer
// than eight on the phone leave some combinations unplayed.
#define TABLE_PROPERTY_GAMES 40
#endif

using tablelayertest::TableLayerStage;

namespace {

constexpr int kGames = TABLE_PROPERTY_GAMES;
constexpr int kActionsPerGame = 150;

// Plays whole games with random touches and calls, and checks the view against the model after
// each one. All choices come from m_pick in the order the code asks for them, so a game can be
// replayed from its seed, but adding, removing or reordering a single draw changes everything that
// follows it.
class RandomPlay : public TableLayerStage {
protected:
    explicit RandomPlay(const engine::Size& frame = tablelayertest::kPhone) : TableLayerStage(frame) {}
    void playGames(int games, uint32_t firstSeed);

    // Both ends can come up. The distribution needs from <= to, so callers must rule out empty
    // ranges first.
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_pick); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // A card of some pile, face-up or not, or a place of no pile.
    engine::Vec2 somePoint(std::string& what) {
        TableData* data = m_table->getTableData();
        // Out of ten draws, six go to the columns, two to the waste, one to a foundation and one
        // to a spot near the bottom edge.
        int kind = pick(0, 9);
        if (kind <= 5) {
            int column = pick(0, kQueueColumnCount - 1);
            int count = data->getQueue()->getColumn(column)->getCount();
            // An empty column has no index to pick, and the draw below would get the range 0 to
            // -1, so the column's own place is used.
            if (count == 0) {
                what = "empty column " + std::to_string(column);
                return m_table->getCardNodePosition(kCardTypeQueue, column, 0, true, false) + engine::Vec2(0, -8);
            }
            // Mostly a face-up card; sometimes any card, a face-down one included.
            int low = data->getQueue()->getColumn(column)->getTopForwardIndex();
            // The lower bound is held at 0 in case the index is negative. With six cards and the
            // first face-up one at index 4, four draws in five pick 4 or 5 and the others anything
            // from 0 to 5.
            int index = chance(80) ? pick(std::max(0, low), count - 1) : pick(0, count - 1);
            what = "column " + std::to_string(column) + " card " + std::to_string(index);
            return cardPoint(kCardTypeQueue, column, index);
        }
        if (kind <= 7) {
            int count = data->getHeap()->getHeapLeft()->getCount();
            what = "waste top";
            // With an empty waste there is no top card to aim at, so the point lies 80 units to
            // the left of the stock point.
            return count > 0 ? cardPoint(kCardTypeHeap, kHeapColumnLeft, count - 1) : stockPoint() + engine::Vec2(-80, 0);
        }
        if (kind == 8) {
            int column = pick(0, kCollectColumnCount - 1);
            what = "foundation " + std::to_string(column);
            return cardPoint(kCardTypeCollect, column, 0);
        }
        what = "nowhere";
        return engine::Vec2(static_cast<float>(pick(0, 470)), static_cast<float>(pick(0, 30)));
    }

    // Where a dragged card's top must come to rest to land on a pile.
    engine::Vec2 someTarget(const engine::Vec2& from, const engine::Vec2& fromCardTop, std::string& what) {
        TableData* data = m_table->getTableData();
        // How far the finger is from the card's top. Adding it to a target makes the card's top,
        // not the finger, land there: callers pass a top 8 above the finger, so for a target at y
        // = 500 the finger ends at 492.
        engine::Vec2 grip = from - fromCardTop;
        int kind = pick(0, 9);
        if (kind <= 6) {
            int column = pick(0, kQueueColumnCount - 1);
            int count = data->getQueue()->getColumn(column)->getCount();
            what = "onto column " + std::to_string(column);
            // An empty column is aimed at its own place, a filled one at the spot R(92) below its
            // last card, where the next card would lie.
            engine::Vec2 top = count == 0 ? m_table->getCardNodePosition(kCardTypeQueue, column, 0, true, false)
                                          : m_table->getCardNodePosition(kCardTypeQueue, column, count - 1, true, false) +
                                                engine::Vec2(0, -tablelayout::R(92));
            return top + grip;
        }
        if (kind <= 8) {
            int column = pick(0, kCollectColumnCount - 1);
            what = "onto foundation " + std::to_string(column);
            return m_table->getCardNodePosition(kCardTypeCollect, column, 0, true, false) + grip;
        }
        what = "onto nothing";
        return engine::Vec2(static_cast<float>(pick(0, 470)), static_cast<float>(pick(0, 300)));
    }

    void dragFrom(const engine::Vec2& from, const engine::Vec2& to, int id) {
        touchBegan(id, from.x, from.y);
        int steps = pick(1, 5);
        for (int i = 1; i <= steps; ++i) {
            engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / steps);
            touchMoved(id, at.x, at.y);
            // Now and then a frame runs between two moves, so the table meets drags that fall
            // within one frame as well as drags spread over several.
            if (chance(20)) advance(kDtFrames());
        }
        touchEnded(id, to.x, to.y);
    }

    static float kDtFrames() { return tablelayertest::kDt; }

    // A move the hint list offers, played by touch as a player would: a stock press, a tap, or a
    // drag onto the target.
    std::string playHint() {
        HintList hints = m_table->getTableData()->getHints();
        // Still counts as an action, and playGames runs its checks after it all the same.
        if (hints.empty()) return "no hint to play";
        HintData* hint = hints.at(static_cast<size_t>(pick(0, static_cast<int>(hints.size()) - 1)));
        // A hint whose target is the heap has no card to drag; it is played by pressing the stock.
        if (hint->getLateCardType() == kCardTypeHeap) {
            tap(stockPoint().x, stockPoint().y, 1);
            return "hinted stock press";
        }
        engine::Vec2 from = cardPoint(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex());
        if (chance(40)) {
            tap(from.x, from.y, 1);
            return "hinted tap";
        }
        int index = hint->getLateCardIndex();
        CardType type = hint->getLateCardType();
        // The target index is the place the card would take, so the point is worked out from the
        // card before it: for index 5 in a column, the place of card 4 lowered by R(92). Index 0
        // uses the column's own place, and foundations need no lowering.
        engine::Vec2 top = m_table->getCardNodePosition(type, hint->getLateCardColumn(), std::max(0, index - 1), true, false);
        if (type == kCardTypeQueue && index > 0) top.y -= tablelayout::R(92);
        // The 8 units down match the grip that cardPoint gives the starting point, so the card's
        // top comes to rest on the target.
        dragFrom(from, top + engine::Vec2(0, -8), 1);
        return "hinted drag";
    }

    // One random action; answers its name for the trace.
    std::string act() {
        // Drawn before the choice to play a hint, even though a hint does not use it. Hints take
        // 45 of 100 actions and the branches below share the other 55, so a plain drag comes up in
        // about 16 of 100.
        int kind = pick(0, 99);
        std::string what;
        if (chance(45)) return playHint();
        if (kind < 30) {
            engine::Vec2 from = somePoint(what);
            std::string where;
            engine::Vec2 to = someTarget(from, from + engine::Vec2(0, 8), where);
            dragFrom(from, to, 1);
            return "drag " + what + " " + where;
        }
        if (kind < 45) {
            engine::Vec2 at = somePoint(what);
            tap(at.x, at.y, 1);
            return "tap " + what;
        }
        if (kind < 60) {
            tap(stockPoint().x, stockPoint().y, 1);
            return "stock tap";
        }
        if (kind < 63) {
            dragFrom(stockPoint(), stockPoint() + engine::Vec2(-40, -60), 1);
            return "stock drag";
        }
        if (kind < 73) {
            m_table->undo();
            return "undo";
        }
        if (kind < 79) {
            bool all = chance(50);
            m_table->hint(all);
            // Most hints are closed after 0 to 4 s, which may fall in the middle of the showing.
            // The others are left open, and settle has to see them come to rest without help.
            if (chance(70)) {
                advance(0.1f * static_cast<float>(pick(0, 40)));
                m_table->closeHint();
                return std::string("hint ") + (all ? "all" : "first") + ", closed";
            }
            return std::string("hint ") + (all ? "all" : "first");
        }
        if (kind < 82) {
            m_table->magic();
            return "magic";
        }
        if (kind < 85) {
            // The call takes two lists; what it may put in them is not looked at here.
            HintList first;
            HintList second;
            m_table->shuffle(first, second);
            return "shuffle";
        }
        if (kind < 92) {
            engine::Vec2 from = somePoint(what);
            std::string where;
            engine::Vec2 to = someTarget(from, from + engine::Vec2(0, 8), where);
            std::string other;
            engine::Vec2 second = somePoint(other);
            // The second finger comes down when the first is halfway and is gone, by an end or a
            // cancel, before the first one finishes. The drag of the first finger has to come
            // through that undisturbed by the model's measure.
            touchBegan(1, from.x, from.y);
            touchMoved(1, (from.x + to.x) / 2, (from.y + to.y) / 2);
            touchBegan(2, second.x, second.y);
            touchMoved(2, second.x + 30, second.y - 40);
            if (chance(50)) {
                touchEnded(2, second.x + 30, second.y - 40);
            } else {
                touchCancelled(2, second.x, second.y);
            }
            touchMoved(1, to.x, to.y);
            touchEnded(1, to.x, to.y);
            return "drag " + what + " " + where + " with a second finger on " + other;
        }
        engine::Vec2 from = chance(25) ? stockPoint() : somePoint(what);
        touchBegan(1, from.x, from.y);
        touchMoved(1, from.x + 25, from.y - 35);
        // Half of the cancels come five frames after the move and the others within the same
        // frame. Either way playGames then expects no held touch and a view that matches the
        // model.
        if (chance(50)) advance(0.05f);
        touchCancelled(1, from.x + 25, from.y - 35);
        return "cancel " + what;
    }

    // Seeded anew by playGames at the start of each game.
    std::mt19937 m_pick;
};

class RandomPlayOnATablet : public RandomPlay {
protected:
    RandomPlayOnATablet() : RandomPlay(tablelayertest::kTablet) {}
};

} // namespace

// With the default number of games the phone uses seeds 1000 to 1039; the tablet test starts at
// 5000, so the two do not play the same seeds.
TEST_F(RandomPlay, ViewAndModelAgreeAfterEveryAction) { playGames(kGames, 1000u); }

// Tablet cards are smaller and their columns do not overlap.
TEST_F(RandomPlayOnATablet, ViewAndModelAgreeAfterEveryAction) { playGames(std::max(2, kGames / 4), 5000u); }

void RandomPlay::playGames(int games, uint32_t firstSeed) {
    for (int game = 0; game < games; ++game) {
        uint32_t seed = firstSeed + static_cast<uint32_t>(game);
        // The engine's shared generator and m_pick both start over, so the course of a game does
        // not depend on how the games before it went.
        engine::reseedSharedRandomEngine(seed);
        m_pick.seed(seed);
        // The three settings change at different rates and so go through all eight combinations:
        // game 5 is generated (5 % 2 = 1), turns one card (5 / 2 = 2, even) and is left-handed (5
        // / 4 = 1, odd).
        bool generated = game % 2 == 1;
        int perTurn = (game / 2) % 2 == 0 ? kHeapTurnCountOne : kHeapTurnCountThree;
        bool left = (game / 4) % 2 == 1;
        // Set before the table is made, so the deal and the layout start out with them.
        setHeapTurnCount(perTurn);
        setLeftHand(left);
        std::string name = "game " + std::to_string(game) + (generated ? " generated" : " stored") + ", " +
                           std::to_string(perTurn) + " per turn" + (left ? ", left hand" : "");
        SCOPED_TRACE(name);
        int level = 5 + game;
        TableLayer* table = dealtTable(generated ? tablelayertest::generatedDeal(level) : tablelayertest::storedDeal(level));
        // A failed ASSERT returns from playGames, so the first broken game also ends the run of
        // games after it.
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(tablelayertest::viewMismatch(table), "");
        int step = 0;
        for (; step < kActionsPerGame; ++step) {
            std::string action = act();
            // The order matters: viewMismatch reports a card that is animating or off its place,
            // so it can only be asked once the table is at rest.
            ASSERT_TRUE(settle()) << "step " << step << ": " << action << " did not settle";
            ASSERT_EQ(tablelayertest::viewMismatch(table), "") << "step " << step << ": " << action;
            ASSERT_FALSE(table->isHoldingTouch()) << "step " << step << ": " << action;
            std::vector<std::string> events = takeEvents();
            // The game goes on after a loss; what this call changes is checked after the next
            // action.
            if (std::find(events.begin(), events.end(), "lose") != events.end()) table->loseContinue();
            if (std::find(events.begin(), events.end(), "winAuto") != events.end()) {
                // The callback was only written down, so the finish has to be started here. The
                // events were taken just before, so the count below sees only what came after, and
                // "win" must be reported exactly once.
                table->win();
                ASSERT_TRUE(settle()) << "the finish did not settle";
                ASSERT_EQ(tablelayertest::viewMismatch(table), "") << "after the finish";
                events = takeEvents();
                EXPECT_EQ(std::count(events.begin(), events.end(), "win"), 1);
                break;
            }
        }
        RecordProperty("game" + std::to_string(game),
                       std::to_string(step) + " actions, " +
                           std::to_string(table->getTableData()->getMove()->getMoveColumns().size()) + " moves recorded");
        // Taken off the scene before the next game adds its own table, and the pointer is cleared
        // so that the touch listener does not reach a removed one.
        table->removeFromParent();
        m_table = nullptr;
    }
}
