// The coin shop with the host's stand-ins in a real JVM: the packs' layout, the three looks of
// the video row with its count-down to midnight, the watch paths, the video reward and the coin
// fly, purchases through the store's events, the remove-ads banner, the reward slot, touches and
// keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "HallFixture.h"
#include "app/records/AppPurchase.h"
#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "engine/base/Random.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLEventCenter.h"
#include "framework/core/QLDictionary.h"
#include "hall/dialogs/AwardLayer.h"
#include "hall/dialogs/PurchaseLayer.h"
#include "hall/dialogs/ShopLayer.h"
#include "platform/PlatformTestSupport.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

using namespace halltest;

namespace {

// Midnight at the end of 2026-12-26 in the fixed zone of the program.
constexpr double kMidnight = 1798329600.0;
// Sits 3725 s before midnight, which is 1 h 2 min 5 s, so a count-down read at this time shows
// "01:02:05". It is at namespace scope so that the captureless lambda in SetUp can read it while a
// test moves it.
double s_now = kMidnight - 3725.0;

// Looked up afresh on each call, since some tests destroy the DataManager instance halfway and
// then read the player again. A pointer kept from before that would no longer belong to the
// current instance.
UserData* player() { return DataManager::currentUser(); }
VideoData* videos() { return player()->getVideoData(); }

// Leaves data null for events that carry nothing, such as the video ones. The purchase events pass
// a transaction or a product here.
void post(const char* name, engine::Ref* data = nullptr) { quillo2d::QLEventCenter::sharedInstance()->postEvent(name, data); }

// Makes a transaction the way the store would leave it: marked pending and already in the pending
// list before the event is posted. The identifier comes from the product id alone ("shop-2" for id
// 2), so two calls with one id in a test would share an identifier.
IAPTransaction* pending(IAPProductID id, int quantity) {
    IAPTransaction* transaction = IAPTransaction::create("shop-" + std::to_string(id), id);
    transaction->setQuantity(quantity);
    transaction->setIsPending(true);
    DataManager::sharedAppPurchase()->addPending(transaction);
    return transaction;
}

// A list that is null counts as empty, so callers can compare with 0 in both cases.
long pendingCount() {
    quillo2d::QLDictionary* list = DataManager::sharedAppPurchase()->getPendingTransactions();
    return list ? list->count() : 0;
}

// Opens shops in a running scene, with the clock, the random seed and the host's answers about
// videos all fixed. Tests change those answers through cached() and starts(), and read what the
// shop asked of the host from the recorded calls.
class Shop : public HallTest {
protected:
    explicit Shop(Device device = Device::Phone) : HallTest(device) {}
    // The count-down depends on local midnight, so the zone must be UTC for kMidnight to be a
    // day's end (it divides evenly by 86400). tzset makes the C library take up the new value of
    // TZ.
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Each test starts with a video cached and able to start, no reward listener, and the clock
    // put back, because the tests move s_now. The seed is fixed as well, so a reward drawn at
    // random repeats from run to run.
    void SetUp() override {
        HallTest::SetUp();
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        cached(true);
        starts(true);
        AdVideoCallback::setListener(nullptr);
        s_now = kMidnight - 3725.0;
        quillo2d::QLDate::setNowSource([]() { return s_now; });
        engine::reseedSharedRandomEngine(7);
        m_scene = runScene();
    }
    // The clock source and the listener outlive a single test, so both are reset before the base
    // fixture takes the rest down.
    void TearDown() override {
        quillo2d::QLDate::setNowSource(nullptr);
        AdVideoCallback::setListener(nullptr);
        HallTest::TearDown();
    }
    // Sets the host's answer to whether a video is cached. It has to be given before open() when a
    // test is about how the row looks on opening.
    static void cached(bool value) { platformtest::setAnswer("AdManager.staticIsAdVideoCached", value); }
    // Sets the host's answer to a request to show a video: false stands for a video that did not
    // start.
    static void starts(bool value) { platformtest::setAnswer("AdManager.staticShowAdVideo", value); }
    // Shows a shop in the scene and runs one second so that the pop animation is over before
    // positions are read or touches are sent. Returns null when creation fails, so callers assert
    // on the result before using it.
    ShopLayer* open() {
        ShopLayer* shop = ShopLayer::create();
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        shop->setAnimation(quillo2d::QLAlertBase::Pop);
        shop->showInNode(m_scene);
        shop->setTag(ShopLayer::kAlertTag);
        seconds(1.0f);
        return shop;
    }
    // Finds the dialog standing on top of the shop, which carries the same tag inside the shop as
    // the shop is given in the scene. The result is null when no dialog is open.
    static quillo2d::QLAlertBase* child(ShopLayer* shop) {
        return dynamic_cast<quillo2d::QLAlertBase*>(shop->getChildByTag(ShopLayer::kAlertTag));
    }
    engine::Scene* m_scene = nullptr;
};

class ShopOnTablet : public Shop {
protected:
    ShopOnTablet() : Shop(Device::Tablet) {}
};

} // namespace

