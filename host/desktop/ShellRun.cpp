/*
 * Runs the whole application start without a window and prints a report on it. Options are parsed
 * first, then paths and services are set up, the shell launches, and the director is stepped by
 * hand until the splash has given way to a scene that is not a transition. The report then reads
 * fit, records, products, language and sounds from the live singletons, and the run ends by
 * sending the shell to the background and listing the writable folder. The exit code is 0 after a
 * handover, 1 without a shell or a handover, and 2 for bad arguments.
 */
#include "host/desktop/ShellRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/shell/AppShell.h"
#include "app/shell/AppShellHooks.h"
#include "hall/HallServices.h"
#include "app/shell/SplashLayer.h"
#include "tools/menu/DeveloperTools.h"
#include "tools/menu/TestLayer.h"
#include "app/sound/SoundManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolutionManager.h"
#include "platform/PlatformServices.h"

namespace host {

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
// 1800 frames, or 30 seconds of application time, which bounds the wait if the splash never
// leaves.
constexpr int kMaxFrames = 60 * 30; // the splash hands over long before this
constexpr int kDefaultFrameWidth = 1080;
constexpr int kDefaultFrameHeight = 1920;

// The trailing %c catches leftovers: "1080x1920" converts two items and passes, while "1080x1920p"
// converts three and fails. On failure the caller's size is left untouched.
bool parseFrame(const std::string& text, engine::Size* size) {
    int width = 0;
    int height = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0) return false;
    *size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Looks only at the scene's direct children and returns the first splash without retaining it;
// null for a null scene or when there is none.
SplashLayer* splashOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* splash = engine::refCast<SplashLayer>(child)) return splash;
    }
    return nullptr;
}

// Replays the quads the director's renderer recorded for the last frame into a software backend,
// so a frame must have run first. Returns the path, or an empty string when saving fails.
std::string screenshot(const std::string& path) {
    engine::Director* director = engine::Director::getInstance();
    engine::SoftwareRenderer backend;
    backend.setView(director->getOpenGLView());
    backend.beginFrame();
    for (const auto& drawn : director->getRenderer()->getDrawnQuads()) backend.drawQuad(drawn.quad, drawn.scissor);
    backend.endFrame();
    // A folder that cannot be made is not reported here; the save that follows decides the result.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    return backend.saveScreenshot(path) ? path : "";
}

// Joins with commas, so "a" and "b" give "a, b"; an empty list reads "none".
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text.empty() ? "none" : text;
}

} // namespace

