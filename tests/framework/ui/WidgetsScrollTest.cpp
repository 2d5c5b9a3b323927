// Clip and scroll layers: the scissor rectangle set and restored, the drag with its resistance,
// the release speed, coasting with its braking and spring-back, and the setters.
#include <cmath>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLClipLayer.h"
#include "framework/ui/QLScrollLayer.h"
#include "WidgetsTestSupport.h"

using namespace quillo2d;
using widgetstest::WidgetsTest;

namespace {

// A plain coloured layer, used because it draws a quad whose scissor state can be read back.
engine::LayerColor* block(float x, float y, float w, float h) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), w, h);
    layer->setPosition(engine::Vec2(x, y));
    return layer;
}

// The scissor state each drawn quad met, in drawing order.
std::vector<engine::ScissorState> drawnScissors() {
    // The renderer's list starts anew with each frame, so a frame has to run after a change before
    // this shows its effect.
    std::vector<engine::ScissorState> states;
    for (const auto& drawn : engine::Director::getInstance()->getRenderer()->getDrawnQuads())
        states.push_back(drawn.scissor);
    return states;
}

} // namespace

// Four blocks are drawn in tree order: one in outer, one in inner, a second one in outer and one
// outside both. The third shows that outer's rectangle is put back after inner, the fourth that
// scissoring is switched off after outer.
TEST_F(WidgetsTest, ClipLayersScissorTheirChildrenAndPutTheOuterRectangleBack) {
    engine::Node* scaled = engine::Node::create();
    scaled->setScale(2.0f);
    m_scene->addChild(scaled);
    QLClipLayer* outer = QLClipLayer::create(engine::Size(100.0f, 50.0f));
    outer->setPosition(engine::Vec2(10.0f, 20.0f));
    scaled->addChild(outer);
    outer->addChild(block(0, 0, 10, 10));
    QLClipLayer* inner = QLClipLayer::create(engine::Size(20.0f, 10.0f));
    inner->setPosition(engine::Vec2(5.0f, 5.0f));
    outer->addChild(inner);
    inner->addChild(block(0, 0, 5, 5));
    outer->addChild(block(30, 0, 10, 10));
    m_scene->addChild(block(0, 0, 10, 10));
    frames(1);

    std::vector<engine::ScissorState> states = drawnScissors();
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(states.size(), 4u);
    // The parent's scale of 2 applies to position and size: (10, 20) with 100 x 50 becomes (20,
    // 40) with 200 x 100. The inner origin is (10 + 5, 20 + 5) * 2 = (30, 50), and its size 40 x
    // 20.
    engine::Rect outerRect(20.0f, 40.0f, 200.0f, 100.0f);
    engine::Rect innerRect(30.0f, 50.0f, 40.0f, 20.0f);
    EXPECT_TRUE(states[0].enabled);
    EXPECT_EQ(states[0].rect, outerRect);
    EXPECT_TRUE(states[1].enabled);
    EXPECT_EQ(states[1].rect, innerRect);
    EXPECT_EQ(states[2].rect, outerRect);
    EXPECT_FALSE(states[3].enabled);

    // The cached rectangle follows a move; without clipping nothing is scissored.
    outer->setPosition(engine::Vec2(0.0f, 0.0f));
    frames(1);
    EXPECT_EQ(drawnScissors()[0].rect, engine::Rect(0.0f, 0.0f, 200.0f, 100.0f));
    outer->setClipToBounds(false);
    inner->setClipToBounds(false);
    frames(1);
    for (const auto& state : drawnScissors()) EXPECT_FALSE(state.enabled);
}

