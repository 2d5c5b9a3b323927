/*
 * Runs the shop dialog: the coin balance, a remove-ads banner, a row that pays coins for watching
 * a video, and a grid of coin packs. A click starts a video or a purchase, and the outcome comes
 * back later as an event from QLEventCenter, which is handled after a short delay on this layer.
 * Rewards and purchase results open a child dialog under kAlertTag, and accepting it starts the
 * coin flight that refreshes the balance. updateWatchMenuItem alone decides how the watch button
 * looks, so code that changes the video state calls it afterwards. Buying coins also removes the
 * banner and moves the content up.
 */
#include "hall/dialogs/ShopLayer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/records/DataManager.h"
#include "app/records/IAPTransaction.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Touch.h"
#include "framework/core/QLEventCenter.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/DeviceUtil.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"
#include "hall/dialogs/AwardLayer.h"
#include "hall/dialogs/PurchaseLayer.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/analytics/UmengManager.h"
#include "platform/purchases/IAPCallback.h"
#include "platform/purchases/IAPManager.h"
#include "platform/purchases/IAPProduct.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/ShopLayer/ShopLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const char* const kClickEvent = "ShopClickEvent";
const char* const kPurchaseEvent = "ShopPurchaseEvent";
constexpr float kShadowOpacity = 0.7f;
// Event handlers wait this long before acting, so their work runs from the layer's own action and
// not inside the event's dispatch.
constexpr float kEventDelay = 0.1f;
// Upper limit on how long the menus stay off after a video starts, in case no closing or failure
// event arrives.
constexpr float kVideoGuardTime = 5.0f;
constexpr float kTimerInterval = 1.0f;
constexpr float kSpinnerTurnTime = 4.0f;
// Equals the distance between the tops of the banner and the video row: 372 - 240 = 132. Change it
// together with the offsets in initADS and initVideo.
constexpr float kBannerHeight = 132;
constexpr int kItemCount = 6;
constexpr int kCoinFlyCount = 5;
constexpr float kCoinFlyStagger = 0.06f;
constexpr float kCoinFadeTime = 0.1f;
constexpr float kCoinFlyTime = 0.5f;
constexpr float kCoinFlyScale = 0.9f;
constexpr float kCellScale = 0.55f;
constexpr int kCellMenuZ = 10;

const engine::Color4B kCoinsColor(33, 100, 142, 255);
const engine::Color4B kBannerOutline(170, 52, 0, 255);
const engine::Color4B kVideoTitleColor(2, 92, 151, 255);
const engine::Color4B kVideoSubtitleColor(0, 117, 195, 255);
const engine::Color4B kAmountColor(255, 235, 29, 255);
const engine::Color4B kAmountShadow(162, 80, 40, 255);
const engine::Color4B kPriceColor(238, 255, 222, 255);
const engine::Color4B kPriceOutline(61, 137, 19, 255);
const engine::Color4B kWatchColor(255, 243, 222, 255);
const engine::Color4B kWatchOutline(206, 71, 26, 255);
const engine::Color4B kGreyColor(245, 245, 245, 255);
const engine::Color4B kGreyOutline(91, 91, 91, 255);

UserData* user() { return DataManager::currentUser(); }
VideoData* videos() { return user()->getVideoData(); }

TextStyle outlinedIn(const engine::Color4B& color, const engine::Color4B& outline) {
    TextStyle style = colored(color);
    style.outline = true;
    style.outlineColor = outline;
    return style;
}

std::string number(int value) { return std::to_string(value); }

// Keeps the event's object alive until the delayed step that needs it has run or was dropped.
std::shared_ptr<engine::Ref> hold(engine::Ref* object) {
    // The retain is paired with the release in the deleter, which runs when the last copy of the
    // pointer goes. A shared_ptr is used because the lambdas that capture it are stored in
    // std::function, which needs copyable captures.
    object->retain();
    return std::shared_ptr<engine::Ref>(object, [](engine::Ref* held) { held->release(); });
}

// The bounding box is in the parent's coordinates, so the touch is converted to the parent's space
// first. Null, hidden or detached nodes count as not hit, so the banner stops catching touches
// once updateRemoveADS hides it.
bool contains(engine::Node* node, engine::Touch* touch) {
    if (!node || !node->isVisible() || !node->getParent()) return false;
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}
} // namespace

ShopLayer* ShopLayer::create() {
    return engine::createInitialized<ShopLayer>([](ShopLayer* layer) { return layer->init(); });
}

ShopLayer::~ShopLayer() {
    engine::log("ShopLayer::~ShopLayer()");
    // The listener is cleared only while it is still this layer. Another object that has
    // registered since then keeps its place.
    if (AdVideoCallback::getListener() == this) AdVideoCallback::setListener(nullptr);
    m_itemNodes.clear();
}

