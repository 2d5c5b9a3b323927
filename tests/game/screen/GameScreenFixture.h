#pragma once
// A game screen on the stage: a level of a new player dealt from a stored list, the hall
// stand-in counted, frames until the deal has ended, and what the player data and the host saw.
#include <string>

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "game/screen/GameLayer.h"
#include "game/table/TableLayer.h"
#include "ScreenFixture.h"

namespace screentest {

class GameScreenTest : public ScreenTest {
protected:
    explicit GameScreenTest(Device device = Device::Phone) : ScreenTest(device) {}
    void SetUp() override;
    void TearDown() override;

    // A screen for the player's record of the level, running and through its deal.
    GameLayer* startLevel(int level, bool untilPlaying = true);
    // The screen now running (after a scene change the new one), or null.
    GameLayer* runningScreen() const;
    bool untilPlaying(GameLayer* screen, float limit = 8.0f);
    template <typename T>
    T* openAlert(GameLayer* screen) const {
        return dynamic_cast<T*>(screen->getOpenAlert());
    }
    // The world point a little inside a card's visible top strip.
    static engine::Vec2 cardPoint(TableLayer* table, CardType type, int column, int index);
    static engine::Vec2 stockPoint(TableLayer* table);
    static UserData* player() { return DataManager::currentUser(); }
    static void setProps(int magic, int shuffle, int hint, int undo);
    // After the model's piles were laid by hand: every pile view made again from the model and
    // the hint list rebuilt.
    static void relay(TableLayer* table);

    int m_hallScenes = 0;
};

} // namespace screentest
