#pragma once
// The one application object of the process: the engine asks it for the surface attributes,
// launches the game through it once the view exists, and tells it about trips to the
// background, where the player data is saved and the sound pauses.
#include <memory>

#include "engine/scene/Application.h"

class AppShell : public engine::Application {
public:
    AppShell();
    ~AppShell() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The engine of this platform calls neither.
    virtual void resignActive();
    virtual void becomeActive();

    void setSupportLanguage();
    void setSupportResolutions();
    // The design resolution, content scale and search paths for the fitted screen.
    void fitResolution();
    void scheduleNotifications() {}

    // The resource folders searched for a screen definition (1..4), before the resource root.
    static std::vector<std::string> searchPathsForDefinition(int definition);
};

// The process-wide owner of the shell: storing a new shell deletes the one held before, and at
// process exit the holder deletes the shell it holds.
class AppShellHolder {
public:
    static AppShell* get();
    static void set(AppShell* shell);
    static void reset() { set(nullptr); }

private:
    static std::unique_ptr<AppShell>& holder();
};

// The library-load step: a "main" log line, the level records' configuration loader, the deal
// sound's throttle stamp, then a new shell in the holder. Touches no scene or player data.
void appShellLibraryDidLoad();