engine::Node* ShopLayer::getBGNode() {
    engine::Layer* layer = engine::Layer::create();
    engine::Size win = winSize();
    layer->setContentSize(win);
    // With the anchor counted, the position set below is the layer's centre, and a layer of window
    // size covers the window exactly.
    layer->setAnchorCountsForPosition(true);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return layer;
}

float ShopLayer::alertShadowOpacity() { return kShadowOpacity; }

float ShopLayer::safeTop() const {
    // A negative edge is treated as zero, so the top row can be pushed down but not up.
    float top = quillo2d::QLResolutionManager::getSafeTopEdge();
    return top > 0.0f ? top : 0.0f;
}

bool ShopLayer::init() {
    // The base has to be set up first, because the steps below place nodes in m_container and
    // m_menu, which this file does not create.
    if (!QLAlertBase::init()) return false;
    initTopCoins();
    initTitle();
    initCloseButton();
    // Must come before the banner, the video row and the packs: they are added to m_contentLayer,
    // and the watch button goes into m_contentMenu.
    initContentLayer();
    initADS();
    initVideo();
    for (int id = 1; id <= kItemCount; ++id) initItem(id);
    // Runs last because it moves the nodes that exist at that moment; a pack added afterwards
    // would stay one banner height too low.
    if (videos()->getRemoveAd()) updateRemoveADS();
    return true;
}

void ShopLayer::initTopCoins() {
    engine::Size win = winSize();
    m_coinsBG = engine::NineSliceSprite::createWithSpriteFrameName("common/coins_num_bg.png");
    // A missing picture is replaced by an empty sprite, so the calls below have an object to work
    // on.
    if (!m_coinsBG) m_coinsBG = engine::NineSliceSprite::create();
    // The width is fixed and the height is taken from the picture, so the bar is stretched
    // sideways only.
    m_coinsBG->setContentSize(engine::Size(R(400), m_coinsBG->getContentSize().height));
    m_coinsBG->setCascadeOpacityEnabled(true);
    place(m_container, m_coinsBG, engine::Vec2(0.0f, 0.5f), engine::Vec2(R(50), win.height - R(108) - safeTop()));
    engine::Size size = m_coinsBG->getContentSize();
    m_coinsIcon = SpriteUtil::createWithSpriteFrameName("common/coins.png");
    // Placing the icon's centre at half its own width puts its left edge on the bar's left edge.
    // playCollectAction later uses this position as the coins' target.
    place(m_coinsBG, m_coinsIcon, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(m_coinsIcon->getContentSize().width / 2.0f, size.height / 2.0f));
    m_coinsLabel = hallkit::label(number(user()->getCoins()), kNumberFont, 64, colored(kCoinsColor));
    place(m_coinsBG, m_coinsLabel, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f + R(50), size.height / 2.0f + R(4)));
}

void ShopLayer::initTitle() {
    quillo2d::QLLanguageType language = quillo2d::QLLanguageManager::currentGameLanguage();
    // Both Chinese scripts share one title picture; other languages get the default one.
    bool chinese = language == quillo2d::kQLLanguageSimpleChinese || language == quillo2d::kQLLanguageTraditionalChinese;
    m_title = SpriteUtil::createWithSpriteFrameName(chinese ? "shop/title_zh.png" : "shop/title.png");
    engine::Size win = winSize();
    place(m_container, m_title, engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2.0f, win.height - R(40) - safeTop()));
}

void ShopLayer::initCloseButton() {
    engine::Size win = winSize();
    place(m_menu, frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width - R(106), win.height - R(108) - safeTop()));
}

void ShopLayer::initContentLayer() {
    engine::Size win = winSize();
    m_contentLayer = engine::Layer::create();
    // The layer is shorter than the window by the same R(240) that its top is lowered, so its
    // bottom edge lies safeTop below the window's. At scale 1, children can therefore use window
    // heights, and the safe edge is applied once, here, for all of them.
    m_contentLayer->setContentSize(engine::Size(win.width, win.height - R(240)));
    m_contentLayer->setAnchorCountsForPosition(true);
    // With the anchor at the top centre, the scale set below shrinks or grows the content
    // downwards and sideways while the upper edge stays put.
    m_contentLayer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_contentLayer->setPosition(engine::Vec2(win.width / 2.0f, win.height - R(240) - safeTop()));
    m_contentLayer->setScale(DeviceUtil::getShopLayerScaleForPad());
    m_contentLayer->setCascadeOpacityEnabled(true);
    m_container->addChild(m_contentLayer);
    m_contentMenu = engine::Menu::create();
    m_contentMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    m_contentLayer->addChild(m_contentMenu, kContentMenuTag);
}

