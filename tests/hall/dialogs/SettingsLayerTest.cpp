// The settings dialog with its language and about dialogs, with the host's stand-ins in a real
// JVM: each switch stored and reported, the music that follows the opener, the live language
// change, the about text and pages, and how the dialogs close.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "HallFixture.h"
#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "app/sound/SoundEngine.h"
#include "engine/media/Label.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "framework/ui/QLLanguageManager.h"
#include "game/table/LanguageUtil.h"
#include "hall/HallSite.h"
#include "hall/dialogs/SettingsAboutLayer.h"
#include "hall/dialogs/SettingsLanguageLayer.h"
#include "hall/dialogs/SettingsLayer.h"
#include "platform/PlatformTestSupport.h"

using namespace halltest;

namespace {

// Fetched at each use, not kept, because reloaded() destroys the records and a stored pointer
// would dangle.
AppSettings* settings() { return DataManager::sharedAppSettings(); }

// The settings as the save file holds them.
AppSettings* reloaded() {
    // Dropping the instance makes the next access read the file, so a value that was changed in
    // memory but never saved is lost here. Pointers taken from settings() before this call are no
    // longer valid.
    DataManager::destroyInstance();
    return DataManager::sharedAppSettings();
}

// Also false when the sprite is null or the frame is not in the cache, so a missing sheet fails
// the check instead of passing it.
bool shows(engine::Sprite* sprite, const char* frame) {
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

// Builds the line the recorder holds for one reported click. For example, MusicButton and
// ClickOffCount give "UmengManager.event(SettingsClickEvent, [MusicButton], [ClickOffCount])".
std::string clickLine(const std::string& key, const std::string& value) {
    return "UmengManager.event(SettingsClickEvent, [" + key + "], [" + value + "])";
}

class Settings : public HallTest {
protected:
    explicit Settings(Device device = Device::Phone) : HallTest(device) {}
    // The natives are bound before the test body runs, since pressing a switch reports to the
    // host. Clearing the calls comes after the stage setup, so the counts start at zero for the
    // test.
    void SetUp() override {
        HallTest::SetUp();
        ASSERT_TRUE(platformtest::bindNatives());
        platformtest::clearCalls();
        m_scene = runScene();
    }
    // Shows a dialog of whatever type and returns it once a second has passed, or null if it could
    // not be created. The tag is set only when it is zero or more, so the default of -1 leaves the
    // dialog's own tag alone.
    template <typename T>
    static T* show(T* dialog, engine::Node* parent, int tag = -1) {
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setAnimation(quillo2d::QLAlertBase::Pop);
        dialog->showInNode(parent);
        if (tag >= 0) dialog->setTag(tag);
        seconds(1.0f);
        return dialog;
    }
    SettingsLayer* open(SettingsLayerFrom from = kSettingsLayerFromHall) {
        return show(SettingsLayer::create(from), m_scene, SettingsLayer::kAlertTag);
    }
    // The language and about dialogs are both looked up under the same tag, so the cast tells them
    // apart: the result is null when no dialog is open and also when the open one is of another
    // type.
    static SettingsLanguageLayer* languageDialog(SettingsLayer* layer) {
        return dynamic_cast<SettingsLanguageLayer*>(layer->getChildByTag(SettingsLayer::kAlertTag));
    }
    engine::Scene* m_scene = nullptr;
};

class SettingsOnTablet : public Settings {
protected:
    SettingsOnTablet() : Settings(Device::Tablet) {}
};

} // namespace

// Runs each row through the same steps: store a starting value, open the dialog, press, then check
// the value in memory, the reported click, the picture on the switch and the value in the file.
// The report names the state after the press, so a switch that was on reports ClickOffCount. A
// heap turn count of 2 is treated as off, so the press takes it to 3.
TEST_F(Settings, EachSwitchIsStoredReportedAndShown) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<void(SettingsLayer*)> press;
        std::function<int(AppSettings*)> value;
        int expected;
        const char* key;
        const char* report;
    } cases[] = {
        {"three cards off", [] { settings()->setHeapTurnCount(3); }, [](SettingsLayer* l) { l->onClick3CardButton(); },
         [](AppSettings* s) { return s->getHeapTurnCount(); }, 1, "3CardButton", "ClickOffCount"},
        {"three cards on", [] { settings()->setHeapTurnCount(1); }, [](SettingsLayer* l) { l->onClick3CardButton(); },
         [](AppSettings* s) { return s->getHeapTurnCount(); }, 3, "3CardButton", "ClickOnCount"},
        {"three cards from a stray value", [] { settings()->setHeapTurnCount(2); },
         [](SettingsLayer* l) { l->onClick3CardButton(); }, [](AppSettings* s) { return s->getHeapTurnCount(); }, 3,
         "3CardButton", "ClickOnCount"},
        {"left hand on", [] { settings()->setLeftHandMode(0); }, [](SettingsLayer* l) { l->onClickLeftHandedButton(); },
         [](AppSettings* s) { return s->getLeftHandMode(); }, 1, "LeftHandButton", "ClickOnCount"},
        {"left hand off", [] { settings()->setLeftHandMode(1); }, [](SettingsLayer* l) { l->onClickLeftHandedButton(); },
         [](AppSettings* s) { return s->getLeftHandMode(); }, 0, "LeftHandButton", "ClickOffCount"},
        {"hint off", [] { settings()->setAutoHint(1); }, [](SettingsLayer* l) { l->onClickAutoHintButton(); },
         [](AppSettings* s) { return s->getAutoHint(); }, 0, "AutoHintButton", "ClickOffCount"},
        {"hint on", [] { settings()->setAutoHint(0); }, [](SettingsLayer* l) { l->onClickAutoHintButton(); },
         [](AppSettings* s) { return s->getAutoHint(); }, 1, "AutoHintButton", "ClickOnCount"},
        {"music off", [] { settings()->setIsBackgroundSoundOn(true); }, [](SettingsLayer* l) { l->onClickMusicButton(); },
         [](AppSettings* s) { return static_cast<int>(s->getIsBackgroundSoundOn()); }, 0, "MusicButton", "ClickOffCount"},
        {"sound off", [] { settings()->setIsEffectSoundOn(true); }, [](SettingsLayer* l) { l->onClickSoundButton(); },
         [](AppSettings* s) { return static_cast<int>(s->getIsEffectSoundOn()); }, 0, "SoundButton", "ClickOffCount"},
        {"sound on", [] { settings()->setIsEffectSoundOn(false); }, [](SettingsLayer* l) { l->onClickSoundButton(); },
         [](AppSettings* s) { return static_cast<int>(s->getIsEffectSoundOn()); }, 1, "SoundButton", "ClickOnCount"},
    };
    for (const auto& c : cases) {
        c.prepare();
        // The starting value is written to the file first. The check after the reload can then
        // pass only if the press itself saved the new value.
        DataManager::saveAppData();
        SettingsLayer* layer = open();
        ASSERT_NE(layer, nullptr) << c.name;
        int leftHandCalls = 0;
        // The callback is for the left hand switch alone; the other rows expect a count of 0.
        layer->leftHandChangedCallback = [&]() { ++leftHandCalls; };
        // Cleared after opening, so whatever the opening recorded does not enter the count of one.
        platformtest::clearCalls();
        c.press(layer);
        EXPECT_EQ(c.value(settings()), c.expected) << c.name;
        EXPECT_EQ(platformtest::countCalls(clickLine(c.key, c.report)), 1u) << c.name << "\n" << platformtest::calls();
        EXPECT_EQ(leftHandCalls, std::string(c.key) == "LeftHandButton" ? 1 : 0) << c.name;
        // The music and sound rows have no sprite to look at here, so they get null and the
        // picture check is skipped.
        engine::Sprite* shown = std::string(c.key) == "3CardButton"       ? layer->getThreeCardSwitch()
                                : std::string(c.key) == "LeftHandButton" ? layer->getLeftHandedSwitch()
                                : std::string(c.key) == "AutoHintButton" ? layer->getAutoHintSwitch()
                                                                          : nullptr;
        // The three card switch is on at 3, the others at 1. For "three cards off" the comparison
        // is 1 with 3, so the off picture is wanted; for "left hand on" it is 1 with 1, so the on
        // picture.
        bool on = c.expected == (shown == layer->getThreeCardSwitch() ? 3 : 1);
        if (shown) {
            EXPECT_TRUE(shows(shown, on ? "settings/switch_on.png" : "settings/switch_off.png")) << c.name;
        }
        layer->removeFromParent();
        // Comes last in the round because it destroys the records. The dialog is taken off the
        // stage beforehand, and the next row's prepare fetches the new settings object.
        EXPECT_EQ(c.value(reloaded()), c.expected) << c.name << ": saved";
    }
}

