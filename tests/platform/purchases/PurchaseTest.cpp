// Purchases in a real JVM against the scripted store: requests, deliveries handed to the render
// thread, the records and files they change, crediting, repeats and restarts.
#include <gtest/gtest.h>

#include <climits>

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLKeyedArchiver.h"
#include "framework/core/QLString.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/TAEventPay.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"
#include "platform/PlatformTestSupport.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"

using engine::JniHelper;
using platformtest::EventLog;
using platformtest::frame;

namespace {
const char* const kProbe = "testsupport/PlatformProbe";
const char* const kStore = "IAP/IAPManager";
// The two ways the scripted store can answer a request: inside the request call itself, or later
// from a thread of its own.
const int kAnswerInside = 1, kAnswerThread = 2;

// This program's one catalogue: two coin packs and a product that is none.
const char* const kCatalogue = R"([
    {"id":1,"ProductID":"A","Price":"0.99","Product":"100"},
    {"id":2,"ProductID":"B","Price":"49.99","Product":"5000"},
    {"id":7,"ProductID":"R","Product":"0","IsConsumable":"false"}
])";

const std::vector<std::string> kPurchaseEvents = {
    kIAPCallbackEventPurchaseCompleted, kIAPCallbackEventPurchaseFailed,
    kIAPCallbackEventUpdateAllPricesCompleted, kIAPCallbackEventUpdateAllPricesFailed};

bool hostClassesPresent() {
    JNIEnv* env = testsupport::jvmEnv();
    jclass c = env->FindClass("IAP/IAPManager");
    // FindClass leaves an exception pending when the class is missing, and it has to be cleared
    // before any further JNI call. It is therefore tested first, so that the check of the result
    // cannot skip it.
    if (JniHelper::clearException(env) || !c) return false;
    env->DeleteLocalRef(c);
    return true;
}

// Several fixtures and tests call this, and the catalogue is to be parsed once per program. The
// flag is set before parsing, so a failed parse is reported once and not tried again.
void installCatalogueOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    quillo2d::QLJsonObject* parsed = quillo2d::QLJson::parseJson(kCatalogue, false);
    ASSERT_NE(parsed, nullptr);
    DataConfig::sharedInstance()->parseIAPConfig(parsed->arrayValue());
}

// The keys of the purchase lists in the saved application data ("3" -> "1" purchased, "2" pending).
std::vector<std::string> savedIds(const char* list) {
    // Reads the file itself and not the records in memory, so a test can tell what would survive
    // if the program ended at this point.
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + "appdata.bin";
    quillo2d::QLCoder* app = quillo2d::QLKeyedArchiver::unarchiveObjectWithFile(path, kGameEncryptKey);
    // A missing file, record or list each ends as null and gives an empty result, so "nothing
    // saved yet" needs no case of its own in the tests.
    quillo2d::QLCoder* purchase = app ? app->decodeObjectForKey("3") : nullptr;
    quillo2d::QLDictionary* ids = purchase ? purchase->decodeDictionaryForKey(list) : nullptr;
    std::vector<std::string> keys;
    if (ids)
        for (const auto& e : *ids) keys.push_back(e.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The counterpart of savedIds() for the records in memory. The list may be null while nothing is
// pending, which reads as empty.
std::vector<std::string> pendingIds() {
    std::vector<std::string> keys;
    quillo2d::QLDictionary* pending = DataManager::sharedAppPurchase()->getPendingTransactions();
    if (pending)
        for (const auto& e : *pending) keys.push_back(e.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The index counts transactions and not log lines: a failure event carries a product, which the
// cast skips. The log holds the object, so the pointer is to be used before the log is cleared.
IAPTransaction* deliveredTransaction(const EventLog& log, size_t index = 0) {
    size_t seen = 0;
    for (engine::Ref* o : log.objects())
        if (auto* t = dynamic_cast<IAPTransaction*>(o))
            if (seen++ == index) return t;
    return nullptr;
}

// Asks for the current user at each call, because the tests destroy DataManager and a kept pointer
// would then be stale.
int coins() { return DataManager::currentUser()->getCoins(); }

// Plays a delivery the game did not ask for. With alert set, the game is expected to request the
// host's success message.
void deliver(const char* identifier, const char* tid, int quantity, bool alert = false) {
    JniHelper::callStaticVoidMethod(kProbe, "deliverOnThread", "(Ljava/lang/String;Ljava/lang/String;IZ)V", identifier,
                                    tid, quantity, alert);
}

bool repeatLastDelivery() { return JniHelper::callStaticBooleanMethod(kStore, "repeatLastDelivery", "()Z"); }

// Sets how the store answers a purchase request. A quantity and an id are scripted along with the
// mode, and the boolean of the signature stays false.
void scriptStore(int mode, const char* tid, int quantity, int failure = 0) {
    JniHelper::callStaticVoidMethod(kStore, "scriptStore", "(ILjava/lang/String;IZI)V", mode, tid, quantity, false,
                                    failure);
}

// Each test starts with an empty folder, fresh records and an empty call list. The catalogue and
// the IAPManager are kept for the whole program, so what they have loaded carries over from test
// to test.
class Purchases : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platformtest::bindNatives()); }
    void SetUp() override {
        // The skip leaves SetUp at once, so nothing below touches the missing classes, and the
        // test body does not run.
        if (!hostClassesPresent()) GTEST_SKIP() << "a run without the host classes";
        testsupport::useFreshWritablePath();
        // Comes after the change of folder: the next access builds the records anew and finds
        // nothing saved there. The other way round, they could be loaded from the folder of the
        // previous test.
        DataManager::destroyInstance();
        installCatalogueOnce();
        platformtest::clearCalls();
        // Runs what an earlier test left waiting, before the new test creates its EventLog. A late
        // delivery would otherwise show up as an event of this test.
        frame();
    }
    void TearDown() override { EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck()); }
};
} // namespace