void ShopLayer::initADS() {
    engine::Size win = winSize();
    m_adsBG = SpriteUtil::createWithSpriteFrameName("shop/ads_bg.png");
    m_adsBG->setCascadeOpacityEnabled(true);
    place(m_contentLayer, m_adsBG, engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2.0f, win.height - R(240)));
    engine::Size size = m_adsBG->getContentSize();
    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName("shop/ads.png");
    engine::Label* text = hallkit::label(localized("RemoveADS", kTable), languageFont(), 56, outlined(kBannerOutline));
    float iconWidth = icon->getContentSize().width;
    float textWidth = text ? text->getContentSize().width : 0.0f;
    // Centres icon, gap and text as one group. If R left 24 unchanged, a banner 800 wide with an
    // icon of 76 and text of 300 would give (800 - 76 - 24 - 300) / 2 = 200, leaving 200 free on
    // both sides.
    float iconX = (size.width - iconWidth - R(24) - textWidth) / 2.0f;
    place(m_adsBG, icon, engine::Vec2(0.0f, 0.5f), engine::Vec2(iconX, size.height / 2.0f));
    place(m_adsBG, text, engine::Vec2(0.0f, 0.5f), engine::Vec2(iconX + iconWidth + R(24), size.height / 2.0f + R(4)));
}

void ShopLayer::initVideo() {
    engine::Size win = winSize();
    m_videoBG = engine::NineSliceSprite::createWithSpriteFrameName("shop/video_bg.png");
    if (!m_videoBG) m_videoBG = engine::NineSliceSprite::create();
    m_videoBG->setContentSize(engine::Size(R(1540), m_videoBG->getContentSize().height));
    m_videoBG->setCascadeOpacityEnabled(true);
    place(m_contentLayer, m_videoBG, engine::Vec2(0.5f, 1.0f), engine::Vec2(win.width / 2.0f, win.height - R(372)));
    engine::Size size = m_videoBG->getContentSize();
    place(m_videoBG, SpriteUtil::createWithSpriteFrameName("shop/video_icon.png"), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(R(50), size.height / 2.0f));
    place(m_videoBG, hallkit::label(localized("FreeCoins", kTable), languageFont(), 80, colored(kVideoTitleColor)),
          engine::Vec2(0.0f, 1.0f), engine::Vec2(R(360), size.height - R(55)));
    place(m_videoBG, hallkit::label(localized("GetFreeCoins", kTable), languageFont(), 45, colored(kVideoSubtitleColor)),
          engine::Vec2(0.0f, 1.0f), engine::Vec2(R(360), size.height - R(145)));
    // Asks for a video early if none is ready. The button is built right after in its loading
    // state, and videoDidCache turns it on when the video arrives.
    if (!AdManager::isAdVideoCached()) AdManager::prepareAdVideo();
    updateWatchMenuItem();
}

void ShopLayer::initItem(int id) {
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(id);
    char picture[32];
    std::snprintf(picture, sizeof picture, "shop/coins_%d.png", id);
    // A pack needs both a catalogue entry and a picture. If either is missing it is skipped, and
    // its place in the grid stays empty because positions follow from the id.
    if (!cfg || !engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture)) {
        engine::log("ShopLayer: no coin pack %d (catalogue entry or picture missing)", id);
        return;
    }
    engine::NineSliceSprite* cell = engine::NineSliceSprite::createWithSpriteFrameName("shop/coins_bg.png");
    if (!cell) cell = engine::NineSliceSprite::create();
    cell->setContentSize(engine::Size(R(488), cell->getContentSize().height));
    cell->setCascadeOpacityEnabled(true);
    engine::Size size = cell->getContentSize();
    // Ids start at 1 and fill rows of three. Id 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, the
    // middle cell of the second row.
    int column = (id - 1) % 3;
    int row = (id - 1) / 3;
    // 488 is the cell width set above and 35 the gap, so a column step is R(523). Keep the 488 in
    // both places equal.
    float x = R(40) + column * R(488 + 35);
    float y = winSize().height - R(675) - row * (size.height + R(45));
    place(m_contentLayer, cell, engine::Vec2(0.0f, 1.0f), engine::Vec2(x, y));
    m_itemNodes.pushBack(cell);

    engine::Sprite* coins = SpriteUtil::createWithSpriteFrameName("common/coins.png");
    coins->setScale(kCellScale);
    // The coin amount is the catalogue's text shown as it stands; umengPay later turns the same
    // text into a number.
    engine::Label* amount = hallkit::label(cfg->getProduct(), kNumberFont, 80, colored(kAmountColor));
    if (amount) {
        amount->enableShadow(kAmountShadow, engine::Size(0.0f, -0.5f), 0);
        amount->enableOutline(kAmountShadow, 1);
    }
    float coinsWidth = kCellScale * coins->getContentSize().width;
    float amountWidth = amount ? amount->getContentSize().width : 0.0f;
    float coinsX = (size.width - coinsWidth - R(10) - amountWidth) / 2.0f;
    place(cell, coins, engine::Vec2(0.0f, 1.0f), engine::Vec2(coinsX, size.height - R(60)));
    place(cell, amount, engine::Vec2(0.0f, 1.0f), engine::Vec2(coinsX + coinsWidth + R(10), size.height - R(40)));
    place(cell, SpriteUtil::createWithSpriteFrameName(picture), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f, R(400)));

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2(0.0f, 0.0f));
    cell->addChild(menu, kCellMenuZ);
    // The face is built twice so that the normal and the pressed state have a node each. The id is
    // captured by value, since the handler outlives this call.
    place(menu, button(createItemButtonSprite(id), createItemButtonSprite(id), [this, id](engine::Ref*) { onClickItemButton(id); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, R(125)));
}