// Checks the grid twice, first whole and then with the picture of pack 4 missing. The places go by
// pack number and not by index in the list, so a missing pack must not pull the later ones
// forward.
TEST_F(Shop, PacksStandInTwoRowsOfThreeAndAMissingOneLeavesAGap) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getItemNodes().size(), 6u);
    const float xs[] = {40, 563, 1086};
    for (int i = 0; i < 6; ++i) {
        // The index gives column i % 3 and row i / 3 in whole numbers: pack 5 has i = 4, so column
        // 1 (x 563) and row 1, which is one cell height plus R(45) below the first row.
        engine::Node* cell = shop->getItemNodes().at(i);
        EXPECT_NEAR(cell->getPositionX(), R(xs[i % 3]), 0.01f) << "pack " << i + 1;
        float y = winSize().height - R(675) - (i / 3) * (cell->getContentSize().height + R(45));
        EXPECT_NEAR(cell->getPositionY(), y, 0.01f) << "pack " << i + 1;
    }
    EXPECT_NE(shot("shop_ready"), "");
    shop->removeFromParent();

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = frames->getSpriteFrameByName("shop/coins_4.png");
    ASSERT_NE(frame, nullptr);
    // Keeps the frame alive while it is out of the cache, because the cache may hold the last
    // reference.
    frame->retain();
    frames->removeSpriteFrameByName("shop/coins_4.png");
    shop = open();
    // Put back as soon as the shop is built and before the assertions, since a failed ASSERT
    // leaves the test at once and the shared cache would then lack the frame for later tests.
    frames->addSpriteFrame(frame, "shop/coins_4.png");
    frame->release();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getItemNodes().size(), 5u);
    // With pack 4 gone, index 3 holds pack 5, which still stands in the middle column.
    EXPECT_NEAR(shop->getItemNodes().at(3)->getPositionX(), R(563), 0.01f) << "pack 5 keeps its place";
}

// Two videos a day are allowed, so the number watched and the cached answer pick the look. The
// used-up case has a video cached on purpose: the count-down must win over it.
TEST_F(Shop, TheVideoRowHasThreeLooks) {
    struct Case {
        const char* name;
        int watched;
        bool cached;
        bool enabled, loading, countdown, timer;
        const char* shotName;
    } cases[] = {
        {"ready", 0, true, true, false, false, false, nullptr},
        {"loading", 1, false, false, true, false, false, "shop_loading"},
        {"used up", 2, true, false, false, true, true, "shop_countdown"},
    };
    for (const auto& c : cases) {
        videos()->resetShop();
        for (int i = 0; i < c.watched; ++i) videos()->shopWatchSuccess();
        // Cleared before the shop opens, because the request to prepare a video, expected when
        // none is cached, is made while it opens.
        platformtest::clearCalls();
        cached(c.cached);
        ShopLayer* shop = open();
        ASSERT_NE(shop, nullptr) << c.name;
        EXPECT_EQ(platformtest::countCalls("staticPrepareAdVideo") > 0, !c.cached) << c.name;
        engine::MenuItemSprite* watch = shop->getWatchMenuItem();
        ASSERT_NE(watch, nullptr);
        EXPECT_EQ(watch->isEnabled(), c.enabled) << c.name;
        // The enabled button shows how many videos are left, 2 for the ready case. The disabled
        // one shows either the loading icon and label or the count-down, so those are checked in
        // the other branch.
        if (c.enabled) {
            EXPECT_EQ(shop->getWatchCountNormal()->getString(), std::to_string(2 - c.watched)) << c.name;
        } else {
            EXPECT_EQ(shop->getLoadingIcon()->isVisible(), c.loading) << c.name;
            EXPECT_EQ(shop->getLoadingLabel()->isVisible(), c.loading) << c.name;
            EXPECT_EQ(shop->getCoolTimeLabel()->isVisible(), c.countdown) << c.name;
        }
        EXPECT_EQ(shop->isTimerRunning(), c.timer) << c.name;
        if (c.countdown) {
            EXPECT_EQ(shop->getCoolTimeLabel()->getString(), "01:02:05");
            EXPECT_EQ(shop->getCoolTimeContent(), "01:02:05");
            shop->updateWatchMenuItem();
            EXPECT_TRUE(shop->isTimerRunning()) << "refreshed, still one timer";
        }
        if (c.shotName) {
            EXPECT_NE(shot(c.shotName), "");
        }
        shop->removeFromParent();
    }
}

