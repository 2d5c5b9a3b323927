/*
 * Runs a purchase dialog for one prop type: a fixed table supplies texts, icons and prices, and
 * the init steps turn them into nodes on one panel. Row taps meet in onClickPropButton, which
 * either spends coins or starts a rewarded video; the outcome of a video comes back later through
 * the videoDid handlers. Payment for a video depends on being the current AdVideoCallback
 * listener, a claim shared with the coin shop. Both menus go off while a video starts and again
 * before the dialog closes after a purchase or reward, so neither can be repeated by a quick
 * second tap.
 */
#include "game/screen/dialogs/PropLayer.h"

#include <cstdio>

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Touch.h"
#include "framework/core/QLEventCenter.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/GameScreenSeams.h"
#include "game/screen/ScreenKit.h"
#include "game/screen/dialogs/AdVideoListening.h"
#include "game/table/DeviceUtil.h"
#include "game/table/SpriteUtil.h"
#include "platform/ads/AdManager.h"
#include "platform/ads/AdVideoCallback.h"
#include "platform/analytics/UmengManager.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/PropLayer/PropLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
constexpr float kShadowOpacity = 0.8f;
// Seconds until the menus come back on if a started video reports neither a close nor a failure.
constexpr float kVideoGuardTime = 5.0f;
// Seconds between a video event and the work it sets off in this dialog.
constexpr float kEventDelay = 0.1f;
// One full turn in 4 seconds, so the spinner moves 90 degrees a second.
constexpr float kSpinnerTurnTime = 4.0f;
constexpr float kTimerInterval = 1.0f;
constexpr int kPanelZ = 1;

const engine::Color4B kCoinsColor(33, 100, 142, 255);
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kDescriptionColor(2, 92, 152, 255);
const engine::Color4B kAmountOutline(0, 84, 138, 255);
const engine::Color4B kPriceColor(255, 242, 39, 255);
const engine::Color4B kPriceShadow(163, 61, 18, 128);
const engine::Color4B kPriceOutline(163, 61, 18, 255);
const engine::Color4B kGreyColor(245, 245, 245, 255);
const engine::Color4B kGreyShadow(91, 91, 91, 128);
const engine::Color4B kGreyOutline(91, 91, 91, 255);

// One entry per prop type. iconShift moves the icon to the left, since it is subtracted from x.
// rowIconScale applies to the small row icons and not to the large one at the top. videoValue is
// used for analytics alone, and in each entry it equals the price of the smallest pack. prices
// runs parallel to kPackProps.
struct TypeRow {
    const char* title;
    const char* description;
    const char* icon;
    float iconShift;
    float rowIconScale;
    float videoValue;
    int prices[3];
};

// Types 1 to 4; anything else reads the empty entry.
const TypeRow kTypes[] = {
    {"", "", "", 0, 0, 0, {0, 0, 0}},
    {"Magic", "MagicDes", "prop/icon_magic.png", 10, 0.5f, 500, {500, 1200, 3600}},
    {"Shuffle", "ShuffleDes", "prop/icon_shuffle.png", 0, 0.45f, 500, {500, 1200, 3600}},
    {"Hint", "HintDes", "prop/icon_hint.png", 0, 0.55f, 100, {100, 200, 500}},
    {"Undo", "UndoDes", "prop/icon_undo.png", 10, 0.5f, 100, {100, 200, 500}},
};
// Props in the packs of rows 1 to 3, matched by index with TypeRow::prices. For Hint, row 2 gives
// 3 props for 200 coins and row 3 gives 10 for 500.
const int kPackProps[3] = {1, 3, 10};

// The enum value is the table index, so the order of kTypes must follow PropType. The range check
// keeps an unexpected value from reading outside the table.
const TypeRow& typeRow(PropType type) {
    int index = static_cast<int>(type);
    return index >= 1 && index <= 4 ? kTypes[index] : kTypes[0];
}

std::string number(int value) { return std::to_string(value); }

