/*
 * Runs one game on screen: it stacks background, top bar, bottom bar and card table, and connects
 * them through callbacks. Touches go to the table, which reports moves, points, a win or a loss
 * back here; this class then updates the game data, the bars and the player's records. Dialogs are
 * tagged children, so keys and the automatic hint can tell whether one is open. The clock starts
 * with the first touch or prop press and stops for the pause dialog, a win and on leaving. A flag
 * lets a win be booked once, and another lets the screen be left once.
 */
#include "game/screen/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/records/AchievementData.h"
#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/records/LevelCfg.h"
#include "app/records/UserData.h"
#include "app/records/VideoData.h"
#include "app/shell/AppShellHooks.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TransitionScene.h"
#include "framework/ui/QLActions.h"
#include "game/rules/GameTopData.h"
#include "game/rules/TableData.h"
#include "game/screen/GameBottomNode.h"
#include "game/screen/GameScreenSeams.h"
#include "game/screen/GameTopNode.h"
#include "game/screen/ScreenKit.h"
#include "game/screen/dialogs/HintLayer.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/MagicLayer.h"
#include "game/screen/dialogs/PauseLayer.h"
#include "game/screen/dialogs/PropLayer.h"
#include "game/screen/dialogs/ShuffleLayer.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/screen/dialogs/WinLayer.h"
#include "game/table/GameResLoader.h"
#include "game/table/TableLayer.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/UmengManager.h"

namespace {
constexpr float kDesignWidth = 1620.0f;
constexpr GameStatus kStatusPlaying = 2;
constexpr float kBannerTime = 1.0f;
constexpr float kPlayOnDelay = 0.4f;
constexpr int kCoinsLevelStep = 20;
constexpr int kCoinsStepCap = 15;
constexpr int kCoinsBase = 15;
// The two forms of the loss dialog: a short banner without callbacks, then the dialog that offers
// choices.
constexpr int kLoseBanner = 1;
constexpr int kLoseDialog = 2;

UserData* user() { return DataManager::currentUser(); }

// The hall builds after the game screen: its scene comes through the shell's factory.
engine::Scene* hallScene() {
    // The factory is looked up at each call. Without one an empty scene is returned, so the caller
    // still gets something to change to.
    if (AppShellHooks::shared().hallScene) return AppShellHooks::shared().hallScene();
    engine::log("Warning: no hall scene factory installed; a placeholder scene instead");
    return engine::Scene::create();
}

std::string levelText(int level) {
    // Sixteen characters hold any 32-bit int: at most ten digits, a sign and the closing zero.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", level);
    return buffer;
}
} // namespace

// Returns a scene in every case; if the layer cannot be created or initialised, the scene is
// simply empty. The layer is deleted directly only when init failed, since autorelease has not
// been called by then.
engine::Scene* GameLayer::scene(GameData* data) {
    engine::Scene* scene = engine::Scene::create();
    GameLayer* layer = new (std::nothrow) GameLayer();
    if (layer && layer->init(data)) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        delete layer;
    }
    return scene;
}

GameLayer* GameLayer::create(GameData* data) {
    return engine::createInitialized<GameLayer>([data](GameLayer* layer) { return layer->init(data); });
}

GameLayer::~GameLayer() {
    engine::log("GameLayer::~GameLayer()");
    engine::safeRelease(m_gameData);
    // New game and replay set the flag because the next screen has already loaded its resources by
    // the time this one is destroyed. Unloading here would take them away from it.
    if (!m_isKeepResources) GameResLoader::sharedInstance()->unloadResources();
}

