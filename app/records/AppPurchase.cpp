/*
 * Tracks store transactions in two dictionaries, purchased and pending, keyed by transaction ID,
 * and saves both through a coder. Each dictionary is created on its first add, so a null list and
 * an empty one both mean no transactions. The two are independent: moving a transaction from
 * pending to purchased takes an add and a remove by the caller.
 */
#include "app/records/AppPurchase.h"

#include "app/records/IAPTransaction.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLString.h"

using quillo2d::QLDictionary;

const std::string AppPurchase::kCoderKeyPurchasedTransactions = "1";
const std::string AppPurchase::kCoderKeyPendingTransactions = "2";

AppPurchase* AppPurchase::create() { return engine::newAutoreleased<AppPurchase>(); }

AppPurchase::AppPurchase() = default;

AppPurchase::~AppPurchase() {
    engine::safeRelease(m_purchased);
    engine::safeRelease(m_pending);
}

// Null transactions and missing IDs both give an empty text, so callers need a single test to
// reject them.
std::string AppPurchase::idOf(IAPTransaction* transaction) {
    quillo2d::QLString* id = transaction ? transaction->getTransactionID() : nullptr;
    return id ? id->getString() : std::string();
}

bool AppPurchase::isEmpty() const { return (!m_purchased || m_purchased->empty()) && (!m_pending || m_pending->empty()); }

bool AppPurchase::isOnlyOnePurchase() const { return m_purchased && m_purchased->count() == 1; }

bool AppPurchase::isAlreadyRewarded(IAPTransaction* transaction) const { return isAlreadyRewarded(idOf(transaction)); }

// Looks in the purchased list alone; a transaction that is still pending does not count as
// rewarded.
bool AppPurchase::isAlreadyRewarded(const std::string& transactionID) const {
    return !transactionID.empty() && m_purchased && m_purchased->contains(transactionID);
}

// Takes the pointer by reference so that it can create the missing list in the member itself.
// Adding an ID that is already held replaces its transaction, so the count does not grow. A
// transaction without an ID is dropped and raises no change mark.
void AppPurchase::add(QLDictionary*& list, IAPTransaction* transaction) {
    const std::string id = idOf(transaction);
    if (id.empty()) return;
    if (!list) engine::assignRetained(list, QLDictionary::create());
    if (!list) return;
    list->setObjectForKey(transaction, id);
    m_isChanged = true;
}

void AppPurchase::addPurchased(IAPTransaction* transaction) { add(m_purchased, transaction); }

void AppPurchase::addPending(IAPTransaction* transaction) { add(m_pending, transaction); }

void AppPurchase::removePurchased(IAPTransaction* transaction) {
    const std::string id = idOf(transaction);
    if (id.empty() || !m_purchased) return;
    // The mark is raised whether or not the ID was in the list.
    m_purchased->removeObjectForKey(id);
    m_isChanged = true;
}

void AppPurchase::removePending(IAPTransaction* transaction) {
    const std::string id = idOf(transaction);
    if (id.empty() || !m_pending || m_pending->empty()) return;
    m_pending->removeObjectForKey(id);
    m_isChanged = true;
}

// Works from the ID alone, for callers without the transaction object. Unlike the overload above,
// it also raises the mark when the list is empty.
void AppPurchase::removePending(const std::string& transactionID) {
    if (!m_pending) return;
    m_pending->removeObjectForKey(transactionID);
    m_isChanged = true;
}

void AppPurchase::encodeWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    // An empty list writes no key, and decodeList turns the missing key back into null.
    if (m_purchased && !m_purchased->empty()) coder->encodeDictionaryForKey(m_purchased, kCoderKeyPurchasedTransactions);
    if (m_pending && !m_pending->empty()) coder->encodeDictionaryForKey(m_pending, kCoderKeyPendingTransactions);
    m_isChanged = false;
}

// Rebuilds transactions from their stored form and skips entries that are not coder objects. The
// result can be an empty list if nothing was usable, which is why the other methods test for empty
// as well as null.
QLDictionary* AppPurchase::decodeList(quillo2d::QLCoder* coder, const std::string& key, bool keepPending) {
    QLDictionary* stored = coder->decodeDictionaryForKey(key);
    if (!stored || stored->empty()) return nullptr;
    QLDictionary* list = QLDictionary::create();
    for (const auto& entry : *stored) {
        auto* object = engine::refCast<quillo2d::QLCoder>(entry.second);
        if (!object) continue;
        IAPTransaction* transaction = IAPTransaction::create();
        if (!transaction) continue;
        transaction->initWithCoder(object);
        // Whatever was stored, a transaction from the purchased list comes back as not pending;
        // those from the pending list keep their flag.
        if (!keepPending) transaction->setIsPending(false);
        list->setObjectForKey(transaction, entry.first);
    }
    return list;
}

// Replaces both lists completely: a missing key drops the transactions held before instead of
// keeping them. The change mark is left as it was.
void AppPurchase::initWithCoder(quillo2d::QLCoder* coder) {
    if (!coder) return;
    engine::assignRetained(m_purchased, decodeList(coder, kCoderKeyPurchasedTransactions, false));
    engine::assignRetained(m_pending, decodeList(coder, kCoderKeyPendingTransactions, true));
}
