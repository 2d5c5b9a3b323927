#pragma once
// A change of the coin balance for the second analytics service: coins spent in a scene, or
// coins given by one.
#include "engine/base/Ref.h"
#include "platform/analytics/TATypes.h"

class TAEventCoins : public engine::Ref {
public:
    static TAEventCoins* create(TACoinConsume scene, int coins);
    static TAEventCoins* create(TACoinBonus scene, int coins);
    TAEventCoins(bool consumed, TACoinConsume consumeScene, TACoinBonus bonusScene, int coins)
        : m_isConsumed(consumed), m_consumeScene(consumeScene), m_bonusScene(bonusScene), m_coins(coins) {}

    virtual bool getIsConsumed() const { return m_isConsumed; }
    virtual TACoinConsume getConsumeScene() const { return m_consumeScene; }
    virtual TACoinBonus getBonusScene() const { return m_bonusScene; }
    virtual int getCoins() const { return m_coins; }

private:
    bool m_isConsumed;
    TACoinConsume m_consumeScene;
    TACoinBonus m_bonusScene;
    int m_coins;
};