// The frame covers 50 to 150 on both axes. A touch outside it is refused while clipping is on,
// since nothing is visible there; with clipping off the content may show beyond the frame, so the
// touch is accepted.
TEST_F(WidgetsTest, ScrollLayerRefusesTouchesByDirectionAndFrame) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 400.0f));
    layer->setPosition(engine::Vec2(50.0f, 50.0f));
    m_scene->addChild(layer);
    engine::Touch touch;
    struct Case {
        const char* name;
        QLScrollLayer::Direction direction;
        bool clip;
        float x, y;
        bool accepted;
    } cases[] = {
        {"inside", QLScrollLayer::DirectionBoth, true, 60, 60, true},
        {"outside the frame", QLScrollLayer::DirectionBoth, true, 200, 200, false},
        {"outside, clipping off", QLScrollLayer::DirectionBoth, false, 200, 200, true},
        {"no direction", QLScrollLayer::DirectionNone, true, 60, 60, false},
    };
    for (const auto& c : cases) {
        layer->setDirection(c.direction);
        layer->setClipToBounds(c.clip);
        touch.setTouchInfo(1, engine::Vec2(c.x, c.y));
        EXPECT_EQ(layer->onTouchBegan(&touch, nullptr), c.accepted) << c.name;
    }
    layer->setVisible(false);
    layer->setDirection(QLScrollLayer::DirectionBoth);
    // A point inside the frame with a direction set, so that being invisible is the sole reason
    // left to refuse the touch.
    touch.setTouchInfo(1, engine::Vec2(60.0f, 60.0f));
    EXPECT_FALSE(layer->onTouchBegan(&touch, nullptr)) << "invisible";
}

// Beyond an edge the finger's movement is multiplied by a factor: 10 * 0.3 = 3, or 8 * 0.25 = 2
// for the soft bounce. With a limit of 5 points the factor is 0.05, so 40 gives 2, and 400 would
// give 20 but is held at 5.
TEST_F(WidgetsTest, ScrollLayerDragMeetsResistanceBeyondItsEdges) {
    struct Case {
        const char* name;
        QLScrollLayer::Bounce bounce;
        float maxBounceDistance;
        float fingerDy;
        float expectedY;
    } cases[] = {
        // Content 400 high in a 100-high frame: valid offsets -300..0, the drag starts at 0.
        {"inside the range", QLScrollLayer::BounceNormal, -1, -50, -50},
        {"past the top at 0.3", QLScrollLayer::BounceNormal, -1, 10, 3},
        {"soft bounce at 0.25", QLScrollLayer::BounceSoft, -1, 8, 2},
        {"no bounce holds the edge", QLScrollLayer::BounceNone, -1, 30, 0},
        {"a 5-point limit slows to 5 %", QLScrollLayer::BounceNormal, 5, 40, 2},
        {"and holds at the limit", QLScrollLayer::BounceNormal, 5, 400, 5},
    };
    for (const auto& c : cases) {
        QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 400.0f));
        m_scene->addChild(layer);
        layer->setBounce(c.bounce);
        // A value of -1 sets no limit, which leaves the plain factors in force.
        layer->setMaxBounceDistanceY(c.maxBounceDistance);
        int scrolls = 0;
        layer->didScrollCallback = [&scrolls](QLScrollLayer*) { ++scrolls; };
        engine::Touch touch;
        touch.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
        ASSERT_TRUE(layer->onTouchBegan(&touch, nullptr));
        touch.moveTo(engine::Vec2(50.0f, 50.0f + c.fingerDy));
        layer->onTouchMoved(&touch, nullptr);
        EXPECT_NEAR(layer->getContentOffset().y, c.expectedY, 1e-3) << c.name;
        EXPECT_EQ(layer->getContentOffset().x, 0.0f) << c.name << ": content as wide as the frame";
        // A drag reports one scroll per move, even where the offset is held at the edge and does
        // not change.
        EXPECT_EQ(scrolls, 1) << c.name;
        layer->removeFromParent();
    }
}