// seconds() runs frames but does not move s_now, so the test sets the clock by hand and then runs
// a second for the timer to tick. Two seconds before midnight must read "00:00:02", and one second
// after it the two videos are back.
TEST_F(Shop, TheCountDownTicksToMidnightAndTheNextDayBringsTheVideosBack) {
    s_now = kMidnight - 3.0;
    videos()->shopWatchSuccess();
    videos()->shopWatchSuccess();
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    s_now = kMidnight - 2.0;
    seconds(1.0f);
    EXPECT_EQ(shop->getCoolTimeLabel()->getString(), "00:00:02");
    s_now = kMidnight + 1.0;
    seconds(1.0f);
    EXPECT_FALSE(shop->isTimerRunning()) << "the new day stops the count-down";
    EXPECT_TRUE(shop->getWatchMenuItem()->isEnabled());
    EXPECT_EQ(shop->getWatchCountNormal()->getString(), "2");
}

// Covers what a click does when no video is left, when one starts and when the host refuses. A
// refusal is still asked for and reported, but the menus must stay on, as no video covers the
// shop.
TEST_F(Shop, WatchPaths) {
    struct Case {
        const char* name;
        int watched;
        bool shown;
        bool asksToShow, reported, menusOffAtOnce;
    } cases[] = {
        {"none left", 2, true, false, false, false},
        {"shown", 0, true, true, true, true},
        {"not shown", 0, false, true, true, false},
    };
    for (const auto& c : cases) {
        videos()->resetShop();
        for (int i = 0; i < c.watched; ++i) videos()->shopWatchSuccess();
        starts(c.shown);
        ShopLayer* shop = open();
        ASSERT_NE(shop, nullptr) << c.name;
        // Drops the calls made while opening, so the counts below belong to the click alone.
        platformtest::clearCalls();
        starts(c.shown);
        cached(true);
        shop->onClickWatchButton();
        EXPECT_EQ(platformtest::countCalls("staticShowAdVideo") > 0, c.asksToShow) << c.name;
        EXPECT_EQ(platformtest::countCalls("ShopClickEvent, [VideoButton], [ClickCount]"), c.reported ? 1u : 0u)
            << c.name << "\n" << platformtest::calls();
        EXPECT_EQ(!shop->getMenu()->isEnabled(), c.menusOffAtOnce) << c.name;
        EXPECT_EQ(!shop->getContentMenu()->isEnabled(), c.menusOffAtOnce) << c.name;
        if (c.menusOffAtOnce) {
            EXPECT_NE(shop->getActionByTag(ShopLayer::kTouchActionTag), nullptr) << c.name;
            // Stops just short of the 5 s limit and then steps over it: 4.9 s still finds the
            // menus off, 5.1 s finds them on again. This is the way back when no event about the
            // video arrives.
            seconds(4.9f);
            EXPECT_FALSE(shop->getMenu()->isEnabled()) << c.name;
            seconds(0.2f);
            EXPECT_TRUE(shop->getMenu()->isEnabled()) << c.name << ": back after 5 s";
            EXPECT_TRUE(shop->getContentMenu()->isEnabled()) << c.name;
        }
        shop->removeFromParent();
    }
}

