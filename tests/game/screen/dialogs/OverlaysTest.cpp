// The prop overlays: message mode, the magic flight and its effect, the shuffle's gather,
// riffle and deal timeline, and the hint's moves out and back, the recycle fanned like the waste.
#include <gtest/gtest.h>

#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "engine/base/Random.h"
#include "engine/effects/Armature.h"
#include "engine/media/Label.h"
#include "engine/scene/Scene.h"
#include "game/rules/CardData.h"
#include "game/screen/dialogs/HintLayer.h"
#include "game/screen/dialogs/MagicLayer.h"
#include "game/screen/dialogs/ShuffleLayer.h"
#include "game/table/CardNode.h"
#include "game/table/MoveColumnNode.h"
#include "ScreenFixture.h"

using screentest::ScreenTest;

namespace {

// Builds one HintData from its source and target places and world points, so the tests need no
// real table. The late index is fixed at 0, since no test here varies it. The cards are all face
// up and go into the list in the order they would lie from preIndex onwards.
HintData* move(CardType preType, int preColumn, int preIndex, CardType lateType, int lateColumn,
               const engine::Vec2& from, const engine::Vec2& to, int cards = 1) {
    HintData* hint = HintData::create();
    hint->setPre(preType, preColumn, preIndex);
    hint->setLate(lateType, lateColumn, 0);
    hint->setPreCardPosWorld(from);
    hint->setLateCardPosWorld(to);
    CardList list;
    for (int i = 0; i < cards; ++i) {
        // Ids stay within 1 to 52 however deep the index is: preIndex 3 with two cards gives ids 4
        // and 5, while an index of 52 wraps round to 1.
        CardData* card = CardData::create(1 + (preIndex + i) % 52);
        card->setIsForward(true);
        list.pushBack(card);
    }
    hint->setCards(list);
    return hint;
}

// Collects only the direct children of the wanted type, in child order, which is why the tests can
// pick a column by its place in the result. The pointers are not retained, so they must not be
// used once the overlay has dropped those children.
template <typename T>
std::vector<T*> childrenOf(engine::Node* node) {
    std::vector<T*> out;
    for (engine::Node* child : node->getChildren())
        if (auto* typed = dynamic_cast<T*>(child)) out.push_back(typed);
    return out;
}

// Shares one running scene and one close counter between the overlays of a test. Timings are
// checked by stepping the clock with seconds() and reading m_closed just before and just after the
// expected moment.
class OverlaysTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        m_scene = runScene();
    }
    template <typename T>
    T* show(T* overlay, quillo2d::QLAlertBase::Animation animation) {
        // An ASSERT can only be used in a function that returns void, so this helper has to make
        // do with EXPECT.
        EXPECT_NE(overlay, nullptr);
        overlay->closeCallback = [this]() { ++m_closed; };
        overlay->setAnimation(animation);
        overlay->showInNode(m_scene);
        // The overlay takes itself off the scene when it closes. This extra reference keeps the
        // pointer valid for the checks on getParent() and for calls made after closing; TearDown
        // gives it back.
        overlay->retain();
        m_overlays.push_back(overlay);
        return overlay;
    }
    void TearDown() override {
        // Balances the retain in show(), once per shown overlay, before the base fixture takes its
        // own state down.
        for (engine::Ref* overlay : m_overlays) overlay->release();
        ScreenTest::TearDown();
    }
    engine::Scene* m_scene = nullptr;
    int m_closed = 0;
    std::vector<engine::Ref*> m_overlays;
};

