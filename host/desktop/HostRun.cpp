/*
 * Takes the command line to a finished run: options are read, a window is opened when wanted, the
 * writable folder and script are settled, then one Host starts the shell, steps it and shuts it
 * down. The game advances only through Host::frame, which runs the director for a dt, mixes the
 * same span of sound and, in a window, plays and shows the result. Scripted commands and SDL input
 * meet in the same touch, key, background and foreground methods, so both reach the engine by one
 * path. The window must be open before start(), and a first frame must run before a script command
 * looks at the scene.
 */
#include "host/desktop/HostRun.h"

#include <SDL.h>
#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "app/records/DataManager.h"
#include "app/shell/AppShell.h"
#include "app/shell/SplashLayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/AssetRecord.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/rules/GameData.h"
#include "game/rules/HintData.h"
#include "game/rules/TableData.h"
#include "game/screen/GameLayer.h"
#include "game/screen/dialogs/LoseLayer.h"
#include "game/screen/dialogs/WinAutoLayer.h"
#include "game/table/HeapNode.h"
#include "game/table/TableLayer.h"
#include "hall/HallServices.h"
#include "host/desktop/Script.h"
#include "host/desktop/SdlInput.h"
#include "host/desktop/WavWriter.h"
#include "platform/PlatformServices.h"
#include "tools/menu/DeveloperTools.h"

namespace host {

namespace {

// The step of a scripted run unless --dt is given, and the pace of the interactive loop in either
// case.
constexpr float kDefaultDt = 1.0f / 60.0f;
// The longest step the interactive loop passes on: after a stall of 0.5 s the game advances 0.1 s,
// so animations do not jump.
constexpr float kMaxWallDt = 0.1f;
constexpr int kDefaultFrameWidth = 1080;
constexpr int kDefaultFrameHeight = 2340;
constexpr float kDisplayShare = 0.9f;
// Bounds playLevel, which would otherwise go on for ever on a deal that its hints neither win nor
// lose.
constexpr int kMaxPlayHints = 500;
// A hint's cards fly for well under this; a table that never takes input again ends the wait.
constexpr float kMaxSettleSeconds = 10.0f;
// Moves in a hint's drag: with 4 the finger is seen at 25, 50, 75 and 100 percent of the way.
constexpr int kDragSteps = 4;
// Touch points a little inside a card's visible top strip, and inside the stock, as a finger
// would press them.
constexpr float kCardStripDrop = 8.0f;
constexpr float kStockDrop = 30.0f;
// Window::queue adds sound while no more than twice this, 0.12 s, is waiting in the device.
constexpr double kAudioAheadSeconds = 0.06;
constexpr double kAudioMostQueuedSeconds = 0.25;

enum class Mode { Auto, Headless, Window };

// The defaults stand for options not given. An empty audioOut or recordAssets turns that output
// off; an empty writable or script is filled in or left by runHost, depending on the mode.
struct HostOptions {
    engine::Size frame{float(kDefaultFrameWidth), float(kDefaultFrameHeight)};
    std::string resources = KLONDIKE_RESOURCES_DIR;
    std::string writable;
    std::string script;
    std::string audioOut;
    std::string screenshots = KLONDIKE_RUN_SCREENSHOT_DIR;
    std::string recordAssets;
    float dt = kDefaultDt;
    // 0 means that the window is fitted to the display; parsePositive refuses 0, so --scale cannot
    // ask for it.
    float scale = 0.0f;
    Mode mode = Mode::Auto;
    bool debug = false;
};

// The type a signal handler may write. The loops poll it between frames, so an interrupted run
// still passes through shutdown() and saves.
volatile std::sig_atomic_t s_stopRequested = 0;

void onStopSignal(int) { s_stopRequested = 1; }

// The trailing %c catches leftover text: "1080x2340" fills two fields and passes, "1080x2340p"
// fills three and fails. The size is written only on success, so a refused value leaves the
// default.
bool parseFrame(const std::string& text, engine::Size* size) {
    int width = 0;
    int height = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 || height <= 0) return false;
    *size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// The whole text must be one number: "0.5s" stops strtof before the end and is refused. The test
// is written as !(v > 0) so that NaN, which compares false with everything, fails it too.
bool parsePositive(const std::string& text, float* value) {
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v > 0.0f) || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// A value that does not parse makes its branch false, and the chain runs on to the final return:
// "--dt 0" ends in the usage text just as an unknown option does. When an option is repeated the
// last one wins.
bool parseOptions(int argc, char** argv, HostOptions* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Keeps argv[i + 1] in range: an option that needs a value but stands last is refused.
        const bool hasValue = i + 1 < argc;
        if (a == "--debug") options->debug = true;
        else if (a == "--headless") options->mode = Mode::Headless;
        else if (a == "--window") options->mode = Mode::Window;
        else if (a == "--frame" && hasValue && parseFrame(argv[i + 1], &options->frame)) ++i;
        else if (a == "--dt" && hasValue && parsePositive(argv[i + 1], &options->dt)) ++i;
        else if (a == "--scale" && hasValue && parsePositive(argv[i + 1], &options->scale)) ++i;
        else if (a == "--resources" && hasValue) options->resources = argv[++i];
        else if (a == "--writable" && hasValue) options->writable = argv[++i];
        else if (a == "--script" && hasValue) options->script = argv[++i];
        else if (a == "--audio-out" && hasValue) options->audioOut = argv[++i];
        else if (a == "--screenshots" && hasValue) options->screenshots = argv[++i];
        else if (a == "--record-assets" && hasValue) options->recordAssets = argv[++i];
        else return false;
    }
    return true;
}

// The class of the object itself, not of the pointer, with its namespaces. The node must not be
// null. The demangled text is allocated with malloc, so it is copied and freed here; free accepts
// the null of a failed call.
std::string className(const engine::Node* node) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*node).name();
    std::free(demangled);
    return name;
}

