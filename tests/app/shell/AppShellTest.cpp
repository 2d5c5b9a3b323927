// The shell's launch, the splash's look and timeline frame by frame on a scripted clock, the
// trips to the background, and the library-load step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/shell/AppShell.h"
#include "app/shell/AppShellHooks.h"
#include "app/shell/SplashLayer.h"
#include "app/sound/SoundEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/QLDateTimer.h"
#include "framework/ui/QLLanguageManager.h"
#include "framework/ui/QLResolution.h"
#include "framework/ui/QLResolutionManager.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"
#include "support/StageTest.h"

using engine::JniHelper;
using quillo2d::QLResolutionManager;

namespace {

// Java class that records calls; its count tells the start-up test which steps ran before the
// shell first turned to Java.
const char* const kRecorder = "Quillo2D/Host/CallRecorder";
const char* const kAppHelper = "Quillo2D/Utility/QLAppHelper";

// A logo that shows in a screenshot: a dark green card with a lighter band.
bool writeLogo(const std::string& path) {
    const int width = 300;
    const int height = 120;
    std::vector<unsigned char> rgba(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
            const bool band = y > 45 && y < 75;
            p[0] = band ? 230 : 20;
            p[1] = band ? 200 : 110;
            p[2] = band ? 60 : 60;
            p[3] = 255;
        }
    }
    engine::Image image;
    return image.initWithRawData(rgba.data(), width, height, false) && image.saveToFile(path);
}

// Fixture for a 1080 x 1920 stage with its own resource folder, a scripted clock and fresh
// singletons. Launch, hooks and clock work through process-wide state, so SetUp rebuilds that
// state and TearDown takes it apart before the fixture's members go.
class AppShellTest : public testsupport::StageTest {
protected:
    AppShellTest() : StageTest(engine::Size(1080, 1920)) {}

    static void SetUpTestSuite() {
        // Pins local time to UTC whatever the machine is set to; tzset makes the C library pick up
        // the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    void SetUp() override {
        StageTest::SetUp();
        // A fresh writable folder makes each test begin as a first run. The record singletons are
        // dropped further down, so the next use reads from this folder and not from an earlier
        // test's memory.
        testsupport::useFreshWritablePath();
        m_resources.reset(new testsupport::ScratchFolder("shell"));
        ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(m_resources->file("Logo")));
        ASSERT_TRUE(writeLogo(m_resources->file("Logo/Logo.png")));
        engine::FileUtils::getInstance()->setResourceRoot(m_resources->path());
        DataManager::destroyInstance();
        DataConfig::destroyInstance();
        AppShellHooks::shared() = AppShellHooks();
        m_clock = 1'000'000'000;
        // The source captures the fixture, so TearDown has to unset it before the fixture is
        // destroyed. The unit is nanoseconds: 1'000'000'000 is one second.
        quillo2d::QLDateTimer::setClockSource([this] { return m_clock; });
    }

    // The shell goes first, while the sound player and the records still exist. Hooks and the
    // level reporter are cleared as well because tests install lambdas that refer to their own
    // local variables.
    void TearDown() override {
        AppShellHolder::reset();
        SoundEngine::end();
        AppShellHooks::shared() = AppShellHooks();
        UserData::setUserLevelReporter(nullptr);
        DataManager::destroyInstance();
        DataConfig::destroyInstance();
        quillo2d::QLDateTimer::setClockSource(nullptr);
        StageTest::TearDown();
    }

    void advanceClock(double seconds) { m_clock += static_cast<int64_t>(seconds * 1e9); }

    // Launches a shell as the engine does once the view exists; answers the splash layer.
    SplashLayer* launch() {
        AppShellHolder::set(new AppShell());
        AppShell* shell = AppShellHolder::get();
        shell->initGLContextAttrs();
        EXPECT_TRUE(shell->handleViewCreated());
        frames(1);
        engine::Scene* scene = director()->getRunningScene();
        for (engine::Node* child : scene ? scene->getChildren() : engine::Vector<engine::Node*>()) {
            if (auto* splash = engine::refCast<SplashLayer>(child)) return splash;
        }
        ADD_FAILURE() << "no splash on the stage";
        return nullptr;
    }

    std::unique_ptr<testsupport::ScratchFolder> m_resources;
    int64_t m_clock = 0;
};

