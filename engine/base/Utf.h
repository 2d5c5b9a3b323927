#pragma once
// UTF-8 and UTF-32 conversion; malformed input answers false and leaves the output empty.
#include <string>

namespace engine {

bool utf8ToUtf32(const std::string& utf8, std::u32string& out);
bool utf32ToUtf8(const std::u32string& utf32, std::string& out);

} // namespace engine
