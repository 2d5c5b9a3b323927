/*
 * Starts the game and passes the platform's life-cycle events on to the engine, the sound and the
 * saved data. Loading the library installs the level configuration source and puts a shell in
 * AppShellHolder, which owns it. Launching then sets up the view, languages and resolutions before
 * the splash scene runs. Going to the background stops drawing, saves and silences the sound, and
 * returning starts drawing and sound again.
 */
#include "app/shell/AppShell.h"

#include "app/config/DataConfig.h"
#include "app/config/GameKeys.h"
#include "app/records/DataManager.h"
#include "app/records/Level.h"
#include "app/shell/AppShellHooks.h"
#include "app/shell/SplashLayer.h"
#include "app/sound/SoundEngine.h"
#include "app/sound/SoundManager.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"

namespace {
const char* const kViewName = "Brindlemoor";
// 1/60 as a float, the interval the engine has always been given.
constexpr float kFrameInterval = 1.0f / 60.0f;
} // namespace

AppShell::AppShell() = default;

// Sound ends with the shell, so replacing the shell in the holder also runs this.
AppShell::~AppShell() { SoundEngine::end(); }

// Asks for 8 bits per colour channel, 24 of depth and 8 of stencil, with no multisampling.
void AppShell::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppShell::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; otherwise one is made here, since fitResolution can set
    // the design size only on an existing view.
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::create(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    engine::Image::setPVRImagesHavePremultipliedAlpha(true);
    // The key is set before the first scene is built, so that textures loaded from then on can be
    // decoded.
    if (kGameTextureEncryptionEnable) {
        engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                                   kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    }
    // The hook is optional; an empty std::function would throw when called.
    if (AppShellHooks::shared().clearBadgeNumber) AppShellHooks::shared().clearBadgeNumber();
    setSupportLanguage();
    setSupportResolutions();
    // Comes after the supported resolutions, because it reads its sizes from the same manager, and
    // before the splash scene, which needs the search paths to find its art.
    fitResolution();
    director->runWithScene(SplashLayer::scene(false));
    return true;
}

void AppShell::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Saved here because a mobile system may end a background app without any further call.
    DataManager::saveDataManager();
    SoundEngine::appResignActive();
}

void AppShell::applicationWillEnterForeground() {
    if (AppShellHooks::shared().clearBadgeNumber) AppShellHooks::shared().clearBadgeNumber();
    engine::Director::getInstance()->startAnimation();
    SoundEngine::appResumeActvie();
}

// Losing focus only silences the sound; drawing goes on and nothing is saved, unlike going to the
// background.
void AppShell::resignActive() { SoundEngine::appResignActive(); }

void AppShell::becomeActive() { SoundEngine::appResumeActvie(); }

void AppShell::setSupportLanguage() {
    quillo2d::QLLanguageManager::sharedInstance()->setSupportLanguage(
        {quillo2d::kQLLanguageEnglish, quillo2d::kQLLanguageSimpleChinese, quillo2d::kQLLanguageTraditionalChinese});
}

void AppShell::setSupportResolutions() {
    engine::Vector<quillo2d::QLResolution*> resolutions;
    for (int type : {4, 104, 204}) {
        resolutions.pushBack(quillo2d::QLResolution::create(static_cast<quillo2d::QLResolutionType>(type)));
    }
    quillo2d::QLResolutionManager::sharedInstance()->setSupportResolutions(resolutions);
}

// Lists folders in order of preference, the definition's own first. For 3, a file missing from
// "1080P" is looked for in "720P-R" and then in "480P-R". An unknown definition gives an empty
// list.
std::vector<std::string> AppShell::searchPathsForDefinition(int definition) {
    switch (definition) {
    case 1: return {"480P", "480P-R"};
    case 2: return {"720P", "720P-R", "480P-R"};
    case 3: return {"1080P", "720P-R", "480P-R"};
    case 4: return {"1620P", "720P-R", "480P-R"};
    default: return {};
    }
}

void AppShell::fitResolution() {
    quillo2d::QLResolutionManager* resolutions = quillo2d::QLResolutionManager::sharedInstance();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size design = resolutions->getDesignResolutionSize();
    if (engine::GLView* view = director->getOpenGLView()) {
        view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    }
    director->setContentScaleFactor(resolutions->getFitContentScale());
    engine::FileUtils::getInstance()->setSearchPaths(searchPathsForDefinition(resolutions->getDefinition()));
}

std::unique_ptr<AppShell>& AppShellHolder::holder() {
    // Built on first use, so the holder works however early the library load calls it.
    static std::unique_ptr<AppShell> shell;
    return shell;
}

AppShell* AppShellHolder::get() { return holder().get(); }

void AppShellHolder::set(AppShell* shell) {
    // Without this check, passing the shell already held would delete it and leave the holder with
    // a dangling pointer.
    if (holder().get() == shell) return;
    holder().reset(shell);
}

void appShellLibraryDidLoad() {
    engine::logTagged("main", "the core library is loaded");
    // Level gets its configuration through this hook, installed before the shell exists and so
    // before the shell can start a scene. The result is null when there is no DataConfig.
    Level::setLevelCfgLoader([](int level) -> LevelCfg* {
        DataConfig* loader = DataConfig::sharedInstance();
        return loader ? loader->getLevelCfg(level) : nullptr;
    });
    SoundManager::resetDealTime();
    // The holder takes ownership. If the allocation fails it is given null, so get can return
    // null.
    AppShellHolder::set(new (std::nothrow) AppShell());
}
