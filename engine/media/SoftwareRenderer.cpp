/*
 * Each frame starts by copying the view's size, origin and scales, so beginFrame has to run before
 * quads are drawn or points are looked up. The quads then pass through toPixels on their way to
 * the rasterizer, which writes them into the frame buffer. Pixel reads and screenshots take
 * whatever that buffer holds at the time.
 */
#include "engine/media/SoftwareRenderer.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

namespace {

constexpr float kFull = 255.0f;

} // namespace

GLView* SoftwareRenderer::currentView() const {
    return m_view ? m_view : Director::getInstance()->getOpenGLView();
}

// Without a view, the size and fit of the last frame stay in force and only the clearing happens.
void SoftwareRenderer::beginFrame() {
    GLView* view = currentView();
    if (view) {
        const Size frame = view->getFrameSize();
        const int width = static_cast<int>(std::lround(frame.width));
        const int height = static_cast<int>(std::lround(frame.height));
        if (width != m_frame.getWidth() || height != m_frame.getHeight()) m_frame.resize(width, height);
        m_origin = view->getViewPortRect().origin;
        m_scaleX = view->getScaleX();
        m_scaleY = view->getScaleY();
    }
    // The last quad of the previous frame may have left its scissor set, so it is switched off
    // before the clear.
    m_frame.setScissor(false, 0, 0, 0, 0);
    m_frame.clear(m_clearColor.r, m_clearColor.g, m_clearColor.b, m_clearColor.a);
}

Vec2 SoftwareRenderer::toPixels(const Vec2& point) const {
    return Vec2(m_origin.x + point.x * m_scaleX, m_origin.y + point.y * m_scaleY);
}

void SoftwareRenderer::drawQuad(const QuadCommand& command, const ScissorState& scissor) {
    if (scissor.enabled) {
        const Vec2 lo = toPixels(scissor.rect.origin);
        const Vec2 hi = toPixels(Vec2(scissor.rect.getMaxX(), scissor.rect.getMaxY()));
        // Both edges are rounded and the size is their difference, so neighbouring rectangles
        // share an edge: at scale 1.5 and origin 0, x from 1 to 3 becomes 2 to 5, a width of 3.
        const int x0 = static_cast<int>(std::lround(lo.x));
        const int y0 = static_cast<int>(std::lround(lo.y));
        m_frame.setScissor(true, x0, y0, static_cast<int>(std::lround(hi.x)) - x0, static_cast<int>(std::lround(hi.y)) - y0);
    } else {
        m_frame.setScissor(false, 0, 0, 0, 0);
    }
    RasterQuad quad;
    // The renderer lists corners bottom-left, bottom-right, top-left, top-right; the rasterizer
    // walks them around the edge.
    static constexpr int kOrder[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = toPixels(command.positions[kOrder[i]]);
        quad.texCoords[i] = command.texCoords[kOrder[i]];
    }
    quad.texture = command.texture;
    quad.r = command.color.r / kFull;
    quad.g = command.color.g / kFull;
    quad.b = command.color.b / kFull;
    quad.a = command.color.a / kFull;
    quad.blend = command.blend == BlendMode::Additive ? RasterBlend::Add : RasterBlend::Over;
    m_frame.drawQuad(quad);
}

Color4B SoftwareRenderer::readPixel(int x, int y) const {
    uint8_t p[4];
    m_frame.readPixel(x, y, p);
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Floors instead of rounding, since pixel 10 covers 10.0 up to 11.0.
Color4B SoftwareRenderer::readPixelAtPoint(const Vec2& point) const {
    const Vec2 px = toPixels(point);
    return readPixel(static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)));
}

bool SoftwareRenderer::saveScreenshot(const std::string& fullPath) const { return m_frame.saveToPNG(fullPath); }

} // namespace engine
