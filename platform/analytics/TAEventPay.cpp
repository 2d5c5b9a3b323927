/*
 * Creates purchase records, fills in the level and matches a record with a store product.
 */
#include "platform/analytics/TAEventPay.h"

#include "engine/base/Ref.h"
#include "platform/purchases/IAPProduct.h"

TAEventPay* TAEventPay::create(const std::string& productIdentifier) {
    return engine::newAutoreleased<TAEventPay>(productIdentifier);
}

// Replaces all three values together, so that they describe the same level.
void TAEventPay::setLevel(TALevelType type, int sceneId, int levelId) {
    m_levelType = type;
    m_levelSceneID = sceneId;
    m_levelID = levelId;
}

// A null product matches nothing; otherwise the identifiers must be equal character for character.
bool TAEventPay::isSameProduct(IAPProduct* product) const {
    return product && product->getProductIdentifier() == m_productIdentifier;
}