TEST_F(OverlaysTest, WithNothingToDoBothPropsShowTheirMessageForOneSecond) {
    HintList none;
    HintList one;
    // A valid gathering move, so that the shuffle case has exactly one empty list and shows that a
    // single empty list is enough for the message.
    one.pushBack(move(kCardTypeQueue, 2, 1, kCardTypeQueue, 0, engine::Vec2(100, 300), engine::Vec2(100, 500)));
    // Each overlay is made by a lambda when its turn comes, not while the table is built, so that
    // its time starts at zero in its own pass of the loop.
    struct Case { const char* name; std::function<quillo2d::QLAlertBase*()> make; const char* text; } cases[] = {
        {"magic", [&]() { return show(MagicLayer::create(none), quillo2d::QLAlertBase::Pop); }, "No card can be moved"},
        {"shuffle one list empty", [&]() { return show(ShuffleLayer::create(one, none), quillo2d::QLAlertBase::Pop); },
         "Nothing to shuffle"},
    };
    for (const auto& c : cases) {
        // The counter belongs to the fixture, so the close of the previous case must be cleared
        // before the next overlay is shown.
        m_closed = 0;
        quillo2d::QLAlertBase* overlay = c.make();
        EXPECT_FLOAT_EQ(overlay->alertShadowOpacity(), 0.8f) << c.name;
        auto labels = childrenOf<engine::Label>(overlay->getContainer());
        ASSERT_EQ(labels.size(), 1u) << c.name;
        EXPECT_EQ(labels[0]->getString(), c.text);
        // The times add up within a case: 0.6 s for the picture, 0.95 s with no close yet, 1.05 s
        // with the close reported, and 1.45 s with the overlay off the scene. That brackets the
        // one second between 0.95 and 1.05.
        seconds(0.6f);
        if (std::string(c.name) == "magic") {
            EXPECT_NE(shot("MagicLayer_message_en_phone"), "");
        }
        seconds(0.35f);
        EXPECT_EQ(m_closed, 0) << c.name;
        seconds(0.1f);
        EXPECT_EQ(m_closed, 1) << c.name;
        seconds(0.4f);
        EXPECT_EQ(overlay->getParent(), nullptr) << c.name;
    }
}

// Follows one two-card column through its flight by bracketing each moment in 0.05 s steps: it
// appears between 1.65 and 1.70 s, lands between 3.65 and 3.70 s, and the close is reported
// between 4.15 and 4.20 s.
TEST_F(OverlaysTest, MagicFliesThroughTheMiddleArrivesAt367AndClosesAt417) {
    engine::Vec2 from(100, 300), to(380, 600);
    HintList moves;
    moves.pushBack(move(kCardTypeQueue, 2, 3, kCardTypeQueue, 5, from, to, 2));
    MagicLayer* overlay = show(MagicLayer::create(moves), quillo2d::QLAlertBase::None);
    EXPECT_FLOAT_EQ(overlay->alertShadowOpacity(), 0.0f);
    auto columns = childrenOf<MoveColumnNode>(overlay);
    ASSERT_EQ(columns.size(), 1u);
    MoveColumnNode* column = columns[0];
    EXPECT_FALSE(column->isVisible());
    auto effects = childrenOf<engine::Armature>(overlay);
    ASSERT_EQ(effects.size(), 1u);
    // The column is placed by its left edge and the effect by its centre, hence the half card
    // width added to the starting x.
    EXPECT_NEAR(effects[0]->getPositionX(), from.x + CardNode::getSize().width / 2, 0.01f);
    seconds(1.65f);
    EXPECT_FALSE(column->isVisible());
    seconds(0.05f);
    EXPECT_TRUE(column->isVisible());
    seconds(1.0f); // 2.70: in the middle
    EXPECT_NEAR(column->getPositionX(), winSize().width / 2, 0.5f);
    seconds(0.95f); // 3.65
    // Still more than half a point away one step before landing, so the exact match that follows
    // proves the arrival time and not merely the target.
    EXPECT_GT(column->getPosition().distance(to), 0.5f);
    seconds(0.05f); // 3.70
    EXPECT_EQ(column->getPosition(), to);
    EXPECT_NE(shot("MagicLayer_move_en_phone"), "");
    seconds(0.45f); // 4.15
    EXPECT_EQ(m_closed, 0);
    seconds(0.05f);
    EXPECT_EQ(m_closed, 1);
}

