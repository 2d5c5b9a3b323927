// The store's reports. The host calls them from threads of its own, so each copies its arguments
// into plain values and hands the rest to the render thread, where prices, records, saves and
// events are handled in the order the host called. Only the consumable question answers at once.
#include <algorithm>
#include <string>
#include <vector>

#include "app/records/IAPTransaction.h"
#include "engine/base/RenderThread.h"
#include "engine/jni/JniHelper.h"
#include "platform/PlatformEntryPoints.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPManager_Android.h"
#include "platform/purchases/IAPProduct.h"

using engine::JniHelper;
using engine::runOnRenderThread;

namespace {
std::string text(JNIEnv* env, jstring value) { return JniHelper::jstring2string(env, value); }
std::vector<std::string> texts(JNIEnv* env, jobjectArray value) { return JniHelper::stringArrayToVector(env, value); }
} // namespace

extern "C" {

// Answers on the caller's thread without creating the manager or loading the catalogue: before
// the start-up sequence has loaded it, every product counts as consumable.
JNIEXPORT jboolean JNICALL Java_IAP_IAPManager_jniIsConsumableProduct(JNIEnv* env, jclass, jstring identifier) {
    std::string id = text(env, identifier);
    if (!IAPManager::isCatalogueLoaded()) return JNI_TRUE;
    return IAPManager::sharedInstance()->isConsumableProduct(id) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_IAP_IAPManager_jniUpdateAllPricesSuccess(JNIEnv* env, jclass, jobjectArray identifiers,
                                                                     jobjectArray prices) {
    runOnRenderThread([ids = texts(env, identifiers), priceTexts = texts(env, prices)] {
        IAPManager* manager = IAPManager::sharedInstance();
        size_t count = std::min(ids.size(), priceTexts.size());
        for (size_t i = 0; i < count; ++i) {
            IAPProduct* product = manager->getProduct(ids[i]);
            if (product && !priceTexts[i].empty()) product->setLocalizedPrice(priceTexts[i]);
        }
        IAPCallback::updateAllPricesCompleted();
    });
}

JNIEXPORT void JNICALL Java_IAP_IAPManager_jniUpdateAllPricesFailed(JNIEnv*, jclass) {
    runOnRenderThread([] { IAPCallback::updateAllPricesFailed(); });
}

JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompleted(JNIEnv* env, jclass, jstring identifier,
                                                                jstring transactionId, jboolean showAlert) {
    runOnRenderThread([id = text(env, identifier), tid = text(env, transactionId), alert = showAlert == JNI_TRUE] {
        IAPManager_Android::purchaseCompleted(id, tid, 1, alert);
    });
}

JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompletedQuantity(JNIEnv* env, jclass, jstring identifier,
                                                                        jstring transactionId, jint quantity,
                                                                        jboolean showAlert) {
    runOnRenderThread([id = text(env, identifier), tid = text(env, transactionId), quantity = static_cast<int>(quantity),
                       alert = showAlert == JNI_TRUE] { IAPManager_Android::purchaseCompleted(id, tid, quantity, alert); });
}

// The extra products of one store transaction get the ids "T-1", "T-2", ...; only the first is
// compared with and added to the credited ones, so a repeat is refused at the first.
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompletedMutiProducts(JNIEnv* env, jclass,
                                                                            jobjectArray identifiers,
                                                                            jstring transactionId, jint quantity,
                                                                            jboolean showAlert) {
    runOnRenderThread([ids = texts(env, identifiers), tid = text(env, transactionId),
                       quantity = static_cast<int>(quantity), alert = showAlert == JNI_TRUE] {
        if (ids.empty()) return;
        if (!IAPManager_Android::purchaseCompleted(ids[0], tid, quantity, alert)) return;
        for (size_t i = 1; i < ids.size(); ++i) {
            IAPTransaction* transaction = IAPTransaction::create(tid + "-" + std::to_string(i), ids[i]);
            if (!transaction) continue;
            transaction->setQuantity(quantity);
            IAPCallback::purchaseCompleted(transaction);
        }
    });
}

JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseFailed(JNIEnv* env, jclass, jstring identifier, jint code) {
    runOnRenderThread([id = text(env, identifier), code = static_cast<int>(code)] {
        IAPCallback::purchaseFailed(IAPManager::sharedInstance()->getProduct(id), static_cast<IAPErrorCode>(code));
    });
}

} // extern "C"
