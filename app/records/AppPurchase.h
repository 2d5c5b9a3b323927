#pragma once
// The store transactions the application holds: those credited (kept as proof, so a delivery is
// never credited twice) and those delivered but not yet credited.
#include <string>

#include "framework/core/QLCoding.h"

class IAPTransaction;

namespace quillo2d {
class QLDictionary;
}

class AppPurchase : public quillo2d::QLCoding {
public:
    static const std::string kCoderKeyPurchasedTransactions; // "1"
    static const std::string kCoderKeyPendingTransactions;   // "2"

    static AppPurchase* create();
    AppPurchase();
    ~AppPurchase() override;

    bool isEmpty() const;
    bool isOnlyOnePurchase() const;
    bool isAlreadyRewarded(IAPTransaction* transaction) const;
    bool isAlreadyRewarded(const std::string& transactionID) const;
    // Null transactions and empty ids are ignored without a message.
    void addPurchased(IAPTransaction* transaction);
    void addPending(IAPTransaction* transaction);
    void removePurchased(IAPTransaction* transaction);
    void removePending(IAPTransaction* transaction);
    void removePending(const std::string& transactionID);
    // Transaction id -> IAPTransaction; null until the first add (or a stored list).
    quillo2d::QLDictionary* getPurchasedTransactions() const { return m_purchased; }
    quillo2d::QLDictionary* getPendingTransactions() const { return m_pending; }

    bool isCoderNeed() const { return m_isChanged; }
    // The saver puts the mark back when a write failed, so the next save tries again.
    void setIsCoderNeed(bool need) { m_isChanged = need; }

    void encodeWithCoder(quillo2d::QLCoder* coder) override;
    // Purchased transactions come back credited (pending cleared); pending ones keep their flag.
    void initWithCoder(quillo2d::QLCoder* coder) override;

private:
    static std::string idOf(IAPTransaction* transaction);
    void add(quillo2d::QLDictionary*& list, IAPTransaction* transaction);
    static quillo2d::QLDictionary* decodeList(quillo2d::QLCoder* coder, const std::string& key, bool keepPending);

    bool m_isChanged = false;
    quillo2d::QLDictionary* m_purchased = nullptr;
    quillo2d::QLDictionary* m_pending = nullptr;
};