TEST_F(AppShellTest, LaunchSetsTheEngineLanguagesAndTheFit) {
    // Both settings are process-wide and may remain from an earlier launch, so they are first put
    // in the opposite state. Otherwise the checks below could pass without launch doing anything.
    engine::TextureContainer::clearEncryptionKey();
    engine::Image::setPVRImagesHavePremultipliedAlpha(false);
    launch();
    EXPECT_FALSE(director()->isDisplayStats());
    // The interval starts as the float 1/60 and is widened to double, which is not the same value
    // as 1.0 / 60.0; the exact comparison needs the same conversion.
    EXPECT_EQ(director()->getAnimationInterval(), static_cast<double>(1.0f / 60.0f));
    EXPECT_TRUE(engine::Image::getPVRImagesHavePremultipliedAlpha());
    EXPECT_TRUE(engine::TextureContainer::hasEncryptionKey());
    const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    EXPECT_EQ(quillo2d::QLLanguageManager::sharedInstance()->getAllSupportLanguage(),
              (std::vector<quillo2d::QLLanguageType>{quillo2d::kQLLanguageEnglish, quillo2d::kQLLanguageSimpleChinese,
                                                     quillo2d::kQLLanguageTraditionalChinese}));
    std::vector<int> types;
    for (quillo2d::QLResolution* resolution : QLResolutionManager::sharedInstance()->getSupportResolutions())
        types.push_back(resolution->getResolutionType());
    EXPECT_EQ(types, (std::vector<int>{4, 104, 204}));

    // A 1080 x 1920 frame: definition 3 and scale 2.25.
    EXPECT_EQ(QLResolutionManager::sharedInstance()->getDefinition(), 3);
    EXPECT_FLOAT_EQ(QLResolutionManager::sharedInstance()->getFitContentScale(), 2.25f);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2.25f);
    const engine::Size design = QLResolutionManager::sharedInstance()->getDesignResolutionSize();
    EXPECT_EQ(view()->getDesignResolutionSize(), design);
    // searchPathsForDefinition names the folders without a slash; the file utilities hand them
    // back with one.
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"1080P/", "720P-R/", "480P-R/"}));
}

TEST_F(AppShellTest, SearchPathsPerDefinition) {
    // The definition's own folder comes first, then the -R folders from 720P-R down to 480P-R,
    // with 720P-R left out for definition 1. Numbers outside 1 to 4 give an empty list.
    struct Case { int definition; std::vector<std::string> paths; } cases[] = {
        {1, {"480P", "480P-R"}},
        {2, {"720P", "720P-R", "480P-R"}},
        {3, {"1080P", "720P-R", "480P-R"}},
        {4, {"1620P", "720P-R", "480P-R"}},
        {0, {}},
        {5, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(AppShell::searchPathsForDefinition(c.definition), c.paths) << c.definition;

    // A picture that exists only in "720P-R" and "480P-R" comes from "720P-R" under definition 3.
    ASSERT_TRUE(m_resources->write("720P-R/only.png", "720"));
    ASSERT_TRUE(m_resources->write("480P-R/only.png", "480"));
    // Lies in none of the search folders, so finding it below shows that the resource root itself
    // is still tried.
    ASSERT_TRUE(m_resources->write("root.json", "root"));
    engine::FileUtils::getInstance()->setSearchPaths(AppShell::searchPathsForDefinition(3));
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("only.png"), m_resources->file("720P-R/only.png"));
    EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("root.json"), m_resources->file("root.json"));
}

TEST_F(AppShellTest, LogoScaleFollowsTheDefinitionAndTheCacheLetsItGo) {
    // The scales match 480, 720, 1080 and 1620 divided by 1080: 480 / 1080 = 0.4444 and 1620 /
    // 1080 = 1.5.
    struct Case { int type; float scale; } cases[] = {{4, 0.4444f}, {104, 0.6667f}, {204, 1.0f}, {304, 1.5f}};
    for (const auto& c : cases) {
        // A list with one entry leaves the manager no other resolution to choose, so each case
        // gets its type whatever the frame size.
        engine::Vector<quillo2d::QLResolution*> only;
        only.pushBack(quillo2d::QLResolution::create(static_cast<quillo2d::QLResolutionType>(c.type)));
        QLResolutionManager::sharedInstance()->setSupportResolutions(only);
        SplashLayer* splash = SplashLayer::create(false);
        ASSERT_NE(splash, nullptr);
        engine::Sprite* logo = nullptr;
        engine::LayerColor* white = nullptr;
        for (engine::Node* child : splash->getChildren()) {
            if (!logo) logo = engine::refCast<engine::Sprite>(child);
            if (!white) white = engine::refCast<engine::LayerColor>(child);
        }
        ASSERT_NE(logo, nullptr) << c.type;
        EXPECT_NEAR(logo->getScale(), c.scale, 1e-4f) << c.type;
        // The sprite keeps the texture it needs; the cache must have dropped its own entry, or the
        // logo would stay in memory after the splash is gone.
        EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("Logo/Logo.png"), nullptr) << c.type;
        ASSERT_NE(white, nullptr);
        EXPECT_TRUE(white->isAnchorCountsForPosition());
        EXPECT_EQ(white->getBoundingBox().origin, engine::Vec2(0, 0)) << "the white layer covers the window";
    }
}

