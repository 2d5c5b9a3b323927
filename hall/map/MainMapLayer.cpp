/*
 * Runs the hall screen: a scrolling level map with a figure standing at the unlocked level, and a
 * bar above and below it. On entry it compares the stored unlocked level, the level last won and
 * the value recorded at the last start to choose which opening animation to play. Map pages get
 * their level items when first shown and keep them hidden after unloading. Both the start button
 * and a press on a level lead to startLevel, which updates those stored values and swaps the
 * scene, so the next visit can tell what changed.
 */
#include "hall/map/MainMapLayer.h"

#include <new>
#include <string>

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "app/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/GameData.h"
#include "game/screen/GameLayer.h"
#include "game/screen/ScreenKit.h"
#include "game/table/SpriteUtil.h"
#include "game/table/UIAnimationLoader.h"
#include "hall/HallKit.h"
#include "hall/dialogs/QuitLayer.h"
#include "hall/tasks/MainTaskController.h"
#include "platform/analytics/UmengManager.h"
#include "platform/analytics/UmengTypes.h"

using namespace screenkit;

namespace {
// Loaded at the top of init, because the sprites built later are looked up by frame name.
const char* const kSheets[] = {
    "HallLayer/Plist/HallLayer.plist",
    "Animation/LevelpointEffect/LevelpointEffect0.plist",
    "Animation/MapAwardEffect/MapAwardEffect0.plist",
    "Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0.plist",
};
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const engine::Color4B kAwardColor(255, 78, 0, 255);
const engine::Color4B kAwardShadow(254, 237, 54, 255);
// Strip in reference units that the map leaves free at the bottom of the screen for the bar.
constexpr float kBottomBarRoom = 100;
constexpr float kGirlHeight = 97;
constexpr float kGirlBob = 15;
constexpr float kGirlBobTime = 0.6f;
constexpr float kOpeningDelay = 1.0f;
constexpr float kWalkTime = 1.0f;
constexpr float kBeforeBob = 0.5f;
// Seconds before the end of the award effect at which the level number appears.
constexpr float kAwardNumberLead = 0.9f;
constexpr float kSceneFade = 0.5f;
// The first level number with four digits; from here on the award number is drawn at 0.85 of its
// size.
constexpr int kFirstScaledLevel = 1000;
constexpr float kScaledNumber = 0.85f;

void clickEvent(const char* id, const char* key) { UmengManager::event(id, {{key, kUmengValueClickCount}}); }
} // namespace

// Returns null only if the scene itself cannot be made. If the layer fails, the caller gets an
// empty scene.
engine::Scene* MainMapLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    MainMapLayer* layer = new (std::nothrow) MainMapLayer();
    if (!layer) return scene;
    if (layer->init()) {
        scene->addChild(layer);
        // The scene holds the layer after addChild, so the reference from new is given up here.
        // Releasing before addChild would destroy the layer.
        layer->release();
    } else {
        delete layer;
    }
    return scene;
}

MainMapLayer* MainMapLayer::create() {
    return engine::createInitialized<MainMapLayer>([](MainMapLayer* layer) { return layer->init(); });
}

MainMapLayer::MainMapLayer() = default;

MainMapLayer::~MainMapLayer() {
    // The controller was made with new and is not in the node tree, so the layer has to drop that
    // reference itself.
    engine::safeRelease(m_taskController);
    m_pageItems.clear();
}

