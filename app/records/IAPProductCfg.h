#pragma once
// One catalogue entry of the packed configuration: the coin shop's product as configured. Never
// changed once read.
#include <string>

#include "engine/base/Ref.h"

namespace quillo2d {
class QLDictionary;
}

typedef int IAPProductID; // 1..6 the coin packs, 0 no product
constexpr IAPProductID kIAPProductIDNone = 0;
constexpr IAPProductID kIAPProductIDCoinFirst = 1;
constexpr IAPProductID kIAPProductIDCoinLast = 6;

class IAPProductCfg : public engine::Ref {
public:
    static const std::string kCfgKeyID;           // "id"
    static const std::string kCfgKeyProductID;    // "ProductID"
    static const std::string kCfgKeyPrice;        // "Price"
    static const std::string kCfgKeyProduct;      // "Product"
    static const std::string kCfgKeyIsConsumable; // "IsConsumable"
    static const std::string kCfgKeyName;         // "Name"
    static const std::string kCfgKeyPriceUSD;     // "PriceUSD"

    // A null dictionary gives an entry of defaults; a missing or malformed key its default.
    static IAPProductCfg* create(quillo2d::QLDictionary* cfg);
    explicit IAPProductCfg(quillo2d::QLDictionary* cfg);

    IAPProductID getID() const { return m_id; }
    std::string getProductIdentifier() { return m_productIdentifier; }
    const std::string& getProductIdentifier() const { return m_productIdentifier; }
    std::string getPrice() const { return m_price; }
    // Coins granted per unit bought, as configured (decimal text).
    std::string getProduct() const { return m_product; }
    bool isConsumable() const { return m_isConsumable; }
    std::string getProductName() { return m_productName; }
    const std::string& getProductName() const { return m_productName; }
    float getPriceInUSD() const { return m_priceInUSD; }
    bool isCoin() const { return m_id >= kIAPProductIDCoinFirst && m_id <= kIAPProductIDCoinLast; }

private:
    IAPProductID m_id = kIAPProductIDNone;
    std::string m_productIdentifier;
    std::string m_price;
    std::string m_product;
    bool m_isConsumable = true;
    std::string m_productName;
    float m_priceInUSD = 0.0f;
};
