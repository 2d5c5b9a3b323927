/*
 * Brings a hall in and checks its launch work and its handling of purchases: the terms note comes
 * first, then each pending transaction is credited and, for a known product, shown in a result
 * dialog. Tests set the consent and the pending transactions before enter(), which adds the hall
 * and finishes its entrance, or deliver a purchase event to a hall that is already open. Time
 * moves only through the stepping helpers, and the open dialog is read from getAlert(). What is
 * still owed shows in pendingCount(), and what was reported shows in the text of calls().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "HallFixture.h"
#include "HallRecorder.h"
#include "app/config/DataConfig.h"
#include "app/records/AppInfo.h"
#include "app/records/AppPurchase.h"
#include "app/records/DataManager.h"
#include "app/records/FileConfig.h"
#include "app/records/IAPTransaction.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "engine/media/Sprite.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLEventCenter.h"
#include "hall/dialogs/NoteLayer.h"
#include "hall/dialogs/PurchaseLayer.h"
#include "hall/map/MainMapLayer.h"
#include "hall/tasks/MainTaskController.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"

using namespace halltest;

namespace {

// Does not touch the consent, so a test that gives none meets the note on entry. Tests about
// purchases alone accept the terms first.
class Launch : public HallTest {
protected:
    explicit Launch(Device device = Device::Phone) : HallTest(device) {}
    void SetUp() override {
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        HallTest::SetUp();
        clearCalls();
    }
    void TearDown() override {
        HallTest::TearDown();
        DataConfig::destroyInstance();
    }
    // A hall that has come in, as after its entrance transition.
    MainMapLayer* enter() {
        // The scene is made once and used again, so a test can enter a second hall after removing
        // the first, as a player coming back does.
        if (!m_scene) m_scene = runScene();
        MainMapLayer* hall = MainMapLayer::create();
        EXPECT_NE(hall, nullptr);
        if (!hall) return nullptr;
        m_scene->addChild(hall);
        // Starts the launch tasks. Consent and pending purchases have to be in place by now to be
        // seen by them.
        hall->onEnterTransitionDidFinish();
        return hall;
    }
    // Puts a purchase in the records as one left over from an earlier run, without sending any
    // event.
    static void pend(const std::string& id, IAPProductID product, int quantity) {
        IAPTransaction* transaction = IAPTransaction::create(id, product);
        transaction->setQuantity(quantity);
        transaction->setIsPending(true);
        DataManager::sharedAppPurchase()->addPending(transaction);
    }
    static long pendingCount() {
        quillo2d::QLDictionary* pending = DataManager::sharedAppPurchase()->getPendingTransactions();
        // No dictionary counts as nothing pending.
        return pending ? pending->count() : 0;
    }
    // The coins flying in the hall.
    static std::vector<engine::Sprite*> flyingCoins(MainMapLayer* hall) {
        std::vector<engine::Sprite*> coins;
        // Takes each direct sprite child of the hall except the girl for a coin. A new sprite
        // placed directly in the hall would be counted too and break the expected five.
        for (engine::Node* child : hall->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite != hall->getGirl()) coins.push_back(sprite);
        }
        return coins;
    }
    // Set by enter() and not released here. It starts null in each test because gtest builds a new
    // fixture object.
    engine::Scene* m_scene = nullptr;
};

} // namespace

TEST_F(Launch, TermsAcceptedAndNothingPendingLeaveTheBackKeyFree) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    EXPECT_TRUE(hall->getTaskController()->isCompletedAllTasks());
    // No task is left running either, so the back key has nothing to wait for.
    EXPECT_EQ(hall->getTaskController()->getRunningTask(), nullptr);
    EXPECT_EQ(hall->getAlert(), nullptr);
}

TEST_F(Launch, TheNoteStaysUntilAcceptedAndThenThePendingPurchasesFollow) {
    pend("t-1", 1, 1);
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    seconds(1.0f);
    auto* note = dynamic_cast<NoteLayer*>(hall->getAlert());
    ASSERT_NE(note, nullptr);
    EXPECT_NE(shot("NoteLayer_phone"), "");
    releaseKey();
    // The key goes in by both routes, through the usual dispatch and straight to the note, and
    // neither may close it.
    note->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    tap(2, 2);
    seconds(1.0f);
    EXPECT_EQ(hall->getAlert(), note) << "back and outside taps leave it open";
    EXPECT_EQ(pendingCount(), 1) << "the purchase waits for the note";

    std::string appFile = FileConfig::getAppDataFilePath();
    // Removes any earlier copy, so that finding the file after the tap proves a new save.
    std::remove(appFile.c_str());
    tapNode(note->getAcceptButton());
    EXPECT_TRUE(DataManager::sharedAppInfo()->isAcceptGDPRConsent());
    EXPECT_TRUE(testsupport::fileExists(appFile)) << "the consent is saved at once";
    seconds(1.0f);
    auto* result = dynamic_cast<PurchaseLayer*>(hall->getAlert());
    ASSERT_NE(result, nullptr) << "the pending purchase follows the note";
    EXPECT_TRUE(result->isSuccess());
    // The dialog is still open here: the purchase is credited when its result appears, not when
    // the player confirms it.
    EXPECT_EQ(pendingCount(), 0);
}

TEST_F(Launch, TheNoteOpensAtEveryEntryUntilAccepted) {
    for (int entry = 0; entry < 2; ++entry) {
        MainMapLayer* hall = enter();
        ASSERT_NE(hall, nullptr);
        seconds(0.5f);
        EXPECT_NE(dynamic_cast<NoteLayer*>(hall->getAlert()), nullptr) << "entry " << entry;
        // The note is left unaccepted, and the old hall is gone before the next one enters the
        // same scene.
        hall->removeFromParent();
        frames(1);
    }
}

TEST_F(Launch, TwoPendingCoinPacksGiveTwoResultsEachWithItsCoinFly) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    pend("t-1", 1, 1);
    pend("t-2", 2, 2);
    pend("t-3", 99, 1); // not in the catalogue: credited without a dialog
    // Read before the hall enters, because entering starts the crediting.
    int before = DataManager::currentUser()->getCoins();
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    int results = 0;
    // Two rounds are enough when each shows a dialog. The third allows for one round without any,
    // and the limit keeps a stuck task from looping forever.
    for (int round = 0; round < 3 && !hall->getTaskController()->isCompletedAllTasks(); ++round) {
        seconds(1.0f);
        auto* result = dynamic_cast<PurchaseLayer*>(hall->getAlert());
        if (!result) continue;
        ++results;
        if (results == 1) {
            EXPECT_NE(shot("PurchaseLayer_success_phone"), "");
        }
        // The counter as shown before the coins fly. The purchase is already in the records, but
        // the label has to wait for the coins.
        std::string shown = hall->getHallTopNode()->getCoinsLabel()->getString();
        result->onClickOkButton();
        EXPECT_TRUE(hall->isCollecting());

        // Five coins start from the centre 0.06 s apart and the counter moves at 0.5 s.
        frames(1);
        // All five coins exist from the first frame and wait at the centre for their turn. The
        // last one leaves after 4 x 0.06 = 0.24 s.
        std::vector<engine::Sprite*> coins = flyingCoins(hall);
        ASSERT_EQ(coins.size(), 5u);
        engine::Vec2 centre(hall->getContentSize().width / 2.0f, hall->getContentSize().height / 2.0f);
        for (engine::Sprite* coin : coins) {
            EXPECT_NEAR(coin->getPositionX(), centre.x, 0.5f);
            EXPECT_NEAR(coin->getPositionY(), centre.y, 0.5f);
        }
        // With the frame above this reaches about 0.47 s, and the next step about 0.57 s, so the
        // two checks enclose the change at 0.5 s.
        seconds(0.45f);
        EXPECT_EQ(hall->getHallTopNode()->getCoinsLabel()->getString(), shown) << "not before 0.5 s";
        seconds(0.1f);
        EXPECT_NE(hall->getHallTopNode()->getCoinsLabel()->getString(), shown) << "at 0.5 s";
        EXPECT_FALSE(hall->isCollecting());
        seconds(0.5f);
        EXPECT_TRUE(flyingCoins(hall).empty()) << "the coins removed themselves";
    }
    // Gives the last dialog and its task time to end before the totals are read.
    seconds(1.0f);
    EXPECT_EQ(results, 2);
    EXPECT_TRUE(hall->getTaskController()->isCompletedAllTasks());
    EXPECT_EQ(pendingCount(), 0);
    // One pack of 1000 and two of 3300 add 7600 coins. The unknown product leaves the pending list
    // but adds nothing.
    EXPECT_EQ(DataManager::currentUser()->getCoins(), before + 1000 + 2 * 3300);
    EXPECT_EQ(hall->getHallTopNode()->getCoinsLabel()->getString(), std::to_string(before + 1000 + 2 * 3300));
}

TEST_F(Launch, EachWayOfClosingASuccessConfirmsItOnceAndAFailureNever) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    struct Case {
        const char* how;
        bool success;
        // Receives the open dialog; the outside tap ignores it and goes through the screen
        // instead.
        std::function<void(PurchaseLayer*)> close;
    } cases[] = {
        {"OK", true, [](PurchaseLayer* l) { l->onClickOkButton(); }},
        {"close button", true, [](PurchaseLayer* l) { l->onClickCloseButton(); }},
        {"key release", true,
         [](PurchaseLayer* l) { l->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr); }},
        {"touch outside", true, [](PurchaseLayer*) { tap(2, 2); }},
        {"OK twice", true,
         [](PurchaseLayer* l) {
             // The second click arrives while the dialog is already closing and must not confirm
             // again.
             l->onClickOkButton();
             l->onClickOkButton();
         }},
        {"failure OK", false, [](PurchaseLayer* l) { l->onClickOkButton(); }},
        {"failure key", false,
         [](PurchaseLayer* l) { l->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr); }},
    };
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    for (const auto& c : cases) {
        PurchaseLayer* layer = PurchaseLayer::create(c.success, 3, 1);
        ASSERT_NE(layer, nullptr);
        // The callback holds a reference to this local, so the dialog has to be closed before the
        // round ends.
        int confirmed = 0;
        layer->collectCallback = [&confirmed]() { ++confirmed; };
        layer->showInNode(hall, quillo2d::QLAlertBase::Pop);
        // Marks the dialog as the hall's alert, so that getAlert() refers to it in the check after
        // closing.
        layer->setTag(MainMapLayer::kAlertTag);
        // A click during the entrance is ignored. If it counted, the dialog would close before the
        // way under test is tried.
        layer->onClickOkButton();
        EXPECT_EQ(confirmed, 0) << c.how << ": nothing while the dialog comes in";
        seconds(1.0f);
        c.close(layer);
        seconds(1.0f);
        EXPECT_EQ(confirmed, c.success ? 1 : 0) << c.how;
        EXPECT_EQ(hall->getAlert(), nullptr) << c.how;
    }
}

TEST_F(Launch, PurchaseEventsCreditWhenNothingIsOpenAndReportEveryTime) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    // Starts with ads on, so the later check shows that crediting the purchase turned them off.
    DataManager::currentUser()->getVideoData()->setRemoveAd(false);
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    frames(1);
    // Sends a finished purchase in through the store callback, so its pending entry comes from
    // that path and not from pend().
    auto deliver = [](const std::string& id, IAPProductID product) {
        IAPTransaction* transaction = IAPTransaction::create(id, product);
        transaction->setQuantity(1);
        IAPCallback::purchaseCompleted(transaction);
    };
    deliver("t-10", 4);
    // Half of the 0.1 s delay; the next step ends at 0.15 s, safely past it.
    seconds(0.05f);
    EXPECT_EQ(hall->getAlert(), nullptr) << "the hall acts 0.1 s after the event";
    seconds(0.1f);
    auto* result = dynamic_cast<PurchaseLayer*>(hall->getAlert());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(DataManager::currentUser()->getVideoData()->getRemoveAd()) << "a purchase removes the ads";
    EXPECT_EQ(pendingCount(), 0);

    // With a dialog open a second purchase stays pending, though its success is still reported.
    deliver("t-11", 1);
    seconds(0.2f);
    EXPECT_EQ(hall->getAlert(), result);
    EXPECT_EQ(pendingCount(), 1);
    std::string log = calls();
    // The log still holds the first purchase, so two successes mean one report for each, even
    // though only one was credited.
    EXPECT_EQ(occurrences(log, "ShopPurchaseEvent, [Success], [Count]"), 2u) << log;

    // A failure shows its result only when nothing is open; a deferral does nothing.
    seconds(1.0f);
    // The dialog has had a second to come in; a click before that would be ignored.
    result->onClickOkButton();
    seconds(1.0f);
    // From here the log must show only what the deferral and the failure cause.
    clearCalls();
    IAPProduct* product = IAPProduct::create(IAPManager::sharedInstance()->getProductCfg(2));
    ASSERT_NE(product, nullptr);
    // Keeps the product alive over the frames stepped before it is posted. The matching release
    // follows the post.
    product->retain();
    quillo2d::QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventPurchaseDeferred, nullptr);
    seconds(0.2f);
    EXPECT_EQ(hall->getAlert(), nullptr);
    EXPECT_EQ(calls().find("ShopPurchaseEvent"), std::string::npos) << calls();
    quillo2d::QLEventCenter::sharedInstance()->postEvent(kIAPCallbackEventPurchaseFailed, product);
    product->release();
    seconds(0.2f);
    auto* failure = dynamic_cast<PurchaseLayer*>(hall->getAlert());
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isSuccess());
    seconds(1.0f);
    EXPECT_NE(shot("PurchaseLayer_failure_phone"), "");
    log = calls();
    EXPECT_NE(log.find("ShopPurchaseEvent, [Failed], [Count]"), std::string::npos) << log;
    // The reason reported is the name of the event itself.
    EXPECT_NE(log.find("ShopPurchaseEvent, [FailedReason], [kIAPCallbackEventPurchaseFailed]"), std::string::npos)
        << log;
}

TEST_F(Launch, PayReportMultipliesPriceAndCoinsByTheQuantity) {
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(2);
    // These checks pin the catalogue values the expected sums rest on: 2.99 x 3 = 8.97 and 3300 x
    // 3 = 9900. A changed catalogue fails here and not as a puzzling sum.
    ASSERT_NE(cfg, nullptr);
    ASSERT_EQ(cfg->getPrice(), "2.99");
    ASSERT_EQ(cfg->getProduct(), "3300");
    hall->umengPay(2, 3);
    hall->umengPay(99, 3);
    std::string log = calls();
    EXPECT_EQ(occurrences(log, "UmengManager.pay("), 1u) << "an unknown product reports nothing:\n" << log;
    size_t at = log.find("UmengManager.pay(");
    ASSERT_NE(at, std::string::npos);
    // Points into the text of log, which must not change while the numbers are read.
    const char* args = log.c_str() + at + std::string("UmengManager.pay(").size();
    char* rest = nullptr;
    // strtod stops at the character after the price, and rest + 1 steps over it to the coins. The
    // tolerance allows for rounding in the printed value.
    EXPECT_NEAR(std::strtod(args, &rest), 8.97, 1e-4) << log;
    EXPECT_NEAR(std::strtod(rest + 1, nullptr), 9900.0, 1e-3) << log;
}

TEST_F(Launch, APurchaseDeliveredWhileTheNoteIsOpenWaitsForTheNextHall) {
    MainMapLayer* first = enter();
    ASSERT_NE(first, nullptr);
    seconds(1.0f);
    ASSERT_NE(dynamic_cast<NoteLayer*>(first->getAlert()), nullptr);
    IAPTransaction* transaction = IAPTransaction::create("t-20", 3);
    transaction->setQuantity(1);
    IAPCallback::purchaseCompleted(transaction);
    // Far longer than the 0.1 s the hall waits after an event, so the purchase is held back by the
    // note and not merely late.
    seconds(0.5f);
    EXPECT_EQ(pendingCount(), 1) << "the open note keeps the hall from crediting";
    EXPECT_NE(dynamic_cast<NoteLayer*>(first->getAlert()), nullptr);

    first->removeFromParent();
    frames(1);
    // With the consent given directly, the next hall skips the note and goes straight on to the
    // pending purchase.
    DataManager::sharedAppInfo()->setIsAcceptGDPRConsent(true);
    // Taken after the first hall has gone and before the next enters, so the 6000 coins can only
    // come from the new one.
    int before = DataManager::currentUser()->getCoins();
    MainMapLayer* next = enter();
    ASSERT_NE(next, nullptr);
    seconds(1.0f);
    EXPECT_NE(dynamic_cast<PurchaseLayer*>(next->getAlert()), nullptr) << "the next hall credits it";
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(DataManager::currentUser()->getCoins(), before + 6000);
}

namespace {
class TabletLaunch : public Launch {
protected:
    TabletLaunch() : Launch(Device::Tablet) {}
};
} // namespace

TEST_F(TabletLaunch, TheNoteAndAResultOnATablet) {
    pend("t-30", 5, 1);
    MainMapLayer* hall = enter();
    ASSERT_NE(hall, nullptr);
    seconds(1.0f);
    auto* note = dynamic_cast<NoteLayer*>(hall->getAlert());
    ASSERT_NE(note, nullptr);
    // The map shows behind the dialog, so its pages have to be loaded before the picture is taken.
    ASSERT_TRUE(framesUntilPagesLoaded());
    EXPECT_NE(shot("NoteLayer_tablet"), "");
    // Calls the handler directly; the phone test covers the tap on the button.
    note->onClickAcceptButton();
    seconds(1.0f);
    ASSERT_NE(dynamic_cast<PurchaseLayer*>(hall->getAlert()), nullptr);
    EXPECT_NE(shot("PurchaseLayer_success_tablet"), "");
}