engine::Node* ShopLayer::createItemButtonSprite(int id) {
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(id);
    engine::Sprite* face = SpriteUtil::createWithSpriteFrameName("shop/button_1.png");
    face->setCascadeOpacityEnabled(true);
    engine::Size size = face->getContentSize();
    engine::Sprite* sign = SpriteUtil::createWithSpriteFrameName("shop/num_$.png");
    // Without a catalogue entry the price is an empty text, so the button still gets a face.
    engine::Label* price = hallkit::label(cfg ? cfg->getPrice() : std::string(), kNumberFont, 68,
                                          outlinedIn(kPriceColor, kPriceOutline));
    float signWidth = sign->getContentSize().width;
    float priceWidth = price ? price->getContentSize().width : 0.0f;
    float signX = (size.width - signWidth - R(5) - priceWidth) / 2.0f;
    place(face, sign, engine::Vec2(0.0f, 0.5f), engine::Vec2(signX, size.height / 2.0f + R(5)));
    place(face, price, engine::Vec2(0.0f, 0.5f), engine::Vec2(signX + signWidth + R(5), size.height / 2.0f + R(10)));
    return face;
}

// The counter is handed back through the reference so that updateWatchMenuItem can change its
// number later without rebuilding the face. It is set to whatever create returned, and a null is
// skipped.
engine::Node* ShopLayer::createWatchButtonSprite(int count, quillo2d::QLLabelSpriteFrame*& digits) {
    engine::Sprite* face = SpriteUtil::createWithSpriteFrameName("shop/button_2.png");
    face->setCascadeOpacityEnabled(true);
    engine::Size size = face->getContentSize();
    place(face, hallkit::label(localized("Watch", kTable), languageFont(), 68, outlinedIn(kWatchColor, kWatchOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(8)));
    engine::Sprite* badge = SpriteUtil::createWithSpriteFrameName("common/icon_red.png");
    badge->setCascadeOpacityEnabled(true);
    place(face, badge, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(60), size.height - R(20)));
    engine::Size badgeSize = badge->getContentSize();
    digits = quillo2d::QLLabelSpriteFrame::create(number(count), "common/icon_red_");
    if (digits) {
        digits->setCharacterOffset(engine::Vec2(-3.0f, 0.0f));
        place(badge, digits, engine::Vec2(0.5f, 0.5f), engine::Vec2(badgeSize.width / 2.0f, badgeSize.height / 2.0f + R(2)));
    }
    return face;
}

engine::Node* ShopLayer::createWatchButtonSpriteNormal(int count) { return createWatchButtonSprite(count, m_watchCountNormal); }

engine::Node* ShopLayer::createWatchButtonSpriteSelected(int count) {
    return createWatchButtonSprite(count, m_watchCountSelected);
}

// Holds two alternatives on one face: the spinner with its loading text, and the countdown in the
// middle. They overlap, so updateWatchMenuItem must show one and hide the other before this face
// is seen.
engine::Node* ShopLayer::createWatchButtonSpriteDisable() {
    engine::Sprite* face = SpriteUtil::createWithSpriteFrameName("shop/button_3.png");
    face->setCascadeOpacityEnabled(true);
    engine::Size size = face->getContentSize();
    float y = size.height / 2.0f + R(10);
    m_loadingIcon = SpriteUtil::createWithSpriteFrameName("common/loading.png");
    place(face, m_loadingIcon, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(80), y));
    // A full turn every four seconds, repeated without end; hiding the icon does not remove this
    // action.
    m_loadingIcon->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnTime, 360.0f)));
    m_loadingLabel = hallkit::label(localized("Loading", kTable), languageFont(), 68, outlinedIn(kGreyColor, kGreyOutline));
    place(face, m_loadingLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(255), y));
    m_coolTimeLabel = hallkit::label(getCoolTimeContent(), kNumberFont, 68, outlinedIn(kGreyColor, kGreyOutline));
    place(face, m_coolTimeLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, y));
    return face;
}