// Five gathering entries with different sources show which of them set the wait before the riffle.
// The checks then walk the timeline at 1.3, 1.4, 2.3, 3.55 and 3.65 s, each wait adding to the
// ones before.
TEST_F(OverlaysTest, ShuffleWithItsDeepestGatherAtColumnThreeIndexFiveRifflesAt13DealsAt23ClosesAt36) {
    engine::Vec2 gather(240, 700);
    HintList gathering, dealing;
    gathering.pushBack(move(kCardTypeQueue, 3, 5, kCardTypeHeap, 1, engine::Vec2(300, 300), gather));
    gathering.pushBack(move(kCardTypeQueue, 2, 1, kCardTypeHeap, 1, engine::Vec2(200, 350), gather));
    // Neither tableau column 1 nor the waste raises the wait; the stock is not moved at all.
    gathering.pushBack(move(kCardTypeQueue, 1, 9, kCardTypeHeap, 1, engine::Vec2(150, 250), gather));
    gathering.pushBack(move(kCardTypeHeap, 0, 6, kCardTypeHeap, 1, engine::Vec2(100, 700), gather));
    // Source and target are the same point here. The entry still gets a column of its own, which
    // is why six columns are expected below.
    gathering.pushBack(move(kCardTypeHeap, 1, 7, kCardTypeHeap, 1, gather, gather));
    dealing.pushBack(move(kCardTypeQueue, 3, 5, kCardTypeHeap, 1, engine::Vec2(300, 300), gather));
    // The 0.8 s comes from the entry at column 3, index 5. Had column 1, index 9 counted, the
    // result would have been its longer 1.0 s.
    EXPECT_FLOAT_EQ(ShuffleLayer::gatherDelay(gathering), 0.8f);

    ShuffleLayer* overlay = show(ShuffleLayer::create(gathering, dealing), quillo2d::QLAlertBase::None);
    auto columns = childrenOf<MoveColumnNode>(overlay);
    // Five gathering columns come first, in list order, and the single dealt one last, so indices
    // 0 to 4 are gathering and 5 is dealing.
    ASSERT_EQ(columns.size(), 6u);
    MoveColumnNode* deepest = columns[0];
    MoveColumnNode* late = columns[2]; // column 1, index 9: d = 1.0 s
    MoveColumnNode* dealt = columns[5];
    seconds(1.3f);
    EXPECT_EQ(deepest->getPosition(), gather);
    EXPECT_NE(late->getPosition(), gather); // the riffle begins before it has arrived
    seconds(0.1f);
    EXPECT_LT(deepest->getPositionX(), gather.x); // right-handed: the riffle swings left
    EXPECT_FALSE(dealt->isVisible());
    seconds(0.9f); // 2.3
    EXPECT_TRUE(dealt->isVisible());
    // The one column left is the dealt one. The gathering pointers taken above, deepest and late,
    // are not used from here on.
    EXPECT_EQ(childrenOf<MoveColumnNode>(overlay).size(), 1u); // every gathering column has gone
    EXPECT_NE(shot("ShuffleLayer_en_phone"), "");
    seconds(1.25f); // 3.55
    EXPECT_EQ(m_closed, 0);
    seconds(0.1f);
    EXPECT_EQ(m_closed, 1);
}

// Same gather as the deepest one in the test before, so the riffle again starts at 1.3 s and 1.4 s
// catches it in its swing; only the side differs.
TEST_F(OverlaysTest, InLeftHandedModeTheRiffleSwingsRight) {
    // This setting is shared by the whole process, so it is put back to 0 at the end for the tests
    // that follow.
    DataManager::sharedAppSettings()->setLeftHandMode(1);
    engine::Vec2 gather(240, 700);
    HintList gathering, dealing;
    gathering.pushBack(move(kCardTypeQueue, 3, 5, kCardTypeHeap, 1, engine::Vec2(300, 300), gather));
    dealing.pushBack(move(kCardTypeQueue, 3, 5, kCardTypeHeap, 1, engine::Vec2(300, 300), gather));
    ShuffleLayer* overlay = show(ShuffleLayer::create(gathering, dealing), quillo2d::QLAlertBase::None);
    MoveColumnNode* column = childrenOf<MoveColumnNode>(overlay)[0];
    seconds(1.4f);
    EXPECT_GT(column->getPositionX(), gather.x);
    DataManager::sharedAppSettings()->setLeftHandMode(0);
}

