/*
 * Shows the outcome of a purchase: title, bought coins, a message with an icon, an OK button and a
 * close button. The success flag picks the texts and the icon, so init stores it before any
 * section is built. Buttons, outside touches and key releases all end in close, which runs
 * collectCallback after a success and then dismisses. Sections depend on m_bgNode from base init
 * and are skipped without it.
 */
#include "hall/dialogs/PurchaseLayer.h"

#include <string>

#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Touch.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLLanguageManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"
#include "platform/purchases/IAPManager.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/ShopLayer/ShopLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
constexpr float kShadowOpacity = 0.8f;
const engine::Color4B kTitleColor(230, 245, 255, 255);
const engine::Color4B kTitleShadow(0, 48, 91, 128);
const engine::Color4B kTitleOutline(20, 62, 108, 255);
const engine::Color4B kAmountColor(255, 235, 29, 255);
const engine::Color4B kAmountEdge(162, 80, 40, 255);
const engine::Color4B kMessageColor(1, 92, 151, 255);
const engine::Color4B kButtonColor(238, 255, 222, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
constexpr float kIconScale = 0.55f;
constexpr float kAmountGap = 10;
constexpr float kMessageGap = 45;
// Applied to the English message alone; texts in other languages get no width limit from this
// dialog.
constexpr float kEnglishMessageWidth = 950;
} // namespace

// The callback is not a parameter: the owner sets collectCallback on the returned layer, before
// the player can close it. Left empty, a success simply dismisses.
PurchaseLayer* PurchaseLayer::create(bool success, IAPProductID productID, int quantity) {
    return engine::createInitialized<PurchaseLayer>(
        [=](PurchaseLayer* layer) { return layer->init(success, productID, quantity); });
}

PurchaseLayer::~PurchaseLayer() { engine::log("PurchaseLayer::~PurchaseLayer()"); }

engine::Node* PurchaseLayer::getBGNode() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    if (!bg) return nullptr;
    bg->setContentSize(engine::Size(R(1354), R(1208)));
    engine::Size win = winSize();
    place(nullptr, bg, engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    return bg;
}

float PurchaseLayer::alertShadowOpacity() { return kShadowOpacity; }

bool PurchaseLayer::init(bool success, IAPProductID productID, int quantity) {
    if (!QLAlertBase::init()) return false;
    // Must come before the sections, since initTitle and initContent read the flag while choosing
    // their texts.
    m_isSuccess = success;
    initTitle();
    initCloseButton();
    initCoins(productID, quantity);
    initContent();
    initOkButton();
    return true;
}

void PurchaseLayer::initTitle() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    m_titleBG = SpriteUtil::createWithSpriteFrameName("common/bg2.png");
    m_titleBG->setCascadeOpacityEnabled(true);
    place(m_bgNode, m_titleBG, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(20)));
    engine::Label* title =
        hallkit::label(localized(m_isSuccess ? "PurchaseSuccessful" : "PurchaseCancelld", kTable), languageFont(), 100,
                       withShadowAndOutline(kTitleColor, kTitleShadow, kTitleOutline));
    place(m_bgNode, title, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height));
}

void PurchaseLayer::initCloseButton() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    m_closeButton = frameButton("common/close.png", [this](engine::Ref*) { onClickCloseButton(); });
    place(m_menu, m_closeButton, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width - R(50), size.height - R(40)));
}

// Runs for failures as well as successes. An unknown product leaves out the whole coin area, and
// the rest of the dialog is still built.
void PurchaseLayer::initCoins(IAPProductID productID, int quantity) {
    if (!m_bgNode) return;
    IAPProductCfg* cfg = IAPManager::sharedInstance()->getProductCfg(productID);
    if (!cfg) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::Sprite* glow = engine::Sprite::create("HallLayer/Webp/SHOP_LIGHT.webp");
    // The glow goes in before the pack so that it is drawn behind it.
    place(m_bgNode, glow, engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(360)));
    // The numeric value of the product ID is part of the frame name, so renumbering IAPProductID
    // would pick other pictures.
    place(m_bgNode, SpriteUtil::createWithSpriteFrameName("shop/coins_" + std::to_string(productID) + ".png"),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height - R(350)));

    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName("common/coins.png");
    icon->setScale(kIconScale);
    // The product setting is text holding the coins of one unit. With "5000" and a quantity of 2
    // the label reads 10000.
    int coins = quantity * quillo2d::QLString::intValue(cfg->getProduct());
    engine::Label* amount = hallkit::label(std::to_string(coins), kNumberFont, 80, colored(kAmountColor));
    if (!amount) return;
    amount->enableShadow(kAmountEdge, engine::Size(0.0f, -0.5f), 0);
    amount->enableOutline(kAmountEdge, 1);
    // The content size ignores the node's scale, so the width on screen has to be multiplied by
    // kIconScale here.
    float iconWidth = icon->getContentSize().width * kIconScale;
    // Centres icon, gap and number as one group. On a panel 1354 wide, with an icon of 110, a gap
    // of 10 and a number of 300, x0 is 467: the number starts at 587 and ends at 887, leaving 467
    // on the right too.
    float x0 = (size.width - iconWidth - R(kAmountGap) - amount->getContentSize().width) / 2.0f;
    place(m_bgNode, icon, engine::Vec2(0.0f, 1.0f), engine::Vec2(x0, size.height - R(545)));
    place(m_bgNode, amount, engine::Vec2(0.0f, 1.0f), engine::Vec2(x0 + iconWidth + R(kAmountGap), size.height - R(525)));
}

