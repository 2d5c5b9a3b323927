// The two dialogs that offer a rewarded video, in a real JVM with the host's stand-ins: the
// out-of-cards dialog's play-on modes and video timeline, and the prop dialog's packs, shop,
// watch states and day limit. Video reports are posted as the ads bridge posts them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/records/DataManager.h"
#include "app/records/PropData.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/scene/Scene.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLEventCenter.h"
#include "game/screen/GameScreenSeams.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/PropLayer.h"
#include "platform/PlatformTestSupport.h"
#include "platform/ads/AdVideoCallback.h"
#include "ScreenFixture.h"

using screentest::ScreenTest;

namespace {

// 2026-12-26 23:59:58 in the fixed zone of the program.
constexpr double kBeforeMidnight = 1798329598.0;
// The time the program is told it is. It lives at namespace scope because the clock source is a
// lambda without captures that reads it on every call, so a test can move the clock by assigning
// to it.
double s_now = kBeforeMidnight;

UserData* player() { return DataManager::currentUser(); }

// updateCountByType adds a difference, so the wanted count is turned into one: with 3 props held,
// asking for 0 passes -3.
void setMagic(int count) {
    PropData* props = player()->getPropData();
    props->updateCountByType(kPropTypeMagic, count - props->getMagicCount());
}


// Walks the whole tree below the node, depth first, because the texts sit inside buttons and rows
// and not directly under the dialog. A label's own text comes before those of its children.
std::vector<std::string> labelsUnder(engine::Node* node) {
    std::vector<std::string> out;
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) out.push_back(label->getString());
        for (const std::string& text : labelsUnder(child)) out.push_back(text);
    }
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Ties the dialogs to three things a test controls: the answers of the Java side, the clock and
// the shop factory. A test sets the answers, shows a dialog, posts the video events by hand and
// steps the time on to see what was paid and when.
class VideoDialogsTest : public ScreenTest {
protected:
    static void SetUpTestSuite() {
        // Fixes the zone for the whole suite, so that the day changes two seconds after the
        // starting time on every machine. tzset makes the C library take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void SetUp() override {
        ScreenTest::SetUp();
        // Without the native bindings no call between the two sides can work. A fatal failure in
        // SetUp makes the test framework skip the test body.
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        // The listener is static and outlives a test, so a claim left by an earlier dialog is
        // cleared before a new one is made.
        AdVideoCallback::setListener(nullptr);
        s_now = kBeforeMidnight;
        quillo2d::QLDate::setNowSource([]() { return s_now; });
        m_scene = runScene();
    }
    // Gives back the references taken in shown(), then undoes the global hooks. The shop factories
    // set by the tests capture locals by reference, and those are gone by now, so no factory may
    // stay installed.
    void TearDown() override {
        for (engine::Ref* dialog : m_dialogs) dialog->release();
        m_dialogs.clear();
        quillo2d::QLDate::setNowSource(nullptr);
        GameScreenSeams::setShopFactory(nullptr);
        ScreenTest::TearDown();
    }
    // Presses the centre of the node on the screen, so a disabled menu or a node lying on top has
    // its effect, unlike a direct call to the click handler.
    static void tapNode(engine::Node* node) {
        engine::Size size = node->getContentSize();
        engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(at.x, at.y);
    }
    // Sets what the Java side will answer when asked whether a video is ready. It does not tell an
    // open dialog anything; for that a test posts the cache event.
    static void cached(bool value) { platformtest::setAnswer("AdManager.staticIsAdVideoCached", value); }
    static void starts(bool value) { platformtest::setAnswer("AdManager.staticShowAdVideo", value); }
    // Events carry no data, so the name alone tells the dialog what became of the video.
    static void post(const char* name) {
        quillo2d::QLEventCenter::sharedInstance()->postEvent(name, nullptr);
    }
    template <typename T>
    T* shown(T* dialog) {
        EXPECT_NE(dialog, nullptr);
        dialog->setAnimation(quillo2d::QLAlertBase::Pop);
        dialog->showInNode(m_scene);
        dialog->retain();
        m_dialogs.push_back(dialog);
        // Long enough for the show animation to end, which is when the menus come on and the
        // dialog claims the video reports.
        seconds(0.55f);
        return dialog;
    }
    engine::Scene* m_scene = nullptr;
    std::vector<engine::Ref*> m_dialogs;
};