// First in the program: the catalogue is not loaded yet.
TEST_F(Purchases, TheConsumableQuestionAnswersOnTheCallersThreadAndTrueBeforeInit) {
    auto ask = [](const char* id) {
        return JniHelper::callStaticBooleanMethod(kProbe, "isConsumableOnThread", "(Ljava/lang/String;)Z", id);
    };
    // "R" is marked as not consumable, so this true is the answer given while nothing is loaded,
    // and it changes to false after init().
    EXPECT_TRUE(ask("R")) << "the catalogue is not loaded yet";
    // The question comes from a host thread, and the load is left to init().
    EXPECT_FALSE(IAPManager::isCatalogueLoaded()) << "asking loads nothing";
    IAPManager::sharedInstance()->init();
    EXPECT_EQ(platformtest::calls(), "IAPManager.staticInit()");
    EXPECT_FALSE(ask("R"));
    EXPECT_TRUE(ask("A"));
    EXPECT_TRUE(ask("not in the catalogue"));
    // Four threads ask 100 times each, and the last argument is the answer they have to get.
    EXPECT_TRUE(JniHelper::callStaticBooleanMethod(kProbe, "isConsumableFromThreads", "(IILjava/lang/String;Z)Z", 4, 100,
                                                   "R", false));
    IAPManager::sharedInstance()->setSystemAlert(kIAPSystemAlertDefault);
    EXPECT_EQ(platformtest::callLines().back(), "IAPManager.staticSetSystemAlert(3)");
}

