#pragma once
// The application object: the one place the engine calls the game from. A subclass overrides the
// four hooks; the host reports the view's creation and the trips to the background through the
// handle* functions, which call the hooks on the render thread and send the matching custom
// events. Also answers the device language and opens addresses.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GLView.h"

namespace engine {

// The languages the engine tells apart; any other device language reports as English (its
// two-letter code still tells which).
enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
    BELARUSIAN, // named for callers that map every value; never reported
};

class Application {
public:
    // The latest application object created (null when none lives).
    static Application* getInstance();

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void initGLContextAttrs() {}
    // Runs once, on the render thread, when the view first exists.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Host side: the view exists (again). The first call launches; later ones (a re-created
    // context) do not. Answers the launch's result, or true when already launched.
    bool handleViewCreated();
    bool hasLaunched() const { return m_launched; }
    // The application went to the background / comes back. A return without a preceding trip to
    // the background (the platform reports one right after the launch) is not passed on.
    void handleEnterBackground();
    void handleEnterForeground();

    // The device language: from the code set by the host or test, else from the environment
    // (LC_ALL, LC_MESSAGES, LANG), else English.
    LanguageType getCurrentLanguage() const;
    // Two letters, lower case ("en", "zh", ...).
    std::string getCurrentLanguageCode() const;
    // A locale text such as "zh_TW" or "en-US"; empty goes back to the environment.
    void setDeviceLanguage(const std::string& locale) { m_deviceLocale = locale; }
    // The full locale, for hosts that tell simplified and traditional Chinese apart.
    std::string getDeviceLocale() const;

    // Opens an address: every address is recorded; with a launcher set it is started as
    // launcher + address as two arguments, never through a shell. Answers whether it was
    // handed on.
    bool openURL(const std::string& url);
    void setURLLauncher(const std::string& program) { m_urlLauncher = program; }
    const std::vector<std::string>& getOpenedURLs() const { return m_openedURLs; }

private:
    bool m_launched = false;
    bool m_inBackground = false;
    std::string m_deviceLocale;
    std::string m_urlLauncher;
    std::vector<std::string> m_openedURLs;
    std::vector<int> m_launchedProcesses; // reaped without waiting at the next open
};

} // namespace engine