bool MainMapLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) frames->addSpriteFramesWithFile(sheet);

    m_mapLayer = quillo2d::QLMapLayer::create("Map/MainMap.plist");
    if (!m_mapLayer) {
        engine::log("Warning: the hall map could not be built");
        return false;
    }
    // Both callbacks are set before showInNode, so that pages coming up with the first display
    // also get their level items.
    m_mapLayer->willShowPageCallback = [this](quillo2d::QLMapLayer* map, int page) { mapLayerWillShowPage(map, page); };
    m_mapLayer->didUnloadPageCallback = [this](quillo2d::QLMapLayer* map, int page) {
        mapLayerDidUnloadPage(map, page);
    };
    m_mapLayer->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    m_mapLayer->setPosition(engine::Vec2(0.0f, 0.0f));
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();
    engine::Size mapSize = m_mapLayer->getContentSize();
    // The map is moved up by this much and made shorter by the same amount, which leaves its top
    // edge in place. With no safe edge, a scale of 1 and a height of 1920, it starts at 100 and is
    // 1820 high.
    float room = bottom > 0.0f ? bottom + R(kBottomBarRoom) : R(kBottomBarRoom);
    m_mapLayer->setPosition(engine::Vec2(0.0f, room));
    m_mapLayer->setContentSize(engine::Size(mapSize.width, mapSize.height - room));

    // Must exist before the map is shown, since mapLayerWillShowPage passes it to each new set of
    // page items.
    m_levelMenu = quillo2d::QLScrollMenu::create();
    m_mapLayer->addChild(m_levelMenu, kMapZLevelMenu);

    m_girl = SpriteUtil::createWithSpriteFrameName("map/girl.png");
    // Anchored at the bottom centre, so her position is where her feet are.
    m_girl->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_mapLayer->addChild(m_girl, kMapZGirl);

    UserData* user = DataManager::currentUser();
    const int U = user->getUnlockedLevelID();
    // This local hides the scaling function R for the rest of init, which is why the code below
    // spells out screenkit::R.
    const int R = user->getUnLockedLevelIDRecord();
    const int W = user->getWinLevelID();
    const bool M = user->getMaxLevelPassRecord();
    engine::Vec2 atU;
    // Without a map position for the unlocked level there is nowhere to stand or to play effects,
    // so the map opens at its origin with the figure there.
    if (!levelMapPosition(U, &atU)) {
        m_girl->setPosition(engine::Vec2::ZERO);
        m_mapLayer->showInNode(this, engine::Vec2::ZERO);
    } else {
        const engine::Vec2 lift(0.0f, screenkit::R(kGirlHeight));
        // A win has just opened the next level. For example, R = 7, W = 7 and U = 8: the figure
        // starts at 7, the award plays there, the unlock effect plays at 8, and then she walks to
        // 8. Replaying level 3 with R = U = 7 does not match and ends in the plain case.
        if (R != 0 && R != U && W != 0 && W + 1 == U) {
            engine::Vec2 atW;
            if (levelMapPosition(W, &atW)) {
                m_girl->setPosition(atW + lift);
                m_girl->runAction(engine::Sequence::create({
                    engine::DelayTime::create(kOpeningDelay),
                    engine::CallFunc::create([this, W]() { mapAwardEffect(W); }),
                    engine::DelayTime::create(kTimeMapAwardEffect),
                    engine::CallFunc::create([this]() { levelPointEffectUnlock(); }),
                    engine::DelayTime::create(kTimeLevelPointEffect),
                    engine::MoveTo::create(kWalkTime, atU + lift),
                    engine::DelayTime::create(kBeforeBob),
                    engine::CallFunc::create([this]() {
                        // The bobbing repeats forever and moves relative to where it starts, so it
                        // begins after the walk has ended; started earlier, it would mix with the
                        // movement.
                        playGirlAction();
                        levelPointEffectNormal();
                    }),
                }));
            }
        } else if (R == 0 || R == U) {
            m_girl->setPosition(atU + lift);
            // The level won is still the highest unlocked one, so the award plays without a walk.
            // M suppresses this once startLevel has noted that the last level was passed. The win
            // itself is not cleared here but at the next start of a level.
            if (W != 0 && W == U && !M) {
                runAction(engine::Sequence::create({
                    engine::DelayTime::create(kOpeningDelay),
                    engine::CallFunc::create([this, U]() { mapAwardEffect(U); }),
                    engine::DelayTime::create(kTimeMapAwardEffect),
                    engine::DelayTime::create(kBeforeBob),
                    engine::CallFunc::create([this]() {
                        playGirlAction();
                        levelPointEffectNormal();
                    }),
                }));
            } else {
                playGirlAction();
                levelPointEffectNormal();
            }
        } else {
            // The stored values differ in a way that a single win does not explain, such as R = 7,
            // U = 9, W = 0. She is put straight at the unlocked level, with no award or walk.
            m_girl->setPosition(atU + lift);
            playGirlAction();
            levelPointEffectNormal();
        }
        m_mapLayer->showInNode(this, atU);
    }

    m_hallTopNode = HallTopNode::create();
    if (m_hallTopNode) {
        float top = quillo2d::QLResolutionManager::getSafeTopEdge();
        float height = winSize().height;
        // The top bar hangs from its origin, so that goes to the top of the safe area: a height of
        // 1920 with an edge of 44 gives 1876.
        m_hallTopNode->setPosition(engine::Vec2(0.0f, top > 0.0f ? height - top : height));
        addChild(m_hallTopNode);
        m_hallTopNode->addButtonCallback = [this]() { onClickAddButton(); };
        m_hallTopNode->settingsButtonCallback = [this]() { onClickSettingsButton(); };
    }
    m_hallBottomNode = HallBottomNode::create();
    if (m_hallBottomNode) {
        // Stays at the very bottom even with a safe edge, because the bar allows for that edge in
        // its own layout.
        m_hallBottomNode->setPosition(engine::Vec2::ZERO);
        addChild(m_hallBottomNode);
        m_hallBottomNode->startButtonCallback = [this]() { onClickStartButton(); };
        m_hallBottomNode->lock1ButtonCallback = [this]() { onClickLock1Button(); };
        m_hallBottomNode->shopButtonCallback = [this]() { onClickShopButton(); };
        m_hallBottomNode->achievementButtonCallback = [this]() { onClickAchievementButton(); };
        m_hallBottomNode->lock2ButtonCallback = [this]() { onClickLock2Button(); };
    }

    // Created after the map and both bars, so they are in place when the controller receives the
    // layer. It may be null if memory runs out, and onKeyReleased allows for that.
    m_taskController = new (std::nothrow) MainTaskController(this);
    // The layer's keyboard switch binds the virtual key handlers; a second listener would hear
    // every key twice.
    setKeyboardEnabled(true);
    SoundManager::playMapBGM();
    return true;
}

