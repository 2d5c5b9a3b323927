#pragma once
// The first scene: the logo on white while the start-up sequence loads the player data, the
// configuration and the platform services; it stays at least 1 s and then fades to the hall (or,
// with the debug flag, to the developer menu).
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class SplashLayer : public engine::Layer {
public:
    static engine::Scene* scene(bool debug);
    static SplashLayer* create(bool debug);
    virtual bool init(bool debug);

    void onEnterTransitionDidFinish() override;
    // The start-up sequence, run once in one frame.
    void loadGame(float dt);
    // Its loading steps: records, configuration, language, unlock check, the platform's steps and
    // the sounds.
    static void runStartUpSteps();
    // Fades to the next scene.
    void enterGame();

    // Seconds the start-up sequence took (steady clock); 0 before it ran.
    double getLoadSeconds() const { return m_loadSeconds; }

private:
    using engine::Layer::init;

    bool m_debug = false;
    double m_loadSeconds = 0.0;
};