// Both bars are built before the table, which needs their heights to find its room. Data without a
// level configuration is accepted, and with null data no table is created.
bool GameLayer::init(GameData* data) {
    if (!engine::Layer::init()) return false;
    // Holds a reference for the life of the screen; the destructor gives it back.
    engine::assignRetained(m_gameData, data);

    LevelCfg* cfg = data ? data->getLevelCfg() : nullptr;
    if (cfg) {
        GameResLoader::sharedInstance()->loadResources(cfg);
    } else {
        // A null configuration would unload what is loaded; a placeholder of the level keeps it.
        int level = data ? data->getLevelID() : 0;
        engine::log("Warning: level %d has no configuration; resources loaded for a placeholder", level);
        LevelCfg* placeholder = engine::newAutoreleased<LevelCfg>(level);
        if (placeholder) GameResLoader::sharedInstance()->loadResources(placeholder);
    }
    initBG();
    initGameTopNode(kDesignWidth);
    initGameBottomNode();
    initTableLayer(kDesignWidth);
    enableTouch();
    AdManager::prepareInterstitial();
    setKeyboardEnabled(true);
    user()->getVideoData()->setLoseWatchedInLevel(false);
    SoundManager::playGameBGM();
    return true;
}

void GameLayer::initBG() {
    engine::Sprite* bg = engine::Sprite::create(GameResLoader::gameBGTextureFile());
    if (!bg) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Size size = bg->getContentSize();
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bg->setPosition(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    // The larger ratio covers the whole window and lets the image run over on the other axis. A
    // 1000 x 1000 image in a 1000 x 2000 window is scaled by 2, not by 1.
    if (size.width > 0.0f && size.height > 0.0f) bg->setScale(std::max(win.width / size.width, win.height / size.height));
    addChild(bg);
}

void GameLayer::initGameTopNode(float designWidth) {
    m_gameTopNode = GameTopNode::create(designWidth);
    if (!m_gameTopNode) return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The bar is placed by its lower edge, so its own height is subtracted to bring its top to the
    // window's top.
    m_gameTopNode->setPosition(engine::Vec2(0.0f, win.height - m_gameTopNode->getSize().height));
    addChild(m_gameTopNode);
    m_gameTopNode->pauseCallback = [this]() { onClickPauseButton(); };
    m_gameTopNode->setLevel(m_gameData ? m_gameData->getLevelID() : 0);
}

void GameLayer::initGameBottomNode() {
    m_gameBottomNode = GameBottomNode::create();
    if (!m_gameBottomNode) return;
    m_gameBottomNode->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(m_gameBottomNode);
    m_gameBottomNode->settingsCallback = [this]() { onClickSettingsButton(); };
    m_gameBottomNode->magicCallback = [this]() { onClickMagicButton(); };
    m_gameBottomNode->shuffleCallback = [this]() { onClickShuffleButton(); };
    m_gameBottomNode->hintCallback = [this]() { onClickHintButton(); };
    m_gameBottomNode->undoCallback = [this]() { onClickUndoButton(); };
}

void GameLayer::initTableLayer(float designWidth) {
    if (!m_gameData) return;
    // Takes the heights of both bars; a bar that failed to build counts as zero height.
    m_tableLayer = TableLayer::create(m_gameData->getTable(), getTopNodeSize().height, getBottomNodeSize().height,
                                      designWidth);
    if (!m_tableLayer) return;
    addChild(m_tableLayer);
    m_tableLayer->addMovesCallback = [this]() { addMoves(); };
    m_tableLayer->winAutoCallback = [this]() { winAuto(); };
    m_tableLayer->winCallback = [this]() { win(); };
    m_tableLayer->loseCallback = [this]() { lose(); };
    m_tableLayer->updateScoreCallback = [this](int points) { updateScore(points); };
}

void GameLayer::enableTouch() {
    // Keeps a second call from registering another listener, which would deliver each touch twice.
    if (m_touchListener) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_touchListener = listener;
}

void GameLayer::disableTouch() {
    if (!m_touchListener) return;
    getEventDispatcher()->removeEventListener(m_touchListener);
    // Cleared so that enableTouch can register a new listener later.
    m_touchListener = nullptr;
}

engine::Size GameLayer::getTopNodeSize() const { return m_gameTopNode ? m_gameTopNode->getSize() : engine::Size(); }

engine::Size GameLayer::getBottomNodeSize() const {
    return m_gameBottomNode ? m_gameBottomNode->getSize() : engine::Size();
}

engine::Size GameLayer::getTableLayerSize() const {
    return m_tableLayer ? m_tableLayer->getContentSize() : engine::Size();
}

// The gate for the clock, the prop buttons, pause and settings. Without game data it is false, so
// code behind it may use m_gameData.
bool GameLayer::isPlaying() const {
    return m_gameData && m_gameData->getTable()->getGameStatus() == kStatusPlaying;
}

quillo2d::QLAlertBase* GameLayer::getOpenAlert() const {
    // While the banner fades out the out-of-cards dialog already stands over it: the newest
    // dialog that is not closing is the one a key reaches.
    quillo2d::QLAlertBase* closing = nullptr;
    const auto& children = getChildren();
    // Counts down from the last child; i-- > 0 tests before it decrements, so an unsigned index
    // ends cleanly at 0 and an empty list is skipped.
    for (size_t i = children.size(); i-- > 0;) {
        engine::Node* child = children.at(i);
        if (child->getTag() != kAlertTag) continue;
        auto* alert = dynamic_cast<quillo2d::QLAlertBase*>(child);
        if (!alert) continue;
        if (!alert->isDismissing()) return alert;
        if (!closing) closing = alert;
    }
    // With nothing but closing dialogs left, the newest of them is returned, so a key still goes
    // there and does not open the pause dialog.
    return closing;
}

// --- input ------------------------------------------------------------------------------------

void GameLayer::onEnterTransitionDidFinish() { engine::Layer::onEnterTransitionDidFinish(); }

bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The clock waits for the first touch, so time spent looking at the deal before that is not
    // counted.
    if (isPlaying() && !m_isTimeRunning) startTime();
    engine::log("GameLayer::onTouchBegan");
    // The table's answer decides whether the moved and ended events of this touch are delivered.
    return m_tableLayer && m_tableLayer->onTouchBegan(touch, event);
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (m_tableLayer) m_tableLayer->onTouchMoved(touch, event);
}

void GameLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (m_tableLayer) m_tableLayer->onTouchEnded(touch, event);
}

void GameLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // Cards in hand fly back as on a failed drop; a stock press is forgotten.
    if (m_tableLayer) m_tableLayer->onTouchCancelled(touch, event);
}

// Keys act on release, so pressing does nothing.
void GameLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

void GameLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    // An open dialog takes the key and the game never sees it. Otherwise any key opens the pause
    // dialog, as the key code is not looked at.
    if (quillo2d::QLAlertBase* alert = getOpenAlert()) {
        alert->onKeyReleased(keyCode, event);
        return;
    }
    if (!isPlaying()) return;
    stopTime();
    showPauseLayer();
}

// --- clock ------------------------------------------------------------------------------------

void GameLayer::startTime() {
    // Makes repeated calls harmless: touches and prop presses both come here, and the timer must
    // be scheduled once.
    if (!isPlaying() || m_isTimeRunning) return;
    m_isTimeRunning = true;
    schedule(engine::scheduleSelector(&GameLayer::timerHandler), kClockInterval);
}

void GameLayer::stopTime() {
    m_isTimeRunning = false;
    unschedule(engine::scheduleSelector(&GameLayer::timerHandler));
}

// One tick while playing: advances the game time, then looks at the idle count for the automatic
// hint. Outside play the tick does nothing, even if the timer is still scheduled.
void GameLayer::timerHandler(float) {
    if (!isPlaying()) return;
    int seconds = m_gameData->updateTime();
    if (m_gameTopNode) m_gameTopNode->setTime(seconds);
    AppSettings* settings = DataManager::sharedAppSettings();
    if (!settings || settings->getAutoHint() != 1) return;
    // Ticks under an open dialog are not counted as idle.
    if (getOpenAlert()) return;
    // Takes the value before the increment: with a threshold of 5 the first five idle ticks pass
    // and the sixth asks for a hint. Moves, undo and closing an overlay set the count back to 0.
    int idle = m_idleCount++;
    // With no move left the table would report a loss: the automatic hint stays quiet instead.
    if (idle >= kAutoHintIdleTicks && !m_gameData->getTable()->getHints().empty()) hint(false);
}

