/*
 * Stores one purchase and converts it to and from its saved form. Encoding leaves out values equal
 * to their defaults, and decoding supplies those same defaults, so the two methods must change
 * together. The product and payment links are not saved.
 */
#include "app/records/IAPTransaction.h"

#include "framework/core/QLCoder.h"
#include "framework/core/QLString.h"

const std::string IAPTransaction::kCoderKeyTransactionId = "1";
const std::string IAPTransaction::kCoderKeyProductID = "2";
const std::string IAPTransaction::kCoderKeyIsPending = "3";
const std::string IAPTransaction::kCoderKeyQuantity = "4";

IAPTransaction* IAPTransaction::create() { return engine::newAutoreleased<IAPTransaction>(); }

IAPTransaction* IAPTransaction::create(const std::string& transactionID, IAPProductID productID) {
    return engine::newAutoreleased<IAPTransaction>(transactionID, productID);
}

IAPTransaction::IAPTransaction() = default;

// Quantity 1 and the not-pending state come from the member initialisers, so a delivery still to
// be credited must be marked pending by its creator.
IAPTransaction::IAPTransaction(const std::string& transactionID, IAPProductID productID) : m_productID(productID) {
    engine::assignRetained(m_transactionID, quillo2d::QLString::create(transactionID));
}

IAPTransaction::~IAPTransaction() {
    // These references were retained by this object; the last two are held as plain Ref, so their
    // types need not be known here.
    engine::safeRelease(m_transactionID);
    engine::safeRelease(m_product);
    engine::safeRelease(m_eventPay);
}

void IAPTransaction::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    coder->encodeQLStringForKey(m_transactionID, kCoderKeyTransactionId);
    coder->encodeIntForKey(m_productID, kCoderKeyProductID);
    // A credited purchase of one unit stores neither optional key, while a pending purchase of 3
    // stores both.
    if (m_quantity != 1) coder->encodeIntForKey(m_quantity, kCoderKeyQuantity);
    if (m_isPending) coder->encodeBoolForKey(true, kCoderKeyIsPending);
}

void IAPTransaction::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    engine::assignRetained(m_transactionID, coder->decodeStringForKey(kCoderKeyTransactionId));
    m_productID = coder->decodeIntForKey(kCoderKeyProductID, kIAPProductIDNone);
    // A product cached for the previous id would otherwise be returned for the id just decoded.
    engine::safeRelease(m_product);
    m_isPending = coder->decodeBoolForKey(kCoderKeyIsPending, false);
    m_quantity = coder->decodeIntForKey(kCoderKeyQuantity, 1);
}
