/*
 * Shows the logo, runs the start-up work behind it and then replaces itself with the next scene.
 * The end of the enter transition schedules loadGame, which runs runStartUpSteps in one blocking
 * call and measures it. A short load is padded with a delay before enterGame; a long one goes
 * there at once. The debug flag stored by init is read only in enterGame, where it picks the hook
 * that makes the next scene.
 */
#include "app/shell/SplashLayer.h"

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/shell/AppShellHooks.h"
#include "app/sound/SoundManager.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLDateTimer.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"

namespace {
const char* const kLogoFile = "Logo/Logo.png";
const char* const kLoadKey = "SplashLayer.loadGame";
constexpr float kLoadDelay = 0.01f;
constexpr double kMinimumSplashSeconds = 1.0;
constexpr float kFadeSeconds = 0.5f;
} // namespace

// Null comes back only when the scene itself cannot be made; if the layer fails, the scene is
// returned without it.
engine::Scene* SplashLayer::scene(bool debug) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (SplashLayer* layer = create(debug)) scene->addChild(layer);
    return scene;
}

SplashLayer* SplashLayer::create(bool debug) {
    return engine::createInitialized<SplashLayer>([debug](SplashLayer* layer) { return layer->init(debug); });
}

// The white layer and the logo are optional: if either cannot be created, init still succeeds and
// the start-up sequence still runs.
bool SplashLayer::init(bool debug) {
    if (!engine::Layer::init()) return false;
    m_debug = debug;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2, window.height / 2);

    // A layer places its lower-left corner by default; the white layer is placed by its centre.
    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.width,
                                                           window.height);
    if (white) {
        white->setAnchorCountsForPosition(true);
        white->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        white->setPosition(centre);
        addChild(white);
    }

    if (engine::Sprite* logo = engine::Sprite::create(kLogoFile)) {
        logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        logo->setPosition(centre);
        const quillo2d::QLDefinitionType definition = quillo2d::QLResolutionManager::sharedInstance()->getDefinition();
        // The logo is scaled by the ratio of portrait widths, so it is drawn at 1.0 for the 1080P
        // definition and at 0.5 for one half as wide.
        logo->setScale(quillo2d::QLResolution::getPortraitWidth(definition) /
                       quillo2d::QLResolution::getPortraitWidth(quillo2d::kQLDefinition1080P));
        addChild(logo);
    }
    // The sprite keeps the texture while the splash lives; nothing keeps it afterwards.
    engine::TextureCache::getInstance()->removeTextureForKey(kLogoFile);
    return true;
}

void SplashLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The load blocks the thread it runs on, so it is put off by 0.01 s instead of running inside
    // this callback, which leaves the scheduler to start it.
    scheduleOnce([this](float dt) { loadGame(dt); }, kLoadDelay, kLoadKey);
}

void SplashLayer::loadGame(float) {
    quillo2d::QLDateTimer start;
    runStartUpSteps();
    m_loadSeconds = quillo2d::QLDateTimer().timeIntervalSinceDate(&start);
    const float elapsed = static_cast<float>(m_loadSeconds);
    if (elapsed < kMinimumSplashSeconds) {
        // The delay fills the splash up to one second: a load of 0.3 s waits another 0.7 s, while
        // a load of 1.4 s takes the other branch without waiting.
        runAction(engine::Sequence::createWithTwoActions(engine::DelayTime::create(1.0f - elapsed),
                                                         engine::CallFunc::create([this] { enterGame(); })));
    } else {
        enterGame();
    }
}

void SplashLayer::runStartUpSteps() {
    AppShellHooks& hooks = AppShellHooks::shared();

    // Called for its effect alone, before the settings and the current user are asked for below.
    DataManager::sharedInstance();
    DataConfig::sharedInstance()->decrypt();
    AppSettings* settings = DataManager::sharedAppSettings();
    const quillo2d::QLLanguageType language = settings->getLanguageSetting();
    // With no language stored, English is set and saved at once, so the next launch finds a stored
    // choice and takes the first branch.
    if (language != quillo2d::kQLLanguageNone) {
        quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(language);
    } else {
        quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(quillo2d::kQLLanguageEnglish);
        settings->setLanguageSetting(quillo2d::kQLLanguageEnglish);
        DataManager::saveAppData();
    }
    DataManager::currentUser()->checkUnlockLevel();
    // Calling an empty std::function throws, so each platform step is tested first and an unset
    // one is passed over.
    if (hooks.startAds) hooks.startAds();
    if (hooks.startPurchases) hooks.startPurchases();
    if (hooks.updateRemoteConfig) hooks.updateRemoteConfig();
    SoundManager::preloadEffects();
}

void SplashLayer::enterGame() {
    AppShellHooks& hooks = AppShellHooks::shared();
    // The hooks live for the whole process, so a reference to the chosen factory is enough and the
    // function object is not copied.
    const AppShellHooks::SceneFactory& factory = m_debug ? hooks.debugMenuScene : hooks.hallScene;
    engine::Scene* next = factory ? factory() : nullptr;
    // Until the hall and the developer menu exist, a plain scene stands in for them.
    if (!next) next = engine::Scene::create();
    // With no scene to show, the splash stays on screen.
    if (!next) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, next));
}
