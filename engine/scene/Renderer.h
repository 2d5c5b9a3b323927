#pragma once
// The renderer records what a frame's visit would draw: textured or plain quads and custom
// commands carrying a function. render() orders them by global z (stable, so commands of one z
// keep queue order), runs the custom functions in that order and hands each quad to the backend
// with the scissor state in force at that moment. Without a backend the frame is only recorded.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Color.h"

namespace engine {

class Texture2D; // defined by the media layer; the renderer only passes it through

enum class BlendMode : uint8_t {
    PremultipliedAlpha,
    StraightAlpha,
    Additive,
};

// Corners in world (design) units and texture coordinates in 0..1, ordered bottom-left,
// bottom-right, top-left, top-right. A null texture is a solid quad of the colour.
struct QuadCommand {
    Texture2D* texture = nullptr;
    Vec2 positions[4];
    Vec2 texCoords[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(0, 0), Vec2(1, 0)};
    Color4B color;
    BlendMode blend = BlendMode::PremultipliedAlpha;
    float globalZOrder = 0.0f;
};

struct CustomCommand {
    float globalZOrder = 0.0f;
    std::function<void()> function;
};

struct ScissorState {
    bool enabled = false;
    Rect rect; // in points (design units)
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame() {}
    virtual void drawQuad(const QuadCommand& quad, const ScissorState& scissor) = 0;
    virtual void endFrame() {}
};

class Renderer {
public:
    // One quad as it was drawn by the last render(): the command and the scissor it met.
    struct DrawnQuad {
        QuadCommand quad;
        ScissorState scissor;
    };

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void addCommand(const QuadCommand& quad);
    void addCommand(CustomCommand command);

    // Orders, executes and clears the queue. The scissor test is off at the start of a frame.
    void render();
    void clearQueue();
    size_t queuedCount() const { return m_queue.size(); }

    // Not owned; null records only.
    void setBackend(RenderBackend* backend) { m_backend = backend; }
    RenderBackend* getBackend() const { return m_backend; }

    // Scissor state as the custom commands of a clip set it at draw time.
    void setScissorEnabled(bool enabled) { m_scissor.enabled = enabled; }
    bool isScissorEnabled() const { return m_scissor.enabled; }
    void setScissorRect(const Rect& rect) { m_scissor.rect = rect; }
    const Rect& getScissorRect() const { return m_scissor.rect; }

    const std::vector<DrawnQuad>& getDrawnQuads() const { return m_drawn; }
    size_t getLastCommandCount() const { return m_lastCommandCount; }

private:
    struct Entry {
        float globalZOrder;
        size_t customIndex; // kNoCustom for a quad
        QuadCommand quad;
    };
    static constexpr size_t kNoCustom = static_cast<size_t>(-1);

    std::vector<Entry> m_queue;
    std::vector<CustomCommand> m_custom;
    std::vector<DrawnQuad> m_drawn;
    ScissorState m_scissor;
    RenderBackend* m_backend = nullptr;
    size_t m_lastCommandCount = 0;
};

} // namespace engine
