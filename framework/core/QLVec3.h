/*
 * Holds one point that two sets of accessors share, so a value set through setPoint3D is also what
 * getVec3 answers.
 */
#pragma once
// Boxes the engine's 3D point so it can live in containers and configuration trees.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace quillo2d {

class QLVec3 : public engine::Ref {
public:
    static QLVec3* create(const engine::Vec3& point);
    static QLVec3* create(float x, float y, float z);

    QLVec3() = default;
    explicit QLVec3(const engine::Vec3& point) : m_point(point) {}
    QLVec3(float x, float y, float z) : m_point(x, y, z) {}
    ~QLVec3() override = default;

    // The reference is to the member itself: it shows later changes and is valid only while this
    // object lives.
    const engine::Vec3& getVec3() const { return m_point; }
    const engine::Vec3& getPoint3D() const { return m_point; }
    // Changes the box in place, so everyone holding it sees the new point.
    void setVec3(const engine::Vec3& point) { m_point = point; }
    void setVec3(float x, float y, float z) { m_point = engine::Vec3(x, y, z); }
    void setPoint3D(const engine::Vec3& point) { m_point = point; }
    void setPoint3D(float x, float y, float z) { m_point = engine::Vec3(x, y, z); }

private:
    engine::Vec3 m_point;
};

} // namespace quillo2d