TEST_F(Purchases, ADeliveryIsRecordedAtTheNextFrameCreditedOnceAndARepeatRefused) {
    // The same expectations hold in both modes: a delivery made inside the request must wait for
    // the frame just like one from another thread.
    for (int mode : {kAnswerInside, kAnswerThread}) {
        SCOPED_TRACE(mode == kAnswerInside ? "answered inside the request" : "answered from the store's thread");
        // The second round uses the id "T1" again. Without a new folder and new records it would
        // be refused as a repeat of the first round.
        testsupport::useFreshWritablePath();
        DataManager::destroyInstance();
        EventLog log(kPurchaseEvents);
        // Read after the records were rebuilt, since the balance belongs to them.
        const int before = coins();
        scriptStore(mode, "T1", 1);
        IAPManager::sharedInstance()->purchaseProduct(IAPManager::sharedInstance()->getProduct(std::string("A")), nullptr);
        EXPECT_EQ(platformtest::callLines().back(), "IAPManager.staticPurchaseProduct(A, true)");
        EXPECT_TRUE(log.lines().empty()) << "nothing before the next frame";
        EXPECT_EQ(DataManager::sharedAppPurchase()->getPendingTransactions(), nullptr);

        frame();
        ASSERT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseCompleted:<object>"}));
        // Both lists are in the file before anything has been paid. If the program ended here, the
        // pending entry would still lead to the coins at the next start, and the credited entry
        // would refuse the store's repeat.
        EXPECT_EQ(savedIds("1"), (std::vector<std::string>{"T1"})) << "one write: credited";
        EXPECT_EQ(savedIds("2"), (std::vector<std::string>{"T1"})) << "and pending";
        IAPTransaction* transaction = deliveredTransaction(log);
        ASSERT_NE(transaction, nullptr);
        EXPECT_TRUE(transaction->isPending());

        // This is the step that pays: 100 coins for pack "A", removed ads, and the pending entry
        // taken out of the file. The frame before it has merely recorded the delivery.
        IAPCallback::handlePendingTransaction(transaction);
        EXPECT_EQ(coins(), before + 100);
        EXPECT_TRUE(DataManager::sharedAppInfo()->isAdRemoved());
        EXPECT_EQ(savedIds("2"), std::vector<std::string>{}) << "the pending record is cleared in the file";
        // The same object is handed in again, as two listeners of one event might do. It is no
        // longer pending, so no second 100 is added.
        IAPCallback::handlePendingTransaction(transaction);
        EXPECT_EQ(coins(), before + 100) << "credited once";

        log.clear();
        // "T1" stands in the list of credited ids, so the store's repeat ends as a failure. That
        // event carries the product and not a transaction, hence the cast below.
        ASSERT_TRUE(repeatLastDelivery());
        frame();
        EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed:<object>"}));
        ASSERT_EQ(log.objects().size(), 1u);
        EXPECT_EQ(static_cast<IAPProduct*>(log.objects()[0])->getProductIdentifier(), "A");
        EXPECT_EQ(coins(), before + 100);
    }
}

TEST_F(Purchases, AfterARestartTheLaunchTaskCreditsOnceAndTheStoresRepeatIsRefused) {
    EventLog log(kPurchaseEvents);
    scriptStore(kAnswerThread, "T2", 1);
    IAPManager::sharedInstance()->purchaseProduct(IAPManager::sharedInstance()->getProduct(std::string("A")), nullptr);
    // The delivery is recorded but no listener pays it, which is the state of a program that ended
    // between the two steps.
    frame();
    ASSERT_EQ(log.lines().size(), 1u);
    log.clear();
    // Taken after the delivery, which does not change the balance by itself.
    const int before = coins();

    // Stands for a restart: the records in memory are dropped and the next access reads the file.
    DataManager::destroyInstance();
    ASSERT_EQ(pendingIds(), (std::vector<std::string>{"T2"})) << "reloaded from the file";
    std::vector<std::pair<int, int>> reported;
    auto report = [&](IAPProductID id, int quantity) { reported.emplace_back(id, quantity); };
    // The first call pays the entry and reports product 1 with quantity 1. The second finds
    // nothing left and answers false without a report.
    EXPECT_TRUE(IAPCallback::checkPendingTransaction(report));
    EXPECT_FALSE(IAPCallback::checkPendingTransaction(report));
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(coins(), before + 100);

    // A second restart, so that the refusal below rests on the credited id in the file and not on
    // something remembered in memory.
    DataManager::destroyInstance();
    ASSERT_TRUE(repeatLastDelivery());
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed:<object>"}));
    EXPECT_EQ(coins(), before + 100);
    EXPECT_EQ(pendingIds(), std::vector<std::string>{});
}