// --- dialogs ----------------------------------------------------------------------------------

void GameLayer::addAlert(quillo2d::QLAlertBase* alert, quillo2d::QLAlertBase::Animation animation) {
    if (!alert) return;
    alert->setAnimation(animation);
    alert->showInNode(this);
    // getOpenAlert finds dialogs by this tag; one shown without it would get no keys and would not
    // hold back the automatic hint.
    alert->setTag(kAlertTag);
}

// The callers stop the clock first, and closing the dialog starts it again.
void GameLayer::showPauseLayer() {
    PauseLayer* pause = PauseLayer::create();
    if (!pause) return;
    addAlert(pause, quillo2d::QLAlertBase::Pop);
    pause->closeCallback = [this]() { onClickClosePauseButton(); };
    pause->newGameCallback = [this]() { onClickNewGameButton(); };
    pause->replayCallback = [this]() { onClickReplayButton(); };
    pause->homePageCallback = [this]() { onClickHomePageButton(); };
}

void GameLayer::showSettingsLayer() {
    quillo2d::QLAlertBase* settings = GameScreenSeams::createSettingsLayer([this]() { onClickLeftHandButton(); },
                                                                           [this]() { updateLanguage(); });
    // The factory may hand back null, which addAlert ignores.
    addAlert(settings, quillo2d::QLAlertBase::Pop);
}

void GameLayer::showPropLayer(PropType type) {
    PropLayer* prop = PropLayer::create(type);
    if (!prop) return;
    addAlert(prop, quillo2d::QLAlertBase::Pop);
    // Refreshes the button of the prop the dialog reports, so the new count shows in the bar.
    prop->propCallback = [this](PropType bought) { updateProp(bought); };
}

void GameLayer::showMagicLayer(const HintList& moves) {
    MagicLayer* overlay = MagicLayer::create(moves);
    if (!overlay) return;
    // With no moves the overlay has only a message to show and pops in like a dialog; with moves
    // it appears without an animation of its own.
    addAlert(overlay, moves.empty() ? quillo2d::QLAlertBase::Pop : quillo2d::QLAlertBase::None);
    overlay->closeCallback = [this]() { closeMagic(); };
}

void GameLayer::showShuffleLayer(const HintList& gathering, const HintList& dealing) {
    ShuffleLayer* overlay = ShuffleLayer::create(gathering, dealing);
    if (!overlay) return;
    // Either list being empty means nothing was shuffled, the same test that shuffle() uses to
    // decide whether to charge.
    bool message = gathering.empty() || dealing.empty();
    addAlert(overlay, message ? quillo2d::QLAlertBase::Pop : quillo2d::QLAlertBase::None);
    overlay->closeCallback = [this]() { closeShuffle(); };
}

void GameLayer::showHintLayer(const HintList& hints) {
    HintLayer* overlay = HintLayer::create(hints);
    if (!overlay) return;
    addAlert(overlay, quillo2d::QLAlertBase::None);
    overlay->closeCallback = [this]() { closeHint(); };
}

void GameLayer::showWinAutoLayer() {
    WinAutoLayer* offer = WinAutoLayer::create();
    if (!offer) return;
    addAlert(offer, quillo2d::QLAlertBase::Pop);
    offer->cancelCallback = [this]() { onClickWinAutoCancelButton(); };
    offer->confirmCallback = [this]() { onClickWinAutoConfirmButton(); };
}

