/*
 * Builds the whole hall on a screen with cutouts at both ends and checks that its parts move in by
 * the safe edges. The bottom bar and the map rise by the bottom edge, and the top bar comes down
 * by the top one. Horizontal places must stay as they are without a cutout.
 */
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "app/records/AppInfo.h"
#include "app/records/DataManager.h"
#include "engine/jni/JniHelper.h"
#include "framework/ui/QLResolutionManager.h"
#include "hall/map/MainMapLayer.h"
#include "support/JvmFixture.h"

using namespace halltest;

using Cutout = CutoutHallTest;

TEST_F(Cutout, TheBarsAndTheMapKeepClearOfTheCutouts) {
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();
    float top = quillo2d::QLResolutionManager::getSafeTopEdge();
    ASSERT_GT(bottom, 0.0f);
    ASSERT_GT(top, 0.0f);
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    engine::Scene* scene = runScene();
    MainMapLayer* hall = MainMapLayer::create();
    ASSERT_NE(hall, nullptr);
    scene->addChild(hall);
    frames(1);
    EXPECT_NEAR(hall->getMapLayer()->getPositionY(), bottom + R(100), 1e-3);
    EXPECT_NEAR(hall->getHallTopNode()->getPositionY(), winSize().height - top, 1e-3);
    HallBottomNode* bar = hall->getHallBottomNode();
    EXPECT_NEAR(bar->getStartButton()->getPositionY(), bottom + R(195), 1e-3);
    float start = bar->getStartButton()->getContentSize().width;
    float step = (winSize().width - start) / 4.0f;
    for (int slot = 1; slot <= 4; ++slot) {
        // The right-hand slots skip the start button's width: slot 2 stands at 1.5 steps, slot 3
        // at the start width plus 2.5 steps.
        float x = slot <= 2 ? (slot - 0.5f) * step : start + (slot - 0.5f) * step;
        EXPECT_NEAR(bar->getSmallButton(slot)->getPositionX(), x, 1e-3) << slot;
        EXPECT_NEAR(bar->getSmallButton(slot)->getPositionY(), bottom + R(132), 1e-3) << slot;
    }
    EXPECT_NEAR(bar->getMenu()->getContentSize().height, R(420) + bottom, 1.0f) << "the background grows by B";
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_NE(shot("Hall_first_launch_cutout"), "");
}
