/*
 * Holds the product catalogue in two lists, searched by product id, and two maps, searched by
 * store identifier. Every look-up first passes loadOnce, which fills all four from the
 * configuration. Requests to the store are handed to IAPManager_Android, and their results come
 * back through IAPCallback, which resets the price flag and reads the payment record kept here.
 */
#include "platform/purchases/IAPManager.h"

#include "app/config/DataConfig.h"
#include "platform/analytics/TAEventPay.h"
#include "platform/purchases/IAPManager_Android.h"
#include "platform/purchases/IAPProduct.h"

using quillo2d::QLArray;
using quillo2d::QLDictionary;

std::atomic<bool> IAPManager::s_isCatalogueLoaded{false};

IAPManager* IAPManager::sharedInstance() {
    static IAPManager* instance = new IAPManager();
    return instance;
}

// The lists are built with plain references, not autoreleased: the load may run on whichever
// thread first asks, and only the render thread has a pool.
IAPManager::IAPManager()
    : m_productCfgs(new QLArray()), m_productCfgsByIdentifier(new QLDictionary()), m_products(new QLArray()),
      m_productsByIdentifier(new QLDictionary()) {}

IAPManager::~IAPManager() {
    engine::safeRelease(m_productCfgs);
    engine::safeRelease(m_productCfgsByIdentifier);
    engine::safeRelease(m_products);
    engine::safeRelease(m_productsByIdentifier);
    engine::safeRelease(m_eventPay);
}

// Threads that arrive during the first load wait until it is finished. If the load throws, the
// guard stays open and the next caller tries again.
void IAPManager::loadOnce() { std::call_once(m_loadOnce, [this] { loadAllProducts(); }); }

void IAPManager::loadAllProducts() {
    if (m_isProductsLoaded) return;
    // Such a repeated load must start from empty containers, or entries added before the exception
    // would appear twice.
    m_productCfgs->clear();
    m_productCfgsByIdentifier->removeAllObjects();
    m_products->clear();
    m_productsByIdentifier->removeAllObjects();
    for (IAPProductCfg* cfg : DataConfig::sharedInstance()->getAllIAPProductCfgArray()) {
        if (!cfg) continue;
        const std::string identifier = cfg->getProductIdentifier();
        m_productCfgsByIdentifier->set(cfg, identifier);
        m_productCfgs->add(cfg);
        IAPProduct* product = new (std::nothrow) IAPProduct(cfg);
        if (!product) continue;
        m_productsByIdentifier->set(product, identifier);
        m_products->add(product);
        // Drops the reference from new; the list and the map keep the product alive.
        product->release();
    }
    m_isProductsLoaded = true;
    // Stored last: a thread that reads true through the acquire load also sees the filled
    // containers.
    s_isCatalogueLoaded.store(true, std::memory_order_release);
}

IAPProductCfg* IAPManager::getProductCfg(IAPProductID id) {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_cfgByIDMutex);
    for (long i = 0; i < m_productCfgs->size(); ++i) {
        IAPProductCfg* cfg = static_cast<IAPProductCfg*>(m_productCfgs->at(i));
        // The first entry with the id wins. The cast relies on the load adding nothing but
        // IAPProductCfg objects to this list.
        if (cfg->getID() == id) return cfg;
    }
    return nullptr;
}

IAPProductCfg* IAPManager::getProductCfg(const std::string& identifier) {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_cfgByIdentifierMutex);
    return static_cast<IAPProductCfg*>(m_productCfgsByIdentifier->at(identifier));
}

QLArray* IAPManager::getAllProductCfgs() {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_cfgByIDMutex);
    // Hands out the manager's own list, not a copy; a caller that changed it would change later
    // look-ups by id.
    return m_productCfgs;
}

IAPProduct* IAPManager::getProduct(IAPProductID id) {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_productByIDMutex);
    for (long i = 0; i < m_products->size(); ++i) {
        IAPProduct* product = static_cast<IAPProduct*>(m_products->at(i));
        if (product->getID() == id) return product;
    }
    return nullptr;
}

IAPProduct* IAPManager::getProduct(const std::string& identifier) {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_productByIdentifierMutex);
    return static_cast<IAPProduct*>(m_productsByIdentifier->at(identifier));
}

QLArray* IAPManager::getAllProducts() {
    loadOnce();
    std::lock_guard<std::mutex> lock(m_productByIDMutex);
    return m_products;
}

bool IAPManager::isConsumableProduct(const std::string& identifier) {
    IAPProductCfg* cfg = getProductCfg(identifier);
    return cfg ? cfg->isConsumable() : true;
}

void IAPManager::init() {
    // Loaded before billing starts, so that the host's consumable questions are answered from the
    // catalogue and not with the default of true.
    loadOnce();
    IAPManager_Android::init();
}

void IAPManager::updateAllPrices() {
    if (m_isUpdatingPrices) return;
    // Set before the request goes out, so that a result reported during the call would not be
    // overwritten. It stays set until IAPCallback reports success or failure.
    m_isUpdatingPrices = true;
    IAPManager_Android::updateAllPrices();
}

void IAPManager::purchaseProduct(IAPProduct* product, TAEventPay* pay) {
    // Replaces the record of the previous purchase, and null clears it. It has to be in place
    // before the store is asked, since purchaseCompleted reads it on delivery.
    engine::assignRetained(m_eventPay, pay);
    IAPManager_Android::purchaseProduct(product);
}

void IAPManager::restorePurchasedProducts() { IAPManager_Android::restorePurchasedProducts(); }

void IAPManager::setSystemAlert(IAPSystemAlert alert) { IAPManager_Android::setSystemAlert(alert); }
