/*
 * Builds the win screen from top to bottom on m_contentLayer, with the Continue button apart on
 * m_menu. init creates the content layer before the helpers run, since they add their nodes to it.
 * Two timers started in initWinIcon bring in the particles and the level number later, while the
 * rest is there at once. initScore, initTime, initMoves and initBonus share initData for their
 * rows. Continuing only calls continueCallback; the dialog does not dismiss itself.
 */
#include "game/screen/dialogs/WinLayer.h"

#include <cstdio>

#include "app/sound/SoundManager.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SkeletonAnimation.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "game/screen/ScreenKit.h"
#include "game/table/DeviceUtil.h"
#include "game/table/GameResLoader.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/WinLayer/WinLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const char* const kSkeleton = "GameLayer/Animations/WinEffect/WinEffect.json";
const char* const kAtlas = "GameLayer/Animations/WinEffect/WinEffect.atlas";
const char* const kParticleTexture = "GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png";
// Must match the win entry in AnimationLoader's resource table, which is number 3 there.
constexpr int kWinParticle = 3;
constexpr float kTimeParticle = 0.3f;
constexpr float kRowTextSize = 92;
const engine::Color4B kBestColor(13, 65, 92, 255);
const engine::Color4B kRowTitleColor(93, 174, 193, 255);
const engine::Color4B kLevelColor(8, 97, 148, 255);
const engine::Color4B kButtonShadow(108, 36, 4, 128);
const engine::Color4B kButtonOutline(206, 71, 26, 255);

// The pattern must take exactly one int. The longest result in use, "LV. " with an 11-character
// number, is 15 characters and fits the buffer; anything longer would be cut, not overrun.
std::string format(const char* pattern, int value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// Minutes are not carried into hours: 3725 seconds become "62:05", and 65 become "01:05".
std::string clock(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}
} // namespace

WinLayer* WinLayer::create(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                           bool isNewRecord, int coins) {
    return engine::createInitialized<WinLayer>([&](WinLayer* layer) {
        return layer->init(level, score, bestScore, time, bestTime, moves, bestMoves, isNewRecord, coins);
    });
}

WinLayer::~WinLayer() { engine::log("WinLayer::~WinLayer()"); }

engine::Node* WinLayer::getBGNode() {
    engine::Sprite* bg = engine::Sprite::create("GameLayer/Webp/WIN_BG.webp");
    if (!bg) return nullptr;
    engine::Size size = bg->getContentSize();
    engine::Size win = winSize();
    // Width and height are scaled separately, so the image fills the window even if its
    // proportions change. An image without a size is left unscaled.
    if (size.width > 0.0f && size.height > 0.0f) bg->setScale(win.width / size.width, win.height / size.height);
    return bg;
}

bool WinLayer::init(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                    bool isNewRecord, int coins) {
    if (!QLAlertBase::init()) return false;
    engine::Size win = winSize();
    m_contentLayer = engine::Layer::create();
    // With the anchor counted, the layer hangs by its top centre from the top centre of the
    // window, and the pad scaling below keeps that point fixed.
    m_contentLayer->setAnchorCountsForPosition(true);
    m_contentLayer->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    m_contentLayer->setPosition(engine::Vec2(win.width / 2.0f, win.height));
    m_contentLayer->setCascadeOpacityEnabled(true);
    m_container->addChild(m_contentLayer);

    initWinIcon(level);
    initWinNew(isNewRecord);
    initBest();
    initScore(score, bestScore);
    initTime(time, bestTime);
    initMoves(moves, bestMoves);
    initBonus(coins);
    initWinButton();

    if (DeviceUtil::isScaleForPad()) {
        float scale = DeviceUtil::getWinLayerScaleForPad();
        // The button is not a child of the content layer, so the menu needs the same anchor and
        // scale to stay in line with the rows. The background is not scaled here.
        m_menu->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        m_menu->setScale(scale);
        m_contentLayer->setScale(scale);
    }
    return true;
}

void WinLayer::initWinIcon(int level) {
    engine::Size win = winSize();
    m_winEffect = engine::SkeletonAnimation::createWithJsonFile(kSkeleton, kAtlas);
    // Without the skeleton the dialog still works: both timers below run anyway, so the particles
    // and the level number can appear.
    if (m_winEffect) {
        m_winEffect->setScale(R(1));
        m_winEffect->setPosition(engine::Vec2(win.width / 2.0f, win.height - R(560)));
        m_contentLayer->addChild(m_winEffect);
        engine::TrackEntry* appear = m_winEffect->setAnimation(0, "WinAppearEffect", false);
        engine::SkeletonAnimation* effect = m_winEffect;
        if (appear) {
            // The listener belongs to the appear entry alone, so the loop is started once, when
            // the first animation ends, and does not trigger it again.
            m_winEffect->setTrackCompleteListener(
                appear, [effect](engine::TrackEntry*) { effect->setAnimation(0, "WinLoopEffect", true); });
        }
    }
    // This timer and the next run side by side from the same start, so the particles come at 0.3 s
    // and the level number at 0.6 s, not at 0.9 s.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimeParticle),
        engine::CallFunc::create([this]() { createWinEffectPartical(); }),
    }));
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kTimeWinEffect),
        engine::CallFunc::create([this, level]() { createLV(level); }),
    }));
}

