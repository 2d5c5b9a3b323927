#pragma once
// The store requests as static calls of the host class "IAP/IAPManager", and the handling of a
// delivery that the purchase entry points share. Render thread.
#include <string>

#include "platform/purchases/IAPTypes.h"

class IAPProduct;

class IAPManager_Android {
public:
    static void init();
    // Fails at once (the failure event) when the host cannot take the request.
    static void updateAllPrices();
    // A null product or one without store identifier fails with "InvalidProduct"; a host that
    // cannot take the request fails with 0.
    static void purchaseProduct(IAPProduct* product);
    static void restorePurchasedProducts() {}
    static void setSystemAlert(IAPSystemAlert alert);
    static void showAlertPurchaseSuccess(const std::string& text);
    // False when the delivery was refused (a quantity below 1, or a transaction id already credited).
    static bool purchaseCompleted(const std::string& productIdentifier, const std::string& transactionId,
                                  int quantity, bool showAlert);
};