TEST_F(WidgetsTest, ScrollLayerFollowsTheFingerItAcceptedOnly) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 400.0f));
    // Starts inside the valid range of -300 to 0, so the drag follows the finger without
    // resistance.
    layer->setContentOffset(engine::Vec2(0.0f, -100.0f), false);
    m_scene->addChild(layer);
    engine::Touch first, second;
    first.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
    ASSERT_TRUE(layer->onTouchBegan(&first, nullptr));
    second.setTouchInfo(2, engine::Vec2(300.0f, 300.0f));
    // The second finger lies outside the frame and comes while another is followed; it must be
    // refused.
    EXPECT_FALSE(layer->onTouchBegan(&second, nullptr));
    first.moveTo(engine::Vec2(50.0f, 70.0f));
    layer->onTouchMoved(&first, nullptr);
    second.moveTo(engine::Vec2(300.0f, 200.0f));
    layer->onTouchMoved(&second, nullptr);
    // The first finger's 20 points are applied and the second one's 100 are ignored: -100 + 20 =
    // -80.
    EXPECT_FLOAT_EQ(layer->getContentOffset().y, -80.0f);
    layer->onTouchEnded(&first, nullptr);
    EXPECT_TRUE(layer->isDecelerating());
}

TEST_F(WidgetsTest, ScrollLayerReleaseSpeedIsLimitedAndComesFromTheLastTenthOfASecond) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 10000.0f));
    m_scene->addChild(layer);
    // The middle of a very long content keeps the drag away from the edges, where resistance would
    // falsify the speed.
    layer->setContentOffset(engine::Vec2(0.0f, -5000.0f), false);
    bool endFlag = true;
    layer->endDragCallback = [&endFlag](QLScrollLayer*, bool moving) { endFlag = moving; };
    engine::Touch touch;

    // 90 points in 10 ms: far past the limit.
    touch.setTouchInfo(1, engine::Vec2(50.0f, 0.0f));
    layer->onTouchBegan(&touch, nullptr);
    advanceClock(0.01);
    touch.moveTo(engine::Vec2(50.0f, 90.0f));
    layer->onTouchMoved(&touch, nullptr);
    layer->onTouchEnded(&touch, nullptr);
    // 90 points in 0.01 s would be 9000 points per second; the speed is cut to 8000.
    EXPECT_FLOAT_EQ(layer->getVelocity().y, 8000.0f);
    EXPECT_TRUE(endFlag);
    // Each part ends at rest, so the coasting of one release does not carry over into the next
    // drag.
    layer->stopScrollDecelerating();

    // The finger rests 0.2 s after its last move, then lifts 10 points further on.
    touch.setTouchInfo(2, engine::Vec2(50.0f, 0.0f));
    layer->onTouchBegan(&touch, nullptr);
    advanceClock(0.05);
    touch.moveTo(engine::Vec2(50.0f, -30.0f));
    layer->onTouchMoved(&touch, nullptr);
    // This pause is longer than the tenth of a second that counts, which puts the earlier 30-point
    // move out of the measurement.
    advanceClock(0.2);
    touch.moveTo(engine::Vec2(50.0f, -40.0f));
    layer->onTouchEnded(&touch, nullptr);
    // The lift itself counts as a last move: 10 points in 0.2 s give -50. Averaged over the whole
    // drag it would be -40 / 0.25 = -160.
    EXPECT_NEAR(layer->getVelocity().y, -50.0f, 0.5f);
    // The flag was true before, so the callback must have set it: a release this slow is reported
    // as not moving on, although its speed is not zero.
    EXPECT_FALSE(endFlag);
    layer->stopScrollDecelerating();

    // An end without a move is no drag.
    touch.setTouchInfo(3, engine::Vec2(50.0f, 0.0f));
    layer->onTouchBegan(&touch, nullptr);
    layer->onTouchEnded(&touch, nullptr);
    EXPECT_FALSE(layer->isDecelerating());
}

