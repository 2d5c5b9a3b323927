/*
 * Runs a particle emitter from a dictionary of settings. init reads and bounds the settings once;
 * after that each update ages and moves the living particles, drops the dead, emits new ones while
 * the system is active, and may then take the node off its parent. draw works out size and opacity
 * from a particle's age, so neither is stored per frame. Stopping by hand and running out of
 * duration share one path, and only resetSystem makes the system active again.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

constexpr int kDefaultMaxParticles = 50;
constexpr float kDefaultLifespan = 1.0f;
constexpr float kDefaultAngle = 90.0f;
constexpr float kDefaultSpeed = 100.0f;
constexpr float kDefaultSize = 16.0f;
// Any negative end size means this: emit then copies the particle's own start size, variance
// included.
constexpr float kSameAsStart = -1.0f;
constexpr float kOpaque = 255.0f;
// A particle's life cannot be shorter than this, so every one is drawn at least once.
constexpr float kMinLifespan = 1.0f / 1000.0f;
// No more than this many particles per system, whatever a file asks.
constexpr int kParticleLimit = 10000;
constexpr float kDegreesToRadians = static_cast<float>(M_PI) / 180.0f;

// A missing key, a null value and a number that is not finite all give the fallback, so no NaN or
// infinity from the dictionary reaches the clamps and motion sums.
float number(const ValueMap& dictionary, const char* key, float fallback) {
    auto found = dictionary.find(key);
    if (found == dictionary.end() || found->second.isNull()) return fallback;
    const float value = found->second.asFloat();
    return std::isfinite(value) ? value : fallback;
}

bool flag(const ValueMap& dictionary, const char* key, bool fallback) {
    auto found = dictionary.find(key);
    return found == dictionary.end() || found->second.isNull() ? fallback : found->second.asBool();
}

// Evenly over value +- variance.
float spread(float value, float variance) {
    // Without variance nothing is taken from the shared generator, so the settings decide how far
    // each particle advances its sequence. For 100 +- 20, a random 0.5 gives 110.
    if (variance == 0.0f) return value;
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return value + variance * distribution(sharedRandomEngine());
}

} // namespace

ParticleSystem* ParticleSystem::create(const ValueMap& dictionary) {
    return createAutoreleased<ParticleSystem>(dictionary);
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() { safeRelease(m_texture); }

bool ParticleSystem::init(const ValueMap& dictionary) {
    if (!Node::init()) return false;
    if (dictionary.empty()) {
        log("ParticleSystem: empty particle dictionary");
        return false;
    }
    // Bounded before the conversion: a count past the range of int has no int value.
    m_maxParticles = static_cast<int>(std::clamp(number(dictionary, "maxParticles", kDefaultMaxParticles), 0.0f,
                                                 static_cast<float>(kParticleLimit)));
    m_duration = number(dictionary, "duration", DURATION_INFINITY);
    m_lifespan = std::max(kMinLifespan, number(dictionary, "lifespan", kDefaultLifespan));
    m_lifespanVariance = std::fabs(number(dictionary, "lifespanVariance", 0.0f));
    // Needs m_maxParticles and m_lifespan read first. The default rate just keeps the system full:
    // 50 particles living 2 seconds give 25 a second.
    m_emissionRate = std::max(0.0f, number(dictionary, "emissionRate", m_maxParticles / m_lifespan));
    m_angle = number(dictionary, "angle", kDefaultAngle);
    m_angleVariance = number(dictionary, "angleVariance", 0.0f);
    m_speed = number(dictionary, "speed", kDefaultSpeed);
    m_speedVariance = number(dictionary, "speedVariance", 0.0f);
    m_gravity = Vec2(number(dictionary, "gravityX", 0.0f), number(dictionary, "gravityY", 0.0f));
    m_positionVariance = Vec2(number(dictionary, "positionVarianceX", 0.0f), number(dictionary, "positionVarianceY", 0.0f));
    m_startSize = std::max(0.0f, number(dictionary, "startSize", kDefaultSize));
    m_startSizeVariance = number(dictionary, "startSizeVariance", 0.0f);
    m_endSize = number(dictionary, "endSize", kSameAsStart);
    m_startOpacity = std::clamp(number(dictionary, "startOpacity", kOpaque), 0.0f, kOpaque);
    m_endOpacity = std::clamp(number(dictionary, "endOpacity", 0.0f), 0.0f, kOpaque);
    m_blend = flag(dictionary, "additive", false) ? BlendMode::Additive : BlendMode::PremultipliedAlpha;
    m_autoRemoveOnFinish = flag(dictionary, "autoRemoveOnFinish", false);

    auto texture = dictionary.find("textureFileName");
    if (texture != dictionary.end() && !texture->second.asString().empty()) {
        Texture2D* loaded = TextureCache::getInstance()->addImage(texture->second.asString());
        if (loaded) setTexture(loaded);
        else log("ParticleSystem: cannot load particle texture %s", texture->second.asString().c_str());
    }
    // update never emits past m_maxParticles, so the push_back in emit does not reallocate.
    m_particles.reserve(static_cast<size_t>(m_maxParticles));
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.0f;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::emit() {
    Particle particle;
    // The variance can push a life to zero or below, so the floor is applied again here; draw
    // divides by this value.
    particle.lifespan = std::max(kMinLifespan, spread(m_lifespan, m_lifespanVariance));
    particle.position = Vec2(spread(0.0f, m_positionVariance.x), spread(0.0f, m_positionVariance.y));
    const float angle = spread(m_angle, m_angleVariance) * kDegreesToRadians;
    const float speed = spread(m_speed, m_speedVariance);
    // Angle 90 at speed 100 gives a velocity of about (0, 100). A variance larger than the speed
    // can make it negative, which sends the particle the opposite way.
    particle.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    particle.startSize = std::max(0.0f, spread(m_startSize, m_startSizeVariance));
    particle.endSize = m_endSize < 0.0f ? particle.startSize : m_endSize;
    m_particles.push_back(particle);
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!(dt > 0.0f)) return;
    for (Particle& particle : m_particles) {
        particle.life += dt;
        // Velocity changes before position, so the move uses the new speed: a y velocity of 100
        // under gravity -100 for 0.1 seconds becomes 90 and moves the particle by 9.
        particle.velocity = Vec2(particle.velocity.x + m_gravity.x * dt, particle.velocity.y + m_gravity.y * dt);
        particle.position = Vec2(particle.position.x + particle.velocity.x * dt,
                                 particle.position.y + particle.velocity.y * dt);
    }
    // The dead go before emission, which frees their places under the limit in the same update.
    // New particles come after the ageing step and so start at age 0.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.life >= p.lifespan; }),
                      m_particles.end());

    if (m_active) {
        m_elapsed += dt;
        m_emitCounter += m_emissionRate * dt;
        // Whole particles are emitted and the fraction carries over: rate 50 and a step of 0.05
        // add 2.5, giving two now and 0.5 saved.
        while (m_emitCounter >= 1.0f && static_cast<int>(m_particles.size()) < m_maxParticles) {
            emit();
            m_emitCounter -= 1.0f;
        }
        // A full system does not save up particles for later.
        if (static_cast<int>(m_particles.size()) >= m_maxParticles) m_emitCounter = 0.0f;
        // Checked after emitting, so the update that reaches the duration still emits its share,
        // and a duration of 0 allows one update of emission. A negative duration never ends.
        if (m_duration >= 0.0f && m_elapsed >= m_duration) stopSystem();
    }

    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) {
        // Leaving the parent may drop the last reference while this update still runs.
        retain();
        removeFromParentAndCleanup(true);
        release();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    const float opacityScale = getDisplayedOpacity() / kOpaque;
    const Color3B& color = getDisplayedColor();
    for (const Particle& particle : m_particles) {
        // Fraction of the life used up. At 0.5, sizes 16 to 0 give a half-width of 4, and
        // opacities 255 to 0 give 127.5, rounded to 128 when the node is fully opaque.
        const float t = std::min(1.0f, particle.life / particle.lifespan);
        const float half = 0.5f * (particle.startSize + (particle.endSize - particle.startSize) * t);
        const float opacity = (m_startOpacity + (m_endOpacity - m_startOpacity) * t) * opacityScale;
        QuadCommand quad;
        quad.texture = m_texture;
        const Vec2& p = particle.position;
        quad.positions[0] = transform.apply(Vec2(p.x - half, p.y - half));
        quad.positions[1] = transform.apply(Vec2(p.x + half, p.y - half));
        quad.positions[2] = transform.apply(Vec2(p.x - half, p.y + half));
        quad.positions[3] = transform.apply(Vec2(p.x + half, p.y + half));
        quad.color = Color4B(color, static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, kOpaque))));
        quad.blend = m_blend;
        quad.globalZOrder = m_globalZOrder;
        renderer->addCommand(quad);
    }
}

} // namespace engine