// Mode 3 offers the free video, 2 the use of a magic prop, and 1 replay alone. A ready video wins
// over props, as the case with two props and four videos shows; the fifth video of the day or one
// already watched in this level rules it out. Only a video that is allowed but not cached is asked
// for.
TEST_F(VideoDialogsTest, TheOutOfCardsDialogPicksItsPlayOnModeOnce) {
    struct Case { int watchedToday; bool watchedInLevel, cached; int magic; int mode; bool asksForVideo; } cases[] = {
        {0, false, true, 0, 3, false},  {4, false, true, 2, 3, false},  {5, false, true, 2, 2, false},
        {0, true, true, 0, 1, false},   {0, false, false, 1, 2, true},  {0, false, false, 0, 1, true},
    };
    for (const auto& c : cases) {
        VideoData* video = player()->getVideoData();
        // All cases share one player, so the day's count goes back to zero before the case's own
        // number of watches is added.
        video->resetLose();
        for (int i = 0; i < c.watchedToday; ++i) video->loseWatchSuccess();
        // Set after the counted watches, so that the case's own value stands even if a watch
        // touches this flag.
        video->setLoseWatchedInLevel(c.watchedInLevel);
        setMagic(c.magic);
        platformtest::clearCalls();
        // Given after clearCalls and before create: the dialog asks for the answer while it is
        // built and keeps the mode it picked then.
        cached(c.cached);
        LoseLayer* dialog = LoseLayer::create(2);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMode(), c.mode) << c.watchedToday << c.watchedInLevel << c.cached << c.magic;
        EXPECT_EQ(platformtest::countCalls("staticPrepareAdVideo") > 0, c.asksForVideo);
        std::vector<std::string> texts = labelsUnder(dialog->getContainer());
        EXPECT_EQ(has(texts, "Free"), c.mode == 3);
        EXPECT_EQ(has(texts, "Play on"), c.mode == 2);
        // Replay alone stands in the middle.
        engine::Node* replay = dialog->getMenu()->getChildren().at(1);
        float middle = dialog->getContainer()->getContentSize().width / 2;
        // With a second button beside it, replay moves left by 374 x 480 / 1620, about 110.81
        // points; in mode 1 it stays at the middle.
        EXPECT_NEAR(replay->getPositionX(), c.mode == 1 ? middle : middle - 374 * 480 / 1620.0f, 0.01f);
        // Only the first case is put on the scene, for its picture. The others are judged from the
        // created dialog alone.
        if (c.mode == 3 && c.watchedToday == 0) {
            shown(dialog);
            EXPECT_NE(shot("LoseLayer_free_en_phone"), "");
            dialog->removeFromParent();
        }
    }
}

