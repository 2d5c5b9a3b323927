#pragma once
// Boxes the engine's rectangle so it can live in containers and configuration trees.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLRect : public engine::Ref {
public:
    static QLRect* create(const engine::Rect& rect);

    QLRect() = default;
    explicit QLRect(const engine::Rect& rect) : m_rect(rect) {}
    ~QLRect() override = default;

    const engine::Rect& getRect() const { return m_rect; }
    void setRect(const engine::Rect& rect) { m_rect = rect; }
    void setRect(float x, float y, float width, float height) { m_rect = engine::Rect(x, y, width, height); }

private:
    engine::Rect m_rect;
};

} // namespace quillo2d