// The dismiss event shortens the 5 s wait to 0.1 s: the menus are still off at 0.05 s and on at
// 0.15 s. The tagged action must be gone too, or the longer wait would still be pending.
TEST_F(Shop, AVideoClosedBringsTheMenusBackAfterATenthOfASecond) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->onClickWatchButton();
    ASSERT_FALSE(shop->getMenu()->isEnabled());
    post(kAdVideoCallbackEventDidDismiss);
    seconds(0.05f);
    EXPECT_FALSE(shop->getMenu()->isEnabled());
    seconds(0.1f);
    EXPECT_TRUE(shop->getMenu()->isEnabled());
    EXPECT_EQ(shop->getActionByTag(ShopLayer::kTouchActionTag), nullptr);
}

// Follows the reward from the event to the counter for 40 seeds. Rewards run from 50 to 100 in
// steps of 5, which makes (100 - 50) / 5 + 1 = 11 values, and at least 8 of them must turn up.
TEST_F(Shop, TheVideoRewardIsSavedThenShownThenFlies) {
    std::set<int> rewards;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        videos()->resetShop();
        engine::reseedSharedRandomEngine(seed);
        ShopLayer* shop = open();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(AdVideoCallback::getListener(), shop) << "claimed when shown";
        int changes = 0;
        shop->coinsChangedCallback = [&]() { ++changes; };
        int before = player()->getCoins();
        // The text is kept to prove later that the counter does not move while the award is open,
        // although the balance already has.
        std::string shown = shop->getCoinsLabel()->getString();
        post(kAdVideoCallbackEventCompleted);
        seconds(0.15f);
        int reward = player()->getCoins() - before;
        rewards.insert(reward);
        EXPECT_GE(reward, 50);
        EXPECT_LE(reward, 100);
        EXPECT_EQ(reward % 5, 0);
        auto* award = dynamic_cast<AwardLayer*>(child(shop));
        ASSERT_NE(award, nullptr);
        // Throws away the records in memory, so the next player() has to read them from storage.
        // The sum and the one video left therefore prove that the reward was written and not just
        // held.
        DataManager::destroyInstance();
        EXPECT_EQ(player()->getCoins(), before + reward) << "saved before the award shows";
        EXPECT_EQ(videos()->shopRemain(), 1);
        // The picture and the back key are checked for one seed only, as they do not depend on the
        // size of the reward.
        if (seed == 1) {
            seconds(1.0f);
            EXPECT_NE(shot("shop_award"), "");
            shop->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
            seconds(1.0f);
            EXPECT_EQ(child(shop), award) << "the award ignores the back key";
        }
        seconds(1.0f);
        award->onClickAcceptButton();
        // By 0.6 s the award has closed but the counter still shows the old text. At 1.05 s in
        // total the new balance is there and the callback has run once.
        seconds(0.6f);
        ASSERT_EQ(child(shop), nullptr);
        EXPECT_EQ(shop->getCoinsLabel()->getString(), shown) << "the counter waits for the coins";
        seconds(0.45f);
        EXPECT_EQ(shop->getCoinsLabel()->getString(), std::to_string(before + reward));
        EXPECT_EQ(changes, 1);
        seconds(1.0f);
        shop->removeFromParent();
    }
    EXPECT_GE(rewards.size(), 8u) << "the seeds reach most of the eleven rewards";
}

// The event reaches the shop, but the listener slot names someone else, so nothing may be paid and
// no award opened. This keeps a video started elsewhere from being paid twice.
TEST_F(Shop, AVideoCompletedForAnotherListenerPaysNothing) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    engine::Ref other;
    AdVideoCallback::setListener(&other);
    int before = player()->getCoins();
    post(kAdVideoCallbackEventCompleted);
    seconds(0.5f);
    EXPECT_EQ(player()->getCoins(), before);
    EXPECT_EQ(child(shop), nullptr);
    shop->removeFromParent();
    seconds(0.1f);
    EXPECT_EQ(AdVideoCallback::getListener(), &other) << "the shop clears only its own claim";
    // The slot still points at a local object, so it must be emptied before the test returns.
    AdVideoCallback::setListener(nullptr);
}