// Looked up afresh for each use instead of being kept. Callers use the result at once, so a
// current user has to exist before the dialog is created.
UserData* user() { return DataManager::currentUser(); }
} // namespace

PropLayer* PropLayer::create(PropType type) {
    return engine::createInitialized<PropLayer>([type](PropLayer* layer) { return layer->init(type); });
}

PropLayer::~PropLayer() {
    engine::log("PropLayer::~PropLayer()");
    // Gives up the video claim only if this dialog still holds it; another listener may have taken
    // over since, and its claim must stay.
    if (AdVideoCallback::getListener() == this) AdVideoCallback::setListener(nullptr);
}

// With the anchor in the centre and counted for position, half the window size puts the middle of
// the layer in the middle of the screen.
engine::Node* PropLayer::getBGNode() {
    engine::Layer* layer = engine::Layer::create();
    engine::Size win = winSize();
    layer->setAnchorCountsForPosition(true);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return layer;
}

float PropLayer::alertShadowOpacity() { return kShadowOpacity; }

bool PropLayer::init(PropType type) {
    if (!QLAlertBase::init()) return false;
    // The type has to be stored before the build steps, as they look up texts, icons and prices by
    // it. initPanel must run before the steps that follow it: they measure m_panel, and
    // initCloseButton and initRow add to the m_itemMenu it creates.
    m_propType = type;
    initCoinsBar();
    initPanel();
    initTitle();
    initCloseButton();
    initIcon();
    initDescription();
    for (int row = 1; row <= kWatchRow; ++row) initRow(row);
    // Like the dialog's own menu, the rows wait for the show animation to end.
    m_itemMenu->setEnabled(false);
    return true;
}

// An unknown type has an empty key and yields an empty title without a lookup in the text table.
std::string PropLayer::getTitleString() const {
    const char* key = typeRow(m_propType).title;
    return *key ? localized(key, kTable) : std::string();
}

// Returns the text key, not the finished text; initDescription localizes it.
std::string PropLayer::getContentString() const { return typeRow(m_propType).description; }
std::string PropLayer::getIconFrameNameString() const { return typeRow(m_propType).icon; }
float PropLayer::getIconDeltaX() const { return typeRow(m_propType).iconShift; }
float PropLayer::getIconScale() const { return typeRow(m_propType).rowIconScale; }

// Rows 1 to 3 are fixed packs, while the video row asks VideoData for the size of its reward.
// Other rows give 0.
int PropLayer::getItemNum(int row) const {
    if (row >= 1 && row <= 3) return kPackProps[row - 1];
    if (row == kWatchRow) return user()->getVideoData()->getPropRewardNum(m_propType);
    return 0;
}

// The video row costs no coins and gives 0, as does a row out of range. For Magic, rows 1, 2 and 3
// give 500, 1200 and 3600.
int PropLayer::getItemPrice(int row) const {
    return row >= 1 && row <= 3 ? typeRow(m_propType).prices[row - 1] : 0;
}

engine::MenuItemSprite* PropLayer::getRowButton(int row) const {
    return row >= 1 && row <= kWatchRow ? m_rowButtons[row - 1] : nullptr;
}

void PropLayer::initCoinsBar() {
    engine::Size win = winSize();
    m_coinsBar = engine::NineSliceSprite::createWithSpriteFrameName("common/coins_num_bg.png");
    // An empty sprite takes the place of a missing frame, so the bar can still be sized and carry
    // the balance.
    if (!m_coinsBar) m_coinsBar = engine::NineSliceSprite::create();
    m_coinsBar->setContentSize(engine::Size(R(400), m_coinsBar->getContentSize().height));
    float top = quillo2d::QLResolutionManager::getSafeTopEdge();
    // The bar's centre lies 108 units below the top edge, plus the safe-area inset; an inset of
    // zero or less adds nothing.
    float y = win.height - R(108) - (top > 0.0f ? top : 0.0f);
    place(m_container, m_coinsBar, engine::Vec2(0.0f, 0.5f), engine::Vec2(R(50), y));
    engine::Size size = m_coinsBar->getContentSize();
    place(m_coinsBar, SpriteUtil::createWithSpriteFrameName("common/coins.png"), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(0.0f, size.height / 2.0f));
    m_coinsLabel = label(number(user()->getCoins()), kNumberFont, 64, colored(kCoinsColor));
    // Shifted right of the bar's middle to leave room for the coin at the left end.
    place(m_coinsBar, m_coinsLabel, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f + R(50), size.height / 2.0f + R(4)));
}