TEST_F(AppShellTest, SplashLooksRight) {
    launch();
    frames(2);
    EXPECT_NE(screenshot("SplashLayer"), "");
}

TEST_F(AppShellTest, SplashStaysASecondThenFadesToTheNextScene) {
    // The load takes 0.3 s (scripted), 1.2 s, or nothing; the hall factory is set or not; the
    // debug flag leads to the developer menu.
    engine::Scene* hall = engine::Scene::create();
    engine::Scene* menu = engine::Scene::create();
    // The cases share these two scenes across several directors; the test's own references keep
    // them alive until the releases at the end.
    hall->retain();
    menu->retain();
    // holdFrames: frames after the load's own frame until the fade starts; the delay counts the
    // load's frame too, so 0.7 s is that frame and 41 more.
    struct Case { double load; bool factories; bool debug; int holdFrames; } cases[] = {
        {0.3, true, false, 41}, {1.2, true, false, 0}, {0.0, false, false, 59}, {0.3, true, true, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("load " + std::to_string(c.load) + (c.factories ? "" : ", no factories") +
                     (c.debug ? ", debug" : ""));
        engine::Director::destroyInstance();
        // The base version rebuilds only the stage for this case; the fixture's own SetUp would
        // also replace resources, clock and records.
        StageTest::SetUp();
        AppShellHooks::shared() = AppShellHooks();
        int loadFrame = -1;
        int frame = 0;
        // The ads hook runs inside the load step, so it marks the frame of the load and, by moving
        // the clock, makes the load appear to have taken c.load seconds. It reads frame by
        // reference, which is why the loop below counts with that variable.
        AppShellHooks::shared().startAds = [&] {
            loadFrame = frame;
            advanceClock(c.load);
        };
        if (c.factories) {
            AppShellHooks::shared().hallScene = [&] { return hall; };
            AppShellHooks::shared().debugMenuScene = [&] { return menu; };
        }
        engine::Scene* splashScene = SplashLayer::scene(c.debug);
        director()->runWithScene(splashScene);
        frames(1); // the entrance: the load is scheduled 0.01 s on
        EXPECT_EQ(loadFrame, -1);
        int fadeFrame = -1;
        // Counting starts at 1 because frame 0 was the entrance. The bound of 200 ends the loop if
        // no fade comes; fadeFrame is then still -1 and the checks below fail.
        for (frame = 1; frame < 200 && fadeFrame < 0; ++frame) {
            frames(1);
            if (engine::refCast<engine::TransitionFade>(director()->getRunningScene())) fadeFrame = frame;
        }
        EXPECT_EQ(loadFrame, 1) << "the first frame after the entrance";
        // With no load time the full second is 60 frames, less the load's own: 59. A load of 1.2 s
        // has used the second up already, so the fade follows at once. One frame of tolerance
        // absorbs rounding in the summed frame times.
        EXPECT_NEAR(fadeFrame - loadFrame, c.holdFrames, 1);
        // Half a second of fade, then the next scene runs.
        frames(29);
        // 29 frames at 1/60 s are 0.483 s, still inside the fade; two more make 0.517 s, past its
        // half second.
        EXPECT_TRUE(engine::refCast<engine::TransitionFade>(director()->getRunningScene()));
        frames(2);
        engine::Scene* next = director()->getRunningScene();
        EXPECT_FALSE(engine::refCast<engine::TransitionScene>(next));
        if (c.factories) {
            EXPECT_EQ(next, c.debug ? menu : hall);
        } else {
            EXPECT_NE(next, splashScene);
            EXPECT_TRUE(next->getChildren().empty()) << "a plain placeholder";
        }
    }
    hall->release();
    menu->release();
}

TEST_F(AppShellTest, StartUpOrderAndTheFirstRunLanguage) {
    JNIEnv* env = testsupport::jvmEnv();
    ASSERT_NE(env, nullptr);
    JniHelper::callStaticVoidMethod(kAppHelper, "script", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                                    std::string("1.0"), std::string("Klondike"), false, false);
    // Clears the recorder after the scripting call, so the count starts from 0 with the launch.
    JniHelper::callStaticVoidMethod(kRecorder, "clear", "()V");
    std::vector<std::string> order;
    // Tags a step once some Java call has been recorded. The badge step has to come before the
    // first of them, while the unlock report and the later hooks come after.
    auto record = [&](const std::string& step) {
        const int javaCalls = JniHelper::callStaticIntMethod(kRecorder, "count", "()I");
        order.push_back(step + (javaCalls > 0 ? " after Java" : ""));
    };
    AppShellHooks& hooks = AppShellHooks::shared();
    hooks.clearBadgeNumber = [&] { record("badge"); };
    hooks.startAds = [&] {
        record("ads");
        EXPECT_EQ(quillo2d::QLLanguageManager::currentGameLanguage(), quillo2d::kQLLanguageEnglish);
        EXPECT_TRUE(testsupport::fileExists(engine::FileUtils::getInstance()->getWritablePath() + "appdata.bin"))
            << "the first run's language is saved at once";
    };
    hooks.startPurchases = [&] { record("purchases"); };
    hooks.updateRemoteConfig = [&] { record("remote"); };
    UserData::setUserLevelReporter([&](int level) { record("unlock " + std::to_string(level)); });
    launch();
    // launch draws the entrance frame; the load step with its hooks runs in this second one.
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"badge", "unlock 1 after Java", "ads after Java",
                                               "purchases after Java", "remote after Java"}));
    EXPECT_NE(JniHelper::callStaticStringMethod(kRecorder, "joined", "()Ljava/lang/String;").find("getAppVersion"),
              std::string::npos);
    EXPECT_EQ(DataManager::sharedAppSettings()->getLanguageSetting(), quillo2d::kQLLanguageEnglish);
    EXPECT_EQ(DataManager::sharedAppInfo()->localAppVersionStr(), "1.0");

    // Background: the player file always, the application file only when a record changed.
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    const std::string appBefore = testsupport::readFile(writable + "appdata.bin");
    AppShellHolder::get()->handleEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_TRUE(testsupport::fileExists(writable + "userdata.bin"));
    EXPECT_EQ(testsupport::readFile(writable + "appdata.bin"), appBefore);
    order.clear();
    AppShellHolder::get()->handleEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(order.size(), 1u);

    // A second run with the same version: the stored language is used and nothing is rewritten.
    AppShellHolder::reset();
    // Dropping the records makes the next run read them from disk again; the writable folder is
    // kept, which is what makes it a second run.
    DataManager::destroyInstance();
    engine::Director::destroyInstance();
    StageTest::SetUp();
    // Set to a language other than the stored one, so that English below has to be brought back by
    // the launch.
    quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(quillo2d::kQLLanguageSimpleChinese);
    launch();
    frames(1);
    EXPECT_EQ(quillo2d::QLLanguageManager::currentGameLanguage(), quillo2d::kQLLanguageEnglish);
    EXPECT_FALSE(DataManager::sharedAppData()->isCoderNeed());
    AppShellHolder::get()->handleEnterBackground();
    EXPECT_EQ(testsupport::readFile(writable + "appdata.bin"), appBefore);

    // Another version text is another version, even when it reads as the same number.
    JniHelper::callStaticVoidMethod(kAppHelper, "script", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                                    std::string("1.0.0.0"), std::string("Klondike"), false, false);
    EXPECT_TRUE(DataManager::sharedAppInfo()->updateVersion());
    EXPECT_EQ(DataManager::sharedAppInfo()->localAppVersionStr(), "1.0.0.0");
    JniHelper::callStaticVoidMethod(kAppHelper, "script", "(Ljava/lang/String;Ljava/lang/String;ZZ)V",
                                    std::string("1.0.0"), std::string("Klondike"), false, false);
}

// Shell that reports its own deletion through the caller's counter, which has to outlive it. The
// holder deletes it through an AppShell pointer, which works because the destructor is virtual.
class CountedShell : public AppShell {
public:
    explicit CountedShell(int* deleted) : m_deleted(deleted) {}
    ~CountedShell() override { ++*m_deleted; }

private:
    int* m_deleted;
};

TEST_F(AppShellTest, ASecondLibraryLoadReplacesTheShell) {
    int deleted = 0;
    AppShellHolder::set(new CountedShell(&deleted));
    appShellLibraryDidLoad();
    EXPECT_EQ(deleted, 1);
    AppShell* first = AppShellHolder::get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine::Application::getInstance(), first);
    appShellLibraryDidLoad();
    // The address is not compared with first: that shell is freed by now, and a new one may get
    // the same address.
    EXPECT_NE(AppShellHolder::get(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), AppShellHolder::get());
    // hasInstance asks without creating. SetUp destroyed the instance, so one found here would
    // have been made by the load.
    EXPECT_FALSE(DataManager::hasInstance()) << "the load touches no player data";
}

} // namespace
