/*
 * Builds one level point by comparing its level with the current user's progress and choosing
 * between a plain number, a locked number and the award badge. The choice is made once in init;
 * after a fresh win, delayed actions swap in the badge or lift the lock, timed to fit the map's
 * effects. createNumber and createAward add the children and record them in m_numberLabel and
 * m_award, and the delayed steps work on the recorded number.
 */
#include "hall/map/MapLevelItem.h"

#include <string>

#include "app/records/DataManager.h"
#include "app/records/UserData.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "game/screen/ScreenKit.h"
#include "hall/HallKit.h"
#include "game/table/SpriteUtil.h"

using namespace screenkit;

namespace {
const char* const kNumberFont = "Fonts/NotoSans-SemiCondensedBold.ttf";
const engine::Color4B kNumberColor(255, 255, 255, 255);
const engine::Color4B kNormalShadow(188, 0, 53, 255);
const engine::Color4B kLockedShadow(96, 96, 96, 255);
const engine::Color4B kAwardColor(255, 78, 0, 255);
const engine::Color4B kAwardShadow(254, 237, 54, 255);
const engine::Color3B kPressedTint(128, 128, 128);
// Levels from 100 use font size 85 in place of 100, and from 1000 the label is also scaled by
// 0.85, so level 1200 shows at about 72.
constexpr int kFirstSmallFontLevel = 100;
constexpr int kFirstScaledLevel = 1000;
constexpr float kScaledNumber = 0.85f;
// Above the three button images, the disabled one included.
constexpr int kContentZ = 3;
// The badge swaps in this long after the hall opens: 0.9 s into the award effect that starts at 1 s.
constexpr float kTimeAwardSwap = kTimeMapAwardEffect + 1.0f - 0.9f;
} // namespace

MapLevelItem* MapLevelItem::create(int level, const engine::MenuItem::Callback& callback) {
    return engine::createInitialized<MapLevelItem>(
        [level, &callback](MapLevelItem* item) { return item->init(level, callback); });
}

MapLevelItem::~MapLevelItem() { engine::safeRelease(m_level); }

bool MapLevelItem::init(int level, const engine::MenuItem::Callback& callback) {
    engine::Sprite* normal = SpriteUtil::createWithSpriteFrameName("map/level_light.png");
    engine::Sprite* pressed = SpriteUtil::createWithSpriteFrameName("map/level_light.png");
    pressed->setColor(kPressedTint);
    engine::Sprite* disabled = SpriteUtil::createWithSpriteFrameName("map/level_gray.png");
    if (!initWithNormalImage(normal, pressed, disabled, callback)) return false;
    setCascadeOpacityEnabled(true);

    UserData* user = DataManager::currentUser();
    // Retained here and released in the destructor. createContent accepts a null record and treats
    // the level as not passed.
    engine::assignRetained(m_level, user->getLevel(level));
    // U, R and W are compared as level numbers, and 0 in R or W counts as no value.
    const int U = user->getUnlockedLevelID();
    const int R = user->getUnLockedLevelIDRecord();
    const int W = user->getWinLevelID();
    const bool M = user->getMaxLevelPassRecord();
    // True when the last win opened the next level and the record has not caught up. With U = 8
    // and W = 7, R = 7 gives true, while R = 8 or R = 0 gives false.
    const bool newlyUnlocked = R != 0 && R != U && W != 0 && W + 1 == U;
    const bool nothingUnlocked = R == 0 || R == U;

    // At 1.5 + 1.0 - 0.9 = 1.6 s the number is hidden, not removed, and the badge is added with a
    // number of its own.
    auto swapToAwardLater = [this, level]() {
        runAction(engine::Sequence::create({engine::DelayTime::create(kTimeAwardSwap), engine::CallFunc::create([this, level]() {
                                                if (m_numberLabel) m_numberLabel->setVisible(false);
                                                createAward(level);
                                            })}));
    };

    // With U = 8, W = 7 and R = 7, level 6 gets its final look at once, level 7 starts as a number
    // and turns into the badge, level 8 starts locked and opens later, and level 9 stays locked.
    if (level < U) {
        if (level + 1 == U && newlyUnlocked) {
            createNumber(level, false);
            swapToAwardLater();
        } else {
            createContent(level);
        }
    } else if (level > U) {
        createNumber(level, true);
        setEnabled(false);
    } else if (newlyUnlocked) {
        createNumber(level, true);
        setEnabled(false);
        // The lock lifts at 1.5 + 1.5 = 3.0 s, when the award and unlock effects have had their
        // time. Until then the point is disabled and cannot be tapped.
        m_numberLabel->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kTimeMapAwardEffect + kTimeLevelPointEffect), engine::CallFunc::create([this]() {
                 setLockedShadow(false);
                 setEnabled(true);
             })}));
    } else if (!nothingUnlocked) {
        createNumber(level, false);
    } else if (W == U && !M) {
        createNumber(level, false);
        swapToAwardLater();
    } else {
        createContent(level);
    }
    return true;
}

void MapLevelItem::createNumber(int level, bool locked) {
    float size = level >= kFirstSmallFontLevel ? 85 : 100;
    m_numberLabel = hallkit::label(std::to_string(level), kNumberFont, size, colored(kNumberColor));
    if (!m_numberLabel) return;
    if (level >= kFirstScaledLevel) m_numberLabel->setScale(kScaledNumber);
    place(this, m_numberLabel, engine::Vec2(0.5f, 0.5f), engine::Vec2(getContentSize().width / 2.0f, R(110)), kContentZ);
    // Must follow the creation of the label, since setLockedShadow changes only a label that
    // exists.
    setLockedShadow(locked);
}

void MapLevelItem::setLockedShadow(bool locked) {
    m_lockedShadow = locked;
    if (m_numberLabel) m_numberLabel->enableShadow(locked ? kLockedShadow : kNormalShadow, engine::Size(0.0f, -2.0f), 0);
}

void MapLevelItem::createContent(int level) {
    if (m_level && m_level->isPassed()) {
        createAward(level);
    } else {
        createNumber(level, false);
    }
}

void MapLevelItem::createAward(int level) {
    engine::Sprite* badge = SpriteUtil::createWithSpriteFrameName("map/level_reward.png");
    engine::Size size = getContentSize();
    place(this, badge, engine::Vec2(0.5f, 0.5f),
          engine::Vec2(size.width / 2.0f - R(0.3f), size.height / 2.0f + R(0.3f)), kContentZ);
    m_award = badge;
    engine::Label* number =
        hallkit::shadowed(std::to_string(level), kNumberFont, 64, kAwardColor, kAwardShadow, engine::Size(0.0f, -1.0f));
    if (!number) return;
    if (level >= kFirstScaledLevel) number->setScale(kScaledNumber);
    // The number is a child of the badge, so it moves and scales with it.
    place(badge, number, engine::Vec2(0.5f, 0.5f), engine::Vec2(badge->getContentSize().width / 2.0f, R(102)));
}
