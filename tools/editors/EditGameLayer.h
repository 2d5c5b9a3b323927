#pragma once
// The test play of a deal being edited: the real game screen with a back item to the editor, and
// its own end of a won game, which books the score into the player's bests and returns to the
// editor instead of the hall.
#include "game/screen/GameLayer.h"

class EditGameLayer : public GameLayer {
public:
    static engine::Scene* scene(GameData* data);
    static EditGameLayer* create(GameData* data);

    bool init(GameData* data) override;
    void initTableLayer(float designWidth) override;

    void backAction(engine::Ref* sender);
    void onClickWinButton();
    void win();

    // The test play's own score: grows with the raw score, falls with time and moves.
    static int editScore(int rawScore, int seconds, int moves);
    static int editCoins(int level);

private:
    using GameLayer::init;
    void backToEditor();
};