// Gives the point in the map layer's own space, so whatever is placed there must be a child of
// m_mapLayer to scroll along with it. The output is left untouched on false, so callers have to
// check the result.
bool MainMapLayer::levelMapPosition(int level, engine::Vec2* position) const {
    MapPageCfg* cfg = DataConfig::sharedInstance()->getMapPageCfgWithLevel(level);
    if (!cfg || !m_mapLayer) return false;
    *position = cfg->convertMapPosition(level, m_mapLayer->getPageSize());
    return true;
}

// Searches the pages built so far, including hidden ones. A level on a page that has not been
// shown yet gives null.
MapLevelItem* MainMapLayer::getLevelItem(int level) const {
    for (const auto& entry : m_pageItems) {
        MapLevelItem* item = entry.second->getLevelItems().at(level);
        if (item) return item;
    }
    return nullptr;
}

// Finds the dialog by the tag that showAlert sets, so one shown by another route is not found
// unless it carries the same tag.
quillo2d::QLAlertBase* MainMapLayer::getAlert() const {
    return engine::refCast<quillo2d::QLAlertBase>(getChildByTag(kAlertTag));
}

void MainMapLayer::updateCoins() {
    if (m_hallTopNode) m_hallTopNode->updateCoins();
}

// Effects.

void MainMapLayer::mapAwardEffect(int level) {
    engine::Vec2 at;
    if (!levelMapPosition(level, &at)) return;
    engine::Armature* armature = UIAnimationLoader::sharedInstance()->getArmature(kUIAnimationIDMapAward);
    // A missing animation skips just this block; the number below is still scheduled.
    if (armature) {
        armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        armature->setPosition(at);
        m_mapLayer->addChild(armature, kMapZAwardEffect);
        UIAnimationLoader::playArmature(armature, "MapAwardEffect", true, false);
    }
    // Runs alongside the animation, not after it. If the effect lasted 2 seconds, the number would
    // appear at 1.1. The effect has to be longer than 0.9 for the delay to stay positive.
    runAction(engine::Sequence::create({engine::DelayTime::create(kTimeMapAwardEffect - kAwardNumberLead),
                                        engine::CallFunc::create([this, level]() { createAwardEffectNum(level); })}));
}