bool ShopLayer::isTimerRunning() { return isScheduled(engine::scheduleSelector(&ShopLayer::timerHandler)); }

// Picks one of three states. With views left and a video cached, the button is on and shows the
// count; with views left but no video, it is off and shows the spinner; with no views left, it is
// off and counts down. It can be called at any time, because the item is built on the first call
// and reused after that.
void ShopLayer::updateWatchMenuItem() {
    int remaining = videos()->shopRemain();
    if (!m_watchMenuItem) {
        engine::Node* normal = createWatchButtonSpriteNormal(remaining);
        engine::Node* selected = createWatchButtonSpriteSelected(remaining);
        centreShrunk(selected, normal->getContentSize());
        m_watchMenuItem = engine::MenuItemSprite::create(normal, selected, createWatchButtonSpriteDisable(),
                                                         [this](engine::Ref*) { onClickWatchButton(); });
        engine::Size win = winSize();
        place(m_contentMenu, m_watchMenuItem, engine::Vec2(1.0f, 1.0f), engine::Vec2(win.width - R(85), win.height - R(435)));
    }
    auto show = [](engine::Node* node, bool visible) {
        if (node) node->setVisible(visible);
    };
    if (remaining >= 1) {
        // Views are available again, so the countdown is no longer needed. This is also how the
        // timer ends itself, through timerHandler.
        unschedule(engine::scheduleSelector(&ShopLayer::timerHandler));
        bool ready = AdManager::isAdVideoCached();
        m_watchMenuItem->setEnabled(ready);
        if (ready) {
            // Normal and pressed faces have separate counters, and both must change or the number
            // would jump while the button is held.
            for (quillo2d::QLLabelSpriteFrame* digits : {m_watchCountNormal, m_watchCountSelected})
                if (digits) digits->setString(number(remaining));
            return;
        }
        show(m_loadingIcon, true);
        show(m_loadingLabel, true);
        show(m_coolTimeLabel, false);
        return;
    }
    m_watchMenuItem->setEnabled(false);
    show(m_loadingIcon, false);
    show(m_loadingLabel, false);
    show(m_coolTimeLabel, true);
    if (m_coolTimeLabel) m_coolTimeLabel->setString(getCoolTimeContent());
    // The check keeps repeated calls during one cool-down from scheduling the timer again.
    if (!isTimerRunning()) schedule(engine::scheduleSelector(&ShopLayer::timerHandler), kTimerInterval);
}

std::string ShopLayer::getCoolTimeContent() const {
    int left = videos()->getShopCoolTime();
    char text[32];
    // Hours are not wrapped into days. 3725 seconds gives 3725 / 3600 = 1, 125 / 60 = 2 and 3725 %
    // 60 = 5, shown as 01:02:05.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, (left % 3600) / 60, left % 60);
    return text;
}

void ShopLayer::timerHandler(float) {
    // While no view is left, only the text changes. Once one is granted, the full update switches
    // the button's state and stops this timer.
    if (videos()->shopRemain() <= 0) {
        if (m_coolTimeLabel) m_coolTimeLabel->setString(getCoolTimeContent());
        return;
    }
    updateWatchMenuItem();
}

// Runs the step as an action of this layer, so it is tied to the layer's life and may capture
// this. A tag of zero or more lets stopActionByTag cancel the step; a negative one leaves it
// untagged.
void ShopLayer::after(float delay, const std::function<void()>& step, int tag) {
    engine::Action* action =
        runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(step)}));
    if (tag >= 0 && action) action->setTag(tag);
}

