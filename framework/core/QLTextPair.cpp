/*
 * Splits a text at its commas and parses the parts by position, so "3,4" gives {3, 4}.
 */
#include "framework/core/QLTextPair.h"

#include <vector>

#include "framework/core/QLString.h"

namespace quillo2d {

std::pair<float, float> readTextPair(const std::string& text) {
    // Empty parts are kept so that ",5" gives {0, 5}; dropping them would move the 5 to first
    // place.
    const std::vector<std::string> parts = QLString::componentsSeparatedByStringV(text, ",", false);
    const float first = parts.size() > 0 ? QLString::floatValue(parts[0]) : 0.0f;
    const float second = parts.size() > 1 ? QLString::floatValue(parts[1]) : 0.0f;
    return {first, second};
}

} // namespace quillo2d
