// The coin shop on a screen with a cutout at the top: everything but the dim moves down by the
// safe top edge. The host is asked for its insets once per process, so this is a program of its own.
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLResolutionManager.h"
#include "hall/dialogs/ShopLayer.h"
#include "support/JvmFixture.h"

using namespace halltest;

using ShopCutout = CutoutHallTest;

TEST_F(ShopCutout, TheTopOfTheShopKeepsClearOfTheCutout) {
    float top = quillo2d::QLResolutionManager::getSafeTopEdge();
    ASSERT_GT(top, 0.0f);
    engine::Scene* scene = runScene();
    ShopLayer* shop = ShopLayer::create();
    ASSERT_NE(shop, nullptr);
    shop->showInNode(scene, quillo2d::QLAlertBase::Pop);
    seconds(1.0f);
    float h = winSize().height;
    EXPECT_NEAR(shop->getCoinsBG()->getPositionY(), h - R(108) - top, 1e-3);
    EXPECT_NEAR(shop->getTitle()->getPositionY(), h - R(40) - top, 1e-3);
    EXPECT_NEAR(shop->getContentLayer()->getPositionY(), h - R(240) - top, 1e-3);
    EXPECT_NE(shot("shop_cutout"), "");
}