TEST_F(Purchases, QuantitiesMultiplyThePackAndTheBalanceStaysWithinAnInt) {
    // An added value of -1 marks the case that reaches the limit: 5000 * 1048576 = 5242880000 is
    // more than an int holds, so the balance stops at INT_MAX. It stands last because no later
    // case could add coins to a full balance.
    struct Case {
        const char* identifier;
        int quantity;
        long long added;
        bool refused;
    } cases[] = {{"A", 1, 100, false}, {"A", 2, 200, false}, {"A", 0, 0, true}, {"A", -3, 0, true},
                 {"B", 1 << 20, -1, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " x " + std::to_string(c.quantity));
        EventLog log(kPurchaseEvents);
        const int before = coins();
        // A new id for each case, as a used one would be refused for being a repeat and not for
        // its quantity.
        const std::string tid = "Q" + std::to_string(++n);
        deliver(c.identifier, tid.c_str(), c.quantity);
        frame();
        if (c.refused) {
            EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed:<object>"}));
            EXPECT_EQ(pendingIds(), std::vector<std::string>{}) << "no transaction was made";
            // A refused quantity leaves the id unused, so a correct delivery under the same id
            // could still be accepted.
            EXPECT_FALSE(DataManager::sharedAppPurchase()->isAlreadyRewarded(tid));
            continue;
        }
        IAPTransaction* transaction = deliveredTransaction(log);
        ASSERT_NE(transaction, nullptr);
        IAPCallback::handlePendingTransaction(transaction);
        if (c.added < 0)
            EXPECT_EQ(coins(), INT_MAX);
        else
            EXPECT_EQ(coins(), before + c.added);
    }
}

TEST_F(Purchases, SeveralProductsUnderOneTransactionAndTheirRepeat) {
    EventLog log(kPurchaseEvents);
    // One transaction with two products, and the quantity 2 applies to both. The lambda is used
    // twice, so it frees its local array reference itself.
    auto deliverMany = [] {
        JNIEnv* env = testsupport::jvmEnv();
        jobjectArray ids = JniHelper::newStringArray(env, {"A", "B"});
        JniHelper::callStaticVoidMethod(kProbe, "deliverManyOnThread", "([Ljava/lang/String;Ljava/lang/String;IZ)V", ids,
                                        "T", 2, false);
        env->DeleteLocalRef(ids);
    };
    deliverMany();
    frame();
    ASSERT_EQ(log.lines().size(), 2u);
    // The first product takes the transaction's own id and the second gets "-1" appended. Without
    // that, both would share one key in the pending list and one would replace the other.
    EXPECT_EQ(deliveredTransaction(log, 0)->getTransactionID()->getString(), "T");
    EXPECT_EQ(deliveredTransaction(log, 1)->getTransactionID()->getString(), "T-1");
    EXPECT_EQ(deliveredTransaction(log, 1)->getProductIdentifier(), "B");
    EXPECT_EQ(deliveredTransaction(log, 1)->getQuantity(), 2);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"T", "T-1"}));
    EXPECT_TRUE(DataManager::sharedAppPurchase()->isAlreadyRewarded("T"));
    EXPECT_FALSE(DataManager::sharedAppPurchase()->isAlreadyRewarded("T-1")) << "the extra ids stay pending only";

    log.clear();
    // The repeat is recognised by the id "T" at the first product and ends there, so one failure
    // is posted and not two. The pending entries of the first delivery stay, since they have not
    // been paid yet.
    deliverMany();
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed:<object>"})) << "refused at A";
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"T", "T-1"}));

    // An empty list is no delivery.
    log.clear();
    JNIEnv* env = testsupport::jvmEnv();
    // Neither a completed nor a failed event is expected for a delivery without products.
    jobjectArray none = JniHelper::newStringArray(env, {});
    JniHelper::callStaticVoidMethod(kProbe, "deliverManyOnThread", "([Ljava/lang/String;Ljava/lang/String;IZ)V", none,
                                    "E", 1, false);
    env->DeleteLocalRef(none);
    frame();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Purchases, TheKeptPaymentRecordGoesWithADeliveryOfItsProductOnly) {
    IAPManager* manager = IAPManager::sharedInstance();
    EventLog log(kPurchaseEvents);
    TAEventPay* pay = TAEventPay::create("A");
    // The store answers inside the request, so the delivery of "A" is already waiting when
    // purchaseProduct() returns, and the payment record has to be kept until the frame handles it.
    scriptStore(kAnswerInside, "P1", 1);
    manager->purchaseProduct(manager->getProduct(std::string("A")), pay);
    EXPECT_EQ(manager->getEventPay(), pay);
    // Not requested by the game and handled in the same frame as "A". It must not pick up the
    // payment record kept for the other product.
    deliver("B", "P2", 1);
    frame();
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(deliveredTransaction(log, 0)->getEventPay(), pay);
    EXPECT_EQ(deliveredTransaction(log, 1)->getEventPay(), nullptr) << "another product";
    // A new request replaces the kept record even with null, so an old record cannot be attached
    // to a later purchase.
    manager->purchaseProduct(manager->getProduct(std::string("B")), nullptr);
    EXPECT_EQ(manager->getEventPay(), nullptr);
}

