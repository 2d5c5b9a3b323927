#pragma once
// A purchase for the second analytics service: the product asked for and the level the player was
// in. The purchase path carries it from the request to the delivered transaction.
#include <string>

#include "engine/base/Ref.h"
#include "platform/analytics/TATypes.h"

class IAPProduct;

class TAEventPay : public engine::Ref {
public:
    static TAEventPay* create(const std::string& productIdentifier);
    explicit TAEventPay(const std::string& productIdentifier) : m_productIdentifier(productIdentifier) {}

    const std::string& getProductIdentifier() const { return m_productIdentifier; }
    TALevelType getLevelType() const { return m_levelType; }
    int getLevelSceneID() const { return m_levelSceneID; }
    int getLevelID() const { return m_levelID; }
    void setLevel(TALevelType type, int sceneId, int levelId);
    // True for a product whose store identifier is the one this record was made for.
    bool isSameProduct(IAPProduct* product) const;

private:
    std::string m_productIdentifier;
    TALevelType m_levelType{};
    int m_levelSceneID = 1;
    int m_levelID = 0;
};
