/*
 * Shows a coin amount on a pack picture over a reward animation, with a button beneath that
 * dismisses the dialog. The amount is used once, while init builds its label, and is not stored.
 * Base init has to succeed first, because the pieces are attached to m_container and m_menu, which
 * come from the base class. Positions are offsets from the origin of those two nodes, so (0, 0)
 * serves as the middle of the layout.
 */
#include "hall/dialogs/AwardLayer.h"

#include <string>

#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "game/table/UIAnimationLoader.h"
#include "hall/HallKit.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/AwardLayer/AwardLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
constexpr float kShadowOpacity = 0.7f;
const engine::Color4B kAmountColor(255, 235, 29, 255);
const engine::Color4B kAmountShadow(162, 80, 40, 255);
const engine::Color4B kButtonShadow(26, 108, 4, 128);
const engine::Color4B kButtonOutline(55, 122, 18, 255);
} // namespace

AwardLayer* AwardLayer::create(int coins) {
    return engine::createInitialized<AwardLayer>([coins](AwardLayer* layer) { return layer->init(coins); });
}

AwardLayer::~AwardLayer() { engine::log("AwardLayer::~AwardLayer()"); }

float AwardLayer::alertShadowOpacity() { return kShadowOpacity; }

bool AwardLayer::init(int coins) {
    if (!QLAlertBase::init()) return false;
    initContent(coins);
    initAcceptButton();
    return true;
}

void AwardLayer::playShopVideoRewardEffect() {
    engine::Armature* effect = UIAnimationLoader::sharedInstance()->getArmature(kUIAnimationIDShopVideoReward);
    // A missing armature costs just the animation; the pack, the amount and the button are still
    // built.
    if (!effect) return;
    place(m_container, effect, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.0f, 0.0f));
    UIAnimationLoader::playArmature(effect, "ShopVideoRewardEffect", true, true);
}

void AwardLayer::initContent(int coins) {
    playShopVideoRewardEffect();
    engine::Sprite* pack = SpriteUtil::createWithSpriteFrameName("shop/coins_5.png");
    pack->setCascadeOpacityEnabled(true);
    // The explicit order of 1 keeps the pack in front of the effect, which sits at the same point
    // with the default order.
    place(m_container, pack, engine::Vec2(0.5f, 0.5f), engine::Vec2(0.0f, 0.0f), 1);
    engine::Label* amount = hallkit::label("x " + std::to_string(coins), kNumberFont, 118, colored(kAmountColor));
    if (amount) {
        amount->enableShadow(kAmountShadow, engine::Size(0.0f, -0.5f), 0);
        amount->enableOutline(kAmountShadow, 1);
    }
    // The amount is a child of the pack, so its position counts from the pack's lower left corner:
    // half the width centres it, and -R(50) puts its middle below the bottom edge.
    place(pack, amount, engine::Vec2(0.5f, 0.5f), engine::Vec2(pack->getContentSize().width / 2.0f, -R(50)));
}

engine::Node* AwardLayer::createAcceptButtonSprite() {
    engine::Sprite* face = SpriteUtil::createWithSpriteFrameName("common/button2_1.png");
    face->setCascadeOpacityEnabled(true);
    engine::Size size = face->getContentSize();
    TextStyle style;
    style.shadow = true;
    style.shadowColor = kButtonShadow;
    style.outline = true;
    style.outlineColor = kButtonOutline;
    place(face, hallkit::label(localized("Accept", kTable), languageFont(), 110, style), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
    return face;
}

void AwardLayer::initAcceptButton() {
    // The normal and the pressed state each get their own face, since a node can have just one
    // parent.
    place(m_menu, button(createAcceptButtonSprite(), createAcceptButtonSprite(), [this](engine::Ref*) { onClickAcceptButton(); }),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(0.0f, -R(600)));
}

void AwardLayer::onClickAcceptButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void AwardLayer::closeAction() { dismiss(); }