TEST_F(Purchases, TwoPriceRequestsMakeOneHostCallAndTheAnswerIsTrimmed) {
    IAPManager* manager = IAPManager::sharedInstance();
    EventLog log(kPurchaseEvents);
    manager->updateAllPrices();
    // Asked while the first request is still open, so it must not reach the host again. One
    // request names all three catalogue entries.
    manager->updateAllPrices();
    EXPECT_EQ(platformtest::countCalls("IAPManager.staticUpdateAllPrices(A|B|R)"), 1u) << platformtest::calls();
    EXPECT_TRUE(manager->isUpdatingPrices());

    JNIEnv* env = testsupport::jvmEnv();
    // Three identifiers but two prices: the pairs are matched by position, and "C" is left without
    // a price and is not in the catalogue either. "R" is not mentioned and keeps its null price.
    jobjectArray ids = JniHelper::newStringArray(env, {"A", "B", "C"});
    jobjectArray prices = JniHelper::newStringArray(env, {"$1.00", "2,00"});
    JniHelper::callStaticVoidMethod(kProbe, "pricesOnThread", "([Ljava/lang/String;[Ljava/lang/String;)V", ids, prices);
    env->DeleteLocalRef(ids);
    env->DeleteLocalRef(prices);
    EXPECT_TRUE(manager->isUpdatingPrices()) << "nothing before the next frame";
    frame();
    // One completed event answers both requests.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventUpdateAllPricesCompleted"}));
    EXPECT_EQ(manager->getProduct(std::string("A"))->getLocalizedPrice()->getString(), "$1");
    EXPECT_EQ(manager->getProduct(std::string("B"))->getLocalizedPrice()->getString(), "2");
    EXPECT_EQ(manager->getProduct(std::string("R"))->getLocalizedPrice(), nullptr);
    EXPECT_FALSE(manager->isUpdatingPrices());
    EXPECT_TRUE(manager->isPricesUpdated());

    // Null arrays read as empty ones, a null element as an empty price, which is not stored.
    log.clear();
    // The answer above has closed the request, so this one is allowed to start.
    manager->updateAllPrices();
    jobjectArray some = JniHelper::newStringArray(env, {"A"});
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray holes = env->NewObjectArray(1, stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    // Both answers are queued before a single frame, and each posts its own event although neither
    // brings a price.
    JniHelper::callStaticVoidMethod(kProbe, "pricesOnThread", "([Ljava/lang/String;[Ljava/lang/String;)V", some, holes);
    JniHelper::callStaticVoidMethod(kProbe, "pricesOnThread", "([Ljava/lang/String;[Ljava/lang/String;)V",
                                    static_cast<jobjectArray>(nullptr), static_cast<jobjectArray>(nullptr));
    env->DeleteLocalRef(some);
    env->DeleteLocalRef(holes);
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventUpdateAllPricesCompleted",
                                                     "kIAPCallbackEventUpdateAllPricesCompleted"}));
    // The empty price did not overwrite the one stored earlier.
    EXPECT_EQ(manager->getProduct(std::string("A"))->getLocalizedPrice()->getString(), "$1");

    log.clear();
    manager->updateAllPrices();
    // A failure has to end the request as well; if it stayed open, later price requests would be
    // held back.
    JniHelper::callStaticVoidMethod(kProbe, "pricesFailedOnThread", "()V");
    frame();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventUpdateAllPricesFailed"}));
    EXPECT_FALSE(manager->isUpdatingPrices());
}

