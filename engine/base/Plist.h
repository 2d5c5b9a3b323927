#pragma once
// The XML property-list format: dict, key, array, string, integer, real, true and false.
#include <string>

#include "engine/base/Value.h"

namespace engine {
namespace plist {

// The root dictionary or array of the text; none when the text holds no such root. Integer
// text reads as C atoi, real text as atof.
Value parse(const std::string& text);
// A complete property-list document; dictionary keys are written in sorted order.
std::string write(const Value& root);

} // namespace plist
} // namespace engine