// A drag of 50 points in 0.05 s gives 1000 points per second. Each frame multiplies the speed by
// 0.95, so it falls below 1 after about 135 frames, and the 200 frames run below are enough to
// stop.
TEST_F(WidgetsTest, ScrollLayerCoastsWithAPerFrameDecayAndStops) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 100000.0f));
    m_scene->addChild(layer);
    // Half-way through a huge content, so no edge can interfere with the decay.
    layer->setContentOffset(engine::Vec2(0.0f, -50000.0f), false);
    engine::Touch touch;
    touch.setTouchInfo(1, engine::Vec2(50.0f, 0.0f));
    layer->onTouchBegan(&touch, nullptr);
    advanceClock(0.05);
    touch.moveTo(engine::Vec2(50.0f, 50.0f));
    layer->onTouchMoved(&touch, nullptr);
    layer->onTouchEnded(&touch, nullptr);
    float released = layer->getVelocity().y;
    EXPECT_NEAR(released, 1000.0f, 1.0f);
    frames(1);
    EXPECT_NEAR(layer->getVelocity().y, released * 0.95f, 0.01f);
    frames(200);
    EXPECT_FALSE(layer->isDecelerating());
    EXPECT_LE(std::fabs(layer->getVelocity().y), 1.0f);
    // The geometric sum of the per-frame steps: v dt / (1 - 0.95).
    EXPECT_NEAR(layer->getContentOffset().y, -50000.0f + 50.0f + released * widgetstest::kFrame / 0.05f, 2.0f);
}

// The release at -1000 points per second starts from -50, with the bottom end at 100 - 400 = -300,
// so the coasting reaches that end while still fast.
TEST_F(WidgetsTest, ScrollLayerCoastingPastAnEdgeBrakesHardAndSpringsBack) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 400.0f));
    m_scene->addChild(layer);
    engine::Touch touch;
    touch.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
    layer->onTouchBegan(&touch, nullptr);
    advanceClock(0.05);
    touch.moveTo(engine::Vec2(50.0f, 0.0f));
    layer->onTouchMoved(&touch, nullptr);
    layer->onTouchEnded(&touch, nullptr);
    ASSERT_NEAR(layer->getVelocity().y, -1000.0f, 1.0f);

    // The overshoot and the way back are passing states, so they are gathered frame by frame;
    // after the loop neither would be visible.
    float lowest = 0.0f;
    bool sawRelocation = false;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lowest = std::min(lowest, layer->getContentOffset().y);
        sawRelocation = sawRelocation || layer->isRelocating();
    }
    // It ran past the bottom end (-300) by less than the 30 % room, then came back to it.
    EXPECT_LT(lowest, -300.0f);
    // The room is 30 % of the 100-point frame, so the offset must stay above -330.
    EXPECT_GT(lowest, -330.0f);
    EXPECT_TRUE(sawRelocation);
    EXPECT_FALSE(layer->isRelocating());
    EXPECT_NEAR(layer->getContentOffset().y, -300.0f, 1e-3);
}

// Content 60 wide in a 100-wide frame has no horizontal range at all: its resting place is x = 0,
// and a drag may not move it from there.
TEST_F(WidgetsTest, ScrollLayerNarrowContentStaysAtTheLeftAndSpringsBackWhenPutElsewhere) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(60.0f, 400.0f));
    m_scene->addChild(layer);
    std::vector<float> reported;
    layer->didScrollCallback = [&reported](QLScrollLayer* scroll) { reported.push_back(scroll->getContentOffset().x); };
    engine::Touch touch;
    touch.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
    layer->onTouchBegan(&touch, nullptr);
    touch.moveTo(engine::Vec2(10.0f, 50.0f));
    layer->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(layer->getContentOffset().x, 0.0f);
    layer->onTouchEnded(&touch, nullptr);
    // Lets the release settle, so that the reports collected after the clear come from the offset
    // set below.
    frames(5);

    reported.clear();
    // An offset set without animation is not clamped: the content really stands at 30 first and
    // then springs back.
    layer->setContentOffset(engine::Vec2(30.0f, 0.0f), false);
    EXPECT_EQ(layer->getContentOffset().x, 30.0f);
    EXPECT_TRUE(layer->isRelocating());
    frames(20);
    // After 20 frames the content is still under way, which shows that it returns gradually and
    // does not jump; 60 frames are enough to finish.
    EXPECT_GT(layer->getContentOffset().x, 0.0f);
    frames(40);
    EXPECT_FALSE(layer->isRelocating());
    EXPECT_NEAR(layer->getContentOffset().x, 0.0f, 1e-3);
    // The spring-back is reported frame by frame, its end included.
    EXPECT_GT(reported.size(), 20u);
    EXPECT_NEAR(reported.back(), 0.0f, 1e-3);
}

