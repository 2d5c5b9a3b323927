/*
 * Ties a product id to its catalogue entry: the id is the lasting part, and the entry is a
 * retained cache that the manager fills on first need. The getters for identifier, name, dollar
 * price and consumability go through getProductCfg(), so each may trigger that look-up, and each
 * answers a neutral value when it finds nothing. Changing the id or decoding releases the cached
 * entry, so the next query looks up the new id. The store's price text is held apart from all this
 * and survives a change of id.
 */
#include "platform/purchases/IAPProduct.h"

#include "engine/base/Ref.h"
#include "framework/core/QLCoder.h"
#include "platform/purchases/IAPManager.h"

namespace {
const char* const kCoderKeyID = "id";

bool endsWith(const std::string& text, size_t at, size_t length) { return at + length == text.size(); }
} // namespace

IAPProduct* IAPProduct::create() { return engine::newAutoreleased<IAPProduct>(); }

IAPProduct* IAPProduct::create(IAPProductCfg* cfg) { return engine::newAutoreleased<IAPProduct>(cfg); }

IAPProduct::IAPProduct(IAPProductCfg* cfg) { setProductCfg(cfg); }

IAPProduct::~IAPProduct() {
    engine::safeRelease(m_productCfg);
    engine::safeRelease(m_localizedPrice);
}

void IAPProduct::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (coder) coder->encodeIntForKey(static_cast<int>(m_id), kCoderKeyID);
}

void IAPProduct::initWithCoder(quillo2d::QLCoder* coder) {
    // A null coder or a missing key gives id 0, which getProductCfg() does not look up.
    m_id = static_cast<IAPProductID>(coder ? coder->decodeIntForKey(kCoderKeyID, 0) : 0);
    engine::safeRelease(m_productCfg);
}

void IAPProduct::setID(IAPProductID id) {
    if (id == m_id) return;
    m_id = id;
    engine::safeRelease(m_productCfg);
}

IAPProductCfg* IAPProduct::getProductCfg() {
    if (!m_productCfg && m_id != 0) {
        IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(m_id);
        if (cfg) engine::assignRetained(m_productCfg, cfg);
    }
    return m_productCfg;
}

void IAPProduct::setProductCfg(IAPProductCfg* cfg) {
    engine::assignRetained(m_productCfg, cfg);
    // The id follows the entry even to 0; an old id left behind would make getProductCfg() fetch
    // the old entry again.
    m_id = cfg ? cfg->getID() : IAPProductID{};
}

std::string IAPProduct::getProductIdentifier() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getProductIdentifier() : std::string();
}

std::string IAPProduct::getProductName() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getProductName() : std::string();
}

float IAPProduct::getPriceInUSD() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getPriceInUSD() : 0.0f;
}

bool IAPProduct::isConsumable() {
    IAPProductCfg* cfg = getProductCfg();
    // Without an entry the product counts as consumable, the same default an empty catalogue entry
    // has.
    return cfg ? cfg->isConsumable() : true;
}

// ".00" decides alone wherever it occurs, so "1.00,00" keeps its cents; a currency sign after the
// digits keeps the text whole.
void IAPProduct::setLocalizedPrice(const std::string& price) {
    std::string trimmed = price;
    if (price.size() >= 3) {
        size_t dot = price.rfind(".00");
        if (dot != std::string::npos) {
            // "$5.00" has its dot at 2, and 2 + 3 is the length 5, so "$5" remains; in "5.00 $"
            // the sum 4 misses the length 6 and nothing is cut.
            if (endsWith(price, dot, 3)) trimmed = price.substr(0, dot);
        } else {
            size_t comma = price.rfind(",00");
            if (comma != std::string::npos && endsWith(price, comma, 3)) trimmed = price.substr(0, comma);
        }
    }
    quillo2d::QLString* text = quillo2d::QLString::create(trimmed);
    if (text) engine::assignRetained(m_localizedPrice, text);
}
