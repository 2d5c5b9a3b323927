#pragma once
// A scene that hands over from the running scene to the next one. The incoming scene enters
// when the transition is attached; when the transition ends the outgoing scene exits and is
// cleaned up, the incoming scene's "entrance transition did finish" hook runs, and the director
// makes it the running scene.
#include "engine/scene/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    // Called when the transition's own animation has run; hands the stage to the incoming scene.
    void finish();

protected:
    Scene* m_inScene = nullptr;  // retained
    Scene* m_outScene = nullptr; // retained
    float m_duration = 0.0f;
    bool m_inSceneOnTop = true;
    bool m_finished = false;
};

// Fades the outgoing scene to a colour in the first half, then the incoming scene from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool init(float duration, Scene* scene, const Color3B& color);
    ~TransitionFade() override;

    void onEnter() override;
    void onExit() override;

protected:
    Color3B m_color;
    LayerColor* m_fadeLayer = nullptr; // retained
};

} // namespace engine