// With three hints the starts fall at 0, 2.5 and 5 s and the close at 3 x 2.5 = 7.5 s, which the
// checks at 7.45 and 7.55 s enclose. The second half cuts a fresh overlay short by a touch.
TEST_F(OverlaysTest, HintsPlayOneEvery25SecondsAndATouchClosesAtOnce) {
    HintList hints;
    for (int i = 0; i < 3; ++i)
        hints.pushBack(move(kCardTypeQueue, i, 2, kCardTypeQueue, 6, engine::Vec2(60 + 60 * i, 300), engine::Vec2(400, 500)));
    HintLayer* overlay = show(HintLayer::create(hints), quillo2d::QLAlertBase::None);
    EXPECT_FLOAT_EQ(overlay->alertShadowOpacity(), 0.7f);
    auto columns = childrenOf<MoveColumnNode>(overlay);
    ASSERT_EQ(columns.size(), 3u);
    seconds(0.1f);
    EXPECT_TRUE(columns[0]->isVisible());
    EXPECT_FALSE(columns[1]->isVisible());
    seconds(1.0f);
    EXPECT_EQ(columns[0]->getPosition(), engine::Vec2(400, 500));
    EXPECT_NE(shot("HintLayer_en_phone"), "");
    seconds(1.5f); // 2.6
    EXPECT_TRUE(columns[1]->isVisible());
    seconds(4.85f); // 7.45
    EXPECT_EQ(m_closed, 0);
    seconds(0.1f);
    EXPECT_EQ(m_closed, 1);

    // The first overlay has already reported its close, so the count starts again for the touched
    // one and must end at exactly one.
    m_closed = 0;
    HintLayer* touched = show(HintLayer::create(hints), quillo2d::QLAlertBase::None);
    seconds(0.5f);
    tap(10, 10);
    // A second touch and a key while it closes report nothing more.
    tap(10, 10);
    touched->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(m_closed, 1);
}

// A move from heap column 0 to heap column 1 is drawn as single CardNodes instead of one
// MoveColumnNode, because its cards start at different offsets.
TEST_F(OverlaysTest, AFiveCardRecycleStacksTwoAndFansThree) {
    HintList hints;
    engine::Vec2 waste(200, 650), stock(400, 650);
    hints.pushBack(move(kCardTypeHeap, 0, 0, kCardTypeHeap, 1, waste, stock, 5));
    HintLayer* overlay = show(HintLayer::create(hints), quillo2d::QLAlertBase::None);
    auto cards = childrenOf<CardNode>(overlay);
    ASSERT_EQ(cards.size(), 5u);
    const float r = 480 / 1620.0f;
    // With r about 0.296 the starting x values are 200, 200, 200, 227.85 and 255.70: the first two
    // cards lie hidden under the third, and the last three form the fan.
    float offsets[] = {0, 0, 0, 94 * r, 188 * r};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(cards[k]->getPositionX(), waste.x + offsets[k], 0.01f) << k;
        // The cards already stand in their starting places before time has run, but stay hidden
        // until the hint plays.
        EXPECT_FALSE(cards[k]->isVisible()) << k;
    }
    seconds(1.1f);
    // The fan closes on the way: whatever the offset at the start, all five end on the same point.
    for (CardNode* card : cards) EXPECT_EQ(card->getPosition(), stock);
    seconds(2.5f);
    EXPECT_TRUE(childrenOf<CardNode>(overlay).empty());
}

} // namespace