void ShopLayer::onEnter() {
    QLAlertBase::onEnter();
    quillo2d::QLEventCenter* center = quillo2d::QLEventCenter::sharedInstance();
    // All seven listeners are registered under this layer as the key, which is why onExit can drop
    // them with one call. Their lambdas capture this, so that removal must stay.
    center->addListener(kAdVideoCallbackEventDidCache, this, [this](quillo2d::QLEvent* e) { videoDidCache(e); });
    center->addListener(kAdVideoCallbackEventCompleted, this, [this](quillo2d::QLEvent* e) { videoDidComplete(e); });
    center->addListener(kAdVideoCallbackEventDidShowFailed, this, [this](quillo2d::QLEvent* e) { videoDidShowFailed(e); });
    center->addListener(kAdVideoCallbackEventDidDismiss, this, [this](quillo2d::QLEvent* e) { videoDidClose(e); });
    center->addListener(kIAPCallbackEventPurchaseCompleted, this, [this](quillo2d::QLEvent* e) { purchaseDidCompleted(e); });
    center->addListener(kIAPCallbackEventPurchaseFailed, this, [this](quillo2d::QLEvent* e) { purchaseDidFailed(e); });
    center->addListener(kIAPCallbackEventPurchaseDeferred, this, [this](quillo2d::QLEvent* e) { purchaseDidDeferred(e); });
}

void ShopLayer::onExit() {
    quillo2d::QLEventCenter::sharedInstance()->removeListener(this);
    QLAlertBase::onExit();
}

void ShopLayer::didShow() {
    QLAlertBase::didShow();
    // Marks this layer as the one waiting for a video's result. videoDidComplete compares against
    // it, so a video watched for another listener pays nothing here.
    AdVideoCallback::setListener(this);
}

void ShopLayer::onClickItemButton(int id) {
    SoundManager::playButtonEffect();
    // The call does not give the outcome; that arrives as one of the purchase events registered in
    // onEnter.
    IAPManager::sharedInstance()->purchaseProduct(IAPManager::sharedInstance()->getProduct(id), nullptr);
    umengClickItem(id);
    umengPurchaseBegin();
}

void ShopLayer::onClickWatchButton() {
    SoundManager::playButtonEffect();
    // The button may have been drawn before the last view was used up, so the number is checked
    // again.
    if (videos()->shopRemain() < 1) return;
    // The menus go off before the video is requested, so a second tap cannot start another one.
    // This also cancels a guard left from an earlier video.
    disableMenuForVideoAd();
    if (AdManager::showAdVideo()) {
        // The guard carries kTouchActionTag, so a closing or failure event that comes first
        // cancels it by way of enableMenuForVideoAd.
        after(kVideoGuardTime, [this]() { enableMenuForVideoAd(); }, kTouchActionTag);
    } else {
        enableMenuForVideoAd();
        // No video was shown, so the button is redrawn from the current cache state, which may now
        // be the spinner.
        updateWatchMenuItem();
    }
    umengClickVideoButton();
}

void ShopLayer::disableMenuForVideoAd() {
    m_menu->setEnabled(false);
    m_contentMenu->setEnabled(false);
    stopActionByTag(kTouchActionTag);
}

void ShopLayer::enableMenuForVideoAd() {
    m_menu->setEnabled(true);
    m_contentMenu->setEnabled(true);
    // Drops a guard that is still waiting; otherwise it could switch the menus on in the middle of
    // the next video.
    stopActionByTag(kTouchActionTag);
}

void ShopLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void ShopLayer::closeAction() { dismiss(); }

void ShopLayer::videoDidCache(quillo2d::QLEvent*) {
    after(kEventDelay, [this]() { updateWatchMenuItem(); });
}

void ShopLayer::videoDidComplete(quillo2d::QLEvent*) {
    // Checked when the event arrives and not after the delay, so a listener change in between does
    // not cost the player the reward.
    if (AdVideoCallback::getListener() != this) return;
    after(kEventDelay, [this]() { rewardWithAdVideoCompleted(); });
}

void ShopLayer::videoDidShowFailed(quillo2d::QLEvent*) {
    after(kEventDelay, [this]() {
        updateWatchMenuItem();
        enableMenuForVideoAd();
    });
}

void ShopLayer::videoDidClose(quillo2d::QLEvent*) {
    after(kEventDelay, [this]() {
        updateWatchMenuItem();
        enableMenuForVideoAd();
    });
}

void ShopLayer::rewardWithAdVideoCompleted() {
    // Read once before the view is counted, so the same amount is credited, reported and shown.
    int coins = videos()->getShopRewardNum();
    user()->updateCoins(coins);
    videos()->shopWatchSuccess();
    updateWatchMenuItem();
    // Saved after both the coins and the used view have changed, so one save holds the two
    // together. The label at the top still shows the old balance until the award is dismissed.
    DataManager::saveUserData();
    umengVideoBonus(coins);
    showAwardLayer(coins);
}

void ShopLayer::showAwardLayer(int coins) {
    AwardLayer* award = AwardLayer::create(coins);
    if (!award) return;
    award->setAnimation(Pop);
    // Fires when the award closes, whichever way that happens, and starts the coin flight.
    award->didDismissCallback = [this](quillo2d::QLAlertBase*) { onClickAwardAcceptButton(); };
    award->showInNode(this);
    // The tag is how canShowResult sees that a dialog is open and how onKeyReleased finds it.
    award->setTag(kAlertTag);
}

