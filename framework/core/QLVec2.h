#pragma once
// Boxes the engine's 2D point so it can live in containers and configuration trees. The map
// files write level positions as a text of two comma-separated numbers, read here as x and y.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLVec2 : public engine::Ref {
public:
    static QLVec2* create(const engine::Vec2& point);
    static QLVec2* create(float x, float y);
    // A missing or unreadable number reads as 0; the two are kept in text order.
    static QLVec2* create(const std::string& text);

    QLVec2() = default;
    explicit QLVec2(const engine::Vec2& point) : m_point(point) {}
    QLVec2(float x, float y) : m_point(x, y) {}
    explicit QLVec2(const std::string& text);
    ~QLVec2() override = default;

    const engine::Vec2& getVec2() const { return m_point; }
    const engine::Vec2& getPoint() const { return m_point; }
    void setVec2(const engine::Vec2& point) { m_point = point; }
    void setVec2(float x, float y) { m_point = engine::Vec2(x, y); }
    void setPoint(const engine::Vec2& point) { m_point = point; }
    void setPoint(float x, float y) { m_point = engine::Vec2(x, y); }

private:
    engine::Vec2 m_point;
};

} // namespace quillo2d
