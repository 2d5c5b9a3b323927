#pragma once
// A node that draws plain shapes from a list it keeps until cleared: lines and segments of a
// width, filled and outlined rectangles. Colours are multiplied by the node's displayed colour
// and opacity, so fading the node fades its shapes (a label's underline).
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 1.0f;

    static DrawNode* create();
    bool init() override;

    // A line of the node's line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A segment as wide as twice the radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear();

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    size_t getShapeCount() const { return m_shapes.size(); }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // Each shape is one filled parallelogram: corner, then the two edge vectors.
    struct Shape {
        Vec2 origin;
        Vec2 edgeX;
        Vec2 edgeY;
        Color4F color;
    };

    std::vector<Shape> m_shapes;
    float m_lineWidth = kDefaultLineWidth;
};

} // namespace engine