// The menu is switched off while a video is under way and must come back on every path without a
// reward. A failure or dismissal gives it back about 0.1 s after the event; with no report at all,
// a guard does so after about five seconds.
TEST_F(VideoDialogsTest, AVideoThatDoesNotStartFailsOrIsDismissedGivesTheMenuBack) {
    struct Case { const char* name; bool starts; const char* event; float before, after; } cases[] = {
        {"no start", false, nullptr, 0.0f, 0.0f},
        {"failed", true, kAdVideoCallbackEventDidShowFailed, 0.05f, 0.1f},
        {"dismissed", true, kAdVideoCallbackEventDidDismiss, 0.05f, 0.1f},
        {"no report", true, nullptr, 4.9f, 5.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cached(true);
        LoseLayer* dialog = shown(LoseLayer::create(2));
        ASSERT_EQ(dialog->getMode(), 3);
        // The listener decides which dialog gets the video reports, so the claim must be in place
        // before the button is pressed.
        EXPECT_EQ(AdVideoCallback::getListener(), dialog) << "claimed when the show animation ended";
        starts(c.starts);
        dialog->onClickPropButton();
        if (!c.starts) {
            // If the video does not start, no event will ever follow, so the menu has to be usable
            // at once, without any waiting.
            EXPECT_TRUE(dialog->getMenu()->isEnabled());
            dialog->removeFromParent();
            continue;
        }
        EXPECT_FALSE(dialog->getMenu()->isEnabled());
        if (c.event) post(c.event);
        seconds(c.before);
        EXPECT_FALSE(dialog->getMenu()->isEnabled());
        // Tops the wait up to just past the expected moment: 0.05 + 0.07 = 0.12 s after an event,
        // and 4.9 + 0.22 = 5.12 s without one.
        seconds(c.after - c.before + 0.02f);
        EXPECT_TRUE(dialog->getMenu()->isEnabled());
        dialog->removeFromParent();
    }
}

// The completion event is posted twice to show that only one reward is paid. The strings gathered
// in order also prove the sequence: watch recorded, reward reported, dialog closed.
TEST_F(VideoDialogsTest, ACompletedPlayOnVideoPaysOnceInOrderAndClosesTheDialog) {
    cached(true);
    starts(true);
    std::vector<std::string> order;
    LoseLayer* dialog = shown(LoseLayer::create(2));
    // The count is read inside the callback, so "watched 1" can only appear if the watch was
    // recorded before the owner is told of the reward.
    dialog->videoCallback = [&order](PropType type) {
        order.push_back("video " + std::to_string(type) + " watched " +
                        std::to_string(DataManager::currentUser()->getVideoData()->getLoseWatchedCount()));
    };
    dialog->closeCallback = [&order]() { order.push_back("close"); };
    dialog->onClickPropButton();
    platformtest::clearCalls();
    cached(true);
    post(kAdVideoCallbackEventCompleted);
    post(kAdVideoCallbackEventCompleted);
    // The claim is dropped as soon as the event arrives, ahead of the delayed payment, and that is
    // what keeps a second report from paying again.
    EXPECT_EQ(AdVideoCallback::getListener(), nullptr) << "the claim is spent";
    seconds(0.05f);
    // The reward does not come inside the event itself: nothing has happened after 0.05 s, and
    // both callbacks have run by 0.15 s.
    EXPECT_TRUE(order.empty());
    seconds(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"video 1 watched 1", "close"}));
    EXPECT_TRUE(player()->getVideoData()->getLoseWatchedInLevel());
    EXPECT_EQ(platformtest::countCalls("UmengManager.bonus(1, 500.0, 1, 4)"), 1u);
    // The guard's re-enable, five seconds on, finds the dialog closing and leaves its menu off.
    seconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Looked at again once the dialog is gone, to catch a second payment that came late.
    EXPECT_EQ(player()->getVideoData()->getLoseWatchedCount(), 1);
}

// With no video cached and two magic props held, the dialog falls to mode 2. The prop's type must
// be reported before the close, and the replay callback, bound only to catch a wrong call, must
// stay silent.
TEST_F(VideoDialogsTest, APlayOnWithAMagicPropReportsTheTypeAndCloses) {
    cached(false);
    setMagic(2);
    std::vector<std::string> order;
    LoseLayer* dialog = shown(LoseLayer::create(2));
    ASSERT_EQ(dialog->getMode(), 2);
    dialog->usePropCallback = [&order](PropType type) { order.push_back("prop " + std::to_string(type)); };
    dialog->closeCallback = [&order]() { order.push_back("close"); };
    dialog->replayCallback = [&order]() { order.push_back("replay"); };
    EXPECT_NE(shot("LoseLayer_playon_en_phone"), "");
    // Index 2 is the play-on button, which stands to the right of replay in this mode.
    tapNode(dialog->getMenu()->getChildren().at(2));
    EXPECT_EQ(order, (std::vector<std::string>{"prop 1", "close"}));
}