// The result ends in a slash so that file names can be appended directly. It is returned even when
// the folder could not be created. The macro has to be a string literal, since the slash is joined
// to it at compile time.
std::string runDataFolder() {
    const std::string folder = KLONDIKE_RUN_DATA_DIR "/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

int runShell(int argc, char** argv) {
    engine::Size frame(kDefaultFrameWidth, kDefaultFrameHeight);
    bool debugStart = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--debug") {
            debugStart = true;
            continue;
        }
        // A missing or malformed size fails this test and falls through to the usage text, as an
        // unknown option does.
        if (argument == "--frame" && i + 1 < argc && parseFrame(argv[i + 1], &frame)) {
            ++i;
            continue;
        }
        std::fprintf(stderr, "usage: klondike_host [--frame WxH] [--debug] | klondike_host deal [level] [cards-per-turn] [seed]\n");
        return 2;
    }

    // Declared before the engine work starts, so the pool outlasts everything below, on every
    // return path.
    engine::AutoreleasePool pool;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Both paths are set before the services and the shell start, so whatever they load or save
    // already finds its folders.
    files->setResourceRoot(KLONDIKE_RESOURCES_DIR);
    files->setWritablePath(runDataFolder());

    // As the phone does: the library loads, then the view exists and the launch runs.
    PlatformServices::install();
    HallServices::install();
    DeveloperTools::install();
    appShellLibraryDidLoad();
    AppShell* shell = AppShellHolder::get();
    if (!shell) {
        std::fprintf(stderr, "no application shell\n");
        return 1;
    }
    shell->initGLContextAttrs();
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithFrameSize("Brindlemoor", frame));
    shell->handleViewCreated();
    // The developer start: the splash with its debug flag takes the launch's place before its
    // first frame, so the start-up sequence still runs once and hands over to the debug menu.
    if (debugStart) director->replaceScene(SplashLayer::scene(true));
    // The first scene runs from the first frame on.
    director->mainLoop(kFrameDt);

    engine::Scene* splashScene = director->getRunningScene();
    // The director moves on to another scene during the loop, but this pointer is still compared
    // with the running scene, and the splash is still asked for its load time in the report. The
    // retains keep both objects alive until the releases at the end.
    if (splashScene) splashScene->retain();
    SplashLayer* splash = splashOf(splashScene);
    if (splash) splash->retain();
    std::string picture;
    // Stays negative until the running scene first differs from the splash scene.
    int handover = -1;
    // Counting starts at 1 because one frame has already run above.
    for (int frames = 1; frames < kMaxFrames; ++frames) {
        // Taken before the next step, so the picture normally shows the very first frame. A failed
        // save leaves it empty and is tried again on the next pass.
        if (picture.empty()) picture = screenshot(std::string(KLONDIKE_SCREENSHOT_DIR) + "/Splash.png");
        director->mainLoop(kFrameDt);
        engine::Scene* running = director->getRunningScene();
        // The first pass runs the second frame, hence the plus one. The count is fixed at the
        // first change of scene, even if that is to a transition.
        if (handover < 0 && running != splashScene) handover = frames + 1;
        // A transition is still on its way, so stepping continues until the scene it leads to is
        // running.
        if (running != splashScene && !engine::refCast<engine::TransitionScene>(running)) break;
    }
    if (debugStart) {
        // What the debug start handed over to, for a person to look at.
        std::error_code made;
        std::filesystem::create_directories(std::string(KLONDIKE_SCREENSHOT_DIR) + "/tools", made);
        engine::Scene* running = director->getRunningScene();
        bool isMenu = false;
        if (running)
            for (engine::Node* child : running->getChildren()) isMenu = isMenu || engine::refCast<TestLayer>(child);
        std::printf("debug start: %s, %s\n", isMenu ? "the developer menu" : "not the developer menu",
                    screenshot(std::string(KLONDIKE_SCREENSHOT_DIR) + "/tools/DebugStart.png").c_str());
    }

    quillo2d::QLResolutionManager* fit = quillo2d::QLResolutionManager::sharedInstance();
    const engine::Size design = fit->getDesignResolutionSize();
    std::printf("fit: frame %.0fx%.0f, design %.0fx%.0f, definition %d, content scale %.4g, resolution type %d\n",
                frame.width, frame.height, design.width, design.height, fit->getDefinition(),
                fit->getFitContentScale(), fit->getResolutionType());
    std::printf("search paths: %s, then the resource root %s\n", joined(files->getSearchPaths()).c_str(),
                files->getResourceRoot().c_str());

    DataManager* data = DataManager::sharedInstance();
    UserData* user = data->getUserData();
    // The level range comes from the file ID: with N levels per file, file 1 covers 1 to N and
    // file 2 covers N+1 to 2N.
    std::printf("records: player data from %s, application data from %s, levels %d-%d from %s\n",
                recordSourceName(data->getUserDataSource()), recordSourceName(data->getAppDataSource()),
                (UserData::getLevelFileID(user->getUnlockedLevelID()) - 1) * kGameLevelNumPerUserFile + 1,
                UserData::getLevelFileID(user->getUnlockedLevelID()) * kGameLevelNumPerUserFile,
                recordSourceName(user->getLevelFileSource(UserData::getLevelFileID(user->getUnlockedLevelID()))));
    const auto& products = DataConfig::sharedInstance()->getAllIAPProductCfgArray();
    std::printf("products: %zu\n", products.size());
    for (IAPProductCfg* product : products) {
        std::printf("  %d %s %s, %s coins\n", product->getID(), product->getProductIdentifier().c_str(),
                    product->getPrice().c_str(), product->getProduct().c_str());
    }
    const quillo2d::QLLanguageType language = quillo2d::QLLanguageManager::currentGameLanguage();
    std::printf("language: %d (%s)\n", language, quillo2d::QLLanguageManager::getLanguageCode(language).c_str());
    std::printf("unlocked level: %d\n", user->getUnlockedLevelID());
    std::printf("not yet installed: %s\n", joined(AppShellHooks::shared().missing()).c_str());
    std::vector<std::string> missingSounds;
    // Background tracks 1 and 2 and effects 1 to 5 are only looked up as files; nothing is played.
    for (int id = 1; id <= 2; ++id) {
        const std::string name = SoundManager::fileWithSoundBackground(id);
        if (!files->isFileExist(name)) missingSounds.push_back(name);
    }
    for (int id = 1; id <= 5; ++id) {
        const std::string name = SoundManager::fileWithSoundEffect(id);
        if (!files->isFileExist(name)) missingSounds.push_back(name);
    }
    std::printf("missing sounds: %s\n", joined(missingSounds).c_str());
    // Frames are turned into seconds at the fixed step, so 120 frames read as 2.00 s however long
    // the run really took.
    std::printf("times: start-up sequence %.1f ms, splash handed over after %d frames (%.2f s at 1/60 s)\n",
                splash ? splash->getLoadSeconds() * 1000.0 : 0.0, handover, handover * kFrameDt);
    std::printf("splash: %s\n", picture.empty() ? "no screenshot written" : picture.c_str());

    // This goes before the listing, so the files shown include what the shell writes on its way to
    // the background.
    shell->handleEnterBackground();
    std::printf("after going to the background, %s holds:\n", files->getWritablePath().c_str());
    std::vector<std::string> saved;
    std::error_code ignored;
    // With the error code passed in, a folder that cannot be opened gives an empty listing instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(files->getWritablePath(), ignored)) {
        saved.push_back(entry.path().filename().string() + " (" +
                        std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " bytes)");
    }
    // Directory order is unspecified; sorting keeps the output of separate runs comparable.
    std::sort(saved.begin(), saved.end());
    for (const auto& line : saved) std::printf("  %s\n", line.c_str());

    if (splash) splash->release();
    if (splashScene) splashScene->release();
    // The shell goes while the engine still stands: its destructor ends the sound.
    AppShellHolder::reset();
    return handover > 0 ? 0 : 1;
}

} // namespace host
