#pragma once
// The shell's seams to the areas built above it: the hall and the developer menu make the scenes
// the splash hands over to, and the platform services fill their start-up steps. Each is filled
// before the library-load step (by the core library's entry or the desktop host). An unset step is
// skipped; an unset scene factory gives a plain placeholder scene.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct AppShellHooks {
    typedef std::function<engine::Scene*()> SceneFactory;
    typedef std::function<void()> Step;

    SceneFactory hallScene;      // the hall's map scene
    SceneFactory debugMenuScene; // the developer menu
    Step clearBadgeNumber;       // at launch and at each return to the foreground
    Step startAds;               // start, prepare a rewarded video, then an interstitial
    Step startPurchases;         // start, alert mode 3, price refresh
    Step updateRemoteConfig;

    static AppShellHooks& shared();
    // The names of the steps and factories still unset, in start-up order.
    std::vector<std::string> missing() const;
};
