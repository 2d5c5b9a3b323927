/*
 * Turns one catalogue dictionary into a product entry. The constructor reads each field once by
 * its key through lookups that take a fallback, and the getters then serve the stored values
 * without going back to the dictionary.
 */
#include "app/records/IAPProductCfg.h"

#include "framework/core/QLDictionary.h"
#include "framework/core/QLString.h"

using quillo2d::QLDictionary;

const std::string IAPProductCfg::kCfgKeyID = "id";
const std::string IAPProductCfg::kCfgKeyProductID = "ProductID";
const std::string IAPProductCfg::kCfgKeyPrice = "Price";
const std::string IAPProductCfg::kCfgKeyProduct = "Product";
const std::string IAPProductCfg::kCfgKeyIsConsumable = "IsConsumable";
const std::string IAPProductCfg::kCfgKeyName = "Name";
const std::string IAPProductCfg::kCfgKeyPriceUSD = "PriceUSD";

namespace {
// The text is copied out, so the entry does not depend on the dictionary's string; a failed lookup
// becomes an empty string.
std::string textOf(QLDictionary* cfg, const std::string& key) {
    quillo2d::QLString* text = QLDictionary::tryToGetStringValue(cfg, key);
    return text ? text->getString() : std::string();
}
} // namespace

IAPProductCfg* IAPProductCfg::create(QLDictionary* cfg) { return engine::newAutoreleased<IAPProductCfg>(cfg); }

// An entry without an id gets 0, which lies outside 1 to 6, so isCoin() answers false; one without
// the consumable key counts as consumable.
IAPProductCfg::IAPProductCfg(QLDictionary* cfg)
    : m_id(QLDictionary::tryToGetIntValue(cfg, kCfgKeyID, kIAPProductIDNone)),
      m_productIdentifier(textOf(cfg, kCfgKeyProductID)),
      m_price(textOf(cfg, kCfgKeyPrice)),
      m_product(textOf(cfg, kCfgKeyProduct)),
      m_isConsumable(QLDictionary::tryToGetBoolValue(cfg, kCfgKeyIsConsumable, true)),
      m_productName(textOf(cfg, kCfgKeyName)),
      m_priceInUSD(QLDictionary::tryToGetFloatValue(cfg, kCfgKeyPriceUSD, 0.0f)) {}