void WinLayer::initWinNew(bool isNewRecord) {
    if (!isNewRecord) return;
    engine::Size win = winSize();
    place(m_contentLayer, SpriteUtil::createWithSpriteFrameName("win/new.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(win.width / 2.0f - R(628), win.height - R(1224)));
}

void WinLayer::initBest() {
    engine::Size win = winSize();
    place(m_contentLayer, SpriteUtil::createWithSpriteFrameName("win/best_di.png"), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(win.width / 2.0f, win.height - R(1234)));
    // The heading stands over the column of best values: it is centred 380 right of the middle,
    // and those values end at 950 - 992 / 2 = 454 right of it.
    place(m_contentLayer, label(localized("Best", kTable), languageFont(), 74, colored(kBestColor)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f + R(380), win.height - R(1234)));
}

void WinLayer::initScore(int score, int best) {
    // The first argument is the distance from the top of the window. The four rows are 140 apart:
    // 1356, 1496, 1636 and 1776.
    initData(1356, localized("Score", kTable), format("%d", score), format("%d", best));
}

void WinLayer::initTime(int time, int best) { initData(1496, localized("Time", kTable), clock(time), clock(best)); }

void WinLayer::initMoves(int moves, int best) {
    initData(1636, localized("Moves", kTable), format("%d", moves), format("%d", best));
}

void WinLayer::initBonus(int coins) {
    // The bonus row takes only background and title from initData. The coin icon then stands where
    // other rows begin their value, and the amount follows 120 further right. If the row could not
    // be made, the bonus is left out.
    engine::Node* row = initData(1776, localized("Bonus", kTable), "", "");
    if (!row) return;
    bool chinese = isChineseLayout();
    float half = row->getContentSize().height / 2.0f;
    place(row, SpriteUtil::createWithSpriteFrameName("win/coins.png"), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(R(chinese ? 370 : 440), half));
    place(row, label(format("%d", coins), kNumberFont, kRowTextSize), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(R(chinese ? 490 : 560), half));
}

// Returns the row so that the caller can add to it, or null when its background is missing;
// nothing is added then.
engine::Node* WinLayer::initData(float y, const std::string& title, const std::string& value,
                                 const std::string& best) {
    engine::Size win = winSize();
    engine::NineSliceSprite* row = engine::NineSliceSprite::createWithSpriteFrameName("win/data_bg.png");
    if (!row) return nullptr;
    // Only the width is set; the height stays that of the frame, and half of it centres the texts
    // vertically.
    row->setContentSize(engine::Size(R(992), row->getContentSize().height));
    row->setCascadeOpacityEnabled(true);
    place(m_contentLayer, row, engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height - R(y)));
    float half = row->getContentSize().height / 2.0f;
    bool chinese = isChineseLayout();
    std::string font = languageFont();
    // The title is right-aligned and the value left-aligned, so they grow away from the gap
    // between them: 240 to 370 in the Chinese layout, 360 to 440 otherwise. Longer titles
    // therefore extend to the left.
    place(row, label(title + ":", font, kRowTextSize, colored(kRowTitleColor)), engine::Vec2(1.0f, 0.5f),
          engine::Vec2(R(chinese ? 240 : 360), half));
    place(row, label(value, font, kRowTextSize), engine::Vec2(0.0f, 0.5f), engine::Vec2(R(chinese ? 370 : 440), half));
    // Right-aligned, so the best values of all rows end on one line, 42 inside the row's right
    // edge.
    place(row, label(best, font, kRowTextSize), engine::Vec2(1.0f, 0.5f), engine::Vec2(R(950), half));
    return row;
}

void WinLayer::initWinButton() {
    engine::Size win = winSize();
    // Each state of the button needs its own sprite, as a node cannot have two parents. The item
    // goes into m_menu because menu items get their touches through a menu.
    engine::MenuItemSprite* item =
        button(createWinButtonSprite(), createWinButtonSprite(), [this](engine::Ref*) { onClickWinButton(); });
    place(m_menu, item, engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height - R(2182)));
}

engine::Node* WinLayer::createWinButtonSprite() {
    engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName("win/button.png");
    // Lets the text fade with the button.
    sprite->setCascadeOpacityEnabled(true);
    engine::Size size = sprite->getContentSize();
    place(sprite,
          label(localized("Continue", kTable), languageFont(), 130,
                withShadowAndOutline(engine::Color4B(255, 255, 255, 255), kButtonShadow, kButtonOutline)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(size.width / 2.0f, size.height / 2.0f + R(20)));
    return sprite;
}

void WinLayer::createWinEffectPartical() {
    AnimationLoader* loader = GameResLoader::animationLoader();
    // The loader may be absent or give no system; the win screen then simply has no particles.
    engine::ParticleSystem* particle = loader ? loader->getPartcile(static_cast<AnimationParticle>(kWinParticle)) : nullptr;
    if (!particle) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(kParticleTexture);
    // A texture that fails to load leaves the particle system with the one it already has.
    if (texture) particle->setTexture(texture);
    particle->setScale(DeviceUtil::getPaticalScale());
    engine::Size win = winSize();
    particle->setPosition(engine::Vec2(win.width / 2.0f, win.height - R(560)));
    // Placed at the same point as the skeleton, but with order -1, so it is drawn behind it and
    // the other content.
    m_contentLayer->addChild(particle, -1);
}

void WinLayer::createLV(int level) {
    // Runs from the timer in initWinIcon and puts the number 400 below the centre of the effect.
    engine::Size win = winSize();
    place(m_contentLayer, label(format("LV. %d", level), kNumberFont, 70, colored(kLevelColor)),
          engine::Vec2(0.5f, 0.5f), engine::Vec2(win.width / 2.0f, win.height - R(960)));
}

void WinLayer::onClickWinButton() {
    SoundManager::playButtonEffect();
    // Closing or replacing the dialog is up to the callback; if none is set, a press only makes
    // the sound.
    if (continueCallback) continueCallback();
}

// The key code is not looked at, so any key release that reaches this handler continues.
void WinLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) {
    if (continueCallback) continueCallback();
}