void ShopLayer::purchaseDidCompleted(quillo2d::QLEvent* event) {
    auto* transaction = dynamic_cast<IAPTransaction*>(event->getUserData());
    // User data of another type, or none, turns into null here and the event is ignored.
    if (!transaction) return;
    // Keeps the transaction alive through the delay, as the event's sender may let go of it before
    // the step runs.
    std::shared_ptr<engine::Ref> held = hold(transaction);
    after(kEventDelay, [this, held]() {
        purchaseSuccess(static_cast<IAPTransaction*>(held.get()));
        umengPurchaseSuccess();
    });
}

void ShopLayer::purchaseDidFailed(quillo2d::QLEvent* event) {
    auto* product = dynamic_cast<IAPProduct*>(event->getUserData());
    if (!product) return;
    std::shared_ptr<engine::Ref> held = hold(product);
    // The name is copied because the event itself is not held. It tells a failure from a deferral
    // in the report.
    std::string reason = event->getName();
    after(kEventDelay, [this, held, reason]() {
        purchaseFailed(static_cast<IAPProduct*>(held.get()));
        umengPurchaseFailed();
        umengPurchaseFailedReason(reason);
    });
}

// A deferred purchase shows the same dialog as a failed one; only the reported reason differs.
void ShopLayer::purchaseDidDeferred(quillo2d::QLEvent* event) { purchaseDidFailed(event); }

// A result is shown only for a coin product, with no other alert open and while the shop is
// neither showing nor dismissing. The null test stands first because isCoin is called on the same
// pointer.
bool ShopLayer::canShowResult(IAPProductCfg* cfg) {
    return cfg && !getChildByTag(kAlertTag) && !isShowing() && !isDismissing() && cfg->isCoin();
}

void ShopLayer::purchaseSuccess(IAPTransaction* transaction) {
    // A transaction that is no longer pending has been dealt with already, so this check prevents
    // crediting it twice.
    if (!transaction || !transaction->isPending()) return;
    IAPProductCfg* cfg = transaction->getProductCfg();
    // Returning here leaves the transaction untouched: nothing is credited and no dialog opens.
    if (!canShowResult(cfg)) return;
    IAPProductID id = cfg->getID();
    int quantity = transaction->getQuantity();
    // The crediting may drop the last other hold on the transaction.
    transaction->retain();
    IAPCallback::handlePendingTransaction(transaction);
    showPurchaseLayer(true, id, quantity);
    umengPay(id, quantity);
    transaction->release();
    // The first coin purchase also switches ads off for good. The flag is saved before the layout
    // moves, and later purchases skip the block.
    if (!videos()->getRemoveAd()) {
        videos()->setRemoveAd(true);
        DataManager::saveUserData();
        updateRemoveADS();
    }
}

void ShopLayer::purchaseFailed(IAPProduct* product) {
    if (!product) return;
    IAPProductCfg* cfg = product->getProductCfg();
    if (!canShowResult(cfg)) return;
    // A failed product carries no transaction to read a quantity from, so 1 is passed.
    showPurchaseLayer(false, cfg->getID(), 1);
}

void ShopLayer::showPurchaseLayer(bool success, IAPProductID id, int quantity) {
    PurchaseLayer* result = PurchaseLayer::create(success, id, quantity);
    if (!result) return;
    result->setAnimation(Pop);
    // Collecting leads to the same coin flight as an accepted video award.
    result->collectCallback = [this]() { onClickAwardAcceptButton(); };
    result->showInNode(this);
    result->setTag(kAlertTag);
}

void ShopLayer::updateRemoveADS() {
    // The move below is relative, so a second run would lift the content by another banner height.
    // The flag makes repeated calls harmless.
    if (m_isADSRemoved) return;
    m_isADSRemoved = true;
    if (m_adsBG) m_adsBG->setVisible(false);
    engine::Vec2 up(0.0f, R(kBannerHeight));
    if (m_videoBG) m_videoBG->setPosition(m_videoBG->getPosition() + up);
    // The watch button sits in m_contentMenu and not in the video row, so it has to be moved by
    // itself. The pack buttons are children of their cells and travel with them.
    if (m_watchMenuItem) m_watchMenuItem->setPosition(m_watchMenuItem->getPosition() + up);
    for (engine::Node* cell : m_itemNodes) cell->setPosition(cell->getPosition() + up);
}

void ShopLayer::onClickAwardAcceptButton() { playCollectAction(); }

