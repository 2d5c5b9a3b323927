#pragma once
// The reactions to the store's reports: price list, deliveries recorded as pending and announced
// to the screens, and the crediting of a pending transaction. Render thread.
#include <functional>
#include <string>

#include "app/records/IAPProductCfg.h"
#include "engine/base/Vector.h"
#include "platform/purchases/IAPTypes.h"

class IAPProduct;
class IAPTransaction;

inline constexpr char kIAPCallbackEventUpdateAllPricesCompleted[] = "kIAPCallbackEventUpdateAllPricesCompleted";
inline constexpr char kIAPCallbackEventUpdateAllPricesFailed[] = "kIAPCallbackEventUpdateAllPricesFailed";
inline constexpr char kIAPCallbackEventPurchaseCompleted[] = "kIAPCallbackEventPurchaseCompleted";
inline constexpr char kIAPCallbackEventPurchaseFailed[] = "kIAPCallbackEventPurchaseFailed";
inline constexpr char kIAPCallbackEventPurchaseDeferred[] = "kIAPCallbackEventPurchaseDeferred";
inline constexpr char kIAPCallbackEventRestorePurchaseCompleted[] = "kIAPCallbackEventRestorePurchaseCompleted";
inline constexpr char kIAPCallbackEventRestorePurchaseFailed[] = "kIAPCallbackEventRestorePurchaseFailed";

class IAPCallback {
public:
    using PendingCallback = std::function<void(IAPProductID id, int quantity)>;

    static void updateAllPricesCompleted();
    static void updateAllPricesFailed();
    // Records a delivered transaction as pending, saves, and posts it to the screens.
    static void purchaseCompleted(IAPTransaction* transaction);
    // Adds quantity x the entry's coins to the current player, keeping the balance within an int.
    static void reward(IAPProduct* product, int quantity);
    // A cancel is dropped; every other code posts the failure with the product (possibly null).
    static void purchaseFailed(IAPProduct* product, IAPErrorCode code);
    static void purchaseDeferred(IAPProduct* product);
    static void restorePurchaseCompleted(const engine::Vector<IAPTransaction*>& transactions);
    static void restorePurchaseFailed(IAPErrorCode code);
    // Credits one pending transaction; true (after calling the callback) when it was a coin pack.
    static bool checkPendingTransaction(const PendingCallback& callback);
    // Credits a pending transaction: coins, ads removed, both files saved. Any other is left alone.
    static void handlePendingTransaction(IAPTransaction* transaction);
    static void reportCoinsReward(IAPProduct* product, int coins);
    static std::string errorCodeName(IAPErrorCode code);
};
