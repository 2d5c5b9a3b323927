/*
 * Holds one value with a tag for its kind, converts it on request, and compares and calculates
 * across kinds. Construction, assignment and text parsing either go through setValue or copy both
 * parts, so value and tag change together. Getters switch on the tag: integers wrap when narrowed,
 * while floating values saturate on the way to an integer. Comparisons rest on lessThan and
 * equalTo, which choose a precision to suit both kinds. Arithmetic goes through apply, which
 * chooses the result's kind, computes, and stores the outcome back in the same object.
 */
#include "framework/core/QLNumber.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/base/Ref.h"
#include "framework/core/QLString.h"

namespace quillo2d {

namespace {

using Quad = __float128;

// Absolute tolerances, used by the equality tests; the float and double ones also decide when
// boolValue counts a value as zero.
constexpr float kFloatEpsilon = 1.0f / 8388608.0f;                 // 2^-23
constexpr double kDoubleEpsilon = 1.0 / 4503599627370496.0;        // 2^-52
// The first factor is cast before multiplying, because 2^112 would not fit a 64-bit product.
const Quad kQuadEpsilon = static_cast<Quad>(1.0) / (static_cast<Quad>(1ull << 56) * (1ull << 56)); // 2^-112

// Held as int64_t so that comparing them with a uint or an int64 runs in signed 64 bits, with no
// sign mix-up.
constexpr int64_t kIntMax = INT32_MAX;
constexpr int64_t kUIntMax = UINT32_MAX;
constexpr double kDoubleToIntLimit = 2147483647.0;
constexpr double kFloatMaxAsDouble = 0x1.fffffep127; // 3.4028234663852886e38
// Doubles from FLT_MAX plus half its last place on round to infinity; below it, to FLT_MAX.
constexpr double kFloatOverflowRounding = 0x1.ffffffp127;
// From this magnitude on, floatValue logs a warning for an int64.
constexpr int64_t kFloatExactLimit = 8388608; // 2^23
// 2^31. setFromText keeps a whole number as an int strictly inside plus or minus this, and as an
// int64 otherwise.
constexpr int64_t kTextIntMagnitude = 2147483648LL;

const char* const kDivideByZeroWarning = "Warning: QLNumber divide 0 is illegal!";

// Logs and nothing more: the getter that calls it still returns a converted value.
void warnCast(const char* from, const char* to) {
    engine::log("Warning: QLNumber cast %s to %s overflow!", from, to);
}

// Truncation toward zero that saturates at the target's limits and gives 0 for NaN, where a
// plain cast would be undefined.
template <typename T>
T saturate(double value) {
    // NaN must go first, since it fails both range tests below and would reach the cast.
    if (std::isnan(value)) return 0;
    // Both limits are powers of two (or zero) and so exact in double.
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    // One past the maximum, built by halving so that the integer sum cannot overflow. For int:
    // 2147483647 / 2 + 1 = 1073741824, doubled to 2147483648.0. A value of 2147483647.9 is still
    // below that and truncates to 2147483647.
    const double aboveMax = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    // For unsigned targets the lowest value is 0, so -3.5 gives 0. Infinities also stop at these
    // two tests.
    if (value <= lowest) return std::numeric_limits<T>::lowest();
    if (value >= aboveMax) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Narrows a double to float with the overflow cases worked out by hand, because a plain cast of a
// finite value beyond the float range is undefined. For example 1e39 gives infinity and -1e39
// gives minus infinity, while a value barely above FLT_MAX comes back as FLT_MAX.
float nearestFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        const float limit = std::fabs(value) >= kFloatOverflowRounding ? std::numeric_limits<float>::infinity() : FLT_MAX;
        return value < 0 ? -limit : limit;
    }
    // Infinities and NaN skip the branch above and convert as they are.
    return static_cast<float>(value);
}

bool isIntegerKind(QLNumber::ValueType type) {
    return type == QLNumber::TYPE_INT || type == QLNumber::TYPE_UINT || type == QLNumber::TYPE_INT64 ||
           type == QLNumber::TYPE_UINT64;
}
bool isUnsignedKind(QLNumber::ValueType type) {
    return type == QLNumber::TYPE_UINT || type == QLNumber::TYPE_UINT64;
}
// The 64-bit kinds, whose values a double cannot always hold exactly; they push comparisons to
// Quad and float arithmetic to double.
bool isWideKind(QLNumber::ValueType type) {
    return type == QLNumber::TYPE_INT64 || type == QLNumber::TYPE_UINT64;
}

// The precision in which a pair with a floating side is compared.
enum class CompareType { Float, Double, Quad };

// Only called with a floating kind on at least one side and no bool.
CompareType comparisonType(QLNumber::ValueType a, QLNumber::ValueType b) {
    // A quad has 113 significant bits, enough for every 64-bit integer and every double without
    // rounding.
    if (isWideKind(a) || isWideKind(b)) return CompareType::Quad;
    // An int beside a float is compared as float, so int 16777217 equals float 16777216, the
    // nearest float to it. A uint beside a float goes to double instead.
    const bool floatOnly = (a == QLNumber::TYPE_FLOAT || a == QLNumber::TYPE_INT) &&
                           (b == QLNumber::TYPE_FLOAT || b == QLNumber::TYPE_INT);
    return floatOnly ? CompareType::Float : CompareType::Double;
}

// Exact mathematical value of an integer kind.
__int128 integerValue(const QLNumber& number) {
    // A uint64 above INT64_MAX would turn negative through int64Value, so it is read as unsigned.
    // The 128-bit result holds both ranges, which keeps int -1 apart from the largest uint64.
    if (number.valueType() == QLNumber::TYPE_UINT64) return static_cast<__int128>(number.uint64Value());
    return static_cast<__int128>(number.int64Value());
}

Quad quadValue(const QLNumber& number) {
    switch (number.valueType()) {
    // The 64-bit kinds are read directly because doubleValue would round them: 9007199254740993
    // would become 9007199254740992.
    case QLNumber::TYPE_INT64: return static_cast<Quad>(number.int64Value());
    case QLNumber::TYPE_UINT64: return static_cast<Quad>(number.uint64Value());
    default: return static_cast<Quad>(number.doubleValue()); // exact for every other kind
    }
}

// Picks the kind that an operation's result takes. The order of the tests matters: floating kinds
// outrank integers, and the subtraction rule must come before the unsigned ones.
QLNumber::ValueType arithmeticKind(QLNumber::ValueType left, QLNumber::ValueType right, bool subtraction) {
    using T = QLNumber::ValueType;
    if (left == T::TYPE_DOUBLE || right == T::TYPE_DOUBLE) return T::TYPE_DOUBLE;
    if (left == T::TYPE_FLOAT || right == T::TYPE_FLOAT) {
        // A float with an int or uint stays float; with a 64-bit integer it widens to double. Two
        // floats give float.
        const T other = left == T::TYPE_FLOAT ? right : left;
        return isWideKind(other) ? T::TYPE_DOUBLE : T::TYPE_FLOAT;
    }
    // Two ints stay an int even when subtracted, so their result can wrap at 32 bits.
    if (left == T::TYPE_INT && right == T::TYPE_INT) return T::TYPE_INT;
    // Any other integer difference is signed and wide: uint 3 minus uint 5 is int64 -2 rather than
    // a huge unsigned number.
    if (subtraction) return T::TYPE_INT64;
    if (left == T::TYPE_UINT && right == T::TYPE_UINT) return T::TYPE_UINT;
    const bool leftUnsigned = isUnsignedKind(left);
    const bool rightUnsigned = isUnsignedKind(right);
    if (leftUnsigned && rightUnsigned) return T::TYPE_UINT64; // a uint64 with a uint or uint64
    // What is left mixes a signed kind with another integer kind, such as int with uint, or int
    // with uint64.
    return T::TYPE_INT64;
}

} // namespace