void PurchaseLayer::initContent() {
    if (!m_bgNode) return;
    engine::Size size = m_bgNode->getContentSize();
    engine::NineSliceSprite* box = engine::NineSliceSprite::createWithSpriteFrameName("common/bg3.png");
    if (!box) return;
    box->setContentSize(engine::Size(R(1250), R(232)));
    place(m_bgNode, box, engine::Vec2(0.5f, 0.0f), engine::Vec2(size.width / 2.0f, R(330)));
    engine::Size boxSize = box->getContentSize();

    engine::Sprite* icon = SpriteUtil::createWithSpriteFrameName(m_isSuccess ? "common/tick.png" : "shop/close.png");
    m_messageLabel = hallkit::label(localized(m_isSuccess ? "EnjoyYourNewPurchase" : "PurchaseError", kTable),
                                    languageFont(), 80, colored(kMessageColor));
    // The box is already attached at this point, so without a label it stays empty and
    // getMessageLabel returns null.
    if (!m_messageLabel) return;
    m_messageLabel->setAlignment(engine::TextHAlignment::CENTER);
    // The wrap width must be set before the label is measured for x0 below, or the group would be
    // centred by the width of the unwrapped line.
    if (quillo2d::QLLanguageManager::sharedInstance()->currentGameLanguage() == quillo2d::kQLLanguageEnglish)
        m_messageLabel->setMaxLineWidth(R(kEnglishMessageWidth));
    m_messageLabel->setLineSpacing(R(-30));
    float iconWidth = icon->getContentSize().width;
    // The same centring as for the coins, inside the box: with a width of 1250, an icon of 100, a
    // gap of 45 and a message of 705, the icon starts at 200 and the message at 345.
    float x0 = (boxSize.width - iconWidth - R(kMessageGap) - m_messageLabel->getContentSize().width) / 2.0f;
    place(box, icon, engine::Vec2(0.0f, 0.5f), engine::Vec2(x0, boxSize.height / 2.0f));
    place(box, m_messageLabel, engine::Vec2(0.0f, 0.5f),
          engine::Vec2(x0 + iconWidth + R(kMessageGap), boxSize.height / 2.0f + R(5)));
}

void PurchaseLayer::initOkButton() {
    if (!m_bgNode) return;
    auto face = [this]() -> engine::Node* {
        engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("common/button2_1.png");
        if (!bg) return nullptr;
        bg->setCascadeOpacityEnabled(true);
        // Stretches the face to a set width and keeps the height of the frame.
        engine::Size size(R(656), bg->getContentSize().height);
        bg->setContentSize(size);
        place(bg, hallkit::label(localized("OK", kTable), languageFont(), 90,
                                 withShadowAndOutline(kButtonColor, kButtonShadow, kButtonOutline)),
              engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
        return bg;
    };
    m_okButton = button(face(), face(), [this](engine::Ref*) { onClickOkButton(); });
    place(m_menu, m_okButton, engine::Vec2(0.5f, 0.0f), engine::Vec2(m_bgNode->getContentSize().width / 2.0f, R(70)));
}

void PurchaseLayer::close(bool withSound) {
    // A request that comes too early or too late is dropped without a sound, and the callback does
    // not run for it.
    if (m_isClosing || isShowing() || isDismissing()) return;
    // Set before the callback, so a callback that leads back into close cannot collect again.
    // Nothing here clears it, so a layer closes once.
    m_isClosing = true;
    if (withSound) SoundManager::playButtonEffect();
    // Runs before dismiss, while the layer is certain to be still in place. A failed purchase
    // never reaches the callback.
    if (m_isSuccess && collectCallback) collectCallback();
    dismiss();
}

void PurchaseLayer::onClickOkButton() { close(true); }

void PurchaseLayer::onClickCloseButton() { close(true); }

// A touch that ends outside both the panel and the title banner closes the dialog silently. With
// no panel, every ended touch does.
void PurchaseLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (m_bgNode) {
        engine::Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
        // A bounding box is given in the parent's coordinates, so the panel is tested in container
        // space and the banner, its child, in panel space. The banner needs its own test because
        // it is centred near the top edge and can stick out above it.
        if (m_bgNode->getBoundingBox().containsPoint(inContainer)) return;
        engine::Vec2 inBackground = m_bgNode->convertToNodeSpace(touch->getLocation());
        if (m_titleBG && m_titleBG->getBoundingBox().containsPoint(inBackground)) return;
    }
    close(false);
}

void PurchaseLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// The key code is not looked at, so releasing any key closes the dialog, and after a success it
// collects as the buttons do.
void PurchaseLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { close(false); }
