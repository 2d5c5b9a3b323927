/*
 * Puts a game on the regular game screen for a test play and adds its own way out and its own
 * handling of a win. The table layer reports moves, points, a win or a loss through callbacks set
 * here. A win stops the clock, turns time, moves and raw score into one score, books it in the
 * player's records, saves them and then opens the win dialog. The dialog's continue button and the
 * back item both end in backToEditor(), which picks the next scene from the type of the level
 * configuration.
 */
#include "tools/editors/EditGameLayer.h"

#include <algorithm>
#include <cmath>

#include "app/records/AchievementData.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/records/UserData.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/GameTopData.h"
#include "game/screen/dialogs/WinLayer.h"
#include "game/table/TableLayer.h"
#include "tools/editors/EditLevelLayer.h"
#include "tools/editors/EditLevelListLayer.h"

namespace {
// The game screen's dialogs draw frames of the hall's sheet; a test play does not pass the hall.
const char* const kHallSheet = "HallLayer/Plist/HallLayer.plist";
const char* const kFontName = "Arial";
constexpr float kBackFontSize = 22.0f;
constexpr int kCoinsLevelStep = 20;
constexpr int kCoinsStepCap = 15;
constexpr int kCoinsBase = 15;
} // namespace

engine::Scene* EditGameLayer::scene(GameData* data) {
    engine::Scene* scene = engine::Scene::create();
    if (EditGameLayer* layer = create(data)) scene->addChild(layer);
    return scene;
}

EditGameLayer* EditGameLayer::create(GameData* data) {
    return engine::createInitialized<EditGameLayer>([data](EditGameLayer* layer) { return layer->init(data); });
}

bool EditGameLayer::init(GameData* data) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kHallSheet);
    if (!GameLayer::init(data)) return false;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    auto* back = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("返回", kFontName, kBackFontSize),
                                               [this](engine::Ref* sender) { backAction(sender); });
    back->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
    back->setPosition(engine::Vec2(win.width - quillo2d::QLResolutionManager::getSafeRightEdge(), win.height));
    engine::Menu* menu = engine::Menu::create({back});
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    return true;
}

void EditGameLayer::initTableLayer(float designWidth) {
    // Without game data or a table layer the method returns early, and none of the callbacks below
    // are wired.
    if (!m_gameData) return;
    m_tableLayer = TableLayer::create(m_gameData->getTable(), getTopNodeSize().height, getBottomNodeSize().height,
                                      designWidth);
    if (!m_tableLayer) return;
    addChild(m_tableLayer);
    m_tableLayer->addMovesCallback = [this]() { addMoves(); };
    m_tableLayer->winAutoCallback = [this]() { winAuto(); };
    // The name resolves to this class's win(), so a won table ends in the booking below.
    m_tableLayer->winCallback = [this]() { win(); };
    m_tableLayer->loseCallback = [this]() { lose(); };
    m_tableLayer->updateScoreCallback = [this](int points) { updateScore(points); };
}

// The terms are single precision as the formula was tuned with; the root, the power and the
// products are taken in double precision.
int EditGameLayer::editScore(int rawScore, int seconds, int moves) {
    // The added constants keep the root and the power away from zero when no time has passed and
    // no move was made. For a raw score of 100, 140 seconds and 50 moves, timeTerm is 100, rawTerm
    // 8000 and base 100, so the score is 0.1 * 8000 * 0.398, cut to 318.
    float timeTerm = seconds * 0.5f + 30.0f;
    float rawTerm = rawScore * 80.0f;
    float base = (moves / 5.0f + 10.0f) * 5.0f;
    double score = (1.0 / std::sqrt(static_cast<double>(timeTerm))) * static_cast<double>(rawTerm) *
                   std::pow(static_cast<double>(base), -0.2);
    return static_cast<int>(score);
}

// One coin more per 20 levels on top of 15: level 45 gives 2 + 15 = 17, and from level 300 on the
// cap holds it at 30.
int EditGameLayer::editCoins(int level) { return std::min(level / kCoinsLevelStep, kCoinsStepCap) + kCoinsBase; }

void EditGameLayer::win() {
    // The table may report a win more than once; the flag lets the score and the coins be booked a
    // single time.
    if (m_isWinBooked || !m_gameData) return;
    m_isWinBooked = true;
    stopTime();
    int level = m_gameData->getLevelID();
    GameTopData* top = m_gameData->getGametop();
    int time = top->getTime();
    int moves = top->getMoves();
    int score = editScore(top->getScore(), time, moves);

    UserData* player = DataManager::currentUser();
    // Taken before checkUnlockLevel() runs, because the score, the unlock and the coins below must
    // all follow the same answer.
    bool isUnlockedLevel = level == player->getUnlockedLevelID();
    if (Level* record = m_gameData->getLevel()) record->setScore(score);
    // Only the player's own record of the level being unlocked takes the score, so the unlock
    // that follows sees it passed; no other stored record is touched.
    if (isUnlockedLevel) {
        if (Level* stored = player->getLevel(level)) stored->setScore(score);
    }
    player->saveLevel(level);

    AchievementData* stats = player->getAchievementData();
    // The bests are booked before the dialog reads them back from the same record further down.
    bool isNewRecord = stats->bookBests(score, time, moves);

    // Stays 0 when the level won is not the one being unlocked, so replaying another level pays
    // nothing.
    int coins = 0;
    if (isUnlockedLevel) {
        player->checkUnlockLevel();
        coins = editCoins(level);
        player->updateCoins(coins);
    }
    DataManager::saveUserData();
    player->setWinLevelID(level);

    WinLayer* dialog = WinLayer::create(level, score, stats->getBestScore(), time, stats->getBestTime(), moves,
                                        stats->getBestMoves(), isNewRecord, coins);
    // Without a dialog the win stays booked, and the back item still leads to the editor.
    if (!dialog) return;
    dialog->setAnimation(quillo2d::QLAlertBase::Pop);
    dialog->showInNode(this);
    dialog->continueCallback = [this]() { onClickWinButton(); };
}

void EditGameLayer::backToEditor() {
    stopTime();
    // The cast succeeds only for a configuration that came from the deal editor, and that level is
    // opened again. Null data or a plain LevelCfg leads to the level list.
    auto* cfg = m_gameData ? dynamic_cast<EditLevelCfg*>(m_gameData->getLevelCfg()) : nullptr;
    engine::Scene* next = cfg ? EditLevelLayer::scene(cfg) : EditLevelListLayer::scene();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, next));
}

void EditGameLayer::backAction(engine::Ref*) { backToEditor(); }

void EditGameLayer::onClickWinButton() { backToEditor(); }
