/*
 * Turns lines and rectangles into parallelograms, each a corner with two edge vectors, and replays
 * the stored list as untextured quads on each draw. Shapes stay in the node's own coordinates, so
 * a later move or fade of the node applies to shapes already added. Line width, by contrast, is
 * fixed into a shape when it is added.
 */
#include "engine/media/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Renderer.h"

namespace engine {

namespace {

constexpr float kFull = 255.0f;

// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * kFull + 0.5f); }

} // namespace

DrawNode* DrawNode::create() { return createAutoreleased<DrawNode>(); }

bool DrawNode::init() { return Node::init(); }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, m_lineWidth / 2.0f, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 along = to - from;
    const float length = along.length();
    if (length <= 0.0f || radius <= 0.0f) return;
    // Perpendicular to the line and radius long. From (0,0) to (10,0) with radius 1 it is (0,1),
    // so the shape starts at (0,-1) with edges (10,0) and (0,2).
    const Vec2 normal = Vec2(-along.y, along.x) * (radius / length);
    m_shapes.push_back(Shape{from - normal, along, normal * 2.0f, color});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    // The modulo joins the last corner to the first; each line straddles its edge by half the line
    // width.
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 lo(std::min(origin.x, destination.x), std::min(origin.y, destination.y));
    const Vec2 hi(std::max(origin.x, destination.x), std::max(origin.y, destination.y));
    // Corners may come in either order, but a rectangle without area adds no shape.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    m_shapes.push_back(Shape{lo, Vec2(hi.x - lo.x, 0), Vec2(0, hi.y - lo.y), color});
}

void DrawNode::clear() { m_shapes.clear(); }

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer) return;
    for (const Shape& shape : m_shapes) {
        QuadCommand quad;
        quad.texture = nullptr;
        // Corner order is origin, along X, along Y, then the opposite corner; it runs row by row,
        // not around the outline.
        quad.positions[0] = transform.apply(shape.origin);
        quad.positions[1] = transform.apply(shape.origin + shape.edgeX);
        quad.positions[2] = transform.apply(shape.origin + shape.edgeY);
        quad.positions[3] = transform.apply(shape.origin + shape.edgeX + shape.edgeY);
        quad.color = Color4B(toByte(shape.color.r * m_displayedColor.r / kFull),
                             toByte(shape.color.g * m_displayedColor.g / kFull),
                             toByte(shape.color.b * m_displayedColor.b / kFull),
                             toByte(shape.color.a * m_displayedOpacity / kFull));
        quad.blend = BlendMode::StraightAlpha;
        quad.globalZOrder = m_globalZOrder;
        renderer->addCommand(quad);
    }
}

} // namespace engine