TEST_F(Purchases, FailureReportsReachTheScreensExceptACancel) {
    EventLog log(kPurchaseEvents);
    // A code of 1 posts nothing, the other codes post a failure. The product goes along when the
    // identifier is found in the catalogue; for an unknown or null one the event is posted without
    // user data.
    struct Case {
        const char* identifier;
        int code;
        std::vector<std::string> events;
    } cases[] = {
        {"A", 1, {}},
        {"A", 4, {"kIAPCallbackEventPurchaseFailed:<object>"}},
        {"unknown", 9, {"kIAPCallbackEventPurchaseFailed"}},
        {"A", 0, {"kIAPCallbackEventPurchaseFailed:<object>"}},
        {nullptr, 4, {"kIAPCallbackEventPurchaseFailed"}},
    };
    for (const auto& c : cases) {
        log.clear();
        // A null identifier reads as an empty one.
        JNIEnv* env = testsupport::jvmEnv();
        jstring identifier = c.identifier ? JniHelper::newStringUTF(env, c.identifier) : nullptr;
        JniHelper::callStaticVoidMethod(kProbe, "failOnThread", "(Ljava/lang/String;I)V", identifier, c.code);
        if (identifier) env->DeleteLocalRef(identifier);
        frame();
        EXPECT_EQ(log.lines(), c.events) << (c.identifier ? c.identifier : "null") << " " << c.code;
    }
    // A request that cannot name a product fails at once.
    log.clear();
    // No frame() runs between these calls and the check, as the failure is posted directly on the
    // render thread. A product without an identifier is still passed to the listeners.
    IAPManager::sharedInstance()->purchaseProduct(nullptr, nullptr);
    IAPManager::sharedInstance()->purchaseProduct(IAPProduct::create(), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed",
                                                     "kIAPCallbackEventPurchaseFailed:<object>"}));
    // Searches for the method name alone, so a request with any arguments would be counted.
    EXPECT_EQ(platformtest::countCalls("staticPurchaseProduct"), 0u);
    EXPECT_EQ(IAPCallback::errorCodeName(kIAPErrorCodeProductRewarded), "ProductRewarded");
    // A value outside the known codes still gets a name, so a new code from the host can be
    // logged.
    EXPECT_EQ(IAPCallback::errorCodeName(IAPErrorCode(10)), "Unknow");
}

TEST_F(Purchases, TheLaunchTaskCreditsOnePendingEntryPerCall) {
    AppPurchase* purchase = DataManager::sharedAppPurchase();
    // Fails the test as soon as it is called; the first three checks expect no coins to report.
    auto never = [](IAPProductID, int) { ADD_FAILURE() << "no coin pack to report"; };
    EXPECT_FALSE(IAPCallback::checkPendingTransaction(never)) << "nothing pending";

    // A new transaction is not pending unless it is marked so. Such an entry is cleared away
    // without paying, and the call answers false.
    IAPTransaction* stale = IAPTransaction::create("S", 1);
    purchase->addPending(stale);
    EXPECT_FALSE(IAPCallback::checkPendingTransaction(never));
    EXPECT_EQ(pendingIds(), std::vector<std::string>{}) << "an entry that is not pending is removed";

    const int before = coins();
    // "R" has the id 7 and is no coin pack. The entry is completed and removes the ads, but it
    // adds no coins, makes no report and answers false.
    IAPTransaction* notCoins = IAPTransaction::create("N", std::string("R"));
    notCoins->setIsPending(true);
    purchase->addPending(notCoins);
    EXPECT_FALSE(IAPCallback::checkPendingTransaction(never));
    EXPECT_EQ(pendingIds(), std::vector<std::string>{}) << "credited all the same";
    EXPECT_TRUE(DataManager::sharedAppInfo()->isAdRemoved());
    EXPECT_EQ(coins(), before);

    IAPTransaction* pack = IAPTransaction::create("P", std::string("B"));
    pack->setIsPending(true);
    pack->setQuantity(3);
    purchase->addPending(pack);
    int reportedId = 0, reportedQuantity = 0;
    // True means that a coin pack was paid: 5000 * 3 = 15000 coins, with the id and the quantity
    // passed on for display.
    EXPECT_TRUE(IAPCallback::checkPendingTransaction([&](IAPProductID id, int quantity) {
        reportedId = id;
        reportedQuantity = quantity;
    }));
    EXPECT_EQ(reportedId, 2);
    EXPECT_EQ(reportedQuantity, 3);
    EXPECT_EQ(coins(), before + 15000);
}

