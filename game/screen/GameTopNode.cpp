/*
 * Builds the bar in one pass from init, then only swaps label texts as the game reports new
 * numbers. The background comes first because its height, copied to the menu, is what the rows are
 * measured down from. Each value label is placed before its title, which takes over its x
 * position. A language change rebuilds the titles and leaves the values alone.
 */
#include "game/screen/GameTopNode.h"

#include <cstdio>

#include "app/sound/SoundManager.h"
#include "engine/media/NineSliceSprite.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kTable = "Text/Game/TopNode/TopNode.plist";
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const engine::Color4B kTitleColor(143, 155, 166, 255);

// A negative safe edge counts as zero, so it can't shrink the bar.
float topStrip() {
    float edge = quillo2d::QLResolutionManager::getSafeTopEdge();
    return edge > 0.0f ? edge : 0.0f;
}

std::string number(int value) { return std::to_string(value); }

// Minutes are not wrapped into hours: 125 gives "02:05" and 3725 gives "62:05".
std::string clock(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}
} // namespace

GameTopNode* GameTopNode::create(float designWidth) {
    return engine::createInitialized<GameTopNode>([designWidth](GameTopNode* node) { return node->init(designWidth); });
}

bool GameTopNode::init(float designWidth) {
    if (!engine::Node::init()) return false;
    // Must be set before the labels are made, since createValue divides by it; it must not be
    // zero.
    m_designWidth = designWidth;
    initBG();
    initLevelLabel();
    initScoreLabel();
    initTimeLabel();
    initMovesLabel();
    initPauseButton(designWidth);
    return true;
}

void GameTopNode::initBG() {
    engine::NineSliceSprite* bg = engine::NineSliceSprite::createWithSpriteFrameName("main/shadow_top.png");
    // Without the frame m_menu stays null: getSize then reports an empty size and the pause button
    // is skipped, but the labels are still made.
    if (!bg) return;
    engine::Size size = bg->getContentSize();
    // The strip is added to the height here and taken off again in itemTop, so the rows stay below
    // the safe edge while the background fills it.
    bg->setContentSize(engine::Size(winSize().width, size.height + topStrip()));
    place(this, bg, engine::Vec2(0.0f, 0.0f), engine::Vec2(0.0f, 0.0f));
    m_menu = engine::Menu::create();
    m_menu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_menu->setPosition(engine::Vec2(0.0f, 0.0f));
    m_menu->setContentSize(bg->getContentSize());
    addChild(m_menu);
}

float GameTopNode::itemTop() const { return getSize().height - topStrip(); }

engine::Label* GameTopNode::createValue(const std::string& text, float referenceX) {
    // Scales a design x to the window: at design width 1000 and window width 1500, 513 lands at
    // 769.5.
    float x = winSize().width / m_designWidth * referenceX;
    return static_cast<engine::Label*>(
        place(this, label(text, kNumberFont, 70), engine::Vec2(0.5f, 0.5f), engine::Vec2(x, itemTop() - R(136))));
}

// Callers pass their current title and must store the result, because the old label is detached
// here and may be freed. On the first build previous is null.
engine::Label* GameTopNode::createTitle(engine::Label* previous, const std::string& key, engine::Label* value) {
    if (previous) previous->removeFromParent();
    float x = value ? value->getPositionX() : 0.0f;
    return static_cast<engine::Label*>(place(this, label(localized(key, kTable), languageFont(), 48, colored(kTitleColor)),
                                             engine::Vec2(0.5f, 0.5f), engine::Vec2(x, itemTop() - R(60))));
}

void GameTopNode::initLevelLabel() {
    m_levelLabel = createValue("0", 179);
    createLevelTitle();
}

void GameTopNode::initScoreLabel() {
    m_scoreLabel = createValue("0", 513);
    createScoreTitle();
}

void GameTopNode::initTimeLabel() {
    m_timeLabel = createValue(clock(0), 839);
    createTimeTitle();
}

void GameTopNode::initMovesLabel() {
    m_movesLabel = createValue("0", 1169);
    createMovesTitle();
}

void GameTopNode::createLevelTitle() { m_levelTitle = createTitle(m_levelTitle, "Level", m_levelLabel); }
void GameTopNode::createScoreTitle() { m_scoreTitle = createTitle(m_scoreTitle, "Score", m_scoreLabel); }
void GameTopNode::createTimeTitle() { m_timeTitle = createTitle(m_timeTitle, "Time", m_timeLabel); }
void GameTopNode::createMovesTitle() { m_movesTitle = createTitle(m_movesTitle, "Moves", m_movesLabel); }

void GameTopNode::initPauseButton(float designWidth) {
    if (!m_menu) return;
    engine::Size win = winSize();
    engine::MenuItemSprite* pause = button(SpriteUtil::createWithSpriteFrameName("main/pause.png"),
                                           SpriteUtil::createWithSpriteFrameName("main/pause.png"),
                                           [this](engine::Ref*) { onClickPauseButton(); });
    // The distance from the right edge scales like the label columns: a window 1.5 times the
    // design width puts the button's centre 225 from the edge.
    place(m_menu, pause, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(win.width - win.width / designWidth * 150.0f, itemTop() - R(105.5f)));
}

void GameTopNode::setLevel(int level) {
    if (m_levelLabel) m_levelLabel->setString(number(level));
}

void GameTopNode::setScore(int score) {
    if (m_scoreLabel) m_scoreLabel->setString(number(score));
}

void GameTopNode::setTime(int seconds) {
    if (m_timeLabel) m_timeLabel->setString(clock(seconds));
}

void GameTopNode::setMoves(int moves) {
    if (m_movesLabel) m_movesLabel->setString(number(moves));
}

// Titles are recreated, not just given new text, because the font can also depend on the language.
void GameTopNode::updateLanguage() {
    createLevelTitle();
    createScoreTitle();
    createTimeTitle();
    createMovesTitle();
}

// Includes the top strip, as the menu took its size from the stretched background.
engine::Size GameTopNode::getSize() const { return m_menu ? m_menu->getContentSize() : engine::Size(); }

void GameTopNode::onClickPauseButton() {
    SoundManager::playButtonEffect();
    if (pauseCallback) pauseCallback();
}
