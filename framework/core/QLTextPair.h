#pragma once
// Reads the configuration files' "a,b" form: the first two comma-separated parts as floats,
// a missing or unreadable part reading as 0 and further parts ignored.
#include <string>
#include <utility>

namespace quillo2d {

std::pair<float, float> readTextPair(const std::string& text);

} // namespace quillo2d