void GameLayer::showWinLayer(int level, int score, int bestScore, int time, int bestTime, int moves, int bestMoves,
                             bool isNewRecord, int coins) {
    WinLayer* dialog = WinLayer::create(level, score, bestScore, time, bestTime, moves, bestMoves, isNewRecord, coins);
    if (!dialog) return;
    addAlert(dialog, quillo2d::QLAlertBase::Pop);
    dialog->continueCallback = [this]() { onClickWinButton(); };
}

void GameLayer::showLoseLayer(int type) {
    LoseLayer* dialog = LoseLayer::create(type);
    if (!dialog) return;
    addAlert(dialog, quillo2d::QLAlertBase::Pop);
    // The banner gets no callbacks, because lose() closes it by timer.
    if (type != kLoseDialog) return;
    dialog->replayCallback = [this]() { onClickLoseReplayButton(); };
    dialog->closeCallback = [this]() { onClickLoseCloseButton(); };
    dialog->usePropCallback = [this](PropType prop) { loseUseProp(prop); };
    dialog->videoCallback = [this](PropType prop) { loseVideo(prop); };
}

// --- props ------------------------------------------------------------------------------------

void GameLayer::onClickMagicButton() {
    useOrOfferProp(kPropTypeMagic, [this]() { magic(); });
}

void GameLayer::onClickShuffleButton() {
    useOrOfferProp(kPropTypeShuffle, [this]() { shuffle(); });
}

void GameLayer::onClickHintButton() {
    useOrOfferProp(kPropTypeHint, [this]() { hint(true); });
}

void GameLayer::onClickUndoButton() {
    useOrOfferProp(kPropTypeUndo, [this]() { undo(); });
}

// Shared path of the four prop buttons. A press outside play is ignored; otherwise it starts the
// clock and then uses the prop if at least one is owned, or opens the dialog that offers it.
void GameLayer::useOrOfferProp(PropType type, const std::function<void()>& use) {
    if (!isPlaying()) return;
    startTime();
    if (user()->getPropData()->getCountByType(type) >= 1)
        use();
    else
        showPropLayer(type);
}

// The count drops first, so that both the refreshed button and the saved data carry the new value.
void GameLayer::consumeProp(PropType type) {
    user()->getPropData()->deleteProp(type, 1);
    updateProp(type);
    DataManager::saveUserData();
}

void GameLayer::magic() {
    if (!m_tableLayer) return;
    HintList moves = m_tableLayer->magic();
    // A prop is charged only when a card was laid. The overlay opens either way, since an empty
    // result needs its message.
    if (!moves.empty()) consumeProp(kPropTypeMagic);
    showMagicLayer(moves);
}

void GameLayer::shuffle() {
    if (!m_tableLayer) return;
    HintList gathering;
    HintList dealing;
    m_tableLayer->shuffle(gathering, dealing);
    // Charged only when the shuffle took place; otherwise the overlay just tells the player so.
    if (!gathering.empty() && !dealing.empty()) consumeProp(kPropTypeShuffle);
    showShuffleLayer(gathering, dealing);
}

void GameLayer::hint(bool all) {
    if (!m_tableLayer) return;
    HintList hints = m_tableLayer->hint(all);
    // Nothing to show costs nothing and opens no overlay.
    if (hints.empty()) return;
    consumeProp(kPropTypeHint);
    showHintLayer(hints);
}

// Undoing counts as a move of its own, so the move counter goes up instead of back. With nothing
// to undo, no prop is spent and the counter stays, but the idle count is still reset.
void GameLayer::undo() {
    m_idleCount = 0;
    if (!m_tableLayer || !m_tableLayer->undo()) return;
    consumeProp(kPropTypeUndo);
    m_idleCount = 0;
    int moves = m_gameData->addMoves();
    if (m_gameTopNode) m_gameTopNode->setMoves(moves);
}

void GameLayer::closeMagic() { m_idleCount = 0; }

void GameLayer::closeShuffle() { m_idleCount = 0; }

