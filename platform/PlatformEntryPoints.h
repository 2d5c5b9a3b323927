/*
 * Declares the C functions through which Java code calls into the native side: advert and purchase
 * events come in, while configuration strings and numbers go back out. The Java runtime finds each
 * one by its exported name, built from package, class and method, so the names here are a contract
 * with the Java classes. C linkage keeps the compiler from altering those names.
 */
#pragma once
// The native entry points the host's Java classes call, bound by their names. A host may also
// bind them itself (RegisterNatives) from this list of declarations.
#include <jni.h>

extern "C" {

// Ads/AdManager and Ads/AdBanner
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoCompleted(JNIEnv*, jclass, jint);
// Renaming the Java method, its class or its package means renaming the function too; otherwise
// the call fails at run time with an UnsatisfiedLinkError, not at build time. The jclass parameter
// marks a static Java method.
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidCache(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidCacheFailed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidShow(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidShowFailed(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdVideoDidDismiss(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidCache(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidShow(JNIEnv*, jclass, jint);
JNIEXPORT void JNICALL Java_Ads_AdManager_jniAdInterstitialDidDismiss(JNIEnv*, jclass, jint);
// Lookup by name does not check parameters, so a jfloat here must be a float in the Java
// declaration as well. With RegisterNatives this one has the signature "(F)V".
JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerDidGetHeight(JNIEnv*, jclass, jfloat);
JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerWillDisplay(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_Ads_AdBanner_jniAdBannerWillDismiss(JNIEnv*, jclass);

// IAP/IAPManager
JNIEXPORT jboolean JNICALL Java_IAP_IAPManager_jniIsConsumableProduct(JNIEnv*, jclass, jstring);
// Array elements have to be fetched one at a time through the JNIEnv, and each fetch creates a
// local reference. Long arrays should release these as they go.
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniUpdateAllPricesSuccess(JNIEnv*, jclass, jobjectArray, jobjectArray);
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniUpdateAllPricesFailed(JNIEnv*, jclass);
// The strings are local references, valid only until the call returns. Code that keeps them for
// later must copy the text or take a global reference.
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompleted(JNIEnv*, jclass, jstring, jstring, jboolean);
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompletedQuantity(JNIEnv*, jclass, jstring, jstring, jint,
                                                                        jboolean);
// The name must match the Java method letter for letter, so its spelling can only change on both
// sides together.
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseCompletedMutiProducts(JNIEnv*, jclass, jobjectArray, jstring,
                                                                            jint, jboolean);
JNIEXPORT void JNICALL Java_IAP_IAPManager_jniPurchaseFailed(JNIEnv*, jclass, jstring, jint);

// Analysis/Umeng/UmengManager and Analysis/ThinkingAnalytics/TAConstant
JNIEXPORT jstring JNICALL Java_Analysis_Umeng_UmengManager_getLevelExitID(JNIEnv*, jclass);
// Underscores stand for the package separators, giving Analysis/ThinkingAnalytics/TAConstant. The
// returned string is handed to Java as a local reference.
JNIEXPORT jstring JNICALL Java_Analysis_ThinkingAnalytics_TAConstant_jniGetChannel(JNIEnv*, jclass);

// Analysis/Firebase/FirebaseConfig and Global/GlobalConfig
JNIEXPORT void JNICALL Java_Analysis_Firebase_FirebaseConfig_jniFirebaseConfigDidUpdate(JNIEnv*, jclass);
// A JNIEnv belongs to the thread that made the call and must not be stored for use on another.
JNIEXPORT jint JNICALL Java_Global_GlobalConfig_jniGameTarget(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniUmengKey(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniTAAppID(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniTAServerUrl(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniGooglePlayBillingBase64Key(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobAppID(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobInterstitialID(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobVideoID(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdmobBannerID(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_Global_GlobalConfig_jniAdIronSourceAppKey(JNIEnv*, jclass);

} // extern "C"
