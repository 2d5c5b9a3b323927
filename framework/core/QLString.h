#pragma once
// The framework's reference-counted text, the form text takes inside containers, plus the static
// text functions (number parsing, case changes, splitting) other framework classes use on plain
// strings. Every operation works on bytes; no encoding is imposed.
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLString : public engine::Ref {
public:
    static QLString* create(const std::string& text);
    static QLString* createWithString(const QLString& other);
    // The format must be the caller's own literal, never outside text.
    static QLString* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    QLString();
    explicit QLString(const std::string& text);
    explicit QLString(const char* text);
    QLString(const QLString& other);
    ~QLString() override = default;

    // The text becomes the formatting, cut to the scratch size less one byte; false (text
    // unchanged) when the scratch block cannot be had.
    virtual bool initWithFormatAndValist(const char* format, va_list args);

    const std::string& getString() const { return m_string; }
    const char* getCString() const { return m_string.c_str(); }
    size_t length() const { return m_string.length(); }
    bool empty() const { return m_string.empty(); }

    // C parsing rules; the empty text gives zero without parsing.
    static int intValue(const std::string& text);
    static unsigned int uintValue(const std::string& text);
    static int64_t int64Value(const std::string& text);
    static float floatValue(const std::string& text);
    static double doubleValue(const std::string& text);
    // False only for the empty text, "0" and "false" in any ASCII case.
    static bool boolValue(const std::string& text);
    int intValue() const { return intValue(m_string); }
    unsigned int uintValue() const { return uintValue(m_string); }
    int64_t int64Value() const { return int64Value(m_string); }
    float floatValue() const { return floatValue(m_string); }
    double doubleValue() const { return doubleValue(m_string); }
    bool boolValue() const { return boolValue(m_string); }

    // ASCII letters only; every other byte is kept.
    static std::string lowercaseString(const std::string& text);
    static std::string uppercaseString(const std::string& text);
    std::string lowercaseString() const { return lowercaseString(m_string); }
    std::string uppercaseString() const { return uppercaseString(m_string); }
    QLString* lowercaseQLString() const;
    QLString* uppercaseQLString() const;

    // Byte-exact, case-sensitive; the empty text is always contained, a null pointer never.
    bool containsString(const char* text) const;
    bool containsString(const std::string& text) const;
    bool containsString(const QLString* text) const;
    bool containsString(std::nullptr_t) const { return false; }

    // Compared as NUL-terminated byte strings; a null pointer is never equal.
    bool isEqual(const char* text) const;
    bool isEqual(const std::string& text) const;
    bool isEqual(const QLString* text) const;
    bool isEqual(const QLString& text) const;
    bool isEqual(std::nullptr_t) const { return false; }
    bool operator==(const char* text) const { return isEqual(text); }
    bool operator==(const std::string& text) const { return isEqual(text); }
    bool operator==(const QLString* text) const { return isEqual(text); }
    bool operator==(const QLString& text) const { return isEqual(text); }
    bool operator==(std::nullptr_t) const { return false; }
    bool operator!=(const char* text) const { return !isEqual(text); }
    bool operator!=(const std::string& text) const { return !isEqual(text); }
    bool operator!=(const QLString* text) const { return !isEqual(text); }
    bool operator!=(const QLString& text) const { return !isEqual(text); }
    bool operator!=(std::nullptr_t) const { return true; }

    // Parts in text order; with dropEmpty set, empty parts are left out.
    static std::vector<std::string> componentsSeparatedByStringV(const std::string& text,
                                                                 const std::string& separator,
                                                                 bool dropEmpty);
    std::vector<std::string> componentsSeparatedByStringV(const std::string& separator, bool dropEmpty) const {
        return componentsSeparatedByStringV(m_string, separator, dropEmpty);
    }

private:
    std::string m_string;
};

} // namespace quillo2d