void GameLayer::closeHint() {
    m_idleCount = 0;
    // Unlike the magic and shuffle overlays, the table must also be told that the hint has ended.
    if (m_tableLayer) m_tableLayer->closeHint();
}

void GameLayer::updateProp(PropType type) {
    if (!m_gameBottomNode) return;
    // The switch is on int so that values outside the four props fall to default and are ignored.
    switch (static_cast<int>(type)) {
    case kPropTypeMagic: m_gameBottomNode->updateMagicButton(); break;
    case kPropTypeShuffle: m_gameBottomNode->updateShuffleButton(); break;
    case kPropTypeHint: m_gameBottomNode->updateHintButton(); break;
    case kPropTypeUndo: m_gameBottomNode->updateUndoButton(); break;
    default: break;
    }
}

// --- table callbacks --------------------------------------------------------------------------

void GameLayer::addMoves() {
    m_idleCount = 0;
    int moves = m_gameData->addMoves();
    if (m_gameTopNode) m_gameTopNode->setMoves(moves);
}

void GameLayer::updateScore(int points) {
    // points is handed to the game data, and the score it returns is what the top bar shows.
    int score = m_gameData->updateScore(points);
    if (m_gameTopNode) m_gameTopNode->setScore(score);
}

void GameLayer::winAuto() {
    // Once the fly-out has begun the game is booked by win(); a late offer would book nothing.
    if (!isPlaying()) return;
    showWinAutoLayer();
}

// Declining needs no action: the clock was not stopped for the offer, so play simply goes on.
void GameLayer::onClickWinAutoCancelButton() {}

void GameLayer::onClickWinAutoConfirmButton() {
    // Stopped before the fly-out, so its running time is not added to the result.
    stopTime();
    if (m_tableLayer) m_tableLayer->win();
}

// Computes raw * 100 / sqrt(seconds / 2 + 30) * (moves / 5 + 10) ^ -0.2, rounded. For raw 100, 140
// seconds and 110 moves: sqrt(100) = 10 gives 1000, and 32 ^ -0.2 = 0.5 gives 500. The added 30
// and 10 keep both terms above zero for a game of no time and no moves.
int GameLayer::finalScore(int rawScore, int seconds, int moves) {
    float x = static_cast<float>(moves) / 5.0f + 10.0f;
    float y = static_cast<float>(seconds) * 0.5f + 30.0f;
    float z = static_cast<float>(rawScore) * 40.0f;
    double v = ((1.0 / std::sqrt(static_cast<double>(y))) * static_cast<double>(z)) * 2.5;
    v = std::pow(static_cast<double>(x), -0.2) * v;
    return static_cast<int>(std::lround(static_cast<float>(v)));
}

// The division drops the remainder: level 45 gives 2 + 15 = 17 coins. From level 300 on the cap
// holds and the reward stays at 30.
int GameLayer::winCoins(int level) { return std::min(level / kCoinsLevelStep, kCoinsStepCap) + kCoinsBase; }

