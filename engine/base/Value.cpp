/*
 * Implements a tagged union: m_type says which member of m_field is live, and strings and
 * containers sit behind pointers the Value owns. Constructors set tag and field together; clear,
 * copyFrom and moveFrom then free, duplicate or hand over what is held, and assignment is built
 * from them. The scalar readers switch on the tag and convert without changing the value, whereas
 * the non-const container accessors replace a value of another kind. Number text comes from
 * formatNumber, and fractions become integers through saturate.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
// The const container accessors return references, so they need lasting empty objects to answer
// with when the value is of another kind.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

// Saturating float-to-int conversion; NaN gives 0, so no conversion is undefined.
template <typename I>
I saturate(double d) {
    // NaN fails both range tests below and would reach the cast, so it is caught first.
    if (std::isnan(d)) return 0;
    if (d <= static_cast<double>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
    if (d >= static_cast<double>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
    // Only values strictly inside the range get here, and the cast drops the fraction: -2.7 gives
    // -2. For int, 1e10 has already answered 2147483647; for unsigned, -3.5 has answered 0.
    return static_cast<I>(d);
}

// The shortest text that reads back as the same number of the held precision, so a float 0.1
// reads "0.1" and not the digits of its double widening.
float parseNumber(const char* text, float) { return std::strtof(text, nullptr); }
// The unnamed second parameter only selects the overload, so formatNumber compares at the
// precision of the value it was given.
double parseNumber(const char* text, double) { return std::strtod(text, nullptr); }

// Tries one significant digit, then more, until the text reads back equal. For 0.25 one digit
// gives "0.2", which differs, and two give "0.25", which is returned.
template <typename F>
std::string formatNumber(F value) {
    constexpr int kMaxDigits = std::numeric_limits<F>::max_digits10;
    char buffer[64];
    for (int precision = 1; precision < kMaxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (parseNumber(buffer, value) == value) return buffer;
    }
    // max_digits10 digits are enough to restore any finite number, so no comparison is needed. NaN
    // also ends here, since it never equals itself.
    std::snprintf(buffer, sizeof buffer, "%.*g", kMaxDigits, static_cast<double>(value));
    return buffer;
}
} // namespace

Value::Value() { m_field.intVal = 0; }
Value::Value(unsigned char v) : m_type(Type::BYTE) { m_field.byteVal = v; }
Value::Value(int v) : m_type(Type::INTEGER) { m_field.intVal = v; }
Value::Value(unsigned int v) : m_type(Type::UNSIGNED) { m_field.unsignedVal = v; }
Value::Value(float v) : m_type(Type::FLOAT) { m_field.floatVal = v; }
Value::Value(double v) : m_type(Type::DOUBLE) { m_field.doubleVal = v; }
Value::Value(bool v) : m_type(Type::BOOLEAN) { m_field.boolVal = v; }
// A null pointer makes an empty STRING, not a none value.
Value::Value(const char* v) : m_type(Type::STRING) { m_field.strVal = new std::string(v ? v : ""); }
Value::Value(const std::string& v) : m_type(Type::STRING) { m_field.strVal = new std::string(v); }
Value::Value(const ValueVector& v) : m_type(Type::VECTOR) { m_field.vectorVal = new ValueVector(v); }
Value::Value(ValueVector&& v) : m_type(Type::VECTOR) { m_field.vectorVal = new ValueVector(std::move(v)); }
Value::Value(const ValueMap& v) : m_type(Type::MAP) { m_field.mapVal = new ValueMap(v); }
Value::Value(ValueMap&& v) : m_type(Type::MAP) { m_field.mapVal = new ValueMap(std::move(v)); }
Value::Value(const ValueMapIntKey& v) : m_type(Type::INT_KEY_MAP) { m_field.intKeyMapVal = new ValueMapIntKey(v); }
Value::Value(ValueMapIntKey&& v) : m_type(Type::INT_KEY_MAP) {
    m_field.intKeyMapVal = new ValueMapIntKey(std::move(v));
}
Value::Value(const Value& other) { copyFrom(other); }
// Being noexcept lets a std::vector move its Values when it grows instead of copying them deeply.
Value::Value(Value&& other) noexcept { moveFrom(other); }
Value::~Value() { clear(); }

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is made before clear for two reasons: other may sit inside this value's own
        // container, which clear destroys, and an allocation that throws leaves the old value in
        // place.
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        moveFrom(other);
    }
    return *this;
}

// The tag chooses what to delete, and deleting a container destroys the Values nested in it.
// Resetting to NONE afterwards means a second clear, or the destructor, finds nothing to free.
void Value::clear() {
    switch (m_type) {
    case Type::STRING: delete m_field.strVal; break;
    case Type::VECTOR: delete m_field.vectorVal; break;
    case Type::MAP: delete m_field.mapVal; break;
    case Type::INT_KEY_MAP: delete m_field.intKeyMapVal; break;
    default: break;
    }
    m_type = Type::NONE;
    m_field.intVal = 0;
}

// Overwrites the field without freeing it, so it must be called on a value that owns nothing.
// Strings and containers are duplicated, nested Values included, and the two values then share no
// storage.
void Value::copyFrom(const Value& other) {
    m_type = other.m_type;
    switch (m_type) {
    case Type::STRING: m_field.strVal = new std::string(*other.m_field.strVal); break;
    case Type::VECTOR: m_field.vectorVal = new ValueVector(*other.m_field.vectorVal); break;
    case Type::MAP: m_field.mapVal = new ValueMap(*other.m_field.mapVal); break;
    case Type::INT_KEY_MAP: m_field.intKeyMapVal = new ValueMapIntKey(*other.m_field.intKeyMapVal); break;
    // Scalars own nothing, so copying the whole union covers them.
    default: m_field = other.m_field; break;
    }
}

// Like copyFrom, expects a target that owns nothing. It takes over the pointer without allocating.
void Value::moveFrom(Value& other) {
    m_type = other.m_type;
    m_field = other.m_field;
    // The source must forget the pointer, or both destructors would delete it.
    other.m_type = Type::NONE;
    other.m_field.intVal = 0;
}

// Kinds must match before contents are compared, so an INTEGER 1 differs from a DOUBLE 1.0 and
// from an UNSIGNED 1.
bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case Type::NONE: return true;
    case Type::BYTE: return m_field.byteVal == other.m_field.byteVal;
    case Type::INTEGER: return m_field.intVal == other.m_field.intVal;
    case Type::UNSIGNED: return m_field.unsignedVal == other.m_field.unsignedVal;
    case Type::FLOAT: return m_field.floatVal == other.m_field.floatVal;
    case Type::DOUBLE: return m_field.doubleVal == other.m_field.doubleVal;
    case Type::BOOLEAN: return m_field.boolVal == other.m_field.boolVal;
    case Type::STRING: return *m_field.strVal == *other.m_field.strVal;
    case Type::VECTOR: return *m_field.vectorVal == *other.m_field.vectorVal;
    // Map equality ignores iteration order and compares the nested Values with this same operator.
    case Type::MAP: return *m_field.mapVal == *other.m_field.mapVal;
    case Type::INT_KEY_MAP: return *m_field.intKeyMapVal == *other.m_field.intKeyMapVal;
    }
    return false;
}

// Numbers outside 0 to 255 keep their low 8 bits: an INTEGER 300 gives 44 and -1 gives 255.
unsigned char Value::asByte() const {
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return static_cast<unsigned char>(m_field.intVal);
    case Type::UNSIGNED: return static_cast<unsigned char>(m_field.unsignedVal);
    // Goes through int because casting an out-of-range float straight to a byte is undefined.
    // 300.7 becomes 300, then 44.
    case Type::FLOAT: return static_cast<unsigned char>(saturate<int>(m_field.floatVal));
    case Type::DOUBLE: return static_cast<unsigned char>(saturate<int>(m_field.doubleVal));
    case Type::BOOLEAN: return m_field.boolVal ? 1 : 0;
    case Type::STRING: return static_cast<unsigned char>(std::strtol(m_field.strVal->c_str(), nullptr, 10));
    default: return 0;
    }
}

int Value::asInt() const {
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return m_field.intVal;
    case Type::UNSIGNED: return static_cast<int>(m_field.unsignedVal);
    case Type::FLOAT: return saturate<int>(m_field.floatVal);
    case Type::DOUBLE: return saturate<int>(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? 1 : 0;
    // Takes the leading integer of the text: "12px" gives 12, "1.9" gives 1 and "abc" gives 0.
    case Type::STRING: return static_cast<int>(std::strtol(m_field.strVal->c_str(), nullptr, 10));
    default: return 0;
    }
}

// Negative numbers depend on the kind: an INTEGER -1 wraps to the largest unsigned value, while a
// DOUBLE -1.0 saturates to 0.
unsigned int Value::asUnsignedInt() const {
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return static_cast<unsigned int>(m_field.intVal);
    case Type::UNSIGNED: return m_field.unsignedVal;
    case Type::FLOAT: return saturate<unsigned int>(m_field.floatVal);
    case Type::DOUBLE: return saturate<unsigned int>(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? 1u : 0u;
    case Type::STRING: return static_cast<unsigned int>(std::strtoul(m_field.strVal->c_str(), nullptr, 10));
    default: return 0;
    }
}

// A held float survives the trip through double exactly. Large integers may be rounded: 16777217
// gives 16777216.
float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const {
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal;
    case Type::INTEGER: return m_field.intVal;
    case Type::UNSIGNED: return m_field.unsignedVal;
    case Type::FLOAT: return m_field.floatVal;
    case Type::DOUBLE: return m_field.doubleVal;
    case Type::BOOLEAN: return m_field.boolVal ? 1.0 : 0.0;
    case Type::STRING: return std::atof(m_field.strVal->c_str());
    default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (m_type) {
    case Type::BYTE: return m_field.byteVal != 0;
    case Type::INTEGER: return m_field.intVal != 0;
    case Type::UNSIGNED: return m_field.unsignedVal != 0;
    case Type::FLOAT: return m_field.floatVal != 0.0f;
    // NaN differs from 0, so it counts as true.
    case Type::DOUBLE: return m_field.doubleVal != 0.0;
    case Type::BOOLEAN: return m_field.boolVal;
    case Type::STRING: {
        const std::string& s = *m_field.strVal;
        // Only these three texts are false. The match is exact, so "0.0", "False" and a single
        // blank are all true.
        return !(s.empty() || s == "0" || s == "false");
    }
    default: return false;
    }
}

std::string Value::asString() const {
    switch (m_type) {
    // The byte is printed as a number: 65 gives "65", not "A".
    case Type::BYTE: return std::to_string(m_field.byteVal);
    case Type::INTEGER: return std::to_string(m_field.intVal);
    case Type::UNSIGNED: return std::to_string(m_field.unsignedVal);
    case Type::FLOAT: return formatNumber(m_field.floatVal);
    case Type::DOUBLE: return formatNumber(m_field.doubleVal);
    case Type::BOOLEAN: return m_field.boolVal ? "true" : "false";
    case Type::STRING: return *m_field.strVal;
    default: return std::string();
    }
}

// Asking for a container of another kind changes the value: what it held is destroyed and an empty
// container takes its place, ready to be filled. The reference lasts until the Value is
// reassigned, moved from or destroyed.
ValueVector& Value::asValueVector() {
    if (m_type != Type::VECTOR) *this = Value(ValueVector());
    return *m_field.vectorVal;
}
// The const form leaves the value alone and answers the shared empty vector on a mismatch.
const ValueVector& Value::asValueVector() const {
    return m_type == Type::VECTOR ? *m_field.vectorVal : kEmptyVector;
}
ValueMap& Value::asValueMap() {
    if (m_type != Type::MAP) *this = Value(ValueMap());
    return *m_field.mapVal;
}
const ValueMap& Value::asValueMap() const { return m_type == Type::MAP ? *m_field.mapVal : kEmptyMap; }
ValueMapIntKey& Value::asIntKeyMap() {
    if (m_type != Type::INT_KEY_MAP) *this = Value(ValueMapIntKey());
    return *m_field.intKeyMapVal;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return m_type == Type::INT_KEY_MAP ? *m_field.intKeyMapVal : kEmptyIntKeyMap;
}

// Unlike asString, shows containers by recursing into them, and puts quotes around strings so that
// "1" and 1 look different. Quotes inside a string are not escaped, and map entries follow the
// container's unspecified order, so the text is not suited to comparing or reading back.
std::string Value::getDescription() const {
    std::ostringstream out;
    switch (m_type) {
    case Type::NONE: out << "<null>"; break;
    case Type::STRING: out << '"' << *m_field.strVal << '"'; break;
    case Type::VECTOR: {
        out << '[';
        bool first = true;
        for (const Value& v : *m_field.vectorVal) {
            // The separator goes before every item but the first, giving [1, "a"] and, for an
            // empty vector, [].
            out << (first ? "" : ", ") << v.getDescription();
            first = false;
        }
        out << ']';
        break;
    }
    case Type::MAP: {
        out << '{';
        bool first = true;
        for (const auto& e : *m_field.mapVal) {
            out << (first ? "" : ", ") << e.first << ": " << e.second.getDescription();
            first = false;
        }
        out << '}';
        break;
    }
    case Type::INT_KEY_MAP: {
        out << '{';
        bool first = true;
        for (const auto& e : *m_field.intKeyMapVal) {
            out << (first ? "" : ", ") << e.first << ": " << e.second.getDescription();
            first = false;
        }
        out << '}';
        break;
    }
    default: out << asString(); break;
    }
    return out.str();
}

} // namespace engine
