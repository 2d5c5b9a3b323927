/*
 * Checks how the view maps a fixed design area of 480 x 800 onto frames of other shapes, and that
 * scissor and design size keep their values. Setting a frame size recomputes the scale and the
 * viewport, and the director's visible size has to agree with the view's.
 */
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

TEST_F(SceneTest, ShowAllFitsTheWholeDesignIntoAnyFrameLetterboxed) {
    // The smaller ratio wins. For 1080 x 2340 the ratios are 2.25 and 2.925, so the scale is 2.25,
    // the viewport is 1800 high and (2340 - 1800) / 2 = 270 is left for each bar.
    struct Case {
        const char* name;
        Size frame;
        float scale;
        Rect viewport;
    } cases[] = {
        {"same shape, double size", Size(960, 1600), 2.0f, Rect(0, 0, 960, 1600)},
        {"taller phone: bars top and bottom", Size(1080, 2340), 2.25f, Rect(0, 270, 1080, 1800)},
        {"wide tablet: bars left and right", Size(1536, 2048), 2.56f, Rect(153.6f, 0, 1228.8f, 2048)},
        {"landscape frame", Size(800, 480), 0.6f, Rect(256, 0, 288, 480)},
    };
    for (const auto& c : cases) {
        view()->setFrameSize(c.frame.width, c.frame.height);
        EXPECT_FLOAT_EQ(view()->getScaleX(), c.scale) << c.name;
        EXPECT_FLOAT_EQ(view()->getScaleY(), c.scale) << c.name;
        const Rect& vp = view()->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3f) << c.name;
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3f) << c.name;
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3f) << c.name;
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3f) << c.name;
        EXPECT_EQ(view()->getVisibleRect(), Rect(0, 0, 480, 800)) << c.name;
        EXPECT_EQ(director()->getVisibleSize(), Size(480, 800)) << c.name;
        EXPECT_EQ(view()->getSafeAreaRect(), view()->getVisibleRect()) << c.name;
    }
    // A frame pixel in the upper letterbox bar lies above the design area.
    view()->setFrameSize(1080, 2340);
    // The bar is taken off before scaling: 540 / 2.25 = 240 and (1170 - 270) / 2.25 = 400, the
    // centre of the design.
    Vec2 p = view()->convertFramePointToDesign(540, 270 + 900);
    EXPECT_NEAR(p.x, 240, 1e-3f);
    EXPECT_NEAR(p.y, 400, 1e-3f);
}

TEST_F(SceneTest, ScissorStateLivesInPointsAndARefusedDesignSizeChangesNothing) {
    EXPECT_FALSE(view()->isScissorEnabled());
    view()->setScissorEnabled(true);
    view()->setScissorInPoints(10, 20, 30, 40);
    EXPECT_TRUE(view()->isScissorEnabled());
    EXPECT_EQ(view()->getScissorRect(), Rect(10, 20, 30, 40));

    // A width of 0 is refused, and the earlier design size stays in force.
    view()->setDesignResolutionSize(0, 100, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view()->getDesignResolutionSize(), Size(480, 800));
}
