/*
 * Maps rectangles through a 2D transform and inverts it, with a determinant threshold deciding
 * what counts as invertible.
 */
#include "engine/scene/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Below this the transform squashes the plane onto a line.
constexpr float kSingularDeterminant = 1e-12f;
} // namespace

const AffineTransform AffineTransform::IDENTITY;

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, as a rotation can make any of them the extreme: a quarter turn
    // (x' = -y, y' = x) takes Rect(0, 0, 2, 1) to Rect(-1, 0, 1, 2).
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool AffineTransform::isInvertible() const {
    return std::fabs(determinant()) >= kSingularDeterminant;
}

AffineTransform AffineTransform::inverse() const {
    float det = determinant();
    if (!isInvertible()) return IDENTITY;
    float inv = 1.0f / det;
    // The translation is undone after the linear part: scale 2 with tx = 6 gives det 4, scale 0.5
    // and tx = -3.
    return AffineTransform(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv);
}

} // namespace engine