// Creates the two nodes the later steps build on, the panel and the item menu inside it. The scale
// is set on the panel, so it carries over to everything placed there, but not to the coins bar,
// which hangs on m_container.
void PropLayer::initPanel() {
    engine::Size win = winSize();
    m_panel = engine::Layer::create();
    m_panel->setContentSize(engine::Size(R(1480), R(2030)));
    m_panel->setAnchorCountsForPosition(true);
    m_panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_panel->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f - R(100)));
    m_panel->setScale(DeviceUtil::getPropLayerScaleForPad());
    m_panel->setCascadeOpacityEnabled(true);
    m_container->addChild(m_panel, kPanelZ);

    m_itemMenu = engine::Menu::create();
    // At the panel's origin the menu shares the panel's coordinates, so a button can be placed
    // with the same numbers as the row background behind it.
    m_itemMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    m_panel->addChild(m_itemMenu, kContentMenuTag);

    engine::Size size = m_panel->getContentSize();
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    if (bg) {
        bg->setContentSize(size);
        place(m_panel, bg, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    }
}

void PropLayer::initTitle() {
    engine::Size size = m_panel->getContentSize();
    m_titleRibbon = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    // Centred just 20 units below the panel's top edge, so the ribbon can stand out above it. That
    // is why onTouchEnded tests the ribbon separately from the panel.
    place(m_panel, m_titleRibbon, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    place(m_panel, label(getTitleString(), languageFont(), 138, withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
}

void PropLayer::initCloseButton() {
    engine::Size size = m_panel->getContentSize();
    place(m_itemMenu, frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(50), size.height - R(40)));
}

void PropLayer::initIcon() {
    engine::Size size = m_panel->getContentSize();
    place(m_panel, engine::Sprite::create("GameLayer/Webp/PROP_LIGHT.webp"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f, size.height - R(370)));
    place(m_panel, SpriteUtil::createWithSpriteFrameName(getIconFrameNameString()), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f - R(getIconDeltaX()), size.height - R(390)));
}

void PropLayer::initDescription() {
    engine::Size size = m_panel->getContentSize();
    const std::string key = getContentString();
    engine::Label* text = label(key.empty() ? std::string() : localized(key, kTable), languageFont(), 72,
                                colored(kDescriptionColor));
    if (!text) return;
    // The panel is 1480 units wide, so the text gets 1280 and keeps 100 free on either side.
    text->setDimensions(size.width - R(2 * 100), 0.0f);
    text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    place(m_panel, text, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(730)));
}

