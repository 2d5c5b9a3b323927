/*
 * Holds a number in a tagged union: m_type says which member of m_value is live, and the two must
 * change together. Constructors, assignment and setValue put a number in; the value accessors read
 * it out as a chosen C++ type. The operators defined inline are thin: == and != go through
 * isEqual, and the compound assignments go through add, sub, multiply and divide, so behaviour is
 * changed in those methods. A box can be shared by reference, so an in-place change shows to each
 * holder, while the const arithmetic operators return a separate number.
 */
#pragma once
// The framework's reference-counted box for one number: every number inside a container, a JSON
// or property-list file, an archive or an event is one. It remembers its kind, converts between
// kinds (warning when the value does not fit), and compares and combines kinds by fixed rules.
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
// Only a pointer to Value is used in this header, so the forward declaration is enough and
// includers do not pull in the engine's value type.
class Value;
}

namespace quillo2d {

class QLNumber : public engine::Ref {
public:
    // The numbering does not rank the kinds by width: BOOL (2) sits above UINT (1), and INT64 (5)
    // above DOUBLE (4). Comparing two enumerators with < therefore says nothing about which kind
    // can hold the other.
    enum ValueType : int {
        TYPE_INT = 0,
        TYPE_UINT = 1,
        TYPE_BOOL = 2,
        TYPE_FLOAT = 3,
        TYPE_DOUBLE = 4,
        TYPE_INT64 = 5,
        TYPE_UINT64 = 6,
    };

    static QLNumber* create();
    // The argument's exact C++ type picks the overload: create(1) takes int, create(1u) unsigned
    // int, create(1.0f) float and create(1.0) double. Cast first when a particular kind is wanted,
    // for example for a 64-bit box made from a small literal.
    static QLNumber* create(bool value);
    static QLNumber* create(int value);
    static QLNumber* create(unsigned int value);
    static QLNumber* create(float value);
    static QLNumber* create(double value);
    static QLNumber* create(int64_t value);
    static QLNumber* create(uint64_t value);
    static QLNumber* create(const std::string& text);
    // A string literal would otherwise choose the bool overload.
    static QLNumber* create(const char* text);
    // Without this overload a Value pointer would convert to bool and choose create(bool).
    static QLNumber* create(const engine::Value* value);

    QLNumber();
    // The one-argument constructors from plain values are explicit, so a bare number never turns
    // into a temporary box during overload resolution. That is why the methods below have a
    // separate overload for each plain type. Code that uses new directly, as QLPlistHelper does,
    // owns the first reference.
    explicit QLNumber(bool value);
    explicit QLNumber(int value);
    explicit QLNumber(unsigned int value);
    explicit QLNumber(float value);
    explicit QLNumber(double value);
    explicit QLNumber(int64_t value);
    explicit QLNumber(uint64_t value);
    explicit QLNumber(const std::string& text);
    explicit QLNumber(const char* text);
    QLNumber(const QLNumber& other);
    // Takes the number held by another box. An exact pointer overload is needed because a pointer
    // otherwise converts to bool; for the same reason pass a non-const pointer, since a const
    // QLNumber* does not match this parameter.
    explicit QLNumber(QLNumber* other);
    ~QLNumber() override = default;

    QLNumber& operator=(const QLNumber& other);
    QLNumber& operator=(QLNumber* other);
    // Assigning a plain value writes into this existing object, so its address and its holders
    // stay as they are and they see the new number. There is no assignment from text; text goes in
    // through a constructor or create.
    QLNumber& operator=(bool value);
    QLNumber& operator=(int value);
    QLNumber& operator=(unsigned int value);
    QLNumber& operator=(float value);
    QLNumber& operator=(double value);
    QLNumber& operator=(int64_t value);
    QLNumber& operator=(uint64_t value);

    // Tells which accessor reads the stored number in its own kind. QLPlistHelper switches on it
    // to pick the matching engine value.
    ValueType valueType() const { return m_type; }

    void setValue(bool value);
    void setValue(int value);
    void setValue(unsigned int value);
    void setValue(float value);
    void setValue(double value);
    void setValue(int64_t value);
    void setValue(uint64_t value);

    // The accessors are const, so asking for another type leaves the stored kind alone: reading an
    // int box through floatValue does not make it a float box.
    bool boolValue() const;
    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    int64_t int64Value() const;
    uint64_t uint64Value() const;

    // Absolute tolerances of one machine epsilon, not relative ones.
    static bool isFloatEqual(float a, float b);
    // Because the tolerance is absolute, it suits values near 1. Floats near 1000 lie about
    // 0.00006 apart, far more than the float epsilon of about 0.00000012, so there only identical
    // values match, while 0.00000001 and 0.00000002 count as equal.
    static bool isDoubleEqual(double a, double b);

