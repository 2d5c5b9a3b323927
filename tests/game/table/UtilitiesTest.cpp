// The small helpers every screen uses: the tablet test and its scales read at each call, the
// font of each language, the sprite that never fails, the particle scale per definition, and
// the label whose underline fades with it.
#include <gtest/gtest.h>

#include "app/records/DataManager.h"
#include "engine/media/DrawNode.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/table/DeviceUtil.h"
#include "game/table/LabelExt.h"
#include "game/table/LanguageUtil.h"
#include "game/table/SpriteUtil.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// The label test needs a real font file outside the resource folder. If a machine lacks it, the
// label cannot be created and that test stops at its null checks.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class UtilitiesTest : public TableStage {};

} // namespace

// The window stays 480 wide while its height changes, so the first two rows pin the edge of the
// tablet test: at 669.9 (ratio about 1.3956) the scales shrink, at 670 (about 1.3958) they are all
// 1.
TEST_F(UtilitiesTest, TheTabletTestReadsTheWindowAtEachCall) {
    struct Case { float height; bool pad; float card, win, achievement, shop, prop; } cases[] = {
        {669.9f, true, 0.8f, 0.78f, 0.78f, 0.9f, 0.85f},
        {670.0f, false, 1, 1, 1, 1, 1},
        {640.0f, true, 0.8f, 0.78f, 0.78f, 0.9f, 0.85f},
        {854.0f, false, 1, 1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // The window is resized between rows within one process, so a result remembered from the
        // first row would fail the second.
        view()->setDesignResolutionSize(480, c.height, engine::ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(DeviceUtil::isScaleForPad(), c.pad) << c.height;
        EXPECT_FLOAT_EQ(DeviceUtil::getCardScaleForPad(), c.card) << c.height;
        EXPECT_FLOAT_EQ(DeviceUtil::getWinLayerScaleForPad(), c.win) << c.height;
        EXPECT_FLOAT_EQ(DeviceUtil::getAchievementLayerScaleForPad(), c.achievement) << c.height;
        EXPECT_FLOAT_EQ(DeviceUtil::getShopLayerScaleForPad(), c.shop) << c.height;
        EXPECT_FLOAT_EQ(DeviceUtil::getPropLayerScaleForPad(), c.prop) << c.height;
    }
}

// Languages 0, 1 and 4 share one font, while 2 and 3 have their own.
TEST_F(UtilitiesTest, EachLanguageHasItsFont) {
    struct Case { int language; const char* font; } cases[] = {
        {0, "Fonts/NotoSans-SemiCondensedBold.ttf"}, {1, "Fonts/NotoSans-SemiCondensedBold.ttf"},
        {2, "Fonts/SourceHanSansCN-Regular1.ttf"},   {3, "Fonts/GenJyuuGothicX-Bold.ttf"},
        {4, "Fonts/NotoSans-SemiCondensedBold.ttf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageUtil::getTTFPathByType(static_cast<quillo2d::QLLanguageType>(c.language)), c.font) << c.language;
        // The lookup without an argument takes the language from the stored settings, so the
        // setting is written first; both lookups must then give the same path.
        DataManager::sharedAppSettings()->setLanguageSetting(static_cast<quillo2d::QLLanguageType>(c.language));
        EXPECT_EQ(LanguageUtil::getTTFPath(), c.font) << c.language;
    }
}

TEST_F(UtilitiesTest, SpritesFromFrameNamesNeverFail) {
    // An empty name and an unknown name both give a sprite of zero size instead of null, so
    // callers may use the result unchecked.
    struct Case { const char* name; bool framed; } cases[] = {
        {"", false}, {"card/none.png", false}, {"card/di_back.png", true},
    };
    for (const auto& c : cases) {
        engine::Sprite* sprite = SpriteUtil::createWithSpriteFrameName(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getContentSize() != engine::Size::ZERO, c.framed) << c.name;
        if (c.framed) {
            // A size alone would also pass for a wrong picture, so the displayed frame is compared
            // with the one in the cache.
            EXPECT_TRUE(sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.name)));
        }
    }
}

// Passing a type to fitResolution forces that definition whatever the window is, which lets one
// window size walk through the four scales.
TEST_F(UtilitiesTest, ParticlesScaleWithTheDefinition) {
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    struct Case { quillo2d::QLResolutionType type; float scale; } cases[] = {
        {quillo2d::kQLResolution480x854, 0.15f},
        {static_cast<quillo2d::QLResolutionType>(104), 0.225f},
        {static_cast<quillo2d::QLResolutionType>(204), 0.35f},
        {quillo2d::kQLResolution1620x2880, 0.5f},
    };
    for (const auto& c : cases) {
        manager->fitResolution(c.type);
        EXPECT_FLOAT_EQ(DeviceUtil::getPaticalScale(), c.scale) << c.type;
    }
    // The manager is one shared instance. Without this call the definition forced by the last row
    // would outlive the test.
    manager->fitResolution();
}

TEST_F(UtilitiesTest, AnUnderlineFadesWithItsLabel) {
    engine::Node* dialog = engine::Node::create();
    // With cascading off, the fade would stay on the dialog node and reach neither label.
    dialog->setCascadeOpacityEnabled(true);
    m_scene->addChild(dialog);
    LabelExt* faded = LabelExt::createWithTTF("Terms", kFont, 20);
    engine::Label* plain = engine::Label::createWithTTF("Terms", kFont, 20);
    ASSERT_NE(faded, nullptr);
    ASSERT_NE(plain, nullptr);
    for (engine::Label* label : {static_cast<engine::Label*>(faded), plain}) {
        label->enableUnderline();
        dialog->addChild(label);
    }
    // Unlike the sprite helper, the label helper does return null when its font cannot be loaded.
    EXPECT_EQ(LabelExt::createWithTTF("Terms", "Fonts/missing.ttf", 20), nullptr);
    dialog->runAction(engine::FadeTo::create(0.2f, 0));
    // Half of a 0.2 second fade from 255 to 0 leaves about 127, so a reading below 200 shows that
    // the underline is already dimming along with the text.
    run(0.1f);
    EXPECT_NEAR(faded->getUnderlineNode()->getDisplayedOpacity(), faded->getDisplayedOpacity(), 1);
    EXPECT_LT(faded->getUnderlineNode()->getDisplayedOpacity(), 200);
    run(0.1f);
    EXPECT_EQ(faded->getDisplayedOpacity(), 0);
    EXPECT_EQ(faded->getUnderlineNode()->getDisplayedOpacity(), 0);
    EXPECT_EQ(plain->getDisplayedOpacity(), 0);
    // The plain label is the control: its text fades to 0 while its underline stays at 255, which
    // is the difference LabelExt exists to remove.
    EXPECT_EQ(plain->getUnderlineNode()->getDisplayedOpacity(), 255) << "the engine's label leaves its underline";
}
