#pragma once
// The single purchase manager: the catalogue copied once from the configuration, look-ups by
// product id and by store identifier, and the requests to the store.
//
// The screens use it on the render thread; the host may ask for a product's consumable flag from
// its own threads. The catalogue is loaded exactly once behind a once-guard that every look-up
// passes before it takes its own lock, so no look-up sees it half built; once loaded it never
// changes, and the two lists are read without a lock.
#include <atomic>
#include <mutex>
#include <string>

#include "app/records/IAPProductCfg.h"
#include "engine/base/Ref.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "platform/purchases/IAPTypes.h"

class IAPProduct;
class TAEventPay;

class IAPManager : public engine::Ref {
public:
    static IAPManager* sharedInstance();
    // True once the catalogue has been loaded. A host thread tests it before it reaches the
    // manager, so that its question never creates the manager or loads the catalogue.
    static bool isCatalogueLoaded() { return s_isCatalogueLoaded.load(std::memory_order_acquire); }

    IAPProductCfg* getProductCfg(IAPProductID id);
    IAPProductCfg* getProductCfg(const std::string& identifier);
    quillo2d::QLArray* getAllProductCfgs();
    IAPProduct* getProduct(IAPProductID id);
    IAPProduct* getProduct(const std::string& identifier);
    quillo2d::QLArray* getAllProducts();
    // Any thread, once the catalogue is loaded: the entry's flag, true for an identifier the
    // catalogue lacks. Nothing is retained or autoreleased.
    bool isConsumableProduct(const std::string& identifier);

    bool isUpdatingPrices() const { return m_isUpdatingPrices; }
    void setIsUpdatingPrices(bool updating) { m_isUpdatingPrices = updating; }
    void setDidUpdatePrices() { m_isPricesUpdated = true; }
    bool isPricesUpdated() const { return m_isPricesUpdated; }
    TAEventPay* getEventPay() const { return m_eventPay; }

    // Render thread: loads the catalogue, then starts the host's billing.
    void init();
    // Ignored while a price request is running.
    void updateAllPrices();
    // Keeps the payment record (null allowed) for the delivery, then asks the store.
    void purchaseProduct(IAPProduct* product, TAEventPay* pay);
    void restorePurchasedProducts();
    void setSystemAlert(IAPSystemAlert alert);

private:
    IAPManager();
    ~IAPManager() override;

    void loadAllProducts();
    void loadOnce();

    static std::atomic<bool> s_isCatalogueLoaded;

    quillo2d::QLArray* m_productCfgs = nullptr;
    quillo2d::QLDictionary* m_productCfgsByIdentifier = nullptr;
    quillo2d::QLArray* m_products = nullptr;
    quillo2d::QLDictionary* m_productsByIdentifier = nullptr;
    bool m_isProductsLoaded = false;
    bool m_isUpdatingPrices = false;
    bool m_isPricesUpdated = false;
    TAEventPay* m_eventPay = nullptr;
    std::once_flag m_loadOnce;
    std::mutex m_cfgByIDMutex;
    std::mutex m_cfgByIdentifierMutex;
    std::mutex m_productByIDMutex;
    std::mutex m_productByIdentifierMutex;
};