// Depth first, the node before its children, so the first match from the top is returned. A null
// node gives null, which lets callers pass the running scene unchecked.
template <typename T>
T* findIn(engine::Node* node) {
    if (!node) return nullptr;
    if (T* found = engine::refCast<T>(node)) return found;
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findIn<T>(child)) return found;
    }
    return nullptr;
}

// The SDL side: the window, its surface, the sound device. Only this program links SDL.
class Window {
public:
    // Harmless after shutdown() has closed the window already; needed on the early returns of
    // runHost, which never reach it.
    ~Window() { close(); }

    // False leaves the run without a window, and the caller decides whether that is an error.
    bool open(const engine::Size& phone, float scale) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            engine::log("host: no window: %s", SDL_GetError());
            return false;
        }
        // Set before the window is made, so that close() gives the subsystem back even when
        // SDL_CreateWindow fails.
        m_video = true;
        float s = scale;
        if (!(s > 0.0f)) {
            SDL_Rect usable{0, 0, int(phone.width), int(phone.height)};
            if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 1280, 1024};
            // The tighter side decides, and the window is never larger than the phone's frame. A
            // 1080x2340 phone in 1920x1080 usable pixels gives min(1, 1.6, 0.415), a window of
            // 449x972.
            s = std::min({1.0f, kDisplayShare * usable.w / phone.width, kDisplayShare * usable.h / phone.height});
        }
        const int w = std::max(1, int(std::lround(phone.width * s)));
        const int h = std::max(1, int(std::lround(phone.height * s)));
        // With high DPI allowed the drawable can have more pixels than w by h, so the view takes
        // its size from drawableSize() and not from these two.
        m_window = SDL_CreateWindow("Brindlemoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            engine::log("host: no window: %s", SDL_GetError());
            return false;
        }
        return true;
    }

    // A failure here is only logged: m_device stays 0, and queue(), pauseAudio() and close() do
    // nothing with a device of 0.
    void openAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::log("host: no sound device, running silent: %s", SDL_GetError());
            return;
        }
        m_audio = true;
        SDL_AudioSpec want{};
        want.freq = engine::AudioMixer::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = engine::AudioMixer::kChannels;
        want.samples = 1024;
        // The null callback in want selects SDL's queue mode, which queue() relies on. The last 0
        // allows no change of format, so SDL converts if it must and the mixer's floats can be
        // queued as they are.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (m_device == 0) {
            engine::log("host: no sound device, running silent: %s", SDL_GetError());
            return;
        }
        // SDL opens a device paused; without this call the queue would fill and nothing would
        // sound.
        SDL_PauseAudioDevice(m_device, 0);
    }

    // Keeps the device about one block ahead; a backlog (after a stall) is dropped, not played late.
    void queue(const std::vector<float>& block) {
        if (m_device == 0 || block.empty()) return;
        // One second of interleaved floats in bytes, the unit in which SDL reports the queue.
        const double bytesPerSecond = double(engine::AudioMixer::kSampleRate) * engine::AudioMixer::kChannels * sizeof(float);
        // Above 0.25 s the queue is emptied and this block starts it anew; between 0.12 s and 0.25
        // s the next line skips the block while the device catches up; below that it is appended.
        if (SDL_GetQueuedAudioSize(m_device) > bytesPerSecond * kAudioMostQueuedSeconds) SDL_ClearQueuedAudio(m_device);
        if (SDL_GetQueuedAudioSize(m_device) > bytesPerSecond * kAudioAheadSeconds * 2) return;
        SDL_QueueAudio(m_device, block.data(), Uint32(block.size() * sizeof(float)));
    }

    void pauseAudio(bool paused) {
        if (m_device != 0) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
    }

    engine::Size drawableSize() const { return host::drawableSize(m_window); }

    // Copies pixels one to one from the top left corner, without scaling; this works because the
    // view is given the drawable's size.
    void present(const engine::FrameBuffer& frame) {
        // Asked for on each frame, because SDL invalidates the surface when the window is resized.
        SDL_Surface* surface = SDL_GetWindowSurface(m_window);
        if (!surface || frame.getPixels().empty()) return;
        // Frame and surface can differ in size around a resize; the smaller of each side keeps the
        // copy inside both buffers.
        const int w = std::min(surface->w, frame.getWidth());
        const int h = std::min(surface->h, frame.getHeight());
        SDL_LockSurface(surface);
        // The frame keeps R, G, B, A bytes; every pixel the scene draws over the clear colour is
        // opaque, so premultiplied reads as plain.
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, frame.getPixels().data(), frame.getWidth() * 4,
                          surface->format->format, surface->pixels, surface->pitch);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(m_window);
    }

    // Can be called twice, since each handle and flag is cleared once used. The device and the
    // window go before the subsystems they belong to.
    void close() {
        if (m_device != 0) SDL_CloseAudioDevice(m_device);
        m_device = 0;
        if (m_window) SDL_DestroyWindow(m_window);
        m_window = nullptr;
        if (m_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_audio = m_video = false;
    }

    SDL_Window* get() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    SDL_AudioDeviceID m_device = 0;
    bool m_video = false;
    bool m_audio = false;
};

