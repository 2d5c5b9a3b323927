/*
 * Puts a level on the stage and drives it: startLevel builds the scene, steps one frame so the
 * director makes it current, then finds the GameLayer among its children. SetUp replaces the level
 * source and the hall scene with test ones, so it must run before any level starts.
 */
#include "GameScreenFixture.h"

#include "app/records/Level.h"
#include "app/records/PropData.h"
#include "app/shell/AppShellHooks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/QueueNode.h"
#include "TableLayerFixture.h"

namespace screentest {

void GameScreenTest::SetUp() {
    ScreenTest::SetUp();
    Level::setLevelCfgLoader([](int level) { return tablelayertest::storedDeal(level); });
    AppShellHooks::shared().hallScene = [this]() {
        ++m_hallScenes;
        return engine::Scene::create();
    };
}

void GameScreenTest::TearDown() {
    // The lambda holds this fixture's address, so it is dropped before the fixture goes away.
    AppShellHooks::shared().hallScene = nullptr;
    ScreenTest::TearDown();
}

GameLayer* GameScreenTest::startLevel(int level, bool playing) {
    GameData* data = GameData::create(player()->getLevel(level));
    engine::Scene* scene = GameLayer::scene(data);
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    frames(1);
    GameLayer* screen = runningScreen();
    if (screen && playing) {
        // A deal that never ends marks the test failed, yet the screen is still returned.
        EXPECT_TRUE(untilPlaying(screen));
    }
    return screen;
}

GameLayer* GameScreenTest::runningScreen() const {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<GameLayer*>(child)) return screen;
    return nullptr;
}

bool GameScreenTest::untilPlaying(GameLayer* screen, float limit) {
    // The limit counts simulated seconds, one kFrameDt per frame, not wall time.
    for (float t = 0; t < limit; t += kFrameDt) {
        if (screen->getGameData()->getTable()->getGameStatus() == 2) {
            frames(2);
            return true;
        }
        frames(1);
    }
    return false;
}

engine::Vec2 GameScreenTest::cardPoint(TableLayer* table, CardType type, int column, int index) {
    return table->getCardNodePosition(type, column, index, true, false) + engine::Vec2(0, -8);
}

engine::Vec2 GameScreenTest::stockPoint(TableLayer* table) {
    return table->getHeapNode()->getCardNodePosition(kHeapColumnRight, 0, true) + engine::Vec2(0, -30);
}

void GameScreenTest::setProps(int magic, int shuffle, int hint, int undo) {
    PropData* props = player()->getPropData();
    const int counts[] = {magic, shuffle, hint, undo};
    // The property types must run without gaps from 1 in the order of counts. The call gets a
    // difference: holding 5 and wanting 2 passes -3.
    for (int type = kPropTypeMagic; type <= kPropTypeUndo; ++type)
        props->updateCountByType(type, counts[type - 1] - props->getCountByType(type));
}

void GameScreenTest::relay(TableLayer* table) { tablelayertest::relayViews(table); }

} // namespace screentest
