#include "platform/purchases/IAPManager_Android.h"

#include <vector>

#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

using engine::JniHelper;
using engine::JniMethodInfo;

namespace {
const char* const kClass = "IAP/IAPManager";

// Ends a call made by hand: deletes the local references and clears a pending exception.
// Answers whether the call went through.
bool finish(JniMethodInfo& t, std::initializer_list<jobject> refs) {
    bool threw = JniHelper::clearException(t.env);
    if (threw) engine::log("IAPManager_Android: the host's store threw and the request failed");
    for (jobject o : refs)
        if (o) t.env->DeleteLocalRef(o);
    t.env->DeleteLocalRef(t.classID);
    return !threw;
}

// The two requests whose failure the screens must hear of; the helper's calls cannot tell.
bool requestPrices(const std::vector<std::string>& identifiers) {
    JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, kClass, "staticUpdateAllPrices", "([Ljava/lang/String;)V")) return false;
    jobjectArray array = JniHelper::newStringArray(t.env, identifiers);
    if (!array) {
        finish(t, {});
        return false;
    }
    t.env->CallStaticVoidMethod(t.classID, t.methodID, array);
    return finish(t, {array});
}

bool requestPurchase(const std::string& identifier, bool consumable) {
    JniMethodInfo t;
    if (!JniHelper::getStaticMethodInfo(t, kClass, "staticPurchaseProduct", "(Ljava/lang/String;Z)V")) return false;
    jstring text = JniHelper::newStringUTF(t.env, identifier);
    if (!text) {
        finish(t, {});
        return false;
    }
    t.env->CallStaticVoidMethod(t.classID, t.methodID, text, consumable ? JNI_TRUE : JNI_FALSE);
    return finish(t, {text});
}
} // namespace

void IAPManager_Android::init() { JniHelper::callStaticVoidMethod(kClass, "staticInit", "()V"); }

void IAPManager_Android::setSystemAlert(IAPSystemAlert alert) {
    JniHelper::callStaticVoidMethod(kClass, "staticSetSystemAlert", "(I)V", static_cast<jint>(alert));
}

void IAPManager_Android::showAlertPurchaseSuccess(const std::string& text) {
    JniHelper::callStaticVoidMethod(kClass, "staticShowAlertPurchaseSuccess", "(Ljava/lang/String;)V", text);
}

void IAPManager_Android::updateAllPrices() {
    std::vector<std::string> identifiers;
    quillo2d::QLArray* cfgs = IAPManager::sharedInstance()->getAllProductCfgs();
    for (long i = 0; cfgs && i < cfgs->size(); ++i)
        identifiers.push_back(static_cast<IAPProductCfg*>(cfgs->at(i))->getProductIdentifier());
    if (!requestPrices(identifiers)) IAPCallback::updateAllPricesFailed();
}

void IAPManager_Android::purchaseProduct(IAPProduct* product) {
    if (!product || product->getProductIdentifier().empty()) {
        IAPCallback::purchaseFailed(product, kIAPErrorCodeInvalidProduct);
        return;
    }
    // The product stays alive even when a report inside the call releases the screen that held it.
    product->retain();
    if (!requestPurchase(product->getProductIdentifier(), product->isConsumable()))
        IAPCallback::purchaseFailed(product, kIAPErrorCodeHostMissing);
    product->release();
}

// The transaction id goes into the purchased list before the recording saves, so the one
// application-data write holds it both as credited and as pending: a store repeating the delivery
// after a crash is refused, and the pending entry still credits it once.
bool IAPManager_Android::purchaseCompleted(const std::string& productIdentifier, const std::string& transactionId,
                                           int quantity, bool showAlert) {
    IAPManager* manager = IAPManager::sharedInstance();
    if (quantity < 1) {
        engine::log("IAPManager_Android: a delivery of quantity %d was refused", quantity);
        IAPCallback::purchaseFailed(manager->getProduct(productIdentifier), kIAPErrorCodeInvalidProduct);
        return false;
    }
    AppPurchase* purchase = DataManager::sharedAppPurchase();
    if (purchase && purchase->isAlreadyRewarded(transactionId)) {
        IAPCallback::purchaseFailed(manager->getProduct(productIdentifier), kIAPErrorCodeProductRewarded);
        return false;
    }
    if (transactionId.empty()) engine::log("IAPManager_Android: a delivery without transaction id is not recorded");
    IAPTransaction* transaction = IAPTransaction::create(transactionId, productIdentifier);
    if (!transaction) return false;
    transaction->retain();
    transaction->setQuantity(quantity);
    if (purchase) purchase->addPurchased(transaction);
    IAPCallback::purchaseCompleted(transaction);
    if (showAlert) {
        IAPProduct* product = transaction->getProduct();
        showAlertPurchaseSuccess(product ? product->getRewardDescription() : std::string());
    }
    transaction->release();
    return true;
}