TEST_F(Shop, TheRewardSlotIsClearedWithTheShop) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(AdVideoCallback::getListener(), shop);
    shop->removeFromParent();
    // Runs some frames after the removal before the slot is read. A slot left set would go on
    // naming a shop that has gone.
    seconds(0.1f);
    EXPECT_EQ(AdVideoCallback::getListener(), nullptr);
}

// Follows one purchase through credit, result, report and layout, then sends a second one to show
// that the layout moves a single time.
TEST_F(Shop, APurchaseIsCreditedShownReportedAndTheBannerGoesOnce) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->getAdsBG()->isVisible());
    // Positions before the purchase. Hiding the banner must lift the video row, its button and the
    // packs by the same R(132), or they would come apart.
    float videoY = shop->getVideoBG()->getPositionY();
    float cellY = shop->getItemNodes().at(0)->getPositionY();
    float watchY = shop->getWatchMenuItem()->getPositionY();
    int before = player()->getCoins();
    platformtest::clearCalls();
    // Pack 2 bought three times gives 9900 coins, or 3300 for one. The reported price is 8.97, or
    // 3 x 2.99, so both the credit and the report must take the quantity into account.
    post(kIAPCallbackEventPurchaseCompleted, pending(2, 3));
    seconds(0.15f);
    EXPECT_EQ(player()->getCoins(), before + 9900);
    EXPECT_EQ(pendingCount(), 0);
    auto* result = dynamic_cast<PurchaseLayer*>(child(shop));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isSuccess());
    EXPECT_TRUE(videos()->getRemoveAd());
    EXPECT_FALSE(shop->getAdsBG()->isVisible());
    EXPECT_NEAR(shop->getVideoBG()->getPositionY() - videoY, R(132), 0.01f);
    EXPECT_NEAR(shop->getItemNodes().at(0)->getPositionY() - cellY, R(132), 0.01f);
    EXPECT_NEAR(shop->getWatchMenuItem()->getPositionY() - watchY, R(132), 0.01f);
    EXPECT_EQ(platformtest::countCalls("UmengManager.pay(8.97"), 1u) << platformtest::calls();
    EXPECT_EQ(platformtest::countCalls("ShopPurchaseEvent, [Success], [Count]"), 1u);
    seconds(1.0f);
    EXPECT_NE(shot("shop_purchase"), "");

    // Set after the credit, so the count covers what follows the OK button: one change, when the
    // coins arrive.
    int changes = 0;
    shop->coinsChangedCallback = [&]() { ++changes; };
    result->onClickOkButton();
    seconds(1.5f);
    EXPECT_EQ(changes, 1) << "confirming the result flies the coins";
    EXPECT_EQ(shop->getCoinsLabel()->getString(), std::to_string(before + 9900));

    post(kIAPCallbackEventPurchaseCompleted, pending(1, 1));
    seconds(0.15f);
    ASSERT_NE(child(shop), nullptr);
    EXPECT_NEAR(shop->getVideoBG()->getPositionY() - videoY, R(132), 0.01f) << "moved once only";
    DataManager::destroyInstance();
    EXPECT_TRUE(videos()->getRemoveAd()) << "saved";
}

// The award takes the place where the result would be shown. The coins are then not credited and
// the transaction stays in the list, so it is not lost, while the success report goes out
// regardless.
TEST_F(Shop, APurchaseWhileADialogIsOpenStaysPending) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->showAwardLayer(60);
    seconds(1.0f);
    int before = player()->getCoins();
    platformtest::clearCalls();
    post(kIAPCallbackEventPurchaseCompleted, pending(1, 1));
    seconds(0.15f);
    EXPECT_EQ(player()->getCoins(), before);
    EXPECT_EQ(pendingCount(), 1);
    EXPECT_EQ(platformtest::countCalls("ShopPurchaseEvent, [Success], [Count]"), 1u) << "reported all the same";
}

