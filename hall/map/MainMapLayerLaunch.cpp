// The hall's launch tasks, purchase results and coin fly.
#include <cstdlib>
#include <string>

#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "framework/core/QLEventCenter.h"
#include "framework/core/QLString.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "hall/dialogs/NoteLayer.h"
#include "hall/dialogs/PurchaseLayer.h"
#include "hall/map/MainMapLayer.h"
#include "hall/tasks/MainTaskController.h"
#include "platform/analytics/UmengManager.h"
#include "platform/analytics/UmengTypes.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

namespace {
// Seconds from a purchase event to its handling, which then runs from an action of the layer and
// not inside the event dispatch.
constexpr float kEventDelay = 0.1f;
constexpr int kFlyingCoins = 5;
constexpr float kCoinStagger = 0.06f;
constexpr float kCoinFade = 0.1f;
constexpr float kCoinFlight = 0.5f;
constexpr float kCoinStartScale = 0.9f;
// Counted from the start of the fly: the counter changes at 0.5 s, just before the first coin
// lands at 0.1 + 0.5 = 0.6 s.
constexpr float kCounterDelay = 0.5f;
constexpr float kCurveDip = 200;
} // namespace

// The three listeners are registered under this as their key, so the single removeListener call in
// onExit drops them together. They capture a bare this, so that removal has to stay paired with
// the registration here.
void MainMapLayer::onEnter() {
    engine::Layer::onEnter();
    quillo2d::QLEventCenter* events = quillo2d::QLEventCenter::sharedInstance();
    events->addListener(kIAPCallbackEventPurchaseCompleted, this,
                        [this](quillo2d::QLEvent* event) { purchaseDidCompleted(event); });
    events->addListener(kIAPCallbackEventPurchaseFailed, this,
                        [this](quillo2d::QLEvent* event) { purchaseDidFailed(event); });
    events->addListener(kIAPCallbackEventPurchaseDeferred, this,
                        [this](quillo2d::QLEvent* event) { purchaseDidDeferred(event); });
}

void MainMapLayer::onExit() {
    quillo2d::QLEventCenter::sharedInstance()->removeListener(this);
    engine::Layer::onExit();
}

// Launch tasks open dialogs, so they wait until the transition into the hall has ended.
void MainMapLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    onLaunchPopup();
}

// initTasks releases the waiting tasks and builds the queue anew, so it runs only when the
// controller reports the earlier tasks complete. Coming back to the hall in the middle of a task
// leaves that task alone.
void MainMapLayer::onLaunchPopup() {
    if (!m_taskController || !m_taskController->isCompletedAllTasks()) return;
    m_taskController->initTasks();
    m_taskController->runTasks();
}

// Reached when the note is dismissed and when a coin fly ends. A coin fly can also follow a
// purchase that no launch task waits for, so finding no running task is normal.
void MainMapLayer::onLaunchRunningTaskComplete() {
    if (!m_taskController) return;
    if (MainTaskBase* task = m_taskController->getRunningTask()) task->complete();
}

void MainMapLayer::showNoteLayer() {
    NoteLayer* note = NoteLayer::create();
    if (!note) {
        // Without its dialog the task would wait for ever.
        onLaunchRunningTaskComplete();
        return;
    }
    note->didDismissCallback = [this](quillo2d::QLAlertBase* alert) { dealNoteAlertDidDismiss(alert); };
    showAlert(note);
}

void MainMapLayer::dealNoteAlertDidDismiss(quillo2d::QLAlertBase*) { onLaunchRunningTaskComplete(); }

void MainMapLayer::showPurchaseSuccessLayer(IAPProductID productID, int quantity) {
    showPurchaseLayer(true, productID, quantity);
}

// The dialog only reports the result; the coin fly starts from its collect callback, and the end
// of the fly completes the running launch task.
void MainMapLayer::showPurchaseLayer(bool success, IAPProductID productID, int quantity) {
    PurchaseLayer* layer = PurchaseLayer::create(success, productID, quantity);
    if (!layer) return;
    layer->collectCallback = [this]() { playCollectAction(); };
    showAlert(layer);
}

// m_isCollecting is true from here to playCollectActionEnd, and meanwhile purchaseSuccess and
// purchaseFailed open no dialog. Without a top node the coins end where they started.
void MainMapLayer::playCollectAction() {
    m_isCollecting = true;
    engine::Size size = getContentSize();
    engine::Vec2 from(size.width / 2.0f, size.height / 2.0f);
    engine::Vec2 to = m_hallTopNode ? convertToNodeSpace(m_hallTopNode->getCoinWorldPos()) : from;
    engine::BezierConfig curve;
    // The curve first dips, then climbs to the counter. From (320, 480) to (100, 900) the control
    // points are (210, 480 - R(200)) and (100, 690), so the last stretch runs straight up at x =
    // 100.
    curve.controlPoint1 = engine::Vec2((to.x + from.x) / 2.0f, from.y - screenkit::R(kCurveDip));
    curve.controlPoint2 = engine::Vec2(to.x, (to.y + from.y) / 2.0f);
    curve.endPosition = to;
    for (int i = 0; i < kFlyingCoins; ++i) {
        engine::Sprite* coin = SpriteUtil::createWithSpriteFrameName("common/coins.png");
        coin->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coin->setPosition(from);
        coin->setCascadeOpacityEnabled(true);
        addChild(coin);
        coin->setScale(kCoinStartScale);
        coin->setOpacity(0);
        // Each coin starts invisible and waits its turn: coin 0 lands at 0.6 s, coin 4 waits 4 *
        // 0.06 = 0.24 s and lands at 0.84 s. A coin removes itself 0.1 s after landing, so nothing
        // has to keep track of it.
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(i * kCoinStagger),
            engine::FadeIn::create(kCoinFade),
            engine::Spawn::create({engine::BezierTo::create(kCoinFlight, curve), engine::ScaleTo::create(kCoinFlight, 1.0f)}),
            engine::FadeTo::create(kCoinFade, 0),
            engine::RemoveSelf::create(),
        }));
    }
    // Runs once on the layer, not once per coin. The counter is refreshed before the task
    // completes, because completing may bring up the next dialog at once.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kCounterDelay),
        engine::CallFunc::create([this]() {
            updateCoins();
            playCollectActionEnd();
        }),
    }));
}

