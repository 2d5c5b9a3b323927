/*
 * Turns the store's reports into saved records, coins and screen events. A delivery is first
 * stored as a pending transaction and announced; the coins follow when checkPendingTransaction
 * takes it up and passes it to handlePendingTransaction. Without a purchase record to store it in,
 * the delivery is credited at once. The price reports also reset the flag by which IAPManager
 * holds back a second price request.
 */
#include "platform/purchases/IAPCallback.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "engine/base/Log.h"
#include "framework/core/QLEventCenter.h"
#include "platform/analytics/TAEventPay.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

using quillo2d::QLEventCenter;

void IAPCallback::updateAllPricesCompleted() {
    IAPManager* manager = IAPManager::sharedInstance();
    // Cleared before the event is posted, so a listener may start a new price request from its
    // handler; updateAllPrices ignores requests while the flag is set.
    manager->setIsUpdatingPrices(false);
    manager->setDidUpdatePrices();
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventUpdateAllPricesCompleted, nullptr);
}

// Leaves isPricesUpdated as it was, so an earlier successful update still counts.
void IAPCallback::updateAllPricesFailed() {
    IAPManager::sharedInstance()->setIsUpdatingPrices(false);
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventUpdateAllPricesFailed, nullptr);
}

void IAPCallback::purchaseCompleted(IAPTransaction* transaction) {
    if (!transaction) return;
    IAPProduct* product = transaction->getProduct();
    if (!product) return;
    transaction->setIsPending(true);
    TAEventPay* pay = IAPManager::sharedInstance()->getEventPay();
    // The kept payment record belongs to the latest purchase request, while this delivery may be
    // for another product; it is attached only when the products match.
    if (pay && pay->isSameProduct(product)) transaction->setEventPay(pay);
    if (AppPurchase* purchase = DataManager::sharedAppPurchase()) {
        purchase->addPending(transaction);
        DataManager::saveAppData();
    } else {
        reward(product, transaction->getQuantity());
        transaction->setIsPending(false);
        DataManager::saveUserData();
    }
    // Posted after the save on either path, so listeners find the delivery already recorded or
    // credited.
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventPurchaseCompleted, transaction);
}

// The product of a large quantity and a large pack overflows an int: it is formed in 64 bits and
// the balance is kept within an int.
void IAPCallback::reward(IAPProduct* product, int quantity) {
    if (!product || quantity < 1) return;
    IAPProductCfg* cfg = product->getProductCfg();
    if (!cfg) return;
    UserData* user = DataManager::currentUser();
    if (!user) return;
    // The pack size is stored as text: "500" with quantity 3 gives 1500, and a text that does not
    // start with a number gives 0 coins.
    int64_t coins = static_cast<int64_t>(quantity) * std::atoi(cfg->getProduct().c_str());
    int64_t balance = static_cast<int64_t>(user->getCoins()) + coins;
    if (balance > INT_MAX) balance = INT_MAX;
    if (balance < INT_MIN) balance = INT_MIN;
    // updateCoins is given the difference, not the new balance. With 2147483000 coins and a pack
    // of 1000, the balance stops at 2147483647 and the difference is 647.
    user->updateCoins(static_cast<int>(balance - user->getCoins()));
}

void IAPCallback::purchaseFailed(IAPProduct* product, IAPErrorCode code) {
    if (code == kIAPErrorCodeUserCancel) return;
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventPurchaseFailed, product);
}

void IAPCallback::purchaseDeferred(IAPProduct*) {
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventPurchaseDeferred, nullptr);
}

// The transactions are neither credited nor passed on here; listeners learn only that the restore
// ended.
void IAPCallback::restorePurchaseCompleted(const engine::Vector<IAPTransaction*>&) {
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventRestorePurchaseCompleted, nullptr);
}

void IAPCallback::restorePurchaseFailed(IAPErrorCode) {
    QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventRestorePurchaseFailed, nullptr);
}

// Takes up at most one entry per call, so several pending purchases need several calls. False does
// not mean that nothing was pending: a stale entry was dropped or a product other than coins was
// handled.
bool IAPCallback::checkPendingTransaction(const PendingCallback& callback) {
    AppPurchase* purchase = DataManager::sharedAppPurchase();
    quillo2d::QLDictionary* pending = purchase ? purchase->getPendingTransactions() : nullptr;
    if (!pending || pending->empty()) return false;
    auto first = pending->begin();
    // Copied, because removing the entry can destroy the string inside the dictionary.
    const std::string key = first->first;
    IAPTransaction* transaction = dynamic_cast<IAPTransaction*>(first->second);
    if (!transaction || !transaction->isPending()) {
        purchase->removePending(key);
        return false;
    }
    IAPProductCfg* cfg = transaction->getProductCfg();
    if (!cfg || !cfg->isCoin()) {
        handlePendingTransaction(transaction);
        return false;
    }
    // Handling removes the transaction from the pending records, which may hold its last
    // reference; the callback still needs its quantity afterwards.
    transaction->retain();
    IAPProductID id = cfg->getID();
    handlePendingTransaction(transaction);
    if (callback) callback(id, transaction->getQuantity());
    transaction->release();
    return true;
}

// The coins are written before the pending record is cleared: a crash between the two writes can
// credit the purchase once more at the next start, but never loses a paid credit.
void IAPCallback::handlePendingTransaction(IAPTransaction* transaction) {
    // The flag is cleared below, so a second call with the same transaction credits nothing.
    if (!transaction || !transaction->isPending()) return;
    transaction->retain();
    if (AppPurchase* purchase = DataManager::sharedAppPurchase()) purchase->removePending(transaction);
    transaction->setIsPending(false);
    if (AppInfo* info = DataManager::sharedAppInfo()) info->setIsAdRemoved(true);
    reward(transaction->getProduct(), transaction->getQuantity());
    DataManager::saveUserData();
    DataManager::saveAppData();
    transaction->release();
}

void IAPCallback::reportCoinsReward(IAPProduct*, int) {}

std::string IAPCallback::errorCodeName(IAPErrorCode code) {
    switch (code) {
    case kIAPErrorCodeUserCancel: return "UserCancel";
    case kIAPErrorCodeSystemDisable: return "SystemDisable";
    case kIAPErrorCodeInvalidProduct: return "InvalidProduct";
    case kIAPErrorCodeConnectionFailed: return "ConnectionFailed";
    case kIAPErrorCodeRestoreFailed: return "RestoreFailed";
    case kIAPErrorCodeProductRewarded: return "ProductRewarded";
    case kIAPErrorCodeValidateFailed: return "ValidateFailed";
    case kIAPErrorCodeValidateCancel: return "ValidateCancel";
    case kIAPErrorCodeItemAlreadyOwned: return "ItemAlreadyOwned";
    // The host's code is a plain int cast to the enum, so values outside the list can arrive.
    default: return "Unknow";
    }
}