// Lays out one row. Its button goes into m_itemMenu and not onto the row background, so a single
// switch turns off the row buttons and the close button together.
void PropLayer::initRow(int row) {
    engine::Size size = m_panel->getContentSize();
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("prop/bg.png");
    if (!bg) bg = engine::NineSliceSprite::create();
    bg->setContentSize(engine::Size(R(1370), R(260)));
    // Rows are counted from the top but placed from the bottom: row 1 starts at 80 + 280 * 3 = 920
    // units and row 4 at 80. With a height of 260, that leaves a gap of 20 between rows.
    float bottom = R(80 + 280 * (4 - row));
    place(m_panel, bg, engine::Vec2(0.5f, 0.0f), engine::Vec2(size.width / 2.0f, bottom));

    engine::Sprite* iconBG = SpriteUtil::createWithSpriteFrameName("prop/icon_bg.png");
    place(bg, iconBG, engine::Vec2(0.5f, 0.5f), R(180, 130));
    engine::Size iconBGSize = iconBG->getContentSize();
    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName(getIconFrameNameString());
    icon->setScale(getIconScale());
    place(iconBG, icon, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(iconBGSize.width / 2.0f - R(getIconDeltaX()), iconBGSize.height / 2.0f));
    char amount[32];
    std::snprintf(amount, sizeof amount, "x%d", getItemNum(row));
    place(bg, label(amount, languageFont(), 120, withShadowAndOutline(kTitleColor, kTitleShadow, kAmountOutline)),
          engine::Vec2(0.0f, 0.5f), R(380, 130));

    engine::MenuItemSprite* item = nullptr;
    if (row < kWatchRow) {
        // The normal and selected states each get a node of their own, so the sprite is built
        // twice. The row is captured by value because the callback runs long after this call has
        // returned.
        item = button(createPackSprite(row), createPackSprite(row), [this, row](engine::Ref*) { onClickPropButton(row); });
    } else {
        // The video button needs a third sprite for its disabled state, so the item is put
        // together here. Each createWatchSprite call also hands back its badge label for later
        // updates.
        engine::Node* normal = createWatchSprite(m_normalBadge);
        engine::Node* selected = createWatchSprite(m_selectedBadge);
        if (selected && normal) centreShrunk(selected, normal->getContentSize());
        item = engine::MenuItemSprite::create(normal, selected, createWatchDisabledSprite(),
                                              [this](engine::Ref*) { onClickPropButton(kWatchRow); });
        if (item) item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_watchItem = item;
    }
    m_rowButtons[row - 1] = item;
    // In panel units the button's centre is at x = 740 + 685 - 300 = 1125, and 130 above the row's
    // bottom, which is half the row's height.
    place(m_itemMenu, item, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f + R(1370) / 2.0f - R(300), bottom + R(130)));
    if (row == kWatchRow) {
        // Asks for a video early if none is ready; videoDidCache refreshes the button when one
        // arrives. updateWatchMenuItem has to come after m_watchItem is set, since it does nothing
        // while that is null.
        if (!AdManager::isAdVideoCached()) AdManager::prepareAdVideo();
        updateWatchMenuItem();
    }
}