// Owns what a run needs: window, software backend, mixer, sound file and input. Its window may be
// opened first, but the other methods need a successful start(), because they use the shell and
// the director's view without checking.
class Host {
public:
    explicit Host(const HostOptions& options) : m_options(options) {}

    // In a windowed start the window must be open already, as its drawable size becomes the view's
    // frame.
    bool start(bool windowed) {
        m_windowed = windowed;
        // Switched on before the paths are set and the shell starts, so the loading done at launch
        // falls within the record.
        if (!m_options.recordAssets.empty()) engine::AssetRecord::setEnabled(true);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_options.resources);
        files->setWritablePath(m_options.writable);
        // The same order as in JNI_OnLoad, so the desktop shell finds the same hooks in place as
        // the phone's.
        PlatformServices::install();
        HallServices::install();
        DeveloperTools::install();
        appShellLibraryDidLoad();
        m_shell = AppShellHolder::get();
        if (!m_shell) {
            std::fprintf(stderr, "no application shell\n");
            return false;
        }
        m_shell->initGLContextAttrs();
        engine::Director* director = engine::Director::getInstance();
        engine::Size viewFrame = m_options.frame;
        if (windowed) {
            // Fit, definition and search paths are the phone's; the view is the window.
            quillo2d::QLResolutionManager::sharedInstance()->enableTestFrameSize(m_options.frame);
            viewFrame = m_window.drawableSize();
        }
        director->setOpenGLView(engine::GLView::createWithFrameSize("Brindlemoor", viewFrame));
        // Headless no backend is set: frames run without filling pixels, and screenshot() draws
        // the quads itself when a picture is asked for.
        if (windowed) {
            m_backend.setView(director->getOpenGLView());
            director->getRenderer()->setBackend(&m_backend);
        }
        m_shell->handleViewCreated();
        // Comes after handleViewCreated(), so the debug splash takes the place of the scene chosen
        // there.
        if (m_options.debug) director->replaceScene(SplashLayer::scene(true));
        // Mixing is left off when neither a device nor a file would receive it.
        if (!m_options.audioOut.empty() || windowed) m_mixer.setEnabled(true);
        if (!m_options.audioOut.empty())
            m_wav.open(m_options.audioOut, engine::AudioMixer::kSampleRate, engine::AudioMixer::kChannels);
        return true;
    }

    Window& window() { return m_window; }

    // The director goes first, so sounds started in this step are already in the block mixed for
    // the same dt.
    void frame(float dt) {
        engine::Director::getInstance()->mainLoop(dt);
        const std::vector<float>& block = m_mixer.mix(dt);
        m_wav.write(block);
        if (m_windowed) {
            m_window.queue(block);
            m_window.present(m_backend.getFrameBuffer());
        }
        ++m_frames;
    }

    // Advances seconds of fixed-dt frames, paced to wall time in a window.
    void advance(float seconds) {
        // Rounded to the nearest frame: at 1/60 s, 1 s is 60 frames and 0.005 s is none.
        const int count = std::max(0, int(std::lround(seconds / m_options.dt)));
        for (int i = 0; i < count && !m_quit && !s_stopRequested; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            if (m_windowed) pumpEvents();
            frame(m_options.dt);
            // Measured from the start of the frame, so the time spent working counts towards it.
            // Headless there is no sleep, and a long wait passes as fast as the frames can run.
            if (m_windowed) std::this_thread::sleep_until(begin + std::chrono::duration<float>(m_options.dt));
        }
    }

    // Replays the quads of the last drawn frame into a renderer of its own: no game time passes,
    // the window's backend is left alone, and it works headless. The result is the path, or empty
    // when the file was not written.
    std::string screenshot(const std::string& name) {
        engine::Director* director = engine::Director::getInstance();
        engine::SoftwareRenderer backend;
        backend.setView(director->getOpenGLView());
        backend.beginFrame();
        for (const auto& drawn : director->getRenderer()->getDrawnQuads()) backend.drawQuad(drawn.quad, drawn.scissor);
        backend.endFrame();
        std::error_code ignored;
        // An error is ignored here, since the save then fails and reports it through the empty
        // path.
        std::filesystem::create_directories(m_options.screenshots, ignored);
        const std::string path = m_options.screenshots + "/" + name + ".png";
        return backend.saveScreenshot(path) ? path : "";
    }

    // Frame pixels, y down from the top, as the view takes touches.
    void touch(int phase, const engine::Vec2& framePoint) {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        // One finger with one id, for the mouse and for scripts alike, so a touch has to end
        // before the next begins.
        const intptr_t id = 0;
        const float x = framePoint.x, y = framePoint.y;
        if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
        else if (phase == 1) view->handleTouchesMove(1, &id, &x, &y);
        else view->handleTouchesEnd(1, &id, &x, &y);
    }

    // Design points count y up from the bottom, frame points down from the top, hence the
    // subtraction. With a scale of 1.5, a viewport starting at (0, 100) and a frame 2340 high,
    // (100, 200) becomes x 150 and y 2340 - (100 + 300) = 1940.
    engine::Vec2 designToFrame(const engine::Vec2& design) const {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        const engine::Rect& port = view->getViewPortRect();
        return engine::Vec2(port.getMinX() + design.x * view->getScaleX(),
                            view->getFrameSize().height - (port.getMinY() + design.y * view->getScaleY()));
    }

    void key(engine::EventKeyboard::KeyCode code, bool pressed) {
        engine::EventKeyboard event(code, pressed);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }

    // The flag makes each pair run once: leaving the window and then quitting, which calls this
    // again from shutdown(), tells the shell only once.
    void background() {
        if (m_inBackground) return;
        m_inBackground = true;
        // A finger still down would otherwise stay down across the pause, as its end may never
        // arrive.
        engine::Director::getInstance()->getOpenGLView()->cancelAllTouches();
        m_shell->handleEnterBackground();
        m_window.pauseAudio(true);
    }

    // Does nothing unless background() came before, so a stray call cannot resume the shell twice.
    void foreground() {
        if (!m_inBackground) return;
        m_inBackground = false;
        m_shell->handleEnterForeground();
        m_window.pauseAudio(false);
    }

    // The layer is the class of the scene's first child. A transition is itself a scene and is
    // tested first, or the line would name one of its children. Level and status stay 0 when no
    // game screen is up.
    std::string stateLine() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        std::string layer = "none";
        if (scene && engine::refCast<engine::TransitionScene>(scene)) layer = "transition";
        else if (scene && !scene->getChildren().empty()) layer = className(scene->getChildren().front());
        UserData* user = DataManager::sharedInstance()->getUserData();
        int level = 0, status = 0;
        if (GameLayer* game = gameLayer()) {
            if (game->getGameData()) level = game->getGameData()->getLevelID();
            if (game->getTableLayer()) status = game->getTableLayer()->getTableData()->getGameStatus();
        }
        std::ostringstream out;
        out << "state scene=" << layer << " level=" << level << " unlocked=" << user->getUnlockedLevelID()
            << " coins=" << user->getCoins() << " status=" << status;
        return out.str();
    }

    // Searched for on each call, because any frame may replace the running scene.
    GameLayer* gameLayer() { return findIn<GameLayer>(engine::Director::getInstance()->getRunningScene()); }

    // Plays hint 0 by touch and waits for the table to take input again. False when there is
    // no table to play on.
    bool playHint() {
        GameLayer* game = gameLayer();
        TableLayer* table = game ? game->getTableLayer() : nullptr;
        if (!table) return false;
        // The hints are read only once the table takes input, so they match the cards as they lie.
        settle(table);
        HintList hints = table->getTableData()->getHints();
        // Having no hint is not a failure: nothing is touched, and false is kept for a missing
        // table.
        if (hints.empty()) return true;
        const HintData* hint = hints.front();
        engine::log("host: hint %d/%d/%d to %d/%d/%d", hint->getPreCardType(), hint->getPreCardColumn(),
                    hint->getPreCardIndex(), hint->getLateCardType(), hint->getLateCardColumn(), hint->getLateCardIndex());
        // A hint from heap to heap means turning the stock, which is a press on it and not a drag
        // between two cards.
        if (hint->getPreCardType() == kCardTypeHeap && hint->getLateCardType() == kCardTypeHeap) {
            const engine::Vec2 stock =
                table->getHeapNode()->getCardNodePosition(kHeapColumnRight, 0, true) + engine::Vec2(0, -kStockDrop);
            touch(0, designToFrame(stock));
            // The frame between press and release lets the game see the finger down for one step.
            frame(m_options.dt);
            touch(2, designToFrame(stock));
        } else {
            // Both ends are worked out before the first touch, since the frames of the drag run
            // the table and can move its cards.
            const engine::Vec2 from =
                table->getCardNodePosition(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex(), true,
                                           false) +
                engine::Vec2(0, -kCardStripDrop);
            const engine::Vec2 to = table->getCardNodePosition(hint->getLateCardType(), hint->getLateCardColumn(),
                                                               hint->getLateCardIndex(), true, false) +
                                    engine::Vec2(0, -kCardStripDrop);
            touch(0, designToFrame(from));
            // The last step lands exactly on the target, so the release below happens where the
            // finger already is.
            for (int i = 1; i <= kDragSteps; ++i) {
                frame(m_options.dt);
                touch(1, designToFrame(from + (to - from) * (float(i) / kDragSteps)));
            }
            frame(m_options.dt);
            touch(2, designToFrame(to));
        }
        // Gives the release a step to take effect; settle() returns at once when the table still
        // reads as ready.
        frame(m_options.dt);
        settle(table);
        return true;
    }

    bool offerOrLossShowing() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return findIn<WinAutoLayer>(scene) || findIn<LoseLayer>(scene);
    }

    // Ends on a win, on one of the two dialogs or after the last allowed hint, and is true in each
    // case. False means that there was no game screen at the start or that it went away between
    // hints.
    bool playLevel() {
        if (!gameLayer()) return false;
        for (int i = 0; i < kMaxPlayHints && !offerOrLossShowing(); ++i) {
            if (!playHint()) return false;
            // Looked up again, because the frames run by playHint() may have left the game screen.
            if (GameLayer* game = gameLayer()) {
                if (game->getTableLayer()->getTableData()->getGameStatus() == kGameStatusWon) break;
            }
        }
        return true;
    }

    // Runs the script; the exit code of the program.
    int runScript(const ParsedScript& script) {
        for (const ScriptCommand& c : script.commands) {
            // Tested before each command, so a closed window or a stop signal ends the script
            // early with code 0.
            if (m_quit || s_stopRequested) break;
            switch (c.kind) {
            case ScriptCommand::Kind::Wait: advance(c.numbers[0]); break;
            case ScriptCommand::Kind::Tap: {
                const engine::Vec2 at = designToFrame(engine::Vec2(c.numbers[0], c.numbers[1]));
                touch(0, at);
                frame(m_options.dt);
                touch(2, at);
                break;
            }
            case ScriptCommand::Kind::Drag: {
                const engine::Vec2 from(c.numbers[0], c.numbers[1]), to(c.numbers[2], c.numbers[3]);
                // At 1/60 s a drag of 0.5 s takes 30 steps. At least one is kept, so a drag of 0 s
                // does not divide by zero and still reaches its end. These frames are not paced to
                // wall time, even in a window; only wait is.
                const int steps = std::max(1, int(std::lround(c.numbers[4] / m_options.dt)));
                touch(0, designToFrame(from));
                for (int i = 1; i <= steps; ++i) {
                    frame(m_options.dt);
                    touch(1, designToFrame(from + (to - from) * (float(i) / steps)));
                }
                // No frame lies between the last move and this release, so the game handles both
                // before its next step.
                touch(2, designToFrame(to));
                break;
            }
            case ScriptCommand::Kind::KeyBack:
                key(engine::EventKeyboard::KeyCode::KEY_BACK, true);
                key(engine::EventKeyboard::KeyCode::KEY_BACK, false);
                break;
            case ScriptCommand::Kind::Background: background(); break;
            case ScriptCommand::Kind::Foreground: foreground(); break;
            case ScriptCommand::Kind::Screenshot: {
                const std::string path = screenshot(c.name);
                // A picture that could not be written is reported in the output but does not stop
                // the script.
                std::printf("%s\n", path.empty() ? ("screenshot " + c.name + " not written").c_str() : path.c_str());
                break;
            }
            case ScriptCommand::Kind::Quit: m_quit = true; break;
            case ScriptCommand::Kind::State: std::printf("%s\n", stateLine().c_str()); break;
            case ScriptCommand::Kind::Hold: hold(c.numbers[0]); break;
            case ScriptCommand::Kind::PlayHint:
            case ScriptCommand::Kind::PlayLevel: {
                const bool ok = c.kind == ScriptCommand::Kind::PlayHint ? playHint() : playLevel();
                if (!ok) {
                    std::fprintf(stderr, "line %d: no game screen to play on\n", c.line);
                    // Leaves only the script: runHost still shuts the host down and then returns
                    // this code.
                    return 1;
                }
                break;
            }
            }
            // Flushed after each command, so a program reading the output through a pipe gets the
            // lines as they happen.
            std::fflush(stdout);
        }
        return 0;
    }

    // Window only: the frame stays for seconds of wall time; input waits for the next frame.
    void hold(float seconds) {
        std::printf("holding\n");
        // The word must be out before the sleep, as it tells a reader that the picture now stands
        // still.
        std::fflush(stdout);
        if (m_windowed) std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
    }

    // The window's own loop without a script: steady-clock dt, clamped, paced to 1/60 s.
    void runInteractive() {
        auto last = std::chrono::steady_clock::now();
        while (!m_quit && !s_stopRequested) {
            const auto begin = std::chrono::steady_clock::now();
            pumpEvents();
            if (m_input.isMinimised()) {
                // Given null, SDL waits for an event but leaves it in the queue, so the next
                // pumpEvents() handles it. No frame runs while the window is minimised.
                SDL_WaitEvent(nullptr);
                // Keeps the time spent asleep out of the next dt.
                last = std::chrono::steady_clock::now();
                continue;
            }
            const float dt = std::min(kMaxWallDt, std::chrono::duration<float>(begin - last).count());
            last = begin;
            // Two equal clock readings would give a dt of 0; a normal step is taken instead.
            frame(dt > 0.0f ? dt : kDefaultDt);
            std::this_thread::sleep_until(begin + std::chrono::duration<float>(kDefaultDt));
        }
    }

    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e);
    }

    void handleEvent(const SDL_Event& e) { m_input.handle(e, pointScale(m_window.get()), m_target); }

    // Everything is saved as on the way to the background, then the shell goes while the
    // engine still stands.
    void shutdown() {
        background();
        if (!m_options.recordAssets.empty() && !engine::AssetRecord::writeFile(m_options.recordAssets))
            std::fprintf(stderr, "cannot write the asset record %s\n", m_options.recordAssets.c_str());
        m_wav.close();
        // The director's renderer outlives this host and would keep a pointer to its m_backend.
        engine::Director::getInstance()->getRenderer()->setBackend(nullptr);
        AppShellHolder::reset();
        m_window.close();
    }

    bool quitRequested() const { return m_quit; }

