#pragma once
// The headless drawing backend: executes the renderer's quads into an RGBA frame of the view's
// frame size, mapping design units through the view's show-all fit. A quad's colour is a
// straight tint and opacity whatever its blend mode, since every texture keeps its pixels
// premultiplied. Tests read pixels back; screenshots are PNG files of the current frame.
#include <string>

#include "engine/media/FrameBuffer.h"
#include "engine/scene/Color.h"
#include "engine/scene/Renderer.h"

namespace engine {

class GLView;

class SoftwareRenderer : public RenderBackend {
public:
    SoftwareRenderer() = default;

    // The view whose frame size and fit the frames follow; null follows the director's view.
    void setView(GLView* view) { m_view = view; }
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    const Color4B& getClearColor() const { return m_clearColor; }

    void beginFrame() override;
    void drawQuad(const QuadCommand& quad, const ScissorState& scissor) override;
    void endFrame() override {}

    const FrameBuffer& getFrameBuffer() const { return m_frame; }
    // Straight-alpha colour of the frame pixel under a point in design units.
    Color4B readPixelAtPoint(const Vec2& point) const;
    Color4B readPixel(int x, int y) const;
    bool saveScreenshot(const std::string& fullPath) const;

    // Design units to frame pixels (y up), by the fit of the last frame.
    Vec2 toPixels(const Vec2& point) const;

private:
    GLView* currentView() const;

    FrameBuffer m_frame;
    GLView* m_view = nullptr; // not owned
    Color4B m_clearColor = Color4B(0, 0, 0, 255);
    Vec2 m_origin;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

} // namespace engine
