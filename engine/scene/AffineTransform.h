#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Nodes, the renderer and the
// touch conversions all work in this one type; the scene graph needs no projective part.
#include "engine/base/Geometry.h"

namespace engine {

struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aa, float bb, float cc, float dd, float x, float y)
        : a(aa), b(bb), c(cc), d(dd), tx(x), ty(y) {}

    Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // The direction part only (no translation).
    Vec2 applyToVector(const Vec2& v) const { return Vec2(a * v.x + c * v.y, b * v.x + d * v.y); }
    // Bounding rectangle of the transformed rectangle's four corners.
    Rect apply(const Rect& r) const;

    // this applied after other: (this * other)(p) = this(other(p)).
    AffineTransform operator*(const AffineTransform& other) const {
        return AffineTransform(a * other.a + c * other.b, b * other.a + d * other.b,
                               a * other.c + c * other.d, b * other.c + d * other.d,
                               a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty);
    }
    bool equals(const AffineTransform& o) const {
        return floatEqual(a, o.a) && floatEqual(b, o.b) && floatEqual(c, o.c) && floatEqual(d, o.d) &&
               floatEqual(tx, o.tx) && floatEqual(ty, o.ty);
    }
    bool operator==(const AffineTransform& o) const { return equals(o); }
    bool operator!=(const AffineTransform& o) const { return !equals(o); }

    float determinant() const { return a * d - b * c; }
    // False for a transform that squashes the plane onto a line or a point (a node scaled to 0):
    // such a node covers no point, whatever inverse() stands in.
    bool isInvertible() const;
    // A degenerate transform (an edge-on card) has no inverse; the identity stands in so that
    // point conversions stay finite.
    AffineTransform inverse() const;

    static AffineTransform translation(float x, float y) { return AffineTransform(1, 0, 0, 1, x, y); }
    static AffineTransform scaling(float sx, float sy) { return AffineTransform(sx, 0, 0, sy, 0, 0); }

    static const AffineTransform IDENTITY;
};

} // namespace engine