engine::Node* PropLayer::createPackSprite(int row) {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("prop/button.png");
    sprite->setCascadeOpacityEnabled(true);
    float half = sprite->getContentSize().height / 2.0f;
    engine::Sprite* coins = SpriteUtil::createWithSpriteFrameName("common/coins.png");
    coins->setScale(0.7f);
    place(sprite, coins, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(130), half + R(6)));
    place(sprite, label(number(getItemPrice(row)), languageFont(), 92,
                        withShadowAndOutline(kPriceColor, kPriceShadow, kPriceOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(R(300), half + R(10)));
    return sprite;
}

// Builds one of the two enabled faces of the video button. The red badge shows how many videos
// remain for this type, and its label goes out through the reference argument so that the count
// can change later without rebuilding the button.
engine::Node* PropLayer::createWatchSprite(quillo2d::QLLabelSpriteFrame*& badgeLabel) {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("prop/button.png");
    sprite->setCascadeOpacityEnabled(true);
    engine::Size size = sprite->getContentSize();
    float half = size.height / 2.0f;
    place(sprite, SpriteUtil::createWithSpriteFrameName("prop/video.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(R(120), half + R(6)));
    place(sprite, label("Watch", languageFont(), 90, withShadowAndOutline(kPriceColor, kPriceShadow, kPriceOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(R(320), half + R(10)));
    engine::Sprite* badge = SpriteUtil::createWithSpriteFrameName("common/icon_red.png");
    place(sprite, badge, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(60), size.height - R(20)));
    engine::Size badgeSize = badge->getContentSize();
    badgeLabel = quillo2d::QLLabelSpriteFrame::create(number(user()->getVideoData()->propRemain(m_propType)),
                                                      "common/icon_red_");
    if (badgeLabel) {
        badgeLabel->setCharacterOffset(engine::Vec2(-3.0f, 0.0f));
        place(badge, badgeLabel, engine::Vec2(0.5f, 0.5f),
              engine::Vec2(badgeSize.width / 2.0f, badgeSize.height / 2.0f + R(2)));
    }
    return sprite;
}

// The disabled face holds two pairs of nodes in nearly the same place: the grey icon and text for
// a used-up allowance, and the spinner and loading text for a video that is not cached yet.
// Neither pair is hidden here; updateWatchMenuItem chooses which one shows.
engine::Node* PropLayer::createWatchDisabledSprite() {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("prop/button_gray.png");
    sprite->setCascadeOpacityEnabled(true);
    float half = sprite->getContentSize().height / 2.0f;
    m_greyVideoIcon = SpriteUtil::createWithSpriteFrameName("prop/video_gray.png");
    place(sprite, m_greyVideoIcon, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(120), half + R(6)));
    m_greyWatchLabel = label("Watch", languageFont(), 82, withShadowAndOutline(kGreyColor, kGreyShadow, kGreyOutline));
    place(sprite, m_greyWatchLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(320), half + R(10)));
    m_loadingSpinner = SpriteUtil::createWithSpriteFrameName("common/loading.png");
    place(sprite, m_loadingSpinner, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(120), half + R(10)));
    m_loadingSpinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnTime, 360.0f)));
    TextStyle loading = colored(kGreyColor);
    loading.outline = true;
    loading.outlineColor = kGreyOutline;
    m_loadingLabel = label(localized("Loading", kTable), languageFont(), 68, loading);
    place(sprite, m_loadingLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(R(305), half + R(10)));
    return sprite;
}

void PropLayer::onEnter() {
    QLAlertBase::onEnter();
    listenForAdVideo(this);
}

void PropLayer::onExit() {
    // Leaves the event center on exit, so video events no longer reach a dialog that is off the
    // scene.
    quillo2d::QLEventCenter::sharedInstance()->removeListener(this);
    QLAlertBase::onExit();
}

void PropLayer::didShow() {
    QLAlertBase::didShow();
    // The dialog may already be closing when the show animation ends; its rows then stay off.
    if (!isDismissing()) m_itemMenu->setEnabled(true);
    // From here on a completed video pays this dialog.
    AdVideoCallback::setListener(this);
}

// Handles all four rows. The video row checks the allowance, locks both menus and asks for the ad;
// the reward itself comes later, from videoDidComplete. A pack row compares balance and price, and
// an equal balance is enough: for row 2 of Magic, 1199 coins open the shop and 1200 buy 3 props.
void PropLayer::onClickPropButton(int row) {
    SoundManager::playButtonEffect();
    if (row == kWatchRow) {
        if (user()->getVideoData()->propRemain(m_propType) < 1) return;
        disableMenuForVideoAd();
        // A shop opened and closed over this dialog may have let the claim go.
        AdVideoCallback::setListener(this);
        if (AdManager::showAdVideo()) {
            // Without this timer, a video that sends no closing or failure event would leave the
            // menus locked. The tag lets the other menu methods cancel it.
            runAfter(this, kVideoGuardTime, [this]() { enableMenuForVideoAd(); }, kTouchActionTag);
        } else {
            // No video started, so there is no closing event to wait for: the menus come back at
            // once and the button is brought up to date.
            enableMenuForVideoAd();
            updateWatchMenuItem();
        }
        return;
    }
    int price = getItemPrice(row);
    if (user()->getCoins() < price) {
        showShopLayer();
        return;
    }
    user()->getPropData()->addProp(m_propType, getItemNum(row), price);
    // Saved before propCallback runs, so the purchase does not depend on what the game does in
    // response.
    DataManager::saveUserData();
    updateCoins();
    if (propCallback) propCallback(m_propType);
    umengBuy(row);
    SoundManager::playButtonEffect();
    closeForGood();
}

