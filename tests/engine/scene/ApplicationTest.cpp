// The application object: its launch and background hooks, and what it answers of the device.
#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// Writes the hooks into one list, so their order is checked as well as their number.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        journal.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override { journal.push_back("background"); }
    void applicationWillEnterForeground() override { journal.push_back("foreground"); }
    std::vector<std::string> journal;
};

} // namespace

TEST_F(SceneTest, ApplicationLaunchesOnceAndReportsBackgroundTripsAsHooksAndEvents) {
    TestApp app;
    std::vector<std::string> events;
    EventDispatcher* dispatcher = director()->getEventDispatcher();
    // The events are kept apart from the journal, because a trip to the background has to arrive
    // both ways: through the hook and through the dispatcher.
    dispatcher->addCustomEventListener(kEventAppEnteredBackground, [&](EventCustom*) { events.push_back("bg"); });
    dispatcher->addCustomEventListener(kEventAppWillEnterForeground, [&](EventCustom*) { events.push_back("fg"); });

    EXPECT_TRUE(app.handleViewCreated());
    app.handleEnterForeground(); // right after the launch: not passed on
    EXPECT_TRUE(app.handleViewCreated()); // a re-created context does not launch again
    app.handleEnterBackground();
    app.handleEnterForeground();
    // handleViewCreated() and handleEnterForeground() were each called twice, yet each left a
    // single entry.
    EXPECT_EQ(app.journal, (std::vector<std::string>{"launch", "background", "foreground"}));
    EXPECT_EQ(events, (std::vector<std::string>{"bg", "fg"}));
    EXPECT_EQ(Application::getInstance(), &app);
}

TEST_F(SceneTest, ApplicationAnswersTheDeviceLanguageAndRecordsAddresses) {
    TestApp app;
    // The code is what stands before "_" or "-". "C" names no language and answers English, while
    // "xx" keeps its code and only the type falls back to English.
    struct Case { const char* locale; const char* code; LanguageType type; } cases[] = {
        {"zh_TW.UTF-8", "zh", LanguageType::CHINESE}, {"en-US", "en", LanguageType::ENGLISH},
        {"fr", "fr", LanguageType::FRENCH},           {"C", "en", LanguageType::ENGLISH},
        {"xx_YY", "xx", LanguageType::ENGLISH},
    };
    for (const auto& c : cases) {
        app.setDeviceLanguage(c.locale);
        EXPECT_EQ(app.getCurrentLanguageCode(), c.code) << c.locale;
        EXPECT_EQ(app.getCurrentLanguage(), c.type) << c.locale;
    }
    EXPECT_FALSE(app.openURL(""));
    // Shell syntax in an address stays text: with a launcher it is one argument.
    EXPECT_TRUE(app.openURL("https://example.invalid/?a=1;touch /tmp/x"));
    // The standard command of this name ignores its arguments and exits with 0, so the launch
    // succeeds without opening anything.
    app.setURLLauncher("true");
    EXPECT_TRUE(app.openURL("https://example.invalid/$(id)"));
    app.setURLLauncher("/nonexistent/launcher");
    EXPECT_FALSE(app.openURL("https://example.invalid/"));
    // The failed launch is recorded too; of the four addresses only the empty one is left out.
    EXPECT_EQ(app.getOpenedURLs().size(), 3u);
}