// Clears the flag first, since completing the task can start the next one within this same call.
void MainMapLayer::playCollectActionEnd() {
    m_isCollecting = false;
    onLaunchRunningTaskComplete();
}

void MainMapLayer::purchaseDidCompleted(quillo2d::QLEvent* event) {
    auto* transaction = event ? engine::refCast<IAPTransaction>(event->getUserData()) : nullptr;
    if (!transaction) return;
    // The delayed lambda holds a bare pointer, so this reference keeps the transaction alive until
    // the lambda releases it.
    transaction->retain();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kEventDelay),
        engine::CallFunc::create([this, transaction]() {
            purchaseSuccess(transaction);
            umengPurchaseSuccess();
            transaction->release();
        }),
    }));
}

// Unlike a completed purchase, a failure carries the product and not a transaction. The event's
// name serves as the reason and is copied now, because the lambda runs after the event has been
// dispatched.
void MainMapLayer::purchaseDidFailed(quillo2d::QLEvent* event) {
    auto* product = event ? engine::refCast<IAPProduct>(event->getUserData()) : nullptr;
    if (!product) return;
    product->retain();
    std::string reason = event->getName();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kEventDelay),
        engine::CallFunc::create([this, product, reason]() {
            purchaseFailed(product);
            umengPurchaseFailed();
            umengPurchaseFailedReason(reason);
            product->release();
        }),
    }));
}

// A deferred purchase takes the failure path; its own event name reaches the analytics as the
// reason, which tells the two apart.
void MainMapLayer::purchaseDidDeferred(quillo2d::QLEvent* event) { purchaseDidFailed(event); }

// Acts only on a pending coin transaction while no dialog is open and no coins are flying.
// Otherwise it leaves the transaction as it is, and the pending-transactions task can take it up
// at a later launch round. The success event in purchaseDidCompleted is sent either way, but
// umengPay only for a purchase handled here.
void MainMapLayer::purchaseSuccess(engine::Ref* sender) {
    auto* transaction = engine::refCast<IAPTransaction>(sender);
    if (!transaction || !transaction->isPending()) return;
    IAPProductCfg* cfg = transaction->getProductCfg();
    if (!cfg || getAlert() || m_isCollecting || !cfg->isCoin()) return;
    // Holds the transaction across handlePendingTransaction, because its quantity is still read
    // afterwards.
    transaction->retain();
    IAPCallback::handlePendingTransaction(transaction);
    showPurchaseLayer(true, cfg->getID(), transaction->getQuantity());
    umengPay(cfg->getID(), transaction->getQuantity());
    VideoData* videos = DataManager::currentUser()->getVideoData();
    // Buying coins also turns on the remove-ad flag. User data is saved here only when the flag
    // changes, so a later purchase skips this write.
    if (videos && !videos->getRemoveAd()) {
        videos->setRemoveAd(true);
        DataManager::saveUserData();
    }
    transaction->release();
}

// Has no transaction to take a quantity from, so the dialog gets 1. The failure events in
// purchaseDidFailed go out even when the dialog is held back.
void MainMapLayer::purchaseFailed(engine::Ref* sender) {
    auto* product = engine::refCast<IAPProduct>(sender);
    if (!product) return;
    IAPProductCfg* cfg = product->getProductCfg();
    if (!cfg || getAlert() || m_isCollecting || !cfg->isCoin()) return;
    showPurchaseLayer(false, cfg->getID(), 1);
}

// Price and coin amount are stored as text, and atof gives 0 for text that does not start with a
// number. A price of "1.99" and a product of "500" with quantity 2 are reported as 3.98 and 1000.
void MainMapLayer::umengPay(IAPProductID productID, int quantity) {
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(productID);
    if (!cfg) return;
    float price = static_cast<float>(std::atof(cfg->getPrice().c_str()));
    float coins = static_cast<float>(std::atof(cfg->getProduct().c_str()));
    UmengManager::pay(price * quantity, coins * quantity);
}

void MainMapLayer::umengPurchaseSuccess() { UmengManager::event(kUmengEventShopPurchase, {{kUmengKeySuccess, kUmengValueCount}}); }

void MainMapLayer::umengPurchaseFailed() { UmengManager::event(kUmengEventShopPurchase, {{kUmengKeyFailed, kUmengValueCount}}); }

// Sent in addition to the failed count under the same event id, so one failure produces two
// events.
void MainMapLayer::umengPurchaseFailedReason(const std::string& reason) {
    UmengManager::event(kUmengEventShopPurchase, {{kUmengKeyFailedReason, reason}});
}