void PropLayer::closeForGood() {
    m_menu->setEnabled(false);
    m_itemMenu->setEnabled(false);
    stopActionByTag(kTouchActionTag);
    dismiss();
}

void PropLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    dismiss();
}

void PropLayer::closeAction() { dismiss(); }

void PropLayer::updateCoins() {
    if (m_coinsLabel) m_coinsLabel->setString(number(user()->getCoins()));
}

// The shop opens as a child of this dialog, and its callback refreshes the balance shown here. If
// no shop is created, the dialog stays as it was and the player can choose again.
void PropLayer::showShopLayer() {
    quillo2d::QLAlertBase* shop = GameScreenSeams::createShopLayer([this]() { updateCoins(); });
    if (!shop) return;
    // The shop claims the video reward while it is open and lets it go when it closes; this
    // dialog's own video button must pay again afterwards.
    shop->didDismissCallback = [this](quillo2d::QLAlertBase*) { AdVideoCallback::setListener(this); };
    shop->setAnimation(Pop);
    shop->showInNode(this);
    // onKeyReleased finds the open shop by this tag.
    shop->setTag(kAlertTag);
}

// Also cancels an earlier guard timer, which could otherwise unlock the menus too soon during the
// next video.
void PropLayer::disableMenuForVideoAd() {
    m_menu->setEnabled(false);
    m_itemMenu->setEnabled(false);
    stopActionByTag(kTouchActionTag);
}

void PropLayer::enableMenuForVideoAd() {
    // A closing dialog keeps its menus off: no second purchase or video.
    if (isDismissing()) return;
    m_menu->setEnabled(true);
    m_itemMenu->setEnabled(true);
    stopActionByTag(kTouchActionTag);
}

// Puts the video button into one of three states. With 2 videos left and one cached, it is enabled
// and the badges show 2. With 2 left and none cached, it is disabled and shows the spinner. With 0
// left, it is disabled with the grey icon and text, and a timer starts to watch for a new
// allowance.
void PropLayer::updateWatchMenuItem() {
    if (!m_watchItem) return;
    int remaining = user()->getVideoData()->propRemain(m_propType);
    bool ready = AdManager::isAdVideoCached();
    if (remaining > 0) {
        // The timer only waits for the allowance to return, so it has no work while videos remain.
        unschedule(engine::scheduleSelector(&PropLayer::timerHandler));
        m_watchItem->setEnabled(ready);
        if (ready) {
            // The normal and selected faces have separate badges; updating one alone would make
            // the number change when the button is pressed.
            for (quillo2d::QLLabelSpriteFrame* badge : {m_normalBadge, m_selectedBadge})
                if (badge) badge->setString(number(remaining));
            return;
        }
        if (m_loadingSpinner) m_loadingSpinner->setVisible(true);
        if (m_loadingLabel) m_loadingLabel->setVisible(true);
        if (m_greyVideoIcon) m_greyVideoIcon->setVisible(false);
        if (m_greyWatchLabel) m_greyWatchLabel->setVisible(false);
        return;
    }
    m_watchItem->setEnabled(false);
    if (m_greyVideoIcon) m_greyVideoIcon->setVisible(true);
    if (m_greyWatchLabel) m_greyWatchLabel->setVisible(true);
    if (m_loadingSpinner) m_loadingSpinner->setVisible(false);
    if (m_loadingLabel) m_loadingLabel->setVisible(false);
    // Repeated calls in this state leave a running timer alone.
    if (!isScheduled(engine::scheduleSelector(&PropLayer::timerHandler)))
        schedule(engine::scheduleSelector(&PropLayer::timerHandler), kTimerInterval);
}

