/*
 * Builds autoreleased coin records, where the enum type of the scene argument selects spending or
 * bonus.
 */
#include "platform/analytics/TAEventCoins.h"

#include "engine/base/Ref.h"

// The unused bonus scene is zero-filled, so getIsConsumed() must be read before either scene.
TAEventCoins* TAEventCoins::create(TACoinConsume scene, int coins) {
    return engine::newAutoreleased<TAEventCoins>(true, scene, TACoinBonus{}, coins);
}

TAEventCoins* TAEventCoins::create(TACoinBonus scene, int coins) {
    return engine::newAutoreleased<TAEventCoins>(false, TACoinConsume{}, scene, coins);
}