void MainMapLayer::createAwardEffectNum(int level) {
    engine::Vec2 at;
    if (!levelMapPosition(level, &at)) return;
    engine::Label* number =
        hallkit::shadowed(std::to_string(level), kNumberFont, 64, kAwardColor, kAwardShadow, engine::Size(0.0f, -1.0f));
    if (!number) return;
    if (level >= kFirstScaledLevel) number->setScale(kScaledNumber);
    // Set a little above the level point. Nothing here removes the number, so it stays on the map
    // as long as the map does.
    number->setPosition(at + engine::Vec2(0.0f, screenkit::R(30)));
    m_mapLayer->addChild(number, kMapZAwardNumber);
}

// Reads the unlocked level afresh, so it plays at the new level while mapAwardEffect plays at the
// one just won.
void MainMapLayer::levelPointEffectUnlock() {
    engine::Vec2 at;
    if (!levelMapPosition(DataManager::currentUser()->getUnlockedLevelID(), &at)) return;
    engine::Armature* armature = UIAnimationLoader::sharedInstance()->getArmature(kUIAnimationIDLevelpoint);
    if (!armature) return;
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    armature->setPosition(at);
    m_mapLayer->addChild(armature, kMapZUnlockEffect);
    UIAnimationLoader::playArmature(armature, "Unlock", true, false);
}

// Uses the same armature as the unlock effect, with another animation and its own depth. Each call
// adds one more armature to the map, so it should run once per visit, as each path through init
// does.
void MainMapLayer::levelPointEffectNormal() {
    engine::Vec2 at;
    if (!levelMapPosition(DataManager::currentUser()->getUnlockedLevelID(), &at)) return;
    engine::Armature* armature = UIAnimationLoader::sharedInstance()->getArmature(kUIAnimationIDLevelpoint);
    if (!armature) return;
    armature->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    armature->setPosition(at);
    m_mapLayer->addChild(armature, kMapZLevelGlow);
    UIAnimationLoader::playArmature(armature, "Normal", false, true);
}

void MainMapLayer::playGirlAction() {
    if (!m_girl) return;
    engine::Vec2 up(0.0f, screenkit::R(kGirlBob));
    // One round lasts 1.2 seconds, 15 reference units up and the same back, so she does not drift.
    // Easing out on the way up and in on the way down makes her slow at the top and quick at the
    // bottom.
    m_girl->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::EaseSineOut::create(engine::MoveBy::create(kGirlBobTime, up)),
        engine::EaseSineIn::create(engine::MoveBy::create(kGirlBobTime, -up)),
    })));
}

// Pages.

void MainMapLayer::mapLayerWillShowPage(quillo2d::QLMapLayer* map, int page) {
    // A page seen before still has its items, so they are shown again instead of being added to
    // the menu a second time.
    if (MapPageItems* items = m_pageItems.at(page)) {
        items->showItems();
        return;
    }
    MapPageCfg* cfg = DataConfig::sharedInstance()->getMapPageCfg(page);
    MapPageItems* items = new (std::nothrow) MapPageItems(m_levelMenu, cfg, map->getPageSize());
    if (!items) return;
    items->pressItemCallback = [this](MapLevelItem* item) { mapPageDidPressLevelItem(item); };
    m_pageItems.insert(page, items);
    // The map of pages keeps its own reference from insert, so the one from new is dropped.
    items->release();
}

// The items are hidden but stay in m_pageItems, which lets getLevelItem find them and makes coming
// back to the page cheap.
void MainMapLayer::mapLayerDidUnloadPage(quillo2d::QLMapLayer*, int page) {
    if (MapPageItems* items = m_pageItems.at(page)) items->hiddenItems();
}

// Starting a level.