TEST_F(Shop, FailuresShowTheResultAndReportTheReason) {
    struct Case {
        const char* event;
    } cases[] = {{kIAPCallbackEventPurchaseFailed}, {kIAPCallbackEventPurchaseDeferred}};
    for (const auto& c : cases) {
        ShopLayer* shop = open();
        ASSERT_NE(shop, nullptr);
        platformtest::clearCalls();
        post(c.event, IAPManager::sharedInstance()->getProduct(3));
        // The same event again with no product. Together the two posts may give one report, so the
        // handler has to cope with null and not count twice.
        post(c.event, nullptr);
        seconds(0.15f);
        auto* result = dynamic_cast<PurchaseLayer*>(child(shop));
        ASSERT_NE(result, nullptr) << c.event;
        EXPECT_FALSE(result->isSuccess());
        EXPECT_EQ(platformtest::countCalls("ShopPurchaseEvent, [Failed], [Count]"), 1u) << c.event;
        EXPECT_EQ(platformtest::countCalls(std::string("[FailedReason], [") + c.event + "]"), 1u)
            << platformtest::calls();
        int changes = 0;
        shop->coinsChangedCallback = [&]() { ++changes; };
        seconds(1.0f);
        // The key is sent to the shop, which has to pass it to the open result. The result closes
        // and the shop keeps its parent.
        shop->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
        seconds(1.5f);
        EXPECT_EQ(child(shop), nullptr) << "the back key goes to the result";
        EXPECT_EQ(changes, 0) << "a failure flies nothing";
        EXPECT_NE(shop->getParent(), nullptr);
        shop->removeFromParent();
    }
}

// Calls the handler with pack number 4 and expects one request to the store and two reports.
// Nothing is credited here, since that waits for the store's event.
TEST_F(Shop, BuyingAsksTheStoreAndReports) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    platformtest::clearCalls();
    shop->onClickItemButton(4);
    EXPECT_EQ(platformtest::countCalls("staticPurchaseProduct"), 1u) << platformtest::calls();
    EXPECT_EQ(platformtest::countCalls("ShopClickEvent, [Item], [Item4]"), 1u);
    EXPECT_EQ(platformtest::countCalls("ShopPurchaseEvent, [Begin], [Count]"), 1u);
}

TEST_F(Shop, TouchesAndKeys) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    // Keeps the shop alive after it leaves the scene, so that getParent() can still be asked. Each
    // retain is paired with a release once the check is done.
    shop->retain();
    for (engine::Node* inside : {static_cast<engine::Node*>(shop->getCoinsBG()), static_cast<engine::Node*>(shop->getTitle()),
                                 static_cast<engine::Node*>(shop->getAdsBG()), static_cast<engine::Node*>(shop->getVideoBG())}) {
        // Touches land 2 units inside the lower left corner, so a panel whose touch area is
        // smaller than its picture would let the shop close.
        engine::Vec2 at = inside->convertToWorldSpace(engine::Vec2(2.0f, 2.0f));
        tap(at.x, at.y);
    }
    engine::Node* cell = shop->getItemNodes().at(0);
    engine::Vec2 corner = cell->convertToWorldSpace(engine::Vec2(4.0f, cell->getContentSize().height - 4.0f));
    tap(corner.x, corner.y);
    seconds(1.0f);
    EXPECT_NE(shop->getParent(), nullptr) << "touches on the panels keep it open";
    // A point 2 units above the bottom edge, in the middle of the screen, where no panel stands.
    tap(winSize().width / 2.0f, 2.0f);
    seconds(1.0f);
    EXPECT_EQ(shop->getParent(), nullptr) << "empty space closes it";
    shop->release();

    shop = open();
    ASSERT_NE(shop, nullptr);
    shop->retain();
    shop->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    seconds(1.0f);
    EXPECT_EQ(shop->getParent(), nullptr) << "the back key closes it";
    shop->release();
}

// Uses the tablet fixture, where the content layer is shrunk to 0.9.
TEST_F(ShopOnTablet, ContentScaledAboutItsTopEdge) {
    ShopLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FLOAT_EQ(shop->getContentLayer()->getScale(), 0.9f);
    EXPECT_NE(shot("shop_tablet"), "");
}