TEST_F(Purchases, AnEmptyTransactionIdIsPostedButNeverRecorded) {
    EventLog log(kPurchaseEvents);
    engine::LogCapture capture;
    // Without an id there is no key to record the delivery or to recognise a repeat by, so the
    // event is posted and both lists stay as they were.
    deliver("A", "", 1, true);
    frame();
    ASSERT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseCompleted:<object>"}));
    EXPECT_TRUE(capture.contains("without transaction id"));
    EXPECT_EQ(pendingIds(), std::vector<std::string>{});
    EXPECT_FALSE(DataManager::sharedAppPurchase()->isAlreadyRewarded(""));
    // The last argument of deliver() asked for the success message, and the missing id does not
    // suppress it.
    EXPECT_EQ(platformtest::callLines().back(), "IAPManager.staticShowAlertPurchaseSuccess()");
    const int before = coins();
    // The transaction object itself is pending, and that is enough to pay it without an entry in
    // the list.
    IAPCallback::handlePendingTransaction(deliveredTransaction(log));
    EXPECT_EQ(coins(), before + 100) << "the listener credits what it received";

    // An identifier the catalogue lacks is recorded as credited, and nothing else.
    log.clear();
    // There is no product to pay or to show, so no event is posted. The id is recorded all the
    // same, and a repeat of it counts as already handled.
    deliver("nowhere", "X1", 1);
    frame();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(DataManager::sharedAppPurchase()->isAlreadyRewarded("X1"));
}

TEST_F(Purchases, AThrowingStoreFailsAtOnce) {
    EventLog log(kPurchaseEvents);
    IAPManager* manager = IAPManager::sharedInstance();
    // The exception is raised inside the request, so the failure is posted directly and the log is
    // read without a frame. The open request has to be closed as well, or the next price update
    // would never start.
    platformtest::throwOnNextHostCall();
    manager->updateAllPrices();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventUpdateAllPricesFailed"}));
    EXPECT_FALSE(manager->isUpdatingPrices());
    log.clear();
    // Set again because the first request has used up the exception.
    platformtest::throwOnNextHostCall();
    manager->purchaseProduct(manager->getProduct(std::string("A")), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventPurchaseFailed:<object>"}));
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
}

// The same program in a JVM whose class path lacks the host's classes.
TEST(PurchasesWithoutHost, RequestsFailAtOnceAndQueriesAnswerFalse) {
    ASSERT_NE(testsupport::jvmEnv(), nullptr);
    // The opposite of the skip in the fixture's SetUp: in any given run, either the tests of the
    // fixture take place or this one does.
    if (hostClassesPresent()) GTEST_SKIP() << "the host classes are there";
    testsupport::useFreshWritablePath();
    installCatalogueOnce();
    IAPManager* manager = IAPManager::sharedInstance();
    // The catalogue has to load even though the host call cannot succeed. The product passed along
    // with the failure below is found that way.
    manager->init();
    EventLog log(kPurchaseEvents);
    // Both requests fail without a frame, like those of a store that throws.
    manager->updateAllPrices();
    manager->purchaseProduct(manager->getProduct(std::string("A")), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"kIAPCallbackEventUpdateAllPricesFailed",
                                                     "kIAPCallbackEventPurchaseFailed:<object>"}));
    EXPECT_FALSE(AdManager::isAdVideoCached());
    EXPECT_FALSE(AdManager::showAdVideo());
    EXPECT_FALSE(AdManager::showInterstitial());
    // A missing class raises an exception at the look-up, so this shows that the failed calls
    // above cleared theirs.
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
}