// The opener given at creation decides which music starts: the map's from the hall, the game's
// from a running game.
TEST_F(Settings, MusicSwitchedOnFollowsTheOpener) {
    SoundEngine* player = SoundEngine::sharedInstance();
    ASSERT_NE(player, nullptr);
    struct Case {
        SettingsLayerFrom from;
        SoundBackground wanted;
    } cases[] = {{kSettingsLayerFromHall, kSoundBackgroundMap}, {kSettingsLayerFromGame, kSoundBackgroundGame}};
    for (const auto& c : cases) {
        // Each round starts switched off and silent, so the first press switches the music on and
        // the second switches it off again.
        settings()->setIsBackgroundSoundOn(false);
        player->stopBackground();
        SettingsLayer* layer = open(c.from);
        ASSERT_NE(layer, nullptr);
        layer->onClickMusicButton();
        EXPECT_TRUE(settings()->getIsBackgroundSoundOn());
        EXPECT_EQ(player->getWantedBackground(), c.wanted) << c.from;
        layer->onClickMusicButton();
        EXPECT_FALSE(player->isPlayingBackground() && player->getWantedBackground() != kSoundBackgroundNone &&
                     settings()->getIsBackgroundSoundOn())
            << "switched off, the music stops";
        // Right after the press the player may still be sounding; three seconds later it must be
        // quiet.
        seconds(3.0f);
        EXPECT_FALSE(player->isPlayingBackground());
        layer->removeFromParent();
    }
}

