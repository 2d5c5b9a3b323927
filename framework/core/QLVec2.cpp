/*
 * Builds boxed points from a point, two floats or a text; the text goes through readTextPair, so
 * "3,4" gives x 3 and y 4.
 */
#include "framework/core/QLVec2.h"

#include "engine/base/Ref.h"
#include "framework/core/QLTextPair.h"

namespace quillo2d {

// Autoreleased: whoever keeps the box must retain it.
QLVec2* QLVec2::create(const engine::Vec2& point) { return engine::newAutoreleased<QLVec2>(point); }
QLVec2* QLVec2::create(float x, float y) { return engine::newAutoreleased<QLVec2>(x, y); }
QLVec2* QLVec2::create(const std::string& text) { return engine::newAutoreleased<QLVec2>(text); }

QLVec2::QLVec2(const std::string& text) {
    const std::pair<float, float> pair = readTextPair(text);
    m_point = engine::Vec2(pair.first, pair.second);
}

} // namespace quillo2d
