/*
 * Supplies a boxed string with formatting, number parsing, ASCII case changes, searching and
 * splitting. The static helpers work on plain std::string values, and the boxed case changes wrap
 * their results in new autoreleased objects. Parsing does not report errors: text without a
 * leading number reads as 0. The isEqual overloads all end in one C-string comparison.
 */
#include "framework/core/QLString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/Ref.h"

namespace quillo2d {

namespace {

// Size in bytes with the terminator, so formatted text is cut after 102399 characters.
constexpr size_t kFormatScratchSize = 102400;
constexpr int kDecimal = 10;

// The distance is 32 in ASCII: 'Q' is 81 and 'q' is 113.
constexpr char kCaseDistance = 'a' - 'A';

// Only ASCII letters change, whatever the locale says about other bytes.
std::string changeCase(const std::string& text, bool toUpper) {
    std::string result(text);
    const char first = toUpper ? 'a' : 'A';
    const char last = toUpper ? 'z' : 'Z';
    for (char& byte : result) {
        if (byte >= first && byte <= last) byte = static_cast<char>(toUpper ? byte - kCaseDistance : byte + kCaseDistance);
    }
    return result;
}

} // namespace

QLString* QLString::create(const std::string& text) { return engine::newAutoreleased<QLString>(text); }

QLString* QLString::createWithString(const QLString& other) { return engine::newAutoreleased<QLString>(other); }

QLString* QLString::createWithFormat(const char* format, ...) {
    QLString* string = engine::newAutoreleased<QLString>();
    if (!string) return nullptr;
    va_list args;
    va_start(args, format);
    // The result is not checked: after a null format or a failed scratch allocation the caller
    // gets an empty string object, not null.
    string->initWithFormatAndValist(format, args);
    va_end(args);
    return string;
}

QLString::QLString() = default;
QLString::QLString(const std::string& text) : m_string(text) {}
QLString::QLString(const char* text) : m_string(text ? text : "") {}
QLString::QLString(const QLString& other) : engine::Ref(), m_string(other.m_string) {}

// On false the current text is left unchanged. The call uses up args, so the caller must not read
// from it again and still has to call va_end.
bool QLString::initWithFormatAndValist(const char* format, va_list args) {
    if (!format) return false;
    char* scratch = static_cast<char*>(std::malloc(kFormatScratchSize));
    if (!scratch) return false;
    // Leaves a valid empty text for the assign below if formatting fails before writing anything.
    scratch[0] = '\0';
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(scratch, kFormatScratchSize, format, args);
#pragma GCC diagnostic pop
    m_string.assign(scratch);
    std::free(scratch);
    return true;
}

// atoi and atoll are strtol and strtoll here; calling those directly keeps out-of-range text
// defined: it saturates in 64 bits and narrows to the low 32.
int QLString::intValue(const std::string& text) {
    if (text.empty()) return 0;
    return static_cast<int>(static_cast<unsigned int>(std::strtol(text.c_str(), nullptr, kDecimal)));
}

// Goes through the signed parse and keeps the 32 bits: where long has 64 bits, "3000000000" comes
// back as 3000000000, and "-1" gives 4294967295.
unsigned int QLString::uintValue(const std::string& text) { return static_cast<unsigned int>(intValue(text)); }

int64_t QLString::int64Value(const std::string& text) {
    if (text.empty()) return 0;
    return std::strtoll(text.c_str(), nullptr, kDecimal);
}

float QLString::floatValue(const std::string& text) {
    if (text.empty()) return 0.0f;
    return static_cast<float>(std::atof(text.c_str()));
}

double QLString::doubleValue(const std::string& text) {
    if (text.empty()) return 0.0;
    return std::atof(text.c_str());
}

bool QLString::boolValue(const std::string& text) {
    if (text.empty()) return false;
    const std::string lowered = lowercaseString(text);
    // Besides empty text, only "0" and "false" in whatever letter case are false; "no", "0.0" and
    // " 0" are true.
    return std::strcmp(lowered.c_str(), "0") != 0 && std::strcmp(lowered.c_str(), "false") != 0;
}

std::string QLString::lowercaseString(const std::string& text) { return changeCase(text, false); }
std::string QLString::uppercaseString(const std::string& text) { return changeCase(text, true); }
QLString* QLString::lowercaseQLString() const { return create(lowercaseString()); }
QLString* QLString::uppercaseQLString() const { return create(uppercaseString()); }

bool QLString::containsString(const char* text) const {
    // Null is never contained, but an empty text is found in every string.
    return text && m_string.find(text) != std::string::npos;
}
bool QLString::containsString(const std::string& text) const { return m_string.find(text) != std::string::npos; }
bool QLString::containsString(const QLString* text) const { return text && containsString(text->m_string); }

bool QLString::isEqual(const char* text) const { return text && std::strcmp(getCString(), text) == 0; }
bool QLString::isEqual(const std::string& text) const { return isEqual(text.c_str()); }
bool QLString::isEqual(const QLString* text) const { return text && isEqual(text->getCString()); }
bool QLString::isEqual(const QLString& text) const { return isEqual(text.getCString()); }

// Splitting "a,,b," at "," gives a and b when dropEmpty is true, and a, empty, b, empty when it is
// false. Empty text or an empty separator gives no parts in either mode.
std::vector<std::string> QLString::componentsSeparatedByStringV(const std::string& text, const std::string& separator,
                                                                bool dropEmpty) {
    std::vector<std::string> parts;
    if (separator.empty() || text.empty()) return parts;
    size_t position = 0;
    for (;;) {
        const size_t found = text.find(separator, position);
        if (found == std::string::npos) {
            if (position < text.size()) parts.push_back(text.substr(position));
            return parts;
        }
        if (found > position) {
            parts.push_back(text.substr(position, found - position));
        } else if (!dropEmpty) {
            parts.emplace_back();
        }
        position = found + separator.size();
        // The text ended with a separator, so one more empty part follows it; "," alone therefore
        // gives two empty parts when they are kept.
        if (position >= text.size()) {
            if (!dropEmpty) parts.emplace_back();
            return parts;
        }
    }
}

} // namespace quillo2d
