// The page scroller: snapping to the nearest page, flicks, the rubber band and the setters.
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLScrollPageLayer.h"
#include "WidgetsTestSupport.h"

using namespace quillo2d;
using widgetstest::WidgetsTest;

namespace {

// Five pages of 100 in a 100-wide view: page i is centred at x = -100 i.
QLScrollPageLayer* fivePages(engine::Node* parent) {
    // The view size comes first, then the page size, then the number of pages.
    QLScrollPageLayer* layer =
        QLScrollPageLayer::create(engine::Size(100.0f, 100.0f), engine::Size(100.0f, 100.0f), 5);
    parent->addChild(layer);
    return layer;
}

// Drives the page layer's touch handlers directly, without the dispatcher, and advances the clock
// by hand, so the release speed is exactly the one a case asks for.
class PageTest : public WidgetsTest {
protected:
    // A drag by dx whose last step moves at the given speed for 10 ms before the release.
    void flick(QLScrollPageLayer* layer, float dx, float velocity) {
        const double lastStep = 0.01;
        // For -350 points per second the last step is -3.5 points. The first move covers the rest
        // of dx with the clock standing still, so the release speed comes from the last step.
        float last = velocity * static_cast<float>(lastStep);
        engine::Touch touch;
        touch.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
        ASSERT_TRUE(layer->onTouchBegan(&touch, nullptr));
        touch.moveTo(engine::Vec2(50.0f + dx - last, 50.0f));
        layer->onTouchMoved(&touch, nullptr);
        advanceClock(lastStep);
        touch.moveTo(engine::Vec2(50.0f + dx, 50.0f));
        layer->onTouchMoved(&touch, nullptr);
        layer->onTouchEnded(&touch, nullptr);
    }
};

} // namespace

// From page 2, a drag of 10 points left would fall back to page 2 as the nearest. At 350 points
// per second or more the release goes one page on instead, and at 4000 still just one; on the last
// page there is none to go to, so it stays at 4.
TEST_F(PageTest, ReleaseSnapsToTheNearestPageOrOnePageOnAfterAFlick) {
    struct Case {
        const char* name;
        int startPage;
        float dx, velocity;
        int page;
    } cases[] = {
        // Slow releases: the switch lies halfway between two centred pages.
        {"49 points left", 0, -49, -10, 0},
        {"51 points left", 0, -51, -10, 1},
        {"149 points left", 0, -149, -10, 1},
        {"flick of 349 per second", 2, -10, -349, 2},
        {"flick of 350 per second", 2, -10, -350, 3},
        {"fast flick still one page", 2, -40, -4000, 3},
        {"flick right", 2, 10, 350, 1},
        {"flick on the last page", 4, -10, -350, 4},
    };
    for (const auto& c : cases) {
        QLScrollPageLayer* layer = fivePages(m_scene);
        // Set before the callbacks are attached, so this jump does not appear in the lists.
        layer->setCurrentPage(c.startPage);
        std::vector<int> willMove, didMove;
        layer->willMoveToPageCallback = [&willMove](QLScrollPageLayer*, int page) { willMove.push_back(page); };
        layer->didMoveToPageCallback = [&didMove](QLScrollPageLayer*, int page) { didMove.push_back(page); };
        flick(layer, c.dx, c.velocity);
        EXPECT_EQ(layer->getCurrentPage(), c.page) << c.name;
        // The callback comes exactly once per release, even when the target is the page the drag
        // began on.
        EXPECT_EQ(willMove, std::vector<int>({c.page})) << c.name;
        // The arrival is not reported during the release itself but after the movement, which the
        // 45 frames below leave time for.
        EXPECT_TRUE(didMove.empty()) << c.name;
        frames(45);
        EXPECT_EQ(didMove, std::vector<int>({c.page})) << c.name;
        EXPECT_NEAR(layer->getContainer()->getPositionX(), -100.0f * c.page, 1e-3) << c.name;
        layer->removeFromParent();
    }
}