// Lets a dialog that stays open notice when the allowance returns. updateWatchMenuItem then also
// unschedules this timer.
void PropLayer::timerHandler(float) {
    if (user()->getVideoData()->propRemain(m_propType) > 0) updateWatchMenuItem();
}

void PropLayer::videoDidCache(quillo2d::QLEvent*) {
    engine::log("PropLayer::videoDidCache");
    runAfter(this, kEventDelay, [this]() { updateWatchMenuItem(); });
}

// Pays only while this dialog holds the claim, so a video completed for the shop is not paid here
// as well. The claim is dropped before the delay and not inside the delayed step, so a second
// event within that 0.1 seconds is already turned away.
void PropLayer::videoDidComplete(quillo2d::QLEvent*) {
    engine::log("PropLayer::videoDidComplete");
    if (AdVideoCallback::getListener() != this) return;
    // The claim is spent: a repeated completion pays nothing.
    AdVideoCallback::setListener(nullptr);
    runAfter(this, kEventDelay, [this]() { rewardWithAdVideoCompleted(); });
}

void PropLayer::videoDidShowFailed(quillo2d::QLEvent*) {
    engine::log("PropLayer::videoDidShowFailed");
    runAfter(this, kEventDelay, [this]() {
        updateWatchMenuItem();
        enableMenuForVideoAd();
    });
}

// A close may arrive around the same time as a completion. Once the reward has begun to dismiss
// the dialog, enableMenuForVideoAd leaves the menus off, so the two delayed steps do not get in
// each other's way.
void PropLayer::videoDidClose(quillo2d::QLEvent*) {
    engine::log("PropLayer::videoDidClose");
    runAfter(this, kEventDelay, [this]() {
        updateWatchMenuItem();
        enableMenuForVideoAd();
    });
}

// Adds the props at price 0, with the reward size read before propWatchSuccess records the view.
// Props and view are both in place before saveUserData, so one save covers them.
void PropLayer::rewardWithAdVideoCompleted() {
    VideoData* video = user()->getVideoData();
    user()->getPropData()->addProp(m_propType, video->getPropRewardNum(m_propType), 0);
    video->propWatchSuccess(m_propType);
    updateWatchMenuItem();
    if (propCallback) propCallback(m_propType);
    DataManager::saveUserData();
    umengVideoBonus();
    SoundManager::playButtonEffect();
    closeForGood();
}

// The numeric type serves as the item's name: row 3 of Hint reports "3", a price of 500 and 10
// props.
void PropLayer::umengBuy(int row) {
    UmengManager::buy(number(static_cast<int>(m_propType)), static_cast<float>(getItemPrice(row)), getItemNum(row));
}

// Reports the table's videoValue and a fixed count of 1, however many props the reward held: Undo
// sends "4", 100 and 1.
void PropLayer::umengVideoBonus() {
    UmengManager::bonus(number(static_cast<int>(m_propType)), typeRow(m_propType).videoValue, 1,
                        kUmengBonusTypePropVideo);
}

// A touch that ends outside the coins bar, panel and ribbon closes the dialog. Bounding boxes are
// in the parent's coordinates, so the bar and panel are tested in the space of m_container and the
// ribbon in that of m_panel.
void PropLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
    if (m_coinsBar && m_coinsBar->getBoundingBox().containsPoint(inContainer)) return;
    if (m_panel->getBoundingBox().containsPoint(inContainer)) return;
    engine::Vec2 inPanel = m_panel->convertToNodeSpace(touch->getLocation());
    if (m_titleRibbon && m_titleRibbon->getBoundingBox().containsPoint(inPanel)) return;
    dismiss();
}

void PropLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// While the shop is open it receives the key instead, so one release cannot also dismiss the
// dialog beneath it.
void PropLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    auto* shop = dynamic_cast<quillo2d::QLAlertBase*>(getChildByTag(kAlertTag));
    if (shop) {
        shop->onKeyReleased(keyCode, event);
        return;
    }
    dismiss();
}
