// The purchase record's links to the store's product and payment record, which only the store
// bridge knows (the record itself sits below it).
#include "app/records/IAPTransaction.h"

#include "engine/base/Ref.h"
#include "framework/core/QLString.h"
#include "platform/analytics/TAEventPay.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

IAPTransaction* IAPTransaction::create(const std::string& transactionID, IAPProduct* product) {
    return engine::newAutoreleased<IAPTransaction>(transactionID, product);
}

IAPTransaction* IAPTransaction::create(const std::string& transactionID, const std::string& productIdentifier) {
    return engine::newAutoreleased<IAPTransaction>(transactionID, productIdentifier);
}

IAPTransaction::IAPTransaction(const std::string& transactionID, IAPProduct* product)
    : IAPTransaction(transactionID, product ? product->getID() : kIAPProductIDNone) {
    engine::Ref* link = product;
    engine::assignRetained(m_product, link);
}

IAPTransaction::IAPTransaction(const std::string& transactionID, const std::string& productIdentifier)
    : IAPTransaction(transactionID, IAPManager::sharedInstance()->getProduct(productIdentifier)) {}

// Id 0 names no product: a transaction whose identifier the catalogue lacks never links to an
// entry that merely has no id.
IAPProduct* IAPTransaction::getProduct() {
    if (!m_product && m_productID != kIAPProductIDNone) {
        engine::Ref* found = IAPManager::sharedInstance()->getProduct(m_productID);
        if (found) engine::assignRetained(m_product, found);
    }
    return static_cast<IAPProduct*>(m_product);
}

IAPProductCfg* IAPTransaction::getProductCfg() {
    IAPProduct* product = getProduct();
    return product ? product->getProductCfg() : nullptr;
}

std::string IAPTransaction::getProductIdentifier() {
    IAPProduct* product = getProduct();
    return product ? product->getProductIdentifier() : std::string();
}

TAEventPay* IAPTransaction::getEventPay() const { return static_cast<TAEventPay*>(m_eventPay); }

void IAPTransaction::setEventPay(TAEventPay* pay) {
    if (pay == getEventPay()) return;
    engine::Ref* link = pay;
    engine::assignRetained(m_eventPay, link);
}
