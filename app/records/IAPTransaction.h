#pragma once
// One delivered store purchase as the purchase record stores it: pending until credited, then
// kept as proof that it was credited. The store bridge adds the product and payment links.
#include <string>

#include "app/records/IAPProductCfg.h"
#include "framework/core/QLCoding.h"

namespace quillo2d {
class QLString;
}
class IAPProduct;
class TAEventPay;

class IAPTransaction : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyTransactionId; // "1", when the id exists
    static const std::string kCoderKeyProductID;     // "2", always
    static const std::string kCoderKeyIsPending;     // "3", only when pending
    static const std::string kCoderKeyQuantity;      // "4", only when not 1

    static IAPTransaction* create();
    static IAPTransaction* create(const std::string& transactionID, IAPProductID productID);
    IAPTransaction();
    IAPTransaction(const std::string& transactionID, IAPProductID productID);
    ~IAPTransaction() override;

    // Null when none was given or stored.
    quillo2d::QLString* getTransactionID() const { return m_transactionID; }
    IAPProductID getProductID() const { return m_productID; }
    int getQuantity() const { return m_quantity; }
    void setQuantity(int quantity) { m_quantity = quantity; }
    bool isPending() const { return m_isPending; }
    void setIsPending(bool pending) { m_isPending = pending; }

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // Drops the cached product, which is looked up again by the stored id.
    void initWithCoder(quillo2d::QLCoder* coder) override;

    // The links to the store's product and to the payment record belong to the store bridge,
    // which sits above the records: these operations are defined there (platform/purchases).
    // A product identifier the catalogue lacks leaves no product and id 0.
    static IAPTransaction* create(const std::string& transactionID, IAPProduct* product);
    static IAPTransaction* create(const std::string& transactionID, const std::string& productIdentifier);
    IAPTransaction(const std::string& transactionID, IAPProduct* product);
    IAPTransaction(const std::string& transactionID, const std::string& productIdentifier);
    // Looked up by the product id while none is cached; a miss is not remembered.
    IAPProduct* getProduct();
    IAPProductCfg* getProductCfg();
    std::string getProductIdentifier();
    TAEventPay* getEventPay() const;
    void setEventPay(TAEventPay* pay);

private:
    quillo2d::QLString* m_transactionID = nullptr;
    IAPProductID m_productID = kIAPProductIDNone;
    int m_quantity = 1;
    bool m_isPending = false;
    engine::Ref* m_product = nullptr;  // an IAPProduct, retained
    engine::Ref* m_eventPay = nullptr; // a TAEventPay, retained
};