// The movement takes one second, and the 70 frames leave some to spare. The number of reports
// shows that the callback follows the movement, and the last one that the final position is
// reported too.
TEST_F(WidgetsTest, ScrollLayerAnimatedOffsetIsReportedToItsEnd) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 1000.0f));
    m_scene->addChild(layer);
    std::vector<float> reported;
    layer->didScrollCallback = [&reported](QLScrollLayer* scroll) { reported.push_back(scroll->getContentOffset().y); };
    // 400 points at 400 points per second.
    layer->setContentOffset(engine::Vec2(0.0f, -400.0f), true);
    frames(70);
    EXPECT_NEAR(layer->getContentOffset().y, -400.0f, 1e-3);
    // ASSERT, because back() on an empty list is undefined.
    ASSERT_GT(reported.size(), 50u);
    EXPECT_NEAR(reported.back(), -400.0f, 1e-3);
}

// The deceleration is the factor applied to the speed in each frame, so it is held between 0 and
// 0.99: at 1 the coasting would not slow down at all.
TEST_F(WidgetsTest, ScrollLayerSettersAndChildren) {
    QLScrollLayer* layer = QLScrollLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 400.0f));
    struct Case {
        float given, stored;
    } decelerations[] = {{1.5f, 0.99f}, {1.0f, 0.99f}, {-1.0f, 0.0f}, {0.5f, 0.5f}};
    for (const auto& c : decelerations) {
        layer->setDeceleration(c.given);
        EXPECT_FLOAT_EQ(layer->getDeceleration(), c.stored) << c.given;
    }

    int scrolls = 0;
    layer->didScrollCallback = [&scrolls](QLScrollLayer*) { ++scrolls; };
    // The size the frame already has: nothing changes, so no scroll may be reported.
    layer->setBoundSize(engine::Size(100.0f, 100.0f));
    EXPECT_EQ(scrolls, 0);
    layer->setContentOffset(engine::Vec2(0.0f, -300.0f), false);
    scrolls = 0;
    // A taller frame leaves the offset out of range: it comes back at once.
    layer->setContentSize(engine::Size(100.0f, 200.0f));
    EXPECT_EQ(layer->getBoundSize(), engine::Size(100.0f, 200.0f));
    EXPECT_FLOAT_EQ(layer->getContentOffset().y, -200.0f);
    EXPECT_EQ(scrolls, 1);

    engine::Node* content = engine::Node::create();
    engine::Node* fixed = engine::Node::create();
    // Ordinary children go into the container and scroll with it, while addChildToBound attaches
    // to the layer itself and so stays in place.
    layer->addChild(content, 3, 7);
    layer->addChildToBound(fixed);
    EXPECT_EQ(content->getParent(), layer->getContainer());
    EXPECT_EQ(fixed->getParent(), layer);
    EXPECT_EQ(layer->getChildByTag(7), content);
    // Lookup and count speak for the container: the count is 1, although the layer itself also
    // holds the container and the fixed node.
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    layer->addChild(nullptr);
    // Clears the scrolled content alone; the fixed node has to keep its parent.
    layer->removeAllChildren();
    EXPECT_EQ(content->getParent(), nullptr);
    EXPECT_EQ(fixed->getParent(), layer);
}
