#pragma once
// The coin award after a rewarded video in the shop: the coins won over the reward effect, and
// an accept button, the only way out.
#include "framework/ui/QLAlertBase.h"

class AwardLayer : public quillo2d::QLAlertBase {
public:
    static AwardLayer* create(int coins);
    ~AwardLayer() override;
    bool init(int coins);

    float alertShadowOpacity() override;

    void onClickAcceptButton();
    void closeAction();

private:
    void initContent(int coins);
    void initAcceptButton();
    engine::Node* createAcceptButtonSprite();
    void playShopVideoRewardEffect();
};
