/*
 * Builds the statistics dialog and handles its closing. The base init runs first, as the parts are
 * placed in its container and menu; then come the title, the close button, the backdrop, six rows
 * of records and the line of passed levels. The texts are made once from the current user's data
 * and are not refreshed. The close button, a tap outside and a key release all end in
 * closeAction(), which decides whether the dialog may go.
 */
#include "hall/dialogs/AchievementLayer.h"

#include <cstdio>

#include "app/records/AchievementData.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/records/LevelCfg.h"
#include "app/records/UserData.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLLabelSpriteFrame.h"
#include "game/screen/ScreenKit.h"
#include "game/table/DeviceUtil.h"
#include "game/table/SpriteUtil.h"
#include "hall/HallKit.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Hall/AchievementLayer/AchievementLayer.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
constexpr float kShadowOpacity = 0.7f;
const engine::Color4B kTitleColor(255, 211, 224, 255);
const engine::Color4B kTitleOutline(187, 50, 83, 255);
const engine::Color4B kKeyColor(32, 99, 141, 255);
const engine::Color4B kValueColor(114, 67, 45, 255);
const engine::Color4B kLevelsColor(197, 232, 251, 255);
const engine::Color4B kLevelsShadow(4, 20, 30, 20);

// Patterns may use fewer than three numbers, as printf ignores surplus arguments. Text beyond 63
// characters would be cut off.
std::string format(const char* pattern, int a, int b = 0, int c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

std::string text(const std::string& key) { return localized(key, kTable); }
} // namespace

AchievementLayer* AchievementLayer::create() {
    return engine::createInitialized<AchievementLayer>([](AchievementLayer* layer) { return layer->init(); });
}

AchievementLayer::~AchievementLayer() { engine::log("AchievementLayer::~AchievementLayer()"); }

engine::Node* AchievementLayer::getBGNode() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName(
        "common/bg1_1.png", engine::Rect(R(125), R(125), R(40), R(80)));
    // An empty sprite stands in for a missing frame, so the dialog still gets a background node of
    // the full size.
    if (!bg) bg = engine::NineSliceSprite::create();
    bg->setContentSize(engine::Size(R(1472), R(1914)));
    bg->setCascadeOpacityEnabled(true);
    return bg;
}

float AchievementLayer::alertShadowOpacity() { return kShadowOpacity; }
float AchievementLayer::alertContainerScale() { return DeviceUtil::getAchievementLayerScaleForPad(); }
// Moves the dialog down by 100 reference units, scaled like the container so that the shift keeps
// its proportion on tablets.
engine::Vec2 AchievementLayer::alertOffset() { return engine::Vec2(0.0f, -R(100) * alertContainerScale()); }

bool AchievementLayer::init() {
    if (!QLAlertBase::init()) return false;
    initTitle();
    initCloseButton();
    initContentBG();
    AchievementData* record = DataManager::currentUser()->getAchievementData();
    // The first argument is the row's distance from the container's top. Rows are 200 units high
    // and start 209 apart (151, 360, 569 and so on), which leaves a gap of 9.
    initContent(151, "HighestScore", format("%d", record->getBestScore()));
    initContent(360, "MinMoves", format("%d", record->getBestMoves()));
    initContent(569, "MinTime", bestTimeText(record->getBestTime()));
    // Keys are looked up as spelt, so a changed spelling here needs the same change in the string
    // table.
    initContent(778, "MaximumWinningStreack", format("%d", record->getBestWinStreak()));
    initContent(987, "WonGames", winShareText(record->getWinCount(), record->getLoseCount()));
    initContent(1196, "TotalTimePlayed", totalTimeText(record->getTotalTime()));
    initLevels();
    return true;
}

