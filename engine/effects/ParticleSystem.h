#pragma once
// A particle effect: an emitter that sends out short-lived textured squares for its duration
// (or forever), each flying from the emitter at a speed and angle under gravity, growing or
// shrinking and fading over its life. Particles live in the system's own space, so moving or
// scaling the node moves and scales the whole effect. When the duration is over and the last
// particle has died, a system set to remove itself leaves its parent. Random draws come from
// the shared generator, so a seeded run repeats.
//
// Made from a property-list dictionary; every key is optional:
//   maxParticles (50)        duration (-1: forever, seconds)   emissionRate (maxParticles / lifespan)
//   lifespan (1) lifespanVariance (0)          angle (90, degrees, 0 = right) angleVariance (0)
//   speed (100) speedVariance (0)              gravityX (0) gravityY (0)
//   positionVarianceX (0) positionVarianceY (0)
//   startSize (16) startSizeVariance (0) endSize (-1: the start size)
//   startOpacity (255) endOpacity (0)          additive (false)
//   textureFileName (a picture through the texture cache)   autoRemoveOnFinish (false)
// A variance v spreads a value evenly over value +- v. Sizes and distances are in points.
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.0f;

    // Null (with a log line) for an empty dictionary.
    static ParticleSystem* create(const ValueMap& dictionary);
    ParticleSystem();
    ~ParticleSystem() override;
    bool init(const ValueMap& dictionary);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    void setDuration(float duration) { m_duration = duration; }
    float getDuration() const { return m_duration; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    int getMaxParticles() const { return m_maxParticles; }
    float getEmissionRate() const { return m_emissionRate; }

    // Emitting: the duration has not run out and the system was not stopped.
    bool isActive() const { return m_active; }
    // Stops emitting; the particles out live on.
    void stopSystem();
    // Starts over: no particles, the duration from the beginning.
    void resetSystem();
    size_t getParticleCount() const { return m_particles.size(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float life = 0.0f;
        float lifespan = 0.0f;
        float startSize = 0.0f;
        float endSize = 0.0f;
    };

    void emit();

    Texture2D* m_texture = nullptr; // retained
    std::vector<Particle> m_particles;
    int m_maxParticles = 0;
    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0.0f;
    float m_lifespan = 0.0f, m_lifespanVariance = 0.0f;
    float m_angle = 0.0f, m_angleVariance = 0.0f;
    float m_speed = 0.0f, m_speedVariance = 0.0f;
    Vec2 m_gravity;
    Vec2 m_positionVariance;
    float m_startSize = 0.0f, m_startSizeVariance = 0.0f, m_endSize = 0.0f;
    float m_startOpacity = 0.0f, m_endOpacity = 0.0f;
    BlendMode m_blend = BlendMode::PremultipliedAlpha;
    bool m_autoRemoveOnFinish = false;

    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
};

} // namespace engine