void GameLayer::win() {
    // A game is booked once, however many fly-outs end on this screen.
    if (m_isWinBooked) return;
    // Set before anything is booked, so a second call returns without paying coins or counting
    // another win.
    m_isWinBooked = true;
    stopTime();

    Level* record = m_gameData->getLevel();
    int level = m_gameData->getLevelID();
    // Read before the score is set and the level saved below; afterwards it could no longer tell a
    // first win from a repeat.
    bool wasPassed = record && record->isPassed();
    GameTopData* top = m_gameData->getGametop();
    int raw = top->getScore();
    int time = top->getTime();
    int moves = top->getMoves();

    int score = finalScore(raw, time, moves);
    UserData* player = user();
    if (record) record->setScore(score);
    player->saveLevel(level);

    int coins = winCoins(level);
    // Three cases: winning the level that equals the unlocked one runs the unlock check and pays,
    // winning another passed level pays nothing, and winning one not yet passed pays without the
    // unlock check. Setting coins to 0 also makes the dialog show no reward.
    if (level == player->getUnlockedLevelID()) {
        player->checkUnlockLevel();
        player->updateCoins(coins);
    } else if (wasPassed) {
        coins = 0;
    } else {
        player->updateCoins(coins);
    }

    AchievementData* stats = player->getAchievementData();
    // Must come before the dialog is built, as the best values shown there are read back from
    // stats.
    bool isNewRecord = stats->bookBests(score, time, moves);
    stats->setWinCount(stats->getWinCount() + 1);
    stats->setTmpWinStreak(stats->getTmpWinStreak() + 1);
    // Compares after the streak was raised: with a best of 3, a fourth win in a row makes the best
    // 4.
    if (stats->getTmpWinStreak() > stats->getBestWinStreak()) stats->setBestWinStreak(stats->getTmpWinStreak());
    stats->setTotalTime(stats->getTotalTime() + time);

    player->getVideoData()->updateInterstitialNum(level, true);
    DataManager::saveUserData();
    player->setWinLevelID(level);

    showWinLayer(level, score, stats->getBestScore(), time, stats->getBestTime(), moves, stats->getBestMoves(),
                 isNewRecord, coins);
    // The ad waits until the win effect has had its time; the dialog is already up by then.
    runAfter(kTimeWinEffect, [this]() { tryVideo(); });
    SoundManager::playWinEffect();
    umengFinishLevel();
}

// Shows an interstitial when enough has built up. The value must exceed 1, so exactly 1.0 is not
// enough. It is reset and saved only if an ad really appeared, so a failed attempt leaves it for
// the next occasion.
void GameLayer::tryVideo() {
    VideoData* video = user()->getVideoData();
    if (video->getInterstitialNum() > 1.0f && AdManager::showInterstitial()) {
        video->resetInterstialNum();
        DataManager::saveUserData();
    }
}

void GameLayer::onClickWinButton() {
    stopTime();
    toHall();
}

// A loss comes in two steps: the banner stands for one second, then it closes and the dialog with
// the choices opens. Nothing is booked here, since the player may still go on with the game.
void GameLayer::lose() {
    showLoseLayer(kLoseBanner);
    // Fetched right after the banner was added, while it is the newest open dialog.
    quillo2d::QLAlertBase* banner = getOpenAlert();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kBannerTime),
        quillo2d::QLCallFuncO::create(
            [this](engine::Ref* object) {
                // The cast gives null if there is no banner, and the second dialog then opens all
                // the same.
                if (auto* shown = dynamic_cast<LoseLayer*>(object)) shown->closeAction();
                lose2();
            },
            banner),
    }));
    SoundManager::playFailEffect();
    umengFailLevel();
}

void GameLayer::lose2() { showLoseLayer(kLoseDialog); }

void GameLayer::onClickLoseReplayButton() {
    stopTime();
    replayGame();
}

// Closing the dialog means playing on: the idle count starts over and the table is told to
// continue.
void GameLayer::onClickLoseCloseButton() {
    m_idleCount = 0;
    if (m_tableLayer) m_tableLayer->loseContinue();
}

void GameLayer::loseUseProp(PropType type) {
    // Only magic can be used from the loss dialog, and only when the player owns one; magic() then
    // does the charging.
    if (type != kPropTypeMagic || user()->getPropData()->getMagicCount() < 1) return;
    runAfter(kPlayOnDelay, [this]() { magic(); });
}

// The card is laid without charging a prop. The table changes at once and only the overlay is
// delayed.
void GameLayer::loseVideo(PropType type) {
    if (type != kPropTypeMagic || !m_tableLayer) return;
    HintList moves = m_tableLayer->magic();
    // moves is captured by value, because the local list is gone when the delay ends.
    runAfter(kPlayOnDelay, [this, moves]() { showMagicLayer(moves); });
}

// --- leaving ----------------------------------------------------------------------------------