// Whole percentages show no decimals and others show two: 3 wins and 1 loss give "75%", 1 win and
// 2 losses give "33.33%". With no games played it returns early, which avoids a division by zero.
std::string AchievementLayer::winShareText(int wins, int losses) {
    int games = wins + losses;
    if (games <= 0) return "0%";
    float share = static_cast<float>(wins) / static_cast<float>(games) * 100.0f;
    char out[32];
    // Tested on integers, as the float share may be slightly off a whole number. The wider type
    // keeps wins * 100 from overflowing an int.
    bool whole = (static_cast<long long>(wins) * 100) % games == 0;
    std::snprintf(out, sizeof out, whole ? "%.0f%%" : "%.2f%%", share);
    return out;
}

// Minutes are not split into hours: 3725 s shows as "62:05".
std::string AchievementLayer::bestTimeText(int seconds) { return format("%02d:%02d", seconds / 60, seconds % 60); }

// Hours appear only from 3600 s on: 3599 s gives "59:59" and 3725 s gives "01:02:05".
std::string AchievementLayer::totalTimeText(int seconds) {
    if (seconds < 3600) return format("%02d:%02d", (seconds % 3600) / 60, seconds % 60);
    return format("%02d:%02d:%02d", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

int AchievementLayer::passedLevels() {
    UserData* user = DataManager::currentUser();
    int unlocked = user->getUnlockedLevelID();
    // At the last level the unlocked number alone cannot tell whether that level has been won, so
    // its own record is asked. Below it the number is enough: 8 unlocked means 7 passed.
    if (unlocked == kGameTotalLevelNum) {
        Level* last = user->getLevel(kGameTotalLevelNum);
        if (last && last->isPassed()) return kGameTotalLevelNum;
    }
    return unlocked - 1;
}

// The title parts are centred above the container's top edge, so they can reach outside its box;
// onTouchEnded() tests the two sprites separately for that reason.
void AchievementLayer::initTitle() {
    engine::Size size = m_container->getContentSize();
    float x = size.width / 2.0f;
    m_titleIconSprite = SpriteUtil::createWithSpriteFrameName("achievement/title2.png");
    place(m_container, m_titleIconSprite, engine::Vec2(0.5f, 0.5f), engine::Vec2(x, size.height + R(300)));
    // A missing picture leaves an empty sprite, so the title area still answers taps.
    m_titleSprite = engine::Sprite::create("HallLayer/Webp/ACHIEVEMENT_TITLE1.webp");
    if (!m_titleSprite) m_titleSprite = engine::Sprite::create();
    place(m_container, m_titleSprite, engine::Vec2(0.5f, 0.5f), engine::Vec2(x, size.height + R(18)));
    engine::Label* title = hallkit::label(text("Achievement"), languageFont(), 132, colored(kTitleColor));
    if (title) title->enableOutline(kTitleOutline, 2);
    place(m_container, title, engine::Vec2(0.5f, 0.5f), engine::Vec2(x, size.height + R(90)));
}

void AchievementLayer::initCloseButton() {
    // Builds a node twice the picture's width and height with the picture in its middle, which
    // gives a larger area to tap: a 60 x 60 picture answers over 120 x 120. It is called twice
    // because each button state needs a node of its own.
    auto face = []() {
        engine::Sprite* frame = SpriteUtil::createWithSpriteFrameName("achievement/close.png");
        engine::Size frameSize = frame->getContentSize();
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(frameSize.width * 2.0f, frameSize.height * 2.0f));
        node->setCascadeOpacityEnabled(true);
        place(node, frame, engine::Vec2(0.5f, 0.5f), engine::Vec2(frameSize.width, frameSize.height));
        return node;
    };
    engine::Size size = m_container->getContentSize();
    place(m_menu, button(face(), face(), [this](engine::Ref*) { onClickCloseButton(); }), engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width - R(105), size.height + R(5)));
}

void AchievementLayer::initContentBG() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("achievement/bg1.png");
    if (!bg) return;
    bg->setContentSize(engine::Size(R(1374), R(1728)));
    bg->setCascadeOpacityEnabled(true);
    place(m_container, bg, engine::Vec2(0.5f, 0.0f), engine::Vec2(m_container->getContentSize().width / 2.0f, R(50)));
}