void ShopLayer::playCollectAction() {
    engine::Size size = m_container->getContentSize();
    engine::Vec2 start(size.width / 2.0f, size.height / 2.0f);
    // The icon's position is relative to the coin bar, so it goes through world coordinates into
    // the container, where the flying coins live.
    engine::Vec2 target = m_container->convertToNodeSpace(m_coinsBG->convertToWorldSpace(m_coinsIcon->getPosition()));
    engine::BezierConfig path;
    // The path first dips below the start, then rises under the target. If R left 200 unchanged, a
    // start of (1000, 800) and a target of (200, 1500) would give control points (600, 600) and
    // (200, 1150).
    path.controlPoint1 = engine::Vec2((target.x + start.x) / 2.0f, start.y - R(200));
    path.controlPoint2 = engine::Vec2(target.x, (target.y + start.y) / 2.0f);
    path.endPosition = target;
    for (int i = 0; i < kCoinFlyCount; ++i) {
        engine::Sprite* coin = SpriteUtil::createWithSpriteFrameName("common/coins.png");
        coin->setScale(kCoinFlyScale);
        // Coins begin invisible, so those still waiting for their turn do not show as a pile in
        // the middle.
        coin->setOpacity(0);
        place(m_container, coin, engine::Vec2(0.5f, 0.5f), start);
        // Starts are 0.06 s apart, so the last coin waits 4 * 0.06 = 0.24 s and is gone after 0.24
        // + 0.1 + 0.5 + 0.1 = 0.94 s. RemoveSelf must stay last, as it takes the coin out of the
        // container.
        coin->runAction(engine::Sequence::create({
            engine::DelayTime::create(i * kCoinFlyStagger),
            engine::FadeIn::create(kCoinFadeTime),
            engine::Spawn::create({engine::BezierTo::create(kCoinFlyTime, path), engine::ScaleTo::create(kCoinFlyTime, 1.0f)}),
            engine::FadeOut::create(kCoinFadeTime),
            engine::RemoveSelf::create(),
        }));
    }
    after(kCoinFlyTime, [this]() { updateCoins(); });
}

void ShopLayer::updateCoins() {
    // Reads the balance afresh instead of adding the reward, so the label is right whatever
    // changed it.
    if (m_coinsLabel) m_coinsLabel->setString(number(user()->getCoins()));
    if (coinsChangedCallback) coinsChangedCallback();
}

void ShopLayer::umengVideoBonus(int coins) { UmengManager::bonus(static_cast<float>(coins), kUmengBonusTypeShopVideo); }
void ShopLayer::umengClickVideoButton() { UmengManager::event(kClickEvent, {{"VideoButton", "ClickCount"}}); }
void ShopLayer::umengClickItem(int id) { UmengManager::event(kClickEvent, {{"Item", "Item" + number(id)}}); }
void ShopLayer::umengPurchaseBegin() { UmengManager::event(kPurchaseEvent, {{"Begin", "Count"}}); }
void ShopLayer::umengPurchaseSuccess() { UmengManager::event(kPurchaseEvent, {{"Success", "Count"}}); }
void ShopLayer::umengPurchaseFailed() { UmengManager::event(kPurchaseEvent, {{"Failed", "Count"}}); }
void ShopLayer::umengPurchaseFailedReason(const std::string& reason) {
    UmengManager::event(kPurchaseEvent, {{"FailedReason", reason}});
}

void ShopLayer::umengPay(IAPProductID id, int quantity) {
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(id);
    if (!cfg) return;
    // atof stops at the first character that does not fit a number and gives 0 if there is none,
    // so both texts must start with plain digits. A price of 1.99 bought twice is reported as
    // 3.98.
    float money = static_cast<float>(std::atof(cfg->getPrice().c_str())) * quantity;
    float coins = static_cast<float>(std::atof(cfg->getProduct().c_str())) * quantity;
    UmengManager::pay(money, coins);
}

void ShopLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A touch on any visible panel keeps the shop open; one that misses these and all the packs
    // closes it.
    if (contains(m_coinsBG, touch) || contains(m_title, touch) || contains(m_adsBG, touch) || contains(m_videoBG, touch))
        return;
    for (engine::Node* cell : m_itemNodes)
        if (contains(cell, touch)) return;
    closeAction();
}

// Left empty on purpose of order: the release handler does the work, so one key stroke acts once.
void ShopLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void ShopLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // An open child dialog gets the key first and the shop stays. With no such child the lookup
    // gives null, the cast stays null, and the shop closes without looking at which key it was.
    if (auto* child = dynamic_cast<quillo2d::QLAlertBase*>(getChildByTag(kAlertTag))) {
        child->onKeyReleased(keyCode, event);
        return;
    }
    closeAction();
}