void MainMapLayer::startLevel(int level, Level* record) {
    // The flag stays set after a successful start, because the hall still takes presses during the
    // fade and a second one would replace the scene again.
    if (m_isStarting) return;
    m_isStarting = true;
    UserData* user = DataManager::currentUser();
    // Bringing the record level with the unlocked one and clearing the win marks the opening
    // animation as dealt with, so the next visit plays one only for a new win.
    user->setUnLockedLevelIDRecord(user->getUnlockedLevelID());
    user->setWinLevelID(0);
    // Noted when the final level is started again after it was passed, so that winning it once
    // more does not replay its award in the hall.
    if (level == user->getTotalLevelNum() && record && record->isPassed()) user->setMaxLevelPassRecord(true);
    // A null record passes through as null data and a null scene, so every kind of failure ends in
    // the single check below.
    GameData* data = record ? GameData::create(record) : nullptr;
    engine::Scene* game = data ? GameLayer::scene(data) : nullptr;
    if (!game) {
        // Nothing was sent, so the player may try again.
        engine::log("Warning: level %d could not be started", level);
        m_isStarting = false;
        return;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSceneFade, game));
    // Reported after the scene swap is requested, so a start that failed is not counted.
    umengStartLevel(level);
}

void MainMapLayer::onClickStartButton() {
    if (m_isStarting) return;
    UserData* user = DataManager::currentUser();
    int level = user->getUnlockedLevelID();
    startLevel(level, user->getLevel(level));
    // startLevel returns nothing, so the flag is what tells whether it succeeded; it was false on
    // entry and is true now only if the level is starting.
    if (m_isStarting) umengClickQuickStartButton();
}

void MainMapLayer::mapPageDidPressLevelItem(MapLevelItem* item) {
    // An item with no level record has nothing to start, so its press is dropped without a log
    // line or an event.
    if (m_isStarting || !item || !item->getLevel()) return;
    Level* record = item->getLevel();
    startLevel(record->getLevelID(), record);
    if (m_isStarting) umengClickLevelPointButton();
}

// Bars.

void MainMapLayer::showAlert(quillo2d::QLAlertBase* alert) {
    // Accepting null lets callers pass the result of a create() straight in, as showQuitLayer
    // does.
    if (!alert) return;
    // A hall dialog leaves the way it came.
    alert->setAnimation(quillo2d::QLAlertBase::Pop);
    alert->showInNode(this);
    alert->setTag(kAlertTag);
}

// Opens the same shop as the bottom bar's button but reports a different key, so the two ways in
// can be told apart in the statistics.
void MainMapLayer::onClickAddButton() {
    showShopLayer();
    umengClickAddButton();
}

void MainMapLayer::onClickSettingsButton() {
    showSettingsLayer();
    umengClickHallSettingsButton();
}

void MainMapLayer::onClickShopButton() {
    showShopLayer();
    umengClickShopButton();
}

void MainMapLayer::onClickAchievementButton() {
    showAchievementLayer();
    umengClickAchievementButton();
}

// The bottom bar disables both lock buttons when it is built, so this and its twin just leave a
// log line.
void MainMapLayer::onClickLock1Button() { engine::log("onClickLock1Button"); }

void MainMapLayer::onClickLock2Button() { engine::log("onClickLock2Button"); }

void MainMapLayer::showQuitLayer() { showAlert(QuitLayer::create()); }

void MainMapLayer::umengStartLevel(int level) { UmengManager::startLevel(std::to_string(level)); }
void MainMapLayer::umengClickAddButton() { clickEvent(kUmengEventHallClick, kUmengKeyCoinsAddButton); }
void MainMapLayer::umengClickHallSettingsButton() { clickEvent(kUmengEventSettingsClick, kUmengKeyHallSettingsButton); }
void MainMapLayer::umengClickQuickStartButton() { clickEvent(kUmengEventHallClick, kUmengKeyQuickStartButton); }
void MainMapLayer::umengClickShopButton() { clickEvent(kUmengEventHallClick, kUmengKeyShopButton); }
void MainMapLayer::umengClickAchievementButton() { clickEvent(kUmengEventHallClick, kUmengKeyAchievementButton); }
void MainMapLayer::umengClickLevelPointButton() { clickEvent(kUmengEventHallClick, kUmengKeyLevelPointButton); }

// Keys.

void MainMapLayer::onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) {}

// Keys are ignored until the controller's tasks are done, with a missing controller counting as
// done. An open dialog then receives the key, and the quit dialog comes up only when none is open,
// so dialogs do not stack.
void MainMapLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (m_taskController && !m_taskController->isCompletedAllTasks()) return;
    if (quillo2d::QLAlertBase* alert = getAlert()) {
        alert->onKeyReleased(keyCode, event);
        return;
    }
    showQuitLayer();
}