void GameLayer::bookExit() {
    // Leaving an unfinished game counts as a loss: the time is added to the total and the win
    // streak falls to 0. There is no guard here; the callers check m_isLeaving so that it runs
    // once.
    UserData* player = user();
    AchievementData* stats = player->getAchievementData();
    stats->setTotalTime(stats->getTotalTime() + m_gameData->getGametop()->getTime());
    stats->setLoseCount(stats->getLoseCount() + 1);
    stats->setTmpWinStreak(0);
    player->getVideoData()->updateInterstitialNum(m_gameData->getLevelID(), false);
    DataManager::saveUserData();
}

void GameLayer::replaceScene(engine::Scene* scene) {
    // A null scene leaves the current one in place.
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFadeTime, scene));
}

void GameLayer::runAfter(float delay, const std::function<void()>& function) {
    screenkit::runAfter(this, delay, function);
}

void GameLayer::onClickPauseButton() {
    if (!isPlaying()) return;
    stopTime();
    showPauseLayer();
}

// Starts the clock at once, without waiting for a touch as at the beginning of a game.
void GameLayer::onClickClosePauseButton() { startTime(); }

void GameLayer::onClickNewGameButton() {
    stopTime();
    newGame();
}

void GameLayer::newGame() {
    // The fade takes time, and a second press during it would book another loss and start another
    // scene.
    if (m_isLeaving) return;
    m_isKeepResources = true;
    m_isLeaving = true;
    bookExit();
    tryVideo();
    // Makes new game data for the same level, whereas a replay uses the present data again.
    GameData* next = GameData::create(m_gameData->getLevel());
    if (next) replaceScene(GameLayer::scene(next));
}

void GameLayer::onClickReplayButton() {
    stopTime();
    replayGame();
}

void GameLayer::replayGame() {
    if (m_isLeaving) return;
    m_isKeepResources = true;
    m_isLeaving = true;
    bookExit();
    tryVideo();
    // The order matters: bookExit reads the elapsed time, so the data is reset after it, and
    // before the new screen is built from it.
    m_gameData->backToOriginData();
    // The same object passes to the next screen, which takes its own reference before this one
    // releases it.
    replaceScene(GameLayer::scene(m_gameData));
}

// Leaves for the hall in mid-game: books the loss and reports the exit. The keep flag is not set,
// so the destructor unloads the level's resources.
void GameLayer::onClickHomePageButton() {
    stopTime();
    if (m_isLeaving) return;
    m_isLeaving = true;
    bookExit();
    umengExitLevel();
    tryVideo();
    replaceScene(hallScene());
}

// Way out after a win. It books nothing, because win() has done so already and bookExit would
// count the same game as a loss.
void GameLayer::toHall() {
    if (m_isLeaving) return;
    m_isLeaving = true;
    replaceScene(hallScene());
}

// The clock keeps running under the settings dialog, unlike under the pause dialog.
void GameLayer::onClickSettingsButton() {
    if (!isPlaying()) return;
    showSettingsLayer();
}

// Called from the settings dialog, so the table changes sides while the game is still on.
void GameLayer::onClickLeftHandButton() {
    if (m_tableLayer) m_tableLayer->updateLeftHand();
}

// The bars hold text made for the old language, so both are told to renew it.
void GameLayer::updateLanguage() {
    if (m_gameTopNode) m_gameTopNode->updateLanguage();
    if (m_gameBottomNode) m_gameBottomNode->updateLanguage();
}

// This report and the two below name the level by its number as plain text, so one level has the
// same key in all three.
void GameLayer::umengFinishLevel() { UmengManager::finishLevel(levelText(m_gameData->getLevelID())); }

void GameLayer::umengFailLevel() { UmengManager::failLevel(levelText(m_gameData->getLevelID())); }

void GameLayer::umengExitLevel() { UmengManager::exitLevel(levelText(m_gameData->getLevelID())); }