// The fixture has set English, so pressing the English button picks the language already in use.
TEST_F(Settings, ChoosingTheCurrentLanguageChangesNothing) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->showSettingsLanguageLayer();
    seconds(1.0f);
    SettingsLanguageLayer* language = languageDialog(layer);
    ASSERT_NE(language, nullptr);
    int changes = 0;
    layer->languageChangedCallback = [&]() { ++changes; };
    engine::Label* title = layer->getTitleLabel();
    // The flag marks settings that wait to be saved. It is cleared just before the press, so only
    // the press could set it again.
    settings()->setIsCoderNeed(false);
    language->onClickEnglishButton();
    EXPECT_EQ(changes, 0);
    // The same pointer means that the label was left in place; a rebuild would have made a new
    // one.
    EXPECT_EQ(layer->getTitleLabel(), title) << "nothing rebuilt";
    EXPECT_FALSE(settings()->isCoderNeed()) << "nothing to save";
}

// Follows a language change through its results: the callback, the manager, the fonts and texts of
// both open dialogs, the marks in the list and finally the saved file.
TEST_F(Settings, ANewLanguageIsStoredAndShownAtOnce) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->showSettingsLanguageLayer();
    seconds(1.0f);
    SettingsLanguageLayer* language = languageDialog(layer);
    ASSERT_NE(language, nullptr);
    int changes = 0;
    layer->languageChangedCallback = [&]() { ++changes; };
    // The text is copied before the switch, because the label itself may be replaced when the
    // dialog is rebuilt.
    std::string englishTitle = layer->getTitleLabel()->getString();
    language->onClickChineseSimpleButton();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(quillo2d::QLLanguageManager::currentGameLanguage(), quillo2d::kQLLanguageSimpleChinese);
    std::string chineseFont = LanguageUtil::getTTFPathByType(quillo2d::kQLLanguageSimpleChinese);
    // The labels are fetched again after the change and come from both dialogs, since the settings
    // dialog stays visible behind the language dialog and must change with it.
    for (engine::Label* text : {layer->getTitleLabel(), layer->getLanguageLabel(), layer->getLanguageTypeLabel(),
                                layer->getThreeCardLabel(), language->getTitleLabel()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getFontName(), chineseFont) << text->getString();
    }
    EXPECT_NE(layer->getTitleLabel()->getString(), englishTitle);
    seconds(0.5f);
    EXPECT_NE(shot("settings_language"), "");

    // Starting from simplified Chinese, each press picks a language other than the current one:
    // traditional, English, simplified, English. That makes four more changes after the first,
    // five in all.
    for (auto press : {&SettingsLanguageLayer::onClickChineseComplexButton, &SettingsLanguageLayer::onClickEnglishButton,
                       &SettingsLanguageLayer::onClickChineseSimpleButton, &SettingsLanguageLayer::onClickEnglishButton})
        (language->*press)();
    EXPECT_EQ(changes, 5);
    // Counted over the three items together, since just the chosen language may carry the tick.
    // Names are counted per item, so a rebuild that left an old label behind would show up as 2.
    int ticks = 0;
    for (quillo2d::QLLanguageType type : {quillo2d::kQLLanguageEnglish, quillo2d::kQLLanguageSimpleChinese,
                                          quillo2d::kQLLanguageTraditionalChinese}) {
        engine::MenuItemSprite* item = language->getLanguageItem(type);
        ASSERT_NE(item, nullptr);
        int names = 0;
        for (engine::Node* child : item->getChildren()) {
            names += child->getTag() == SettingsLanguageLayer::kNameTag;
            ticks += child->getTag() == SettingsLanguageLayer::kTickTag;
            if (child->getTag() == SettingsLanguageLayer::kNameTag) {
                // The tag identifies the child as the name label, which is why the cast needs no
                // check.
                EXPECT_EQ(static_cast<engine::Label*>(child)->getString(),
                          SettingsLanguageLayer::getMenuItemContentByType(type));
            }
        }
        EXPECT_EQ(names, 1) << type;
    }
    EXPECT_EQ(ticks, 1);
    // Read back from the file at the very end, because the reload destroys the settings that the
    // open dialogs work with.
    EXPECT_EQ(reloaded()->getLanguageSetting(), quillo2d::kQLLanguageEnglish) << "saved";
}

