/*
 * Plain float structs for points, sizes and boxes, with no shared state beyond a few constants. A
 * Rect is kept as an origin corner and a size; its far edges and centre are computed on each call,
 * so they follow any change to either field. The comparison operators go through equals() and from
 * there to floatEqual(), so a change to that one test changes equality for every type here.
 */
#pragma once
// Geometry value types. Equality is the engine's: each component within the float epsilon.
#include <cfloat>
#include <cmath>

namespace engine {

// The tolerance is absolute, about 1.2e-7, and does not grow with the operands. Floats from 2
// upward lie further apart than that, so there the test amounts to exact equality, while 0 and
// 1e-8 count as equal. NaN equals nothing, itself included.
inline bool floatEqual(float a, float b) { return std::fabs(a - b) <= FLT_EPSILON; }

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    bool equals(const Vec2& o) const { return floatEqual(x, o.x) && floatEqual(y, o.y); }
    bool operator==(const Vec2& o) const { return equals(o); }
    bool operator!=(const Vec2& o) const { return !equals(o); }
    Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    Vec2 operator-() const { return Vec2(-x, -y); }
    Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    float length() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared, provided the limit is squared too:
    // (3, 4) gives 25 for a length of 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};
using Point = Vec2;

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
    bool equals(const Vec3& o) const { return floatEqual(x, o.x) && floatEqual(y, o.y) && floatEqual(z, o.z); }
    bool operator==(const Vec3& o) const { return equals(o); }
    bool operator!=(const Vec3& o) const { return !equals(o); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool equals(const Size& o) const { return floatEqual(width, o.width) && floatEqual(height, o.height); }
    bool operator==(const Size& o) const { return equals(o); }
    bool operator!=(const Size& o) const { return !equals(o); }
    Size operator*(float s) const { return Size(width * s, height * s); }
    Size operator/(float s) const { return Size(width / s, height / s); }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    // Points on all four edges count as inside, so a point on the border shared by two adjacent
    // boxes is in both.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True unless one box lies wholly beyond the other on some axis. The comparisons are strict,
    // so boxes that only touch, such as x 0..2 and 2..5, still intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& o) const { return origin.equals(o.origin) && size.equals(o.size); }
    bool operator==(const Rect& o) const { return equals(o); }
    bool operator!=(const Rect& o) const { return !equals(o); }

    static const Rect ZERO;
};

} // namespace engine
