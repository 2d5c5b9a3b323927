/*
 * Checks the joins between the hall and the rest of the program, with the real screens on both
 * sides. HallServices::install fills in the shared hooks first. The splash then has to end in the
 * hall, and the game screen has to get the hall's settings and shop.
 */
#include <gtest/gtest.h>

#include "HallFixture.h"
#include "app/shell/AppShellHooks.h"
#include "app/shell/SplashLayer.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLDateTimer.h"
#include "game/rules/GameData.h"
#include "game/screen/GameLayer.h"
#include "hall/HallServices.h"
#include "hall/dialogs/SettingsLayer.h"
#include "hall/dialogs/ShopLayer.h"
#include "game/screen/GameScreenSeams.h"
#include "hall/map/MainMapLayer.h"
#include "support/JvmFixture.h"

using namespace halltest;

namespace {

// The hooks are shared by the whole process, so they are emptied before and after each test and
// one test's install cannot help the next. The timer's clock stands still for the same
// repeatability.
class HandOver : public HallTest {
protected:
    void SetUp() override {
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        HallTest::SetUp();
        AppShellHooks::shared() = AppShellHooks();
        quillo2d::QLDateTimer::setClockSource([] { return int64_t(1'000'000'000); });
    }
    void TearDown() override {
        AppShellHooks::shared() = AppShellHooks();
        quillo2d::QLDateTimer::setClockSource(nullptr);
        HallTest::TearDown();
    }
};

// Returns the first hall among the scene's direct children. A null scene is treated as one without
// children and gives null.
MainMapLayer* hallOf(engine::Scene* scene) {
    for (engine::Node* child : scene ? scene->getChildren() : engine::Vector<engine::Node*>()) {
        if (auto* hall = engine::refCast<MainMapLayer>(child)) return hall;
    }
    return nullptr;
}

} // namespace

TEST_F(HandOver, TheSplashFadesIntoTheHall) {
    HallServices::install();
    EXPECT_TRUE(AppShellHooks::shared().hallScene);
    director()->runWithScene(SplashLayer::scene(false));
    MainMapLayer* hall = nullptr;
    for (int frame = 0; frame < 300 && !hall; ++frame) {
        frames(1);
        engine::Scene* running = director()->getRunningScene();
        // During the fade the running scene is the transition itself, so the search waits until
        // that has ended. The loop gives up after 300 frames.
        if (!engine::refCast<engine::TransitionScene>(running)) hall = hallOf(running);
    }
    ASSERT_NE(hall, nullptr) << "the splash ends in the hall";
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_NE(hall->getLevelItem(1), nullptr);
}

TEST_F(HandOver, TheGameScreensSettingsButtonOpensTheHallsSettings) {
    HallServices::install();
    engine::Scene* scene = runScene();
    GameLayer* game = GameLayer::create(GameData::create(1));
    ASSERT_NE(game, nullptr);
    scene->addChild(game);
    frames(1);
    game->showSettingsLayer();
    seconds(1.0f);
    EXPECT_NE(engine::refCast<SettingsLayer>(game->getChildByTag(GameLayer::kAlertTag)), nullptr);
}

TEST_F(HandOver, TheGameScreensShopOpensTheHallsCoinShop) {
    HallServices::install();
    runScene();
    int changed = 0;
    // The callback handed in must end up on the shop unchanged, so calling it there has to raise
    // the local counter.
    quillo2d::QLAlertBase* shop = GameScreenSeams::createShopLayer([&changed]() { ++changed; });
    auto* real = engine::refCast<ShopLayer>(shop);
    ASSERT_NE(real, nullptr);
    ASSERT_TRUE(real->coinsChangedCallback);
    real->coinsChangedCallback();
    EXPECT_EQ(changed, 1);
}