TEST_F(Settings, AboutTextSpacingAndPages) {
    struct Case {
        quillo2d::QLLanguageType language;
        float spacing;
        const char* shotName;
    } cases[] = {{quillo2d::kQLLanguageEnglish, -10, "settings_about"},
                 {quillo2d::kQLLanguageSimpleChinese, 30, nullptr},
                 {quillo2d::kQLLanguageTraditionalChinese, 10, nullptr}};
    for (const auto& c : cases) {
        // Set before both the spacing is read and the dialog is created, as the two depend on the
        // current language.
        setLanguage(c.language);
        EXPECT_FLOAT_EQ(SettingsAboutLayer::contentLineSpacing(), c.spacing) << c.language;
        SettingsAboutLayer* about = show(SettingsAboutLayer::create(), m_scene);
        ASSERT_NE(about, nullptr);
        bool found = false;
        // A label with a set width is the wrapped body text; labels without one have a width of 0
        // and are passed over.
        for (engine::Node* child : about->getContainer()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getDimensions().width > 0.0f) {
                // The spacing is given in reference units and scaled to the screen, so English
                // ends up with R(-10), which pulls the lines closer together.
                EXPECT_NEAR(label->getLineSpacing(), R(c.spacing), 0.001f) << c.language;
                found = true;
            }
        // Without this the loop would pass silently if no wrapped label existed.
        EXPECT_TRUE(found) << c.language;
        if (c.shotName) {
            EXPECT_NE(shot(c.shotName), "");
        }
        about->removeFromParent();
    }
    SettingsAboutLayer* about = show(SettingsAboutLayer::create(), m_scene);
    ASSERT_NE(about, nullptr);
    // Cleared so that the counts below cover the two button presses and nothing from the dialogs
    // shown before.
    platformtest::clearCalls();
    about->onClickTermsButton();
    about->onClickPolicyButton();
    std::string site = kHallSiteAddress;
    EXPECT_EQ(platformtest::countCalls("QLAppHelper.openInAppUrl(" + site + "/TermsOfUse.html)"), 1u) << platformtest::calls();
    EXPECT_EQ(platformtest::countCalls("QLAppHelper.openInAppUrl(" + site + "/PrivacyPolicy.html)"), 1u);
    EXPECT_EQ(platformtest::countCalls("SettingsClickEvent"), 0u) << "the pages are not reported";
}