// Creation ------------------------------------------------------------------------------------

QLNumber* QLNumber::create() { return engine::newAutoreleased<QLNumber>(); }
// The overload chosen by the argument's type fixes the kind: 1 makes an int, 1.5 a double. The
// result is autoreleased, so a caller that keeps it must retain it.
QLNumber* QLNumber::create(bool value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(int value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(unsigned int value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(float value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(double value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(int64_t value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(uint64_t value) { return engine::newAutoreleased<QLNumber>(value); }
QLNumber* QLNumber::create(const std::string& text) { return engine::newAutoreleased<QLNumber>(text); }
// Needed beside the std::string overload: without it a string literal would convert to bool, which
// the language prefers over building a string.
QLNumber* QLNumber::create(const char* text) { return engine::newAutoreleased<QLNumber>(text); }

QLNumber* QLNumber::create(const engine::Value* value) {
    QLNumber* number = create();
    // A null value leaves the fresh number at int 0.
    if (!number || !value) return number;
    using Type = engine::Value::Type;
    switch (value->getType()) {
    case Type::UNSIGNED: number->setValue(value->asUnsignedInt()); break;
    case Type::FLOAT: number->setValue(value->asFloat()); break;
    case Type::DOUBLE: number->setValue(value->asDouble()); break;
    case Type::BOOLEAN: number->setValue(value->asBool()); break;
    case Type::STRING: number->setFromText(value->asString()); break;
    // Types without a case of their own go through asInt and become an int.
    default: number->setValue(value->asInt()); break;
    }
    return number;
}

// The literal selects the int overload, so a default number is an int 0.
QLNumber::QLNumber() { setValue(0); }
QLNumber::QLNumber(bool value) { setValue(value); }
QLNumber::QLNumber(int value) { setValue(value); }
QLNumber::QLNumber(unsigned int value) { setValue(value); }
QLNumber::QLNumber(float value) { setValue(value); }
QLNumber::QLNumber(double value) { setValue(value); }
QLNumber::QLNumber(int64_t value) { setValue(value); }
QLNumber::QLNumber(uint64_t value) { setValue(value); }
QLNumber::QLNumber(const std::string& text) { setFromText(text); }
// Null text counts as empty text and gives int 0; building a std::string from null would be
// undefined.
QLNumber::QLNumber(const char* text) { setFromText(text ? std::string(text) : std::string()); }
// The Ref base starts fresh instead of being copied, so just the value and its kind carry over.
QLNumber::QLNumber(const QLNumber& other) : engine::Ref(), m_value(other.m_value), m_type(other.m_type) {}
// Copies the value and kind of the number pointed to. No link to the source remains, and null
// gives int 0.
QLNumber::QLNumber(QLNumber* other) {
    if (other) {
        m_value = other->m_value;
        m_type = other->m_type;
    } else {
        setValue(0);
    }
}

// Chooses the kind from the look of the text: "TRUE" gives a bool, "1.5" and "1e3" a double, "42"
// an int, "3000000000" an int64.
void QLNumber::setFromText(const std::string& text) {
    if (text.empty()) {
        setValue(0);
        return;
    }
    const std::string lowered = QLString::lowercaseString(text);
    // Has to come before the search for an exponent, because both words contain an "e" and would
    // otherwise be read as doubles.
    if (lowered == "true" || lowered == "false") {
        setValue(lowered == "true");
        return;
    }
    if (text.find_first_of(".eE") != std::string::npos) {
        setValue(QLString::doubleValue(text));
        return;
    }
    const int narrow = QLString::intValue(text);
    const int64_t wide = QLString::int64Value(text);
    // The wide reading decides, since it shows whether the number fits. 2147483647 becomes an int
    // and 2147483648 an int64; the bounds are strict, so -2147483648 becomes an int64 too.
    if (wide > -kTextIntMagnitude && wide < kTextIntMagnitude) {
        setValue(narrow);
    } else {
        setValue(wide);
    }
}

// Assignment ----------------------------------------------------------------------------------

QLNumber& QLNumber::operator=(const QLNumber& other) {
    // Takes over the value and kind; the Ref base keeps its own state.
    if (this != &other) {
        m_value = other.m_value;
        m_type = other.m_type;
    }
    return *this;
}
QLNumber& QLNumber::operator=(QLNumber* other) {
    if (!other) {
        // Assigning null resets the number to int 0 instead of keeping the old value.
        setValue(0);
    } else {
        *this = *other;
    }
    return *this;
}
QLNumber& QLNumber::operator=(bool value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(int value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(unsigned int value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(float value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(double value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(int64_t value) { setValue(value); return *this; }
QLNumber& QLNumber::operator=(uint64_t value) { setValue(value); return *this; }

// The members share storage, so the narrower setters clear all 64 bits first and leave nothing of
// the previous value behind. Value and kind must be set together, because every getter trusts the
// kind.
void QLNumber::setValue(bool value) { m_value.uint64Value = 0; m_value.boolValue = value; m_type = TYPE_BOOL; }
void QLNumber::setValue(int value) { m_value.uint64Value = 0; m_value.intValue = value; m_type = TYPE_INT; }
void QLNumber::setValue(unsigned int value) { m_value.uint64Value = 0; m_value.uintValue = value; m_type = TYPE_UINT; }
void QLNumber::setValue(float value) { m_value.uint64Value = 0; m_value.floatValue = value; m_type = TYPE_FLOAT; }
void QLNumber::setValue(double value) { m_value.doubleValue = value; m_type = TYPE_DOUBLE; }
void QLNumber::setValue(int64_t value) { m_value.int64Value = value; m_type = TYPE_INT64; }
void QLNumber::setValue(uint64_t value) { m_value.uint64Value = value; m_type = TYPE_UINT64; }

// Getters -------------------------------------------------------------------------------------

bool QLNumber::boolValue() const {
    switch (m_type) {
    case TYPE_INT: return m_value.intValue != 0;
    case TYPE_UINT: return m_value.uintValue != 0;
    case TYPE_BOOL: return m_value.boolValue;
    // The negated test makes NaN true, while a tiny value such as 1e-8f counts as zero and gives
    // false.
    case TYPE_FLOAT: return !(std::fabs(m_value.floatValue) <= kFloatEpsilon);
    case TYPE_DOUBLE: return !(std::fabs(m_value.doubleValue) <= kDoubleEpsilon);
    case TYPE_INT64: return m_value.int64Value != 0;
    case TYPE_UINT64: return m_value.uint64Value != 0;
    }
    return false;
}

int QLNumber::intValue() const {
    switch (m_type) {
    case TYPE_INT: return m_value.intValue;
    case TYPE_UINT:
        // Integer narrowing logs but still keeps the low 32 bits: uint 4294967295 reads as -1.
        if (m_value.uintValue > kIntMax) warnCast("unsigned", "int");
        return static_cast<int>(m_value.uintValue);
    case TYPE_BOOL: return m_value.boolValue ? 1 : 0;
    // A float out of range saturates without a log entry, unlike the double case below.
    case TYPE_FLOAT: return saturate<int>(m_value.floatValue);
    case TYPE_DOUBLE:
        if (std::fabs(m_value.doubleValue) > kDoubleToIntLimit) warnCast("double", "int");
        return saturate<int>(m_value.doubleValue);
    case TYPE_INT64:
        if (m_value.int64Value > kIntMax || m_value.int64Value < -kIntMax) warnCast("int64", "int");
        // Goes through uint32_t to take the low 32 bits: 4294967301, which is 2^32 + 5, gives 5.
        return static_cast<int>(static_cast<uint32_t>(m_value.uint64Value));
    case TYPE_UINT64:
        if (m_value.uint64Value > static_cast<uint64_t>(kIntMax)) warnCast("uint64", "int");
        return static_cast<int>(static_cast<uint32_t>(m_value.uint64Value));
    }
    return 0;
}

unsigned int QLNumber::uintValue() const {
    switch (m_type) {
    case TYPE_INT:
        // A negative int wraps, so -1 reads as 4294967295. The negative floating cases below log
        // as well but saturate to 0.
        if (m_value.intValue < 0) warnCast("int", "uint");
        return static_cast<unsigned int>(m_value.intValue);
    case TYPE_UINT: return m_value.uintValue;
    case TYPE_BOOL: return m_value.boolValue ? 1u : 0u;
    case TYPE_FLOAT:
        if (m_value.floatValue < 0) warnCast("float", "uint");
        // Too large a value is not logged and comes back as 4294967295.
        return saturate<unsigned int>(m_value.floatValue);
    case TYPE_DOUBLE:
        if (m_value.doubleValue < 0) warnCast("double", "uint");
        return saturate<unsigned int>(m_value.doubleValue);
    case TYPE_INT64:
        if (m_value.int64Value < 0 || m_value.int64Value > kUIntMax) warnCast("int64", "uint");
        return static_cast<uint32_t>(m_value.uint64Value);
    case TYPE_UINT64:
        if (m_value.uint64Value > static_cast<uint64_t>(kUIntMax)) warnCast("uint64", "uint");
        return static_cast<uint32_t>(m_value.uint64Value);
    }
    return 0;
}

float QLNumber::floatValue() const {
    switch (m_type) {
    case TYPE_INT: return static_cast<float>(m_value.intValue);
    case TYPE_UINT: return static_cast<float>(m_value.uintValue);
    case TYPE_BOOL: return m_value.boolValue ? 1.0f : 0.0f;
    case TYPE_FLOAT: return m_value.floatValue;
    case TYPE_DOUBLE:
        if (std::fabs(m_value.doubleValue) > kFloatMaxAsDouble) warnCast("double", "float");
        // Past the float range the result is FLT_MAX or infinity, as nearestFloat decides.
        return nearestFloat(m_value.doubleValue);
    case TYPE_INT64:
        if (m_value.int64Value >= kFloatExactLimit || m_value.int64Value <= -kFloatExactLimit) {
            warnCast("int64", "float");
        }
        return static_cast<float>(m_value.int64Value);
    case TYPE_UINT64: return static_cast<float>(m_value.uint64Value);
    }
    return 0.0f;
}

double QLNumber::doubleValue() const {
    switch (m_type) {
    case TYPE_INT: return m_value.intValue;
    case TYPE_UINT: return m_value.uintValue;
    case TYPE_BOOL: return m_value.boolValue ? 1.0 : 0.0;
    case TYPE_FLOAT: return m_value.floatValue;
    case TYPE_DOUBLE: return m_value.doubleValue;
    // Rounds once the magnitude passes 2^53, which is why comparisons with a 64-bit kind avoid
    // this getter for the values themselves.
    case TYPE_INT64: return static_cast<double>(m_value.int64Value);
    case TYPE_UINT64: return static_cast<double>(m_value.uint64Value);
    }
    return 0.0;
}

int64_t QLNumber::int64Value() const {
    switch (m_type) {
    case TYPE_INT: return m_value.intValue;
    case TYPE_UINT: return m_value.uintValue;
    case TYPE_BOOL: return m_value.boolValue ? 1 : 0;
    case TYPE_FLOAT: return saturate<int64_t>(m_value.floatValue);
    case TYPE_DOUBLE: return saturate<int64_t>(m_value.doubleValue);
    case TYPE_INT64: return m_value.int64Value;
    case TYPE_UINT64:
        // Values from 2^63 up keep their bits and so read as negative.
        if (m_value.uint64Value > static_cast<uint64_t>(INT64_MAX)) warnCast("uint64", "int64");
        return static_cast<int64_t>(m_value.uint64Value);
    }
    return 0;
}

uint64_t QLNumber::uint64Value() const {
    switch (m_type) {
    case TYPE_INT:
        if (m_value.intValue < 0) warnCast("int", "uint64");
        // Sign-extends, so -1 becomes 18446744073709551615, the same bits that an int64 of -1
        // would give.
        return integerBits();
    case TYPE_UINT: return m_value.uintValue;
    case TYPE_BOOL: return m_value.boolValue ? 1 : 0;
    case TYPE_FLOAT:
        if (m_value.floatValue < 0) warnCast("float", "uint64");
        return saturate<uint64_t>(m_value.floatValue);
    case TYPE_DOUBLE:
        if (m_value.doubleValue < 0) warnCast("double", "uint64");
        return saturate<uint64_t>(m_value.doubleValue);
    case TYPE_INT64:
        if (m_value.int64Value < 0) warnCast("int64", "uint64");
        return m_value.uint64Value;
    case TYPE_UINT64: return m_value.uint64Value;
    }
    return 0;
}

// The value as 64 raw bits, signed kinds in two's complement, without any warning. Used by apply
// for integer operands; bool and floating kinds give 0, so callers must check the kind first.
uint64_t QLNumber::integerBits() const {
    switch (m_type) {
    case TYPE_INT: return static_cast<uint64_t>(static_cast<int64_t>(m_value.intValue));
    case TYPE_UINT: return m_value.uintValue;
    case TYPE_INT64:
    case TYPE_UINT64: return m_value.uint64Value;
    default: return 0;
    }
}

// The tolerance is absolute, not scaled to the operands. Neighbouring floats between 1 and 2 are
// 2^-23 apart and count as equal; from 2 upwards neighbours lie further apart and do not.
bool QLNumber::isFloatEqual(float a, float b) { return std::fabs(a - b) <= kFloatEpsilon; }
bool QLNumber::isDoubleEqual(double a, double b) { return std::fabs(a - b) <= kDoubleEpsilon; }

// Comparisons ---------------------------------------------------------------------------------

bool QLNumber::equalTo(const QLNumber& other) const {
    // A bool equals nothing but a bool of the same value: true is not equal to int 1.
    if (m_type == TYPE_BOOL || other.m_type == TYPE_BOOL) {
        return m_type == other.m_type && m_value.boolValue == other.m_value.boolValue;
    }
    // Integer pairs are compared exactly, with no tolerance.
    if (isIntegerKind(m_type) && isIntegerKind(other.m_type)) return integerValue(*this) == integerValue(other);
    // A negative floating value is never equal to an unsigned one, even within the tolerance:
    // -1e-8f differs from uint 0 although it equals int 0.
    if ((isUnsignedKind(other.m_type) && doubleValue() < 0) || (isUnsignedKind(m_type) && other.doubleValue() < 0)) {
        return false;
    }
    switch (comparisonType(m_type, other.m_type)) {
    case CompareType::Float: return isFloatEqual(nearestFloat(doubleValue()), nearestFloat(other.doubleValue()));
    case CompareType::Double: return isDoubleEqual(doubleValue(), other.doubleValue());
    case CompareType::Quad: {
        // Keeps int64 9007199254740993 apart from double 9007199254740992: the difference is
        // exactly 1, where double arithmetic would see none.
        Quad difference = quadValue(*this) - quadValue(other);
        if (difference < 0) difference = -difference;
        return difference <= kQuadEpsilon;
    }
    }
    return false;
}

bool QLNumber::lessThan(const QLNumber& other) const {
    // Bools have no order, neither among themselves nor against numbers.
    if (m_type == TYPE_BOOL || other.m_type == TYPE_BOOL) return false;
    if (isIntegerKind(m_type) && isIntegerKind(other.m_type)) return integerValue(*this) < integerValue(other);
    // Integer pairs have returned already, so a negative value here is a floating one and lies
    // below any unsigned number. The next line is the mirror case.
    if (isUnsignedKind(other.m_type) && doubleValue() < 0) return true;
    if (isUnsignedKind(m_type) && other.doubleValue() < 0) return false;
    switch (comparisonType(m_type, other.m_type)) {
    // No tolerance applies here, so 1.0f is less than the next float up and at the same time equal
    // to it under equalTo.
    case CompareType::Float: return nearestFloat(doubleValue()) < nearestFloat(other.doubleValue());
    case CompareType::Double: return doubleValue() < other.doubleValue();
    case CompareType::Quad: return quadValue(*this) < quadValue(other);
    }
    return false;
}

bool QLNumber::isEqual(const QLNumber& other) const { return equalTo(other); }
// Null is never equal. The same object is equal to itself without a look at its value, so this
// holds even for NaN.
bool QLNumber::isEqual(QLNumber* other) const { return other && (other == this || equalTo(*other)); }
// Plain values are wrapped in a temporary of the matching kind, so the kind rules of equalTo
// apply: isEqual(1) is false for a bool true.
bool QLNumber::isEqual(bool value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(int value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(unsigned int value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(float value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(double value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(int64_t value) const { return equalTo(QLNumber(value)); }
bool QLNumber::isEqual(uint64_t value) const { return equalTo(QLNumber(value)); }

bool QLNumber::operator<(const QLNumber& other) const { return lessThan(other); }
// In the pointer forms null ranks below every number: < and <= answer false, > and >= answer true.
bool QLNumber::operator<(QLNumber* other) const { return other && lessThan(*other); }
bool QLNumber::operator<=(const QLNumber& other) const { return lessThan(other) || equalTo(other); }
bool QLNumber::operator<=(QLNumber* other) const { return other && (other == this || *this <= *other); }
// Excludes equality explicitly, so a value above the other by no more than the tolerance is not
// greater.
bool QLNumber::operator>(const QLNumber& other) const { return !lessThan(other) && !equalTo(other); }
bool QLNumber::operator>(QLNumber* other) const { return !other || (other != this && *this > *other); }
bool QLNumber::operator>=(const QLNumber& other) const { return !lessThan(other); }
bool QLNumber::operator>=(QLNumber* other) const { return !other || !lessThan(*other); }

// Defines the ordering operators for one plain type by wrapping the value, so they follow the same
// rules as the number forms.
#define QLNUMBER_PLAIN_COMPARISONS(TYPE)                                                        \
    bool QLNumber::operator<(TYPE value) const { return *this < QLNumber(value); }             \
    bool QLNumber::operator<=(TYPE value) const { return *this <= QLNumber(value); }           \
    bool QLNumber::operator>(TYPE value) const { return *this > QLNumber(value); }             \
    bool QLNumber::operator>=(TYPE value) const { return *this >= QLNumber(value); }
// There is no row for bool, as lessThan gives bools no order.
QLNUMBER_PLAIN_COMPARISONS(int)
QLNUMBER_PLAIN_COMPARISONS(unsigned int)
QLNUMBER_PLAIN_COMPARISONS(float)
QLNUMBER_PLAIN_COMPARISONS(double)
QLNUMBER_PLAIN_COMPARISONS(int64_t)
QLNUMBER_PLAIN_COMPARISONS(uint64_t)
#undef QLNUMBER_PLAIN_COMPARISONS

// Arithmetic ----------------------------------------------------------------------------------

void QLNumber::apply(Operation operation, const QLNumber& other) {
    // The sum of two bools is their logical or, so true plus true stays true. Any other operation
    // with a bool on either side leaves the number unchanged.
    if (m_type == TYPE_BOOL || other.m_type == TYPE_BOOL) {
        if (operation == Operation::Add && m_type == other.m_type) {
            setValue(m_value.boolValue || other.m_value.boolValue);
        }
        return;
    }
    if (operation == Operation::Divide) {
        // An exact test without tolerance: dividing by 1e-20 goes ahead. It covers floating
        // divisors too, so dividing by 0.0 logs and keeps the old value instead of giving
        // infinity, and integer division below cannot meet a zero.
        const bool zero = isIntegerKind(other.m_type) ? other.integerBits() == 0 : other.doubleValue() == 0.0;
        if (zero) {
            engine::log("%s", kDivideByZeroWarning);
            return;
        }
    }
    // The number takes on this kind, so its type can change in place: an int 5 plus a double 0.5
    // becomes a double 5.5.
    const ValueType result = arithmeticKind(m_type, other.m_type, operation == Operation::Sub);
    // Generic so that two floats are computed as float and two doubles as double. Division sits
    // after the switch, which gives every path a return.
    const auto floating = [operation](auto a, auto b) {
        switch (operation) {
        case Operation::Add: return a + b;
        case Operation::Sub: return a - b;
        case Operation::Multiply: return a * b;
        case Operation::Divide: break;
        }
        return a / b;
    };
    if (result == TYPE_FLOAT) {
        // Both operands are rounded to float first, so int 16777217 takes part as 16777216.
        // Arguments are evaluated before setValue stores anything, so a number can be combined
        // with itself.
        setValue(floating(nearestFloat(doubleValue()), nearestFloat(other.doubleValue())));
        return;
    }
    if (result == TYPE_DOUBLE) {
        // A 64-bit integer operand is rounded to double here if it lies beyond 2^53.
        setValue(floating(doubleValue(), other.doubleValue()));
        return;
    }
    // Integers wrap: the arithmetic runs on unsigned 64-bit bits, cut to the result's width.
    const uint64_t a = integerBits();
    const uint64_t b = other.integerBits();
    uint64_t bits = 0;
    // Adding, subtracting and multiplying give the same low bits for signed and unsigned operands,
    // so one form serves all kinds. Division depends on the sign and needs a branch for each
    // result kind.
    switch (operation) {
    case Operation::Add: bits = a + b; break;
    case Operation::Sub: bits = a - b; break;
    case Operation::Multiply: bits = a * b; break;
    case Operation::Divide:
        if (result == TYPE_UINT) {
            bits = static_cast<uint32_t>(a) / static_cast<uint32_t>(b);
        } else if (result == TYPE_UINT64) {
            bits = a / b;
        } else if (result == TYPE_INT) {
            // Restores the signed operands from their low 32 bits, then divides toward zero: -7 /
            // 2 gives -3. A divisor of -1 is handled by negating the bits, since INT32_MIN / -1
            // would overflow.
            const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(a));
            const int32_t y = static_cast<int32_t>(static_cast<uint32_t>(b));
            // The one quotient that does not fit wraps back to the dividend.
            bits = (y == -1) ? static_cast<uint64_t>(0) - a : static_cast<uint64_t>(static_cast<int64_t>(x / y));
        } else {
            // Also serves mixed signs, because int with uint yields int64: int -6 / uint 4 gives
            // -1.
            const int64_t x = static_cast<int64_t>(a);
            const int64_t y = static_cast<int64_t>(b);
            bits = (y == -1) ? static_cast<uint64_t>(0) - a : static_cast<uint64_t>(x / y);
        }
        break;
    }
    switch (result) {
    // Cutting to 32 bits makes the wrap: int 2147483647 + 1 has the bits 0x80000000 and is stored
    // as -2147483648. Likewise uint 4294967295 + 1 becomes 0.
    case TYPE_INT: setValue(static_cast<int>(static_cast<uint32_t>(bits))); break;
    case TYPE_UINT: setValue(static_cast<unsigned int>(bits)); break;
    case TYPE_UINT64: setValue(bits); break;
    default: setValue(static_cast<int64_t>(bits)); break;
    }
}

void QLNumber::negate() {
    switch (m_type) {
    // Subtracts as unsigned because negating INT32_MIN as an int would overflow; that value stays
    // as it is.
    case TYPE_INT: setValue(static_cast<int>(static_cast<uint32_t>(0u - static_cast<uint32_t>(m_value.intValue)))); break;
    // Turns into an int64, which holds the negative of any uint: 4294967295 becomes -4294967295.
    case TYPE_UINT: setValue(-static_cast<int64_t>(m_value.uintValue)); break;
    case TYPE_FLOAT: setValue(-m_value.floatValue); break;
    case TYPE_DOUBLE: setValue(-m_value.doubleValue); break;
    case TYPE_INT64:
    // Negates the bits and stores an int64 for both kinds, so uint64 5 becomes int64 -5, and the
    // lowest int64 stays itself.
    case TYPE_UINT64: setValue(static_cast<int64_t>(static_cast<uint64_t>(0) - m_value.uint64Value)); break;
    case TYPE_BOOL: break;
    }
}

// Works on a copy, so this number keeps its value and kind.
QLNumber QLNumber::operator-() const {
    QLNumber copy(*this);
    copy.negate();
    return copy;
}

// The named methods change this number in place, including its kind, whereas the operators below
// return a new one.
void QLNumber::add(const QLNumber& other) { apply(Operation::Add, other); }
void QLNumber::sub(const QLNumber& other) { apply(Operation::Sub, other); }
void QLNumber::multiply(const QLNumber& other) { apply(Operation::Multiply, other); }
void QLNumber::divide(const QLNumber& other) { apply(Operation::Divide, other); }
// A null operand leaves the number unchanged.
void QLNumber::add(QLNumber* other) { if (other) apply(Operation::Add, *other); }
void QLNumber::sub(QLNumber* other) { if (other) apply(Operation::Sub, *other); }
void QLNumber::multiply(QLNumber* other) { if (other) apply(Operation::Multiply, *other); }
void QLNumber::divide(QLNumber* other) { if (other) apply(Operation::Divide, *other); }

// The result is returned by value, not autoreleased, and both operands stay as they were.
QLNumber QLNumber::operator+(const QLNumber& other) const { QLNumber copy(*this); copy.add(other); return copy; }
QLNumber QLNumber::operator-(const QLNumber& other) const { QLNumber copy(*this); copy.sub(other); return copy; }
QLNumber QLNumber::operator*(const QLNumber& other) const { QLNumber copy(*this); copy.multiply(other); return copy; }
QLNumber QLNumber::operator/(const QLNumber& other) const { QLNumber copy(*this); copy.divide(other); return copy; }
// With a null operand the result is a plain copy of this number.
QLNumber QLNumber::operator+(QLNumber* other) const { QLNumber copy(*this); copy.add(other); return copy; }
QLNumber QLNumber::operator-(QLNumber* other) const { QLNumber copy(*this); copy.sub(other); return copy; }
QLNumber QLNumber::operator*(QLNumber* other) const { QLNumber copy(*this); copy.multiply(other); return copy; }
QLNumber QLNumber::operator/(QLNumber* other) const { QLNumber copy(*this); copy.divide(other); return copy; }

// The plain type decides the operand's kind and through it the result's: adding 1 to an int keeps
// an int, adding 1.0f makes it a float.
#define QLNUMBER_PLAIN_ARITHMETIC(TYPE)                                                          \
    void QLNumber::add(TYPE value) { apply(Operation::Add, QLNumber(value)); }                  \
    void QLNumber::sub(TYPE value) { apply(Operation::Sub, QLNumber(value)); }                  \
    void QLNumber::multiply(TYPE value) { apply(Operation::Multiply, QLNumber(value)); }        \
    void QLNumber::divide(TYPE value) { apply(Operation::Divide, QLNumber(value)); }            \
    QLNumber QLNumber::operator+(TYPE value) const { return *this + QLNumber(value); }          \
    QLNumber QLNumber::operator-(TYPE value) const { return *this - QLNumber(value); }          \
    QLNumber QLNumber::operator*(TYPE value) const { return *this * QLNumber(value); }          \
    QLNumber QLNumber::operator/(TYPE value) const { return *this / QLNumber(value); }
QLNUMBER_PLAIN_ARITHMETIC(int)
QLNUMBER_PLAIN_ARITHMETIC(unsigned int)
QLNUMBER_PLAIN_ARITHMETIC(float)
QLNUMBER_PLAIN_ARITHMETIC(double)
QLNUMBER_PLAIN_ARITHMETIC(int64_t)
QLNUMBER_PLAIN_ARITHMETIC(uint64_t)
#undef QLNUMBER_PLAIN_ARITHMETIC

} // namespace quillo2d