private:
    // The window's input, delivered to the view, the dispatcher and the life cycle.
    class Target : public InputTarget {
    public:
        explicit Target(Host& host) : m_host(host) {}
        void touch(Phase phase, const engine::Vec2& framePoint) override {
            // Whatever is neither a beginning nor a move ends the touch, so a finger cannot stay
            // down.
            m_host.touch(phase == Phase::Began ? 0 : phase == Phase::Moved ? 1 : 2, framePoint);
        }
        void key(engine::EventKeyboard::KeyCode code, bool pressed) override { m_host.key(code, pressed); }
        void background() override { m_host.background(); }
        void foreground() override { m_host.foreground(); }
        // Only the view follows the window; the phone's size set in start() goes on deciding fit
        // and definition.
        void resized(const engine::Size& drawable) override {
            engine::Director::getInstance()->getOpenGLView()->setFrameSize(drawable.width, drawable.height);
        }
        // Only raises the flag: the frame in progress finishes, and the loops stop at their next
        // check.
        void quit() override { m_host.m_quit = true; }

    private:
        Host& m_host;
    };

    // Runs frames until the table takes input. The limit counts game time: at 1/60 s it is about
    // 600 frames, however fast they run.
    void settle(TableLayer* table) {
        const int most = int(kMaxSettleSeconds / m_options.dt);
        for (int i = 0; i < most && !table->isHintValid(); ++i) {
            // After a win or under a dialog the table may not become ready again, so waiting on
            // would use up the whole limit.
            if (table->getTableData()->getGameStatus() == kGameStatusWon || offerOrLossShowing()) return;
            frame(m_options.dt);
        }
    }

    // A reference on purpose: runHost fills in the writable folder after making the host, and
    // start() has to see it.
    const HostOptions& m_options; // the caller's, which outlive the host
    AppShell* m_shell = nullptr;
    Window m_window;
    engine::SoftwareRenderer m_backend;
    engine::AudioMixer m_mixer;
    WavWriter m_wav;
    bool m_windowed = false;
    bool m_inBackground = false;
    bool m_quit = false;
    SdlInput m_input;
    // Holds a reference back to this host, so a Host must stay where it was made and not be
    // copied.
    Target m_target{*this};
    long m_frames = 0;
};