// The recorder was last cleared during setup, so the counts add up over the whole test: contact
// and about give two click reports, and the language row must leave the total at 2.
TEST_F(Settings, ContactAndAboutButtonsAreReported) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->onClickContactUsButton();
    EXPECT_EQ(platformtest::countCalls("QLAppHelper.showContactEmail"), 1u) << platformtest::calls();
    EXPECT_EQ(platformtest::countCalls(clickLine("ContactUsButton", "ClickCount")), 1u);
    layer->onClickAboutButton();
    EXPECT_EQ(platformtest::countCalls(clickLine("AboutButton", "ClickCount")), 1u);
    // The about button has to open its dialog as well as report the click; the dialog is found
    // under the shared tag.
    EXPECT_NE(dynamic_cast<SettingsAboutLayer*>(layer->getChildByTag(SettingsLayer::kAlertTag)), nullptr);
    layer->onClickLanguageButton();
    EXPECT_EQ(platformtest::countCalls("SettingsClickEvent"), 2u) << "the language row is not reported";
}

// Both key releases go to the settings dialog. While a dialog is open above it, the release closes
// that one, and the next release closes the settings.
TEST_F(Settings, BackKeyClosesTheTopDialogFirst) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The second release takes the dialog off the scene, and its parent is still read after that.
    layer->retain();
    layer->showSettingsAboutLayer();
    seconds(1.0f);
    engine::Node* about = layer->getChildByTag(SettingsLayer::kAlertTag);
    ASSERT_NE(about, nullptr);
    layer->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    seconds(1.0f);
    EXPECT_EQ(layer->getChildByTag(SettingsLayer::kAlertTag), nullptr) << "the about dialog went";
    EXPECT_NE(layer->getParent(), nullptr) << "the settings dialog stayed";
    layer->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    seconds(1.0f);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

// Taps pass through the real touch handling here, so the test also covers which of two stacked
// dialogs receives a touch.
TEST_F(Settings, TouchesOutsideTheFrameClose) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    layer->retain();
    // The banner counts as part of the dialog, so a tap on it must not be taken for one outside.
    tapNode(layer->getTitleBG());
    seconds(1.0f);
    EXPECT_NE(layer->getParent(), nullptr) << "the title banner";
    // The row is tapped, not called directly, which shows that touches inside the frame still
    // reach the menu.
    tapNode(layer->getLanguageItem());
    seconds(1.0f);
    ASSERT_NE(languageDialog(layer), nullptr) << "the language row opens its dialog";
    // The same corner is tapped twice. The first tap belongs to the language dialog on top and
    // must not fall through to the settings below; the second then closes the settings.
    tap(2.0f, 2.0f);
    seconds(1.0f);
    EXPECT_EQ(languageDialog(layer), nullptr) << "the dimmed area closes the language dialog";
    EXPECT_NE(layer->getParent(), nullptr);
    tap(2.0f, 2.0f);
    seconds(1.0f);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

TEST_F(Settings, Screenshots) {
    SettingsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(shot("settings_en"), "");
    // The English dialog is removed and the language switched before the next one is created, so
    // the second picture shows a dialog built in Chinese and opened from the game.
    layer->removeFromParent();
    setLanguage(quillo2d::kQLLanguageSimpleChinese);
    layer = open(kSettingsLayerFromGame);
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(shot("settings_zh"), "");
}

// The tablet frame is 1536 x 2048, so this picture shows the dialog at the proportions the phone
// tests do not reach.
TEST_F(SettingsOnTablet, Screenshot) {
    ASSERT_NE(open(), nullptr);
    EXPECT_NE(shot("settings_tablet"), "");
}