    // Comparisons. A plain operand behaves as a number of its own kind.
    bool isEqual(const QLNumber& other) const;
    // Compares the numbers held, not the addresses, so two different boxes can be equal. To test
    // for the same object, compare two pointers directly.
    bool isEqual(QLNumber* other) const;
    bool isEqual(bool value) const;
    bool isEqual(int value) const;
    bool isEqual(unsigned int value) const;
    bool isEqual(float value) const;
    bool isEqual(double value) const;
    bool isEqual(int64_t value) const;
    bool isEqual(uint64_t value) const;

    bool operator==(const QLNumber& other) const { return isEqual(other); }
    bool operator==(QLNumber* other) const { return isEqual(other); }
    bool operator==(bool value) const { return isEqual(value); }
    bool operator==(int value) const { return isEqual(value); }
    bool operator==(unsigned int value) const { return isEqual(value); }
    bool operator==(float value) const { return isEqual(value); }
    bool operator==(double value) const { return isEqual(value); }
    bool operator==(int64_t value) const { return isEqual(value); }
    bool operator==(uint64_t value) const { return isEqual(value); }

    // Each != is the exact negation of the isEqual overload for the same operand type, so a pair
    // of operands is never both equal and unequal, whatever isEqual decides for a null pointer.
    bool operator!=(const QLNumber& other) const { return !isEqual(other); }
    bool operator!=(QLNumber* other) const { return !isEqual(other); }
    bool operator!=(bool value) const { return !isEqual(value); }
    bool operator!=(int value) const { return !isEqual(value); }
    bool operator!=(unsigned int value) const { return !isEqual(value); }
    bool operator!=(float value) const { return !isEqual(value); }
    bool operator!=(double value) const { return !isEqual(value); }
    bool operator!=(int64_t value) const { return !isEqual(value); }
    bool operator!=(uint64_t value) const { return !isEqual(value); }

    // The orderings and the arithmetic have no bool overload, unlike equality. A bool operand is
    // promoted to int, so comparing with true uses the int overload with 1.
    bool operator<(const QLNumber& other) const;
    bool operator<(QLNumber* other) const;
    bool operator<(int value) const;
    bool operator<(unsigned int value) const;
    bool operator<(float value) const;
    bool operator<(double value) const;
    bool operator<(int64_t value) const;
    bool operator<(uint64_t value) const;

    bool operator<=(const QLNumber& other) const;
    bool operator<=(QLNumber* other) const;
    bool operator<=(int value) const;
    bool operator<=(unsigned int value) const;
    bool operator<=(float value) const;
    bool operator<=(double value) const;
    bool operator<=(int64_t value) const;
    bool operator<=(uint64_t value) const;

    bool operator>(const QLNumber& other) const;
    bool operator>(QLNumber* other) const;
    bool operator>(int value) const;
    bool operator>(unsigned int value) const;
    bool operator>(float value) const;
    bool operator>(double value) const;
    bool operator>(int64_t value) const;
    bool operator>(uint64_t value) const;

    bool operator>=(const QLNumber& other) const;
    bool operator>=(QLNumber* other) const;
    bool operator>=(int value) const;
    bool operator>=(unsigned int value) const;
    bool operator>=(float value) const;
    bool operator>=(double value) const;
    bool operator>=(int64_t value) const;
    bool operator>=(uint64_t value) const;

    // In-place arithmetic; a null pointer operand changes nothing.
    void add(const QLNumber& other);
    // The pointer overloads let a box taken from a container be used without dereferencing it
    // first.
    void add(QLNumber* other);
    void add(int value);
    void add(unsigned int value);
    void add(float value);
    void add(double value);
    void add(int64_t value);
    void add(uint64_t value);

    void sub(const QLNumber& other);
    void sub(QLNumber* other);
    void sub(int value);
    void sub(unsigned int value);
    void sub(float value);
    void sub(double value);
    void sub(int64_t value);
    void sub(uint64_t value);

    void multiply(const QLNumber& other);
    void multiply(QLNumber* other);
    void multiply(int value);
    void multiply(unsigned int value);
    void multiply(float value);
    void multiply(double value);
    void multiply(int64_t value);
    void multiply(uint64_t value);

    void divide(const QLNumber& other);
    void divide(QLNumber* other);
    void divide(int value);
    void divide(unsigned int value);
    void divide(float value);
    void divide(double value);
    void divide(int64_t value);
    void divide(uint64_t value);

    // Returns this box, so calls can be chained: with an int box of 4, (n += 2) *= 3 leaves 18 in
    // it. For a null pointer operand the unchanged box comes back.
    QLNumber& operator+=(const QLNumber& other) { add(other); return *this; }
    QLNumber& operator+=(QLNumber* other) { add(other); return *this; }
    QLNumber& operator+=(int value) { add(value); return *this; }
    QLNumber& operator+=(unsigned int value) { add(value); return *this; }
    QLNumber& operator+=(float value) { add(value); return *this; }
    QLNumber& operator+=(double value) { add(value); return *this; }
    QLNumber& operator+=(int64_t value) { add(value); return *this; }
    QLNumber& operator+=(uint64_t value) { add(value); return *this; }

