// What the platform services cost on the render thread: recording a delivered purchase (one
// application-data save) and crediting it (both saves), each with the files synced, and one
// analytics report's round trip into the JVM stand-in, as every button press makes.
#include <benchmark/benchmark.h>

#include <string>

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "platform/analytics/UmengManager.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPManager_Android.h"
#include "platform/PlatformTestSupport.h"
#include "support/ScratchFolder.h"

namespace {
bool prepare() {
    static bool ready = [] {
        testsupport::useFreshWritablePath();
        if (!platformtest::bindNatives()) return false;
        quillo2d::QLJsonObject* parsed =
            quillo2d::QLJson::parseJson(R"([{"id":1,"ProductID":"A","Price":"0.99","Product":"100"}])", false);
        if (!parsed) return false;
        DataConfig::sharedInstance()->parseIAPConfig(parsed->arrayValue());
        IAPManager::sharedInstance()->init();
        return true;
    }();
    return ready;
}

void drain() { engine::AutoreleasePool::current().drain(); }

// Beside the time per operation, the budget it must fit: one frame at 60 Hz.
void reportFrameShare(benchmark::State& state) { state.counters["frame budget ms"] = 1000.0 / 60.0; }

// A delivery as the render thread runs it once the host's report arrived: refused-repeat check,
// the transaction recorded as credited and pending, one save, the event.
void BM_RecordDelivery(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no JVM");
        return;
    }
    long n = 0;
    for (auto _ : state) {
        const std::string tid = "D" + std::to_string(++n);
        IAPManager_Android::purchaseCompleted("A", tid, 1, false);
        state.PauseTiming();
        // Each save writes one transaction, as in a real run.
        AppPurchase* purchase = DataManager::sharedAppPurchase();
        quillo2d::QLDictionary* pending = purchase->getPendingTransactions();
        if (auto* transaction = pending ? dynamic_cast<IAPTransaction*>(pending->at(tid)) : nullptr) {
            transaction->retain();
            purchase->removePurchased(transaction);
            purchase->removePending(transaction);
            transaction->release();
        }
        drain();
        state.ResumeTiming();
    }
    reportFrameShare(state);
}
BENCHMARK(BM_RecordDelivery)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreditPending(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no JVM");
        return;
    }
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        IAPTransaction* transaction = IAPTransaction::create("C" + std::to_string(++n), std::string("A"));
        transaction->setIsPending(true);
        DataManager::sharedAppPurchase()->addPending(transaction);
        state.ResumeTiming();
        IAPCallback::handlePendingTransaction(transaction);
        state.PauseTiming();
        drain();
        state.ResumeTiming();
    }
    reportFrameShare(state);
}
BENCHMARK(BM_CreditPending)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyticsEventRoundTrip(benchmark::State& state) {
    if (!prepare()) {
        state.SkipWithError("no JVM");
        return;
    }
    const UmengParams params{{"ShopButton", "ClickCount"}};
    for (auto _ : state) UmengManager::event(kUmengEventHallClick, params);
    platformtest::clearCalls();
}
BENCHMARK(BM_AnalyticsEventRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