// Adds one row with its name on the left and its value right-aligned, both 42 units in from the
// edges. If the row's frame is missing, its texts are left out too.
void AchievementLayer::initContent(float top, const std::string& key, const std::string& value) {
    engine::NineSliceSprite* row = engine::NineSliceSprite::createWithSpriteFrameName("achievement/bg2.png");
    if (!row) return;
    row->setContentSize(engine::Size(R(1323), R(200)));
    row->setCascadeOpacityEnabled(true);
    engine::Size size = m_container->getContentSize();
    place(m_container, row, engine::Vec2(0.5f, 1.0f), engine::Vec2(size.width / 2.0f, size.height - R(top)));
    engine::Size rowSize = row->getContentSize();
    place(row, hallkit::label(text(key), languageFont(), 70, colored(kKeyColor)), engine::Vec2(0.0f, 0.5f),
          engine::Vec2(R(42), rowSize.height / 2.0f));
    place(row, hallkit::label(value, kNumberFont, 70, colored(kValueColor)), engine::Vec2(1.0f, 0.5f),
          engine::Vec2(rowSize.width - R(42), rowSize.height / 2.0f));
}

void AchievementLayer::initLevels() {
    engine::Size size = m_container->getContentSize();
    float top = size.height;
    place(m_container, SpriteUtil::createWithSpriteFrameName("achievement/award.png"), engine::Vec2(0.0f, 1.0f),
          engine::Vec2(R(96), top - R(1508)));
    engine::Size offset(0.0f, -1.0f);
    place(m_container, hallkit::shadowed(text("YouHavePassed"), languageFont(), 50, kLevelsColor, kLevelsShadow, offset),
          engine::Vec2(0.0f, 1.0f), engine::Vec2(R(330), top - R(1508)));
    quillo2d::QLLabelSpriteFrame* digits =
        quillo2d::QLLabelSpriteFrame::create(format("%d", passedLevels()), "achievement/");
    // The word after the number starts where the digits end, so their width is measured first. The
    // number begins at 330 and the word at 340 plus that width, a gap of 10 units; without digits
    // the width stays 0.
    float digitsWidth = 0.0f;
    if (digits) {
        digits->setCascadeOpacityEnabled(true);
        digitsWidth = digits->getContentSize().width;
        place(m_container, digits, engine::Vec2(0.0f, 1.0f), engine::Vec2(R(330), top - R(1588)));
    }
    place(m_container, hallkit::shadowed(text("Levels"), languageFont(), 76, kLevelsColor, kLevelsShadow, offset),
          engine::Vec2(0.0f, 1.0f), engine::Vec2(R(340) + digitsWidth, top - R(1600)));
}

void AchievementLayer::onClickCloseButton() {
    SoundManager::playButtonEffect();
    closeAction();
}

void AchievementLayer::closeAction() {
    // Ignored while the dialog is still opening or already closing, so a quick second tap or key
    // cannot dismiss it twice.
    if (isShowing() || isDismissing()) return;
    dismiss();
}

void AchievementLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A bounding box is given in the parent's space, so the touch is converted to the container's
    // parent for the container, and to the container for the title sprites, which are its
    // children.
    engine::Vec2 inParent = m_container->getParent()->convertToNodeSpace(touch->getLocation());
    if (m_container->getBoundingBox().containsPoint(inParent)) return;
    engine::Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
    for (engine::Sprite* title : {m_titleSprite, m_titleIconSprite})
        if (title && title->getBoundingBox().containsPoint(inContainer)) return;
    closeAction();
}

// A press does nothing; closing waits for the release, whichever key it is.
void AchievementLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void AchievementLayer::onKeyReleased(engine::EventKeyboard::KeyCode, engine::Event*) { closeAction(); }