    QLNumber& operator-=(const QLNumber& other) { sub(other); return *this; }
    QLNumber& operator-=(QLNumber* other) { sub(other); return *this; }
    QLNumber& operator-=(int value) { sub(value); return *this; }
    QLNumber& operator-=(unsigned int value) { sub(value); return *this; }
    QLNumber& operator-=(float value) { sub(value); return *this; }
    QLNumber& operator-=(double value) { sub(value); return *this; }
    QLNumber& operator-=(int64_t value) { sub(value); return *this; }
    QLNumber& operator-=(uint64_t value) { sub(value); return *this; }

    QLNumber& operator*=(const QLNumber& other) { multiply(other); return *this; }
    QLNumber& operator*=(QLNumber* other) { multiply(other); return *this; }
    QLNumber& operator*=(int value) { multiply(value); return *this; }
    QLNumber& operator*=(unsigned int value) { multiply(value); return *this; }
    QLNumber& operator*=(float value) { multiply(value); return *this; }
    QLNumber& operator*=(double value) { multiply(value); return *this; }
    QLNumber& operator*=(int64_t value) { multiply(value); return *this; }
    QLNumber& operator*=(uint64_t value) { multiply(value); return *this; }

    QLNumber& operator/=(const QLNumber& other) { divide(other); return *this; }
    QLNumber& operator/=(QLNumber* other) { divide(other); return *this; }
    QLNumber& operator/=(int value) { divide(value); return *this; }
    QLNumber& operator/=(unsigned int value) { divide(value); return *this; }
    QLNumber& operator/=(float value) { divide(value); return *this; }
    QLNumber& operator/=(double value) { divide(value); return *this; }
    QLNumber& operator/=(int64_t value) { divide(value); return *this; }
    QLNumber& operator/=(uint64_t value) { divide(value); return *this; }

    // The result is returned by value and lives in the caller's scope, not on the heap. Do not
    // hand its address to a container or other holder that keeps references; box the result with
    // create for that.
    QLNumber operator+(const QLNumber& other) const;
    QLNumber operator+(QLNumber* other) const;
    QLNumber operator+(int value) const;
    QLNumber operator+(unsigned int value) const;
    QLNumber operator+(float value) const;
    QLNumber operator+(double value) const;
    QLNumber operator+(int64_t value) const;
    QLNumber operator+(uint64_t value) const;

    QLNumber operator-(const QLNumber& other) const;
    QLNumber operator-(QLNumber* other) const;
    QLNumber operator-(int value) const;
    QLNumber operator-(unsigned int value) const;
    QLNumber operator-(float value) const;
    QLNumber operator-(double value) const;
    QLNumber operator-(int64_t value) const;
    QLNumber operator-(uint64_t value) const;

    QLNumber operator*(const QLNumber& other) const;
    QLNumber operator*(QLNumber* other) const;
    QLNumber operator*(int value) const;
    QLNumber operator*(unsigned int value) const;
    QLNumber operator*(float value) const;
    QLNumber operator*(double value) const;
    QLNumber operator*(int64_t value) const;
    QLNumber operator*(uint64_t value) const;

    QLNumber operator/(const QLNumber& other) const;
    QLNumber operator/(QLNumber* other) const;
    QLNumber operator/(int value) const;
    QLNumber operator/(unsigned int value) const;
    QLNumber operator/(float value) const;
    QLNumber operator/(double value) const;
    QLNumber operator/(int64_t value) const;
    QLNumber operator/(uint64_t value) const;

    // Flips the sign inside this box, so other holders see it; the unary minus below is const and
    // returns a separate number instead.
    void negate();
    QLNumber operator-() const;

private:
    // Lets apply receive the wanted arithmetic operation as an argument.
    enum class Operation { Add, Sub, Multiply, Divide };

    void setFromText(const std::string& text);
    void apply(Operation operation, const QLNumber& other);
    bool equalTo(const QLNumber& other) const;
    bool lessThan(const QLNumber& other) const;
    // The two's-complement bits of an integer kind widened to 64 (int sign-extended).
    uint64_t integerBits() const;

    // Only the member of the current kind is meaningful.
    union Storage {
        // The members share the same bytes and no conversion happens between them: the bits of the
        // int 1 taken as a float are about 1.4e-45, not 1.0. Pick the member by m_type and convert
        // from there.
        bool boolValue;
        int32_t intValue;
        uint32_t uintValue;
        float floatValue;
        double doubleValue;
        int64_t int64Value;
        uint64_t uint64Value;
    } m_value;
    // Must be set whenever m_value is written, because the union itself does not record which
    // member is live.
    ValueType m_type;
};

} // namespace quillo2d