// --headless and --window decide outright; otherwise a display named by X11 or Wayland in the
// environment means trying a window.
bool displayWanted(const HostOptions& options) {
    if (options.mode != Mode::Auto) return options.mode == Mode::Window;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Leaves the text as it was when the file cannot be opened. Read as binary, so line ends arrive
// unchanged and parseScript has to cope with a carriage return.
bool readFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

} // namespace

std::string runDataFolder() {
    // The two literals are joined when compiled, so the macro has to be a string literal. The
    // result ends in a slash, as the writable path must.
    const std::string folder = KLONDIKE_RUN_DATA_DIR "/";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

// Returns 2 for a bad command line, 1 when starting fails or a script finds no game screen to play
// on, and 0 otherwise.
int runHost(int argc, char** argv) {
    HostOptions options;
    if (!parseOptions(argc, argv, &options)) {
        std::fprintf(stderr,
                     "usage: klondike_host [--headless|--window] [--frame WxH] [--scale S] [--dt S] [--script FILE]\n"
                     "                     [--audio-out FILE.wav] [--resources DIR] [--writable DIR] [--screenshots DIR]\n"
                     "                     [--record-assets FILE] [--debug]\n"
                     "       klondike_host deal [level] [cards-per-turn] [seed]\n");
        return 2;
    }

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // Declared before the host and so destroyed after it: objects autoreleased during the run are
    // still there while the host is taken down.
    engine::AutoreleasePool pool;
    Host host(options);
    bool windowed = false;
    // Without --window a display that fails to open is no error, and the run goes on headless.
    if (displayWanted(options)) {
        if (host.window().open(options.frame, options.scale)) {
            windowed = true;
            host.window().openAudio();
        } else if (options.mode == Mode::Window) {
            std::fprintf(stderr, "no window could be opened\n");
            return 1;
        }
    }

    // Headless without a script, the tour shows every screen; the debug start shows where it
    // hands over to.
    ParsedScript script;
    // Decided after the window was tried, so a run that fell back to headless gets the tour as
    // well.
    if (options.script.empty() && !windowed) {
        if (options.debug) script = parseScript("wait 2\nscreenshot debug_start\nstate\n");
        else options.script = KLONDIKE_TOUR_SCRIPT;
        // The tour walks a first run: it gets a folder of its own, emptied each time, so the
        // player's progress in build/run-data/ stays as it is.
        if (options.writable.empty() && !options.debug) {
            // Only this folder is ever emptied; one named with --writable is kept with its
            // contents.
            options.writable = KLONDIKE_RUN_DATA_DIR "-tour/";
            std::error_code ignored;
            std::filesystem::remove_all(options.writable, ignored);
        }
    }
    if (options.writable.empty()) options.writable = runDataFolder();
    // The lines above leave the path non-empty, which back() requires.
    if (options.writable.back() != '/') options.writable += '/';
    std::error_code ignored;
    std::filesystem::create_directories(options.writable, ignored);
    // The whole script is read and checked before the shell starts, so a mistake in its last line
    // does not cost a partial run.
    if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, &text)) {
            std::fprintf(stderr, "cannot read the script %s\n", options.script.c_str());
            return 1;
        }
        script = parseScript(text);
        // Lines are counted from 1, so 0 means that each of them was understood.
        if (script.badLine) {
            std::fprintf(stderr, "%s:%d: unknown command: %s\n", options.script.c_str(), script.badLine,
                         script.badText.c_str());
            return 1;
        }
    }

    if (!host.start(windowed)) return 1;
    host.frame(options.dt); // the first scene runs from the first frame on
    {
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        std::fprintf(stderr, "view: frame %.0fx%.0f, design %.0fx%.0f, %s\n", view->getFrameSize().width,
                     view->getFrameSize().height, view->getDesignResolutionSize().width,
                     view->getDesignResolutionSize().height, windowed ? "in a window" : "headless");
    }

    int code = 0;
    // A script of nothing but comments has no commands: in a window it leads to the interactive
    // loop, headless to the message below and code 0.
    if (!script.commands.empty()) code = host.runScript(script);
    else if (windowed) host.runInteractive();
    else std::fprintf(stderr, "nothing to run\n");
    host.shutdown();
    return code;
}

} // namespace host