TEST_F(PageTest, DraggingPastTheEndsMeetsTheRubberBand) {
    QLScrollPageLayer* layer = fivePages(m_scene);
    engine::Touch touch;
    touch.setTouchInfo(1, engine::Vec2(50.0f, 50.0f));
    ASSERT_TRUE(layer->onTouchBegan(&touch, nullptr));
    // Past page 0 by 20: factor min((100 - 20) / 100, 0.5) = 0.5 of the finger's 20.
    touch.moveTo(engine::Vec2(70.0f, 50.0f));
    layer->onTouchMoved(&touch, nullptr);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), 10.0f);
    // Beyond half a page the band gives no more.
    touch.moveTo(engine::Vec2(130.0f, 50.0f));
    layer->onTouchMoved(&touch, nullptr);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), 10.0f);
    // The layer scrolls horizontally, so the other axis stays at rest.
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionY(), 0.0f);
    layer->onTouchEnded(&touch, nullptr);
    frames(45);
    EXPECT_NEAR(layer->getContainer()->getPositionX(), 0.0f, 1e-3);
}

TEST_F(PageTest, SettersClampAndLayOutTheContainer) {
    QLScrollPageLayer* layer = fivePages(m_scene);
    int scrolls = 0;
    layer->didScrollCallback = [&scrolls](QLScrollPageLayer*) { ++scrolls; };
    // Page 99 is limited to the last page, 4, which lies at -400. The jump without animation still
    // reports one scroll.
    layer->scrollToPage(99, false);
    EXPECT_EQ(layer->getCurrentPage(), 4);
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), -400.0f);
    EXPECT_EQ(scrolls, 1);
    struct Case {
        float given, stored;
    } rates[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : rates) {
        layer->setBounceRate(c.given);
        EXPECT_FLOAT_EQ(layer->getBounceRate(), c.stored) << c.given;
    }
    // Page 4 no longer exists, so the current page becomes 2, the container shrinks to 3 * 100 and
    // moves to -200.
    layer->setNumberOfPage(3);
    EXPECT_EQ(layer->getCurrentPage(), 2);
    EXPECT_EQ(layer->getContainer()->getContentSize(), engine::Size(300.0f, 100.0f));
    EXPECT_FLOAT_EQ(layer->getContainer()->getPositionX(), -200.0f);
    scrolls = 0;
    // Setting the number it already has must not report a scroll.
    layer->setNumberOfPage(3);
    EXPECT_EQ(scrolls, 0);
    // The current page survives the change of direction: page 2 is now reached along y, and x
    // returns to 0.
    layer->setDirection(QLScrollPageLayer::DirectionVertical);
    EXPECT_EQ(layer->getContainer()->getContentSize(), engine::Size(100.0f, 300.0f));
    EXPECT_EQ(layer->getContainer()->getPosition(), engine::Vec2(0.0f, -200.0f));

    // A page narrower than the view is centred in it.
    QLScrollPageLayer* narrow = QLScrollPageLayer::create(engine::Size(200.0f, 100.0f), engine::Size(100.0f, 100.0f), 3);
    // Page 0 rests at (200 - 100) / 2 = 50, and page 1 therefore at -50.
    EXPECT_FLOAT_EQ(narrow->getContainer()->getPositionX(), 50.0f);
    // 0 is exactly halfway between those two rests, and the tie goes to the higher page; one point
    // further right belongs to page 0.
    EXPECT_EQ(narrow->pageForPosition(engine::Vec2(0.0f, 0.0f)), 1);
    EXPECT_EQ(narrow->pageForPosition(engine::Vec2(1.0f, 0.0f)), 0);
    // With no pages the current page is 0 and not -1, and any lookup has to give 0 as well.
    narrow->setNumberOfPage(0);
    EXPECT_EQ(narrow->getCurrentPage(), 0);
    EXPECT_EQ(narrow->pageForPosition(engine::Vec2(-500.0f, 0.0f)), 0);
}

// These touches pass through the dispatcher, unlike those of flick, because the point is whether
// the layer swallows them before the listener underneath hears them.
TEST_F(PageTest, WithScrollingDisabledTouchesReachWhatLiesBelow) {
    listenBelow();
    QLScrollPageLayer* layer = fivePages(m_scene);
    frames(1);
    touchBegan(1, 50, 50);
    touchEnded(1, 50, 50);
    EXPECT_EQ(m_heardBelow, 0);
    // Disabling the scrolling makes the layer let the touch through, so the count rises to 1 for
    // the second touch.
    layer->setScrollEnabled(false);
    touchBegan(2, 50, 50);
    touchEnded(2, 50, 50);
    EXPECT_EQ(m_heardBelow, 1);
}
