#pragma once
// Boxes the engine's size so it can live in containers and configuration trees.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLSize : public engine::Ref {
public:
    static QLSize* create(const engine::Size& size);
    static QLSize* create(float width, float height);

    QLSize() = default;
    explicit QLSize(const engine::Size& size) : m_size(size) {}
    QLSize(float width, float height) : m_size(width, height) {}
    ~QLSize() override = default;

    const engine::Size& getSize() const { return m_size; }
    void setSize(const engine::Size& size) { m_size = size; }
    void setSize(float width, float height) { m_size = engine::Size(width, height); }

private:
    engine::Size m_size;
};

} // namespace quillo2d