// Each case plays the border of the price from both sides. For the magic pack in row 2 the player
// has 1199 coins and gets the shop; one coin more makes 1200, the pack is bought, the balance ends
// at 0 and three props are added.
TEST_F(VideoDialogsTest, APackBuysAtItsExactPriceAndOneCoinLessOpensTheShop) {
    int shops = 0;
    std::function<void()> coinsChanged;
    // The test's factory keeps the callback the dialog hands to its shop, so the test can play the
    // part of a shop that has just sold coins. A plain alert stands on the screen in its place.
    GameScreenSeams::setShopFactory([&](const std::function<void()>& changed) {
        ++shops;
        coinsChanged = changed;
        return engine::createAutoreleased<quillo2d::QLAlertBase>();
    });
    struct Case { PropType type; int row; int price; int props; } cases[] = {
        {kPropTypeMagic, 2, 1200, 3}, {kPropTypeHint, 3, 500, 10}, {kPropTypeShuffle, 1, 500, 1}, {kPropTypeUndo, 2, 200, 3},
    };
    for (const auto& c : cases) {
        PropData* props = player()->getPropData();
        int before = props->getCountByType(c.type);
        // updateCoins takes a difference, so this sets the balance to exactly one coin below the
        // price, whatever the last case left.
        player()->updateCoins(c.price - 1 - player()->getCoins());
        PropLayer* dialog = shown(PropLayer::create(c.type));
        EXPECT_EQ(dialog->getItemPrice(c.row), c.price);
        std::vector<PropType> reported;
        dialog->propCallback = [&reported](PropType type) { reported.push_back(type); };
        tapNode(dialog->getRowButton(c.row));
        EXPECT_EQ(shops, 1) << c.type;
        // Opening the shop is all that a purchase without enough coins may do; no prop is granted.
        EXPECT_EQ(props->getCountByType(c.type), before);
        ASSERT_NE(dialog->getChildByTag(PropLayer::kAlertTag), nullptr);
        // The shop raised the balance by one coin; the label follows and the pack is bought.
        player()->updateCoins(1);
        // The balance has changed behind the dialog's back, and only this call makes its coins
        // label follow.
        coinsChanged();
        EXPECT_EQ(dialog->getCoinsLabel()->getString(), std::to_string(c.price));
        // The inner shop lies over the dialog, so it goes before the row is pressed again.
        dialog->getChildByTag(PropLayer::kAlertTag)->removeFromParent();
        platformtest::clearCalls();
        tapNode(dialog->getRowButton(c.row));
        // Exactly zero, so the price was taken once and in full.
        EXPECT_EQ(player()->getCoins(), 0);
        EXPECT_EQ(props->getCountByType(c.type), before + c.props);
        EXPECT_EQ(reported, std::vector<PropType>{c.type});
        // Builds the text of the expected statistics call, such as "UmengManager.buy(1, 1200.0,
        // 3)" for type, price and number of props.
        EXPECT_EQ(platformtest::countCalls("UmengManager.buy(" + std::to_string(c.type) + ", " +
                                           std::to_string(c.price) + ".0, " + std::to_string(c.props) + ")"),
                  1u);
        EXPECT_FALSE(dialog->getItemMenu()->isEnabled()) << "no second purchase while it closes";
        seconds(0.5f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        // The factory counts across the loop, so the next case starts again from no shop opened.
        shops = 0;
    }
}

// The row buttons sit in a menu of their own, apart from the dialog's. This dialog is shown
// without the helper, because the helper would wait until the animation is over and miss the
// moment under test.
TEST_F(VideoDialogsTest, TheRowsWaitForTheShowAnimationLikeTheDialogsOwnMenu) {
    PropLayer* dialog = PropLayer::create(kPropTypeHint);
    dialog->setAnimation(quillo2d::QLAlertBase::Pop);
    dialog->showInNode(m_scene);
    int bought = 0;
    dialog->propCallback = [&bought](PropType) { ++bought; };
    player()->updateCoins(1000);
    seconds(0.2f);
    EXPECT_FALSE(dialog->getItemMenu()->isEnabled());
    // The player could afford the pack by now, so the only thing that can stop this tap is the
    // menu being off.
    tapNode(dialog->getRowButton(1));
    EXPECT_EQ(bought, 0);
    // Together with the first wait this makes 0.55 s, the same time the helper allows for the
    // animation.
    seconds(0.35f);
    EXPECT_TRUE(dialog->getItemMenu()->isEnabled());
    tapNode(dialog->getRowButton(1));
    EXPECT_EQ(bought, 1);
    // The pack in row 1 costs 100 of the 1000 coins. A purchase from the early tap would have left
    // 800.
    EXPECT_EQ(player()->getCoins(), 900);
}

// Rows 1 to 3 are the packs, the same three amounts for every type, and row 4 is the video. Its
// reward depends on the type: one for magic and shuffle, three for hint and undo.
TEST_F(VideoDialogsTest, RowsReadTheirAmountsAndTheVideoRowItsRewardPerType) {
    struct Case { PropType type; const char* video; const char* shotName; } cases[] = {
        {kPropTypeMagic, "x1", "PropLayer_magic_en_phone"}, {kPropTypeShuffle, "x1", nullptr},
        {kPropTypeHint, "x3", nullptr}, {kPropTypeUndo, "x3", "PropLayer_undo_en_phone"},
    };
    cached(true);
    for (const auto& c : cases) {
        PropLayer* dialog = shown(PropLayer::create(c.type));
        std::vector<std::string> texts = labelsUnder(dialog->getPanel());
        for (const char* amount : {"x1", "x3", "x10"}) EXPECT_TRUE(has(texts, amount)) << amount;
        int videoRows = 0;
        for (int row = 1; row <= 4; ++row) {
            char text[8];
            // Formats the number the way the labels do, so that it can be compared with the
            // table's text.
            std::snprintf(text, sizeof text, "x%d", dialog->getItemNum(row));
            if (row == 4) {
                EXPECT_STREQ(text, c.video) << c.type;
            }
            videoRows += row == 4;
        }
        EXPECT_TRUE(dialog->getPanel()->isAnchorCountsForPosition());
        if (c.shotName) {
            EXPECT_NE(shot(c.shotName), "");
        }
        dialog->removeFromParent();
    }
    // Changed before the last dialog is created, so that it is built in Chinese.
    setLanguage(quillo2d::kQLLanguageSimpleChinese);
    shown(PropLayer::create(kPropTypeHint));
    EXPECT_NE(shot("PropLayer_hint_zh_phone"), "");
}

// Runs the whole way from the tap on the watch item to the reward, once per type. As with the
// play-on video, completion is posted twice and must pay once. The player's coins stay as they
// were.
TEST_F(VideoDialogsTest, AVideoRewardGrantsTheTypesPropsOnceAndCloses) {
    struct Case { PropType type; int props; const char* bonus; } cases[] = {
        {kPropTypeMagic, 1, "UmengManager.bonus(1, 500.0, 1, 3)"}, {kPropTypeShuffle, 1, "UmengManager.bonus(2, 500.0, 1, 3)"},
        {kPropTypeHint, 3, "UmengManager.bonus(3, 100.0, 1, 3)"}, {kPropTypeUndo, 3, "UmengManager.bonus(4, 100.0, 1, 3)"},
    };
    cached(true);
    starts(true);
    for (const auto& c : cases) {
        PropData* props = player()->getPropData();
        int before = props->getCountByType(c.type);
        int coins = player()->getCoins();
        PropLayer* dialog = shown(PropLayer::create(c.type));
        EXPECT_EQ(AdVideoCallback::getListener(), dialog);
        // A precondition for the tap: on a disabled item the test would fail further down for a
        // less obvious reason.
        ASSERT_TRUE(dialog->getWatchItem()->isEnabled());
        tapNode(dialog->getWatchItem());
        // While the video is under way the packs cannot be bought either.
        EXPECT_FALSE(dialog->getItemMenu()->isEnabled());
        platformtest::clearCalls();
        // The answers are given again after the calls are cleared, so that the dialog finds the
        // same state when it handles the completion.
        cached(true);
        starts(true);
        post(kAdVideoCallbackEventCompleted);
        post(kAdVideoCallbackEventCompleted);
        seconds(0.15f);
        EXPECT_EQ(props->getCountByType(c.type), before + c.props) << c.type;
        EXPECT_EQ(player()->getCoins(), coins);
        EXPECT_EQ(platformtest::countCalls(c.bonus), 1u);
        // The guard's re-enable finds the dialog closing.
        seconds(0.5f);
        EXPECT_EQ(dialog->getParent(), nullptr);
        // Checked a second time after the dialog has gone, so a late second grant would show.
        EXPECT_EQ(props->getCountByType(c.type), before + c.props);
    }
}

// Takes the watch item through its states: loading while no video is cached, ready with five left,
// grey once the day's five are used, and ready again on the next day.
TEST_F(VideoDialogsTest, TheWatchItemLoadsGreysAfterTheFifthVideoAndComesBackAfterMidnight) {
    cached(false);
    PropLayer* loading = shown(PropLayer::create(kPropTypeShuffle));
    EXPECT_FALSE(loading->getWatchItem()->isEnabled());
    EXPECT_TRUE(loading->getLoadingSpinner()->isVisible());
    EXPECT_FALSE(loading->getGreyVideoIcon()->isVisible());
    EXPECT_GT(platformtest::countCalls("staticPrepareAdVideo"), 0u);
    // The answer changes before the event is posted, so a dialog that asks again on hearing the
    // event learns that a video is ready.
    cached(true);
    post(kAdVideoCallbackEventDidCache);
    seconds(0.15f);
    EXPECT_TRUE(loading->getWatchItem()->isEnabled());
    // The badge shows how many videos are left today for this type, not how many were watched.
    EXPECT_EQ(loading->getNormalBadge()->getString(), "5");
    loading->removeFromParent();

    VideoData* video = player()->getVideoData();
    // Uses up the day's five for shuffle directly on the record, so the next dialog starts out
    // grey.
    for (int i = 0; i < 5; ++i) video->propWatchSuccess(kPropTypeShuffle);
    PropLayer* grey = shown(PropLayer::create(kPropTypeShuffle));
    EXPECT_FALSE(grey->getWatchItem()->isEnabled());
    EXPECT_TRUE(grey->getGreyVideoIcon()->isVisible());
    EXPECT_FALSE(grey->getLoadingSpinner()->isVisible());
    EXPECT_NE(shot("PropLayer_grey_en_phone"), "");
    platformtest::clearCalls();
    cached(true);
    // Called directly, because a tap would be stopped by the disabled item. This proves that the
    // handler itself also refuses to show a video beyond the limit.
    grey->onClickPropButton(4);
    EXPECT_EQ(platformtest::countCalls("staticShowAdVideo"), 0u);
    // Another type still has all five today.
    EXPECT_EQ(video->propRemain(kPropTypeHint), 5);
    // A second passes for the dialog while the told time stands still at 23:59:58, so the item
    // must stay grey: it is the date that counts, not the waiting.
    seconds(1.0f);
    EXPECT_FALSE(grey->getWatchItem()->isEnabled());
    s_now = kBeforeMidnight + 3.0; // 00:00:01
    // Nothing is tapped or posted here. The open dialog has to notice the new day by itself within
    // this time.
    seconds(1.05f);
    EXPECT_TRUE(grey->getWatchItem()->isEnabled());
    // All five are back. As the cached answer is still true, the item goes straight to ready and
    // not to loading.
    EXPECT_EQ(grey->getNormalBadge()->getString(), "5");
}

// Checks who gets the input when dialogs are stacked, and then which places count as outside.
TEST_F(VideoDialogsTest, TheKeyReachesTheInnerShopAndOnlyTouchesOutsideThePanelClose) {
    int shopKeys = 0;
    // Counts the keys and does nothing else, so a key passed on to it closes neither the shop nor
    // the dialog below.
    struct KeyAlert : quillo2d::QLAlertBase {
        int* keys = nullptr;
        void onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) override { ++*keys; }
    };
    GameScreenSeams::setShopFactory([&](const std::function<void()>&) {
        auto* shop = engine::createAutoreleased<KeyAlert>();
        shop->keys = &shopKeys;
        return shop;
    });
    PropLayer* dialog = shown(PropLayer::create(kPropTypeMagic));
    dialog->showShopLayer();
    // The key is given to the outer dialog, which must hand it to the open shop and stay on the
    // scene itself.
    dialog->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    EXPECT_EQ(shopKeys, 1);
    EXPECT_NE(dialog->getParent(), nullptr);
    // Removed so that the touches below meet the dialog and not the shop on top of it.
    dialog->getChildByTag(PropLayer::kAlertTag)->removeFromParent();

    // The ribbon where it reaches above the panel, the panel, and the coins bar keep it open.
    engine::Sprite* ribbon = dialog->getTitleRibbon();
    engine::Vec2 ribbonTop = ribbon->convertToWorldSpace(engine::Vec2(ribbon->getContentSize().width / 2,
                                                                      ribbon->getContentSize().height - 2));
    engine::Vec2 panelTop = dialog->getPanel()->convertToWorldSpace(
        engine::Vec2(0, dialog->getPanel()->getContentSize().height));
    // Makes sure the chosen point really lies above the panel; otherwise the tap would only test
    // the panel a second time.
    ASSERT_GT(ribbonTop.y, panelTop.y);
    tap(ribbonTop.x, ribbonTop.y);
    tapNode(dialog->getCoinsBar());
    engine::Vec2 inPanel = dialog->getPanel()->convertToWorldSpace(engine::Vec2(10, 10));
    tap(inPanel.x, inPanel.y);
    // One wait serves all three touches: had any of them closed the dialog, it would be off the
    // scene by now.
    seconds(0.5f);
    EXPECT_NE(dialog->getParent(), nullptr);
    // The bottom right corner, 3 points from both edges, is clear of the panel, ribbon and coins
    // bar, so this touch closes the dialog.
    tap(winSize().width - 3, 3);
    seconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}


} // namespace
