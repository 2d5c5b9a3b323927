/*
 * Pins down how a QLNumber picks its kind and how that kind steers conversion, comparison and
 * arithmetic. The tests are largely tables: each row builds its operands, runs one operation and
 * compares both kind and value, since a right value of the wrong kind would change later results.
 * describe joins the two into one text, and exactValue reads the value without rounding. Where
 * warnings matter, a LogCapture is opened for each row, so that silence is checked as strictly as
 * a message.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "framework/core/QLNumber.h"

using quillo2d::QLNumber;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Compared with the whole logged line, so a change in wording breaks the division test.
const char* const kDivideWarning = "Warning: QLNumber divide 0 is illegal!";

// Each kind is read through its own getter, so nothing is converted and no warning arises; callers
// rely on that when they call it inside an open LogCapture. std::to_string prints six decimals, so
// 3.5 gives "3.500000" and 1e-20 looks like zero.
std::string describe(const QLNumber& n) {
    switch (n.valueType()) {
    case QLNumber::TYPE_BOOL: return n.boolValue() ? "bool true" : "bool false";
    case QLNumber::TYPE_INT: return "int " + std::to_string(n.intValue());
    case QLNumber::TYPE_UINT: return "uint " + std::to_string(n.uintValue());
    case QLNumber::TYPE_FLOAT: return "float " + std::to_string(n.floatValue());
    case QLNumber::TYPE_DOUBLE: return "double " + std::to_string(n.doubleValue());
    case QLNumber::TYPE_INT64: return "int64 " + std::to_string(n.int64Value());
    case QLNumber::TYPE_UINT64: return "uint64 " + std::to_string(n.uint64Value());
    }
    return "?";
}

// The value held, exactly, whatever the kind (80-bit long double holds every 64-bit integer).
long double exactValue(const QLNumber& n) {
    engine::LogCapture quiet;
    switch (n.valueType()) {
    case QLNumber::TYPE_INT64: return n.int64Value();
    case QLNumber::TYPE_UINT64: return n.uint64Value();
    default: return n.doubleValue();
    }
}

} // namespace

// The words for true and false are recognised in any of the shown letter cases, and before the
// search for an 'e', or "False" would be a double. After that a point or an 'e' makes a double,
// even in a word: "Yes" and "none" become double 0. Text without a leading number gives 0, and
// "0x10" stops at the x.
TEST(QLNumber, TextChoosesKindAndValue) {
    // Whole numbers become int from -2147483647 to 2147483647 and int64 beyond. INT_MIN already
    // counts as beyond, although it would fit. Digits too large for 64 bits stop at INT64_MAX.
    struct Case {
        const char* text;
        QLNumber::ValueType type;
        long double value;
    } cases[] = {
        {"", QLNumber::TYPE_INT, 0},
        {"TRUE", QLNumber::TYPE_BOOL, 1},
        {"False", QLNumber::TYPE_BOOL, 0},
        {"1e3", QLNumber::TYPE_DOUBLE, 1000},
        {"1.5", QLNumber::TYPE_DOUBLE, 1.5},
        {"Yes", QLNumber::TYPE_DOUBLE, 0},
        {"none", QLNumber::TYPE_DOUBLE, 0},
        {"42", QLNumber::TYPE_INT, 42},
        {"2147483647", QLNumber::TYPE_INT, 2147483647},
        {"-2147483647", QLNumber::TYPE_INT, -2147483647},
        {"2147483648", QLNumber::TYPE_INT64, 2147483648.0L},
        {"-2147483648", QLNumber::TYPE_INT64, -2147483648.0L},
        {"3000000000", QLNumber::TYPE_INT64, 3000000000.0L},
        {"99999999999999999999", QLNumber::TYPE_INT64, static_cast<long double>(INT64_MAX)},
        {"abc", QLNumber::TYPE_INT, 0},
        {"0x10", QLNumber::TYPE_INT, 0},
    };
    for (const auto& c : cases) {
        QLNumber n{std::string(c.text)};
        EXPECT_EQ(n.valueType(), c.type) << c.text;
        EXPECT_EQ(exactValue(n), c.value) << c.text;
        engine::AutoreleasePool pool;
        // The factory must follow the same rules as the constructor. The pool inside the loop
        // frees each created number at the end of its round.
        QLNumber* created = QLNumber::create(c.text);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->valueType(), c.type) << c.text;
    }
}

// The value's tag decides, so a byte widens to int and a float stays a float. Text goes through
// the same rules as a number built from text, which makes "2e3" a double. A container, an empty
// value and a null pointer all give int 0 and never a null result.
TEST(QLNumber, PropertyListValueChoosesKindByTag) {
    engine::AutoreleasePool pool;
    struct Case {
        engine::Value value;
        QLNumber::ValueType type;
        double number;
    } cases[] = {
        {engine::Value(static_cast<unsigned char>(5)), QLNumber::TYPE_INT, 5},
        {engine::Value(-3), QLNumber::TYPE_INT, -3},
        {engine::Value(7u), QLNumber::TYPE_UINT, 7},
        {engine::Value(1.5f), QLNumber::TYPE_FLOAT, 1.5},
        {engine::Value(2.25), QLNumber::TYPE_DOUBLE, 2.25},
        {engine::Value(true), QLNumber::TYPE_BOOL, 1},
        {engine::Value("2e3"), QLNumber::TYPE_DOUBLE, 2000},
        {engine::Value("12"), QLNumber::TYPE_INT, 12},
        {engine::Value(engine::ValueVector{engine::Value(4)}), QLNumber::TYPE_INT, 0},
        {engine::Value(), QLNumber::TYPE_INT, 0},
    };
    for (const auto& c : cases) {
        QLNumber* n = QLNumber::create(&c.value);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->valueType(), c.type) << c.value.getDescription();
        EXPECT_EQ(n->doubleValue(), c.number) << c.value.getDescription();
    }
    // The cast selects the overload, since a bare nullptr would fit more than one pointer
    // parameter.
    QLNumber* fromNull = QLNumber::create(static_cast<const engine::Value*>(nullptr));
    ASSERT_NE(fromNull, nullptr);
    EXPECT_EQ(describe(*fromNull), "int 0");
}

// Integers narrow by keeping their low bits: 4294967301 is 2^32 + 5 and gives 5. Floating values
// are clamped to an integer's range, so 1e10 gives INT_MAX, while NaN gives 0 and negatives give 0
// for unsigned getters. A float beyond the int range is clamped silently, whereas a double warns.
TEST(QLNumber, GettersConvertAndWarnExactlyWhereTheTableSays) {
    enum Getter { Bool, Int, UInt, Float, Double, Int64, UInt64 };
    // A warning does not always mean a changed value. From int64 to float it starts at 8388608,
    // which is 2^23 and still exact, and INT32_MIN held as int64 warns when read as int. For bool,
    // zero is judged by the epsilon of the kind: 1e-8 is zero as a float but not as a double.
    struct Case {
        QLNumber number;
        Getter getter;
        long double expected;
        const char* warning; // the pair named in the warning, or null for silence
    } cases[] = {
        {QLNumber(4294967295u), Int, -1, "unsigned to int"},
        {QLNumber(2147483647u), Int, 2147483647, nullptr},
        {QLNumber(-1), UInt64, 18446744073709551615.0L, "int to uint64"},
        {QLNumber(-5), UInt, 4294967291.0L, "int to uint"},
        {QLNumber(-3.7f), UInt, 0, "float to uint"},
        {QLNumber(-3.7f), Int, -3, nullptr},
        {QLNumber(3e9f), Int, INT_MAX, nullptr},
        {QLNumber(1e20f), Int64, static_cast<long double>(INT64_MAX), nullptr},
        {QLNumber(-1.0f), UInt64, 0, "float to uint64"},
        {QLNumber(1e10), Int, INT_MAX, "double to int"},
        {QLNumber(-1e10), Int, INT_MIN, "double to int"},
        {QLNumber(2147483647.5), Int, INT_MAX, "double to int"},
        {QLNumber(kNaN), Int, 0, nullptr},
        {QLNumber(kNaN), UInt, 0, nullptr},
        {QLNumber(kNaN), Int64, 0, nullptr},
        {QLNumber(kNaN), Bool, 1, nullptr},
        {QLNumber(-1.0), UInt, 0, "double to uint"},
        {QLNumber(-1.0), UInt64, 0, "double to uint64"},
        {QLNumber(1e300), Int64, static_cast<long double>(INT64_MAX), nullptr},
        {QLNumber(1e39), Float, std::numeric_limits<float>::infinity(), "double to float"},
        {QLNumber(3.4028235e38), Float, FLT_MAX, "double to float"},
        {QLNumber(static_cast<double>(FLT_MAX)), Float, FLT_MAX, nullptr},
        {QLNumber(static_cast<int64_t>(8388608)), Float, 8388608, "int64 to float"},
        {QLNumber(static_cast<int64_t>(8388607)), Float, 8388607, nullptr},
        {QLNumber(static_cast<int64_t>(-8388608)), Float, -8388608, "int64 to float"},
        {QLNumber(static_cast<int64_t>(INT32_MIN)), Int, INT32_MIN, "int64 to int"},
        {QLNumber(static_cast<int64_t>(-2147483647)), Int, -2147483647, nullptr},
        {QLNumber(static_cast<int64_t>(4294967301LL)), Int, 5, "int64 to int"},
        {QLNumber(static_cast<int64_t>(4294967301LL)), UInt, 5, "int64 to uint"},
        {QLNumber(static_cast<int64_t>(-1)), UInt, 4294967295.0L, "int64 to uint"},
        {QLNumber(static_cast<int64_t>(-1)), UInt64, 18446744073709551615.0L, "int64 to uint64"},
        {QLNumber(static_cast<uint64_t>(3000000000ULL)), Int, -1294967296.0L, "uint64 to int"},
        {QLNumber(static_cast<uint64_t>(4294967296ULL)), UInt, 0, "uint64 to uint"},
        {QLNumber(static_cast<uint64_t>(1ULL << 63)), Int64, static_cast<long double>(INT64_MIN), "uint64 to int64"},
        {QLNumber(UINT64_MAX), Float, 18446744073709551616.0L, nullptr},
        {QLNumber(1e-8f), Bool, 0, nullptr},
        {QLNumber(1e-8), Bool, 1, nullptr},
        {QLNumber(true), Double, 1, nullptr},
        {QLNumber(true), UInt64, 1, nullptr},
    };
    for (const auto& c : cases) {
        // Opened anew for each row, so the lines counted below come from this one getter.
        engine::LogCapture log;
        long double got = 0;
        switch (c.getter) {
        case Bool: got = c.number.boolValue(); break;
        case Int: got = c.number.intValue(); break;
        case UInt: got = c.number.uintValue(); break;
        case Float: got = c.number.floatValue(); break;
        case Double: got = c.number.doubleValue(); break;
        case Int64: got = c.number.int64Value(); break;
        case UInt64: got = c.number.uint64Value(); break;
        }
        const std::string name = describe(c.number) + " getter " + std::to_string(c.getter);
        EXPECT_EQ(got, c.expected) << name;
        if (c.warning) {
            // An assertion and not an expectation, because the next line reads the first entry.
            ASSERT_EQ(log.lines().size(), 1u) << name;
            EXPECT_EQ(log.lines()[0], std::string("Warning: QLNumber cast ") + c.warning + " overflow!") << name;
        } else {
            EXPECT_TRUE(log.lines().empty()) << name;
        }
    }
}

// Mixed signs compare by value, so -1 is below 0u, unlike in plain C++. Floating kinds allow a
// tolerance in the equality test but not in the order, so 1.0f and 1.0000001f are both equal and
// less. A bool is neither equal to nor less than a number of another kind, whichever side it
// stands on.
TEST(QLNumber, ComparesAcrossKinds) {
    struct Case {
        QLNumber a, b;
        bool equal, less;
    } cases[] = {
        {QLNumber(-1), QLNumber(0u), false, true},
        {QLNumber(-1), QLNumber(UINT64_MAX), false, true},
        {QLNumber(4294967295u), QLNumber(static_cast<int64_t>(4294967295LL)), true, false},
        {QLNumber(static_cast<int64_t>(INT64_MAX)), QLNumber(static_cast<uint64_t>(INT64_MAX)), true, false},
        {QLNumber(0.1), QLNumber(0.1f), false, true},
        {QLNumber(1.0f), QLNumber(1.0000001f), true, true},
        {QLNumber(true), QLNumber(true), true, false},
        {QLNumber(true), QLNumber(1), false, false},
        {QLNumber(1), QLNumber(true), false, false},
        {QLNumber(-1.0f), QLNumber(0u), false, true},
        {QLNumber(0u), QLNumber(-1.0f), false, false},
        {QLNumber(-0.0), QLNumber(static_cast<uint64_t>(0)), true, false},
        // int with float compares in float, where 16777217 rounds to 16777216.
        {QLNumber(16777217), QLNumber(16777216.0f), true, false},
        {QLNumber(16777217u), QLNumber(16777216.0f), false, false},
        {QLNumber(kNaN), QLNumber(kNaN), false, false},
        // 64-bit integers with floating values compare in binary128 with the tolerance 2^-112:
        // 1e-20 is far below the 80-bit epsilon but far above 2^-112.
        {QLNumber(static_cast<int64_t>(0)), QLNumber(1e-20), false, true},
        {QLNumber(static_cast<int64_t>(0)), QLNumber(1e-40), true, true},
        {QLNumber(static_cast<uint64_t>(0)), QLNumber(1e-30f), false, true},
        {QLNumber(0), QLNumber(1e-20), true, true},
        {QLNumber(static_cast<int64_t>((1LL << 53) + 1)), QLNumber(9007199254740992.0), false, false},
        {QLNumber(UINT64_MAX), QLNumber(18446744073709551616.0), false, true},
        {QLNumber(static_cast<int64_t>(1LL << 62)), QLNumber(4611686018427387904.0f), true, false},
    };
    for (const auto& c : cases) {
        const std::string name = describe(c.a) + " vs " + describe(c.b);
        EXPECT_EQ(c.a.isEqual(c.b), c.equal) << name;
        EXPECT_EQ(c.a == c.b, c.equal) << name;
        EXPECT_EQ(c.a != c.b, !c.equal) << name;
        EXPECT_EQ(c.a < c.b, c.less) << name;
        EXPECT_EQ(c.a <= c.b, c.less || c.equal) << name;
        // The four other operators are derived from equal and less. Whatever is neither, such as
        // NaN with NaN or a bool with an int, therefore counts as greater, and a pair that is both
        // equal and less fails the test for greater or equal.
        EXPECT_EQ(c.a > c.b, !c.less && !c.equal) << name;
        EXPECT_EQ(c.a >= c.b, !c.less) << name;
    }
}

// A bare operand takes the kind of its C++ type, so the suffix matters. An int is never equal to
// true, and a bool number counts as at least 5 because it is not less than it.
TEST(QLNumber, PlainOperandsActAsNumbersOfTheirKind) {
    const QLNumber minusOne(-1);
    EXPECT_TRUE(minusOne < 0u);
    EXPECT_FALSE(minusOne == UINT64_MAX);
    EXPECT_TRUE(minusOne == -1);
    EXPECT_TRUE(minusOne == static_cast<int64_t>(-1));
    EXPECT_FALSE(minusOne == true);
    EXPECT_TRUE(QLNumber(true) == true);
    EXPECT_TRUE(QLNumber(true) >= 5);
    EXPECT_TRUE(QLNumber(2.5) > 2.4f);
    EXPECT_TRUE(QLNumber(2.5f) <= 2.5);
}

TEST(QLNumber, PointerOperandsHandleNullAndSelf) {
    // Identity is checked before value, so even a NaN equals a pointer to itself.
    QLNumber n(kNaN); // unequal to itself by value, yet the same object
    QLNumber* self = &n;
    // A typed null picks the pointer overloads. In comparisons null ranks below every number, and
    // in arithmetic it leaves the number as it is.
    QLNumber* none = nullptr;
    EXPECT_FALSE(n.isEqual(none));
    EXPECT_FALSE(n == none);
    EXPECT_TRUE(n != none);
    EXPECT_FALSE(n < none);
    EXPECT_FALSE(n <= none);
    EXPECT_TRUE(n > none);
    EXPECT_TRUE(n >= none);
    EXPECT_TRUE(n.isEqual(self));
    EXPECT_FALSE(n != self);
    EXPECT_TRUE(n <= self);
    EXPECT_FALSE(n > self);

    QLNumber five(5);
    five.add(none);
    five /= none;
    EXPECT_EQ(describe(five), "int 5");
    EXPECT_EQ(describe(five + none), "int 5");
    // The operand is the number being changed, so its value must be read before the result is
    // stored: 5 + 5 gives 10.
    five.add(&five);
    EXPECT_EQ(describe(five), "int 10");
    QLNumber other(3);
    EXPECT_TRUE(five > &other);
}

// Two values of the same integer kind keep it and wrap, except that unsigned subtraction gives
// int64, so 3u - 5u is -2. Mixing signed with unsigned gives int64 as well. A float stays a float
// beside 32-bit integers but becomes a double beside 64-bit ones. A bool operand changes nothing,
// except that false plus true is true.
TEST(QLNumber, ArithmeticResultKindsAndWrapping) {
    enum Op { Add, Sub, Mul, Div };
    // INT_MIN divided by -1 must wrap back to INT_MIN, since the plain C++ division is undefined
    // and can stop the process. UINT64_MAX combined with a signed operand is taken as -1, so
    // dividing it by -1 gives 1.
    struct Case {
        QLNumber a;
        Op op;
        QLNumber b;
        const char* result;
    } cases[] = {
        {QLNumber(7), Div, QLNumber(2), "int 3"},
        {QLNumber(-7), Div, QLNumber(2), "int -3"},
        {QLNumber(7), Div, QLNumber(2.0f), "float 3.500000"},
        {QLNumber(3u), Sub, QLNumber(5u), "int64 -2"},
        {QLNumber(3u), Add, QLNumber(5u), "uint 8"},
        {QLNumber(4294967295u), Add, QLNumber(1u), "uint 0"},
        {QLNumber(4294967295u), Add, QLNumber(1), "int64 4294967296"},
        {QLNumber(7u), Mul, QLNumber(2), "int64 14"},
        {QLNumber(-7), Div, QLNumber(2u), "int64 -3"},
        {QLNumber(INT_MAX), Add, QLNumber(1), "int -2147483648"},
        {QLNumber(INT_MIN), Div, QLNumber(-1), "int -2147483648"},
        {QLNumber(INT_MIN), Mul, QLNumber(-1), "int -2147483648"},
        {QLNumber(INT64_MIN), Div, QLNumber(static_cast<int64_t>(-1)), "int64 -9223372036854775808"},
        {QLNumber(INT64_MIN), Div, QLNumber(-1), "int64 -9223372036854775808"},
        {QLNumber(INT64_MAX), Add, QLNumber(1), "int64 -9223372036854775808"},
        {QLNumber(UINT64_MAX), Add, QLNumber(1), "int64 0"},
        {QLNumber(UINT64_MAX), Div, QLNumber(static_cast<int64_t>(-1)), "int64 1"},
        {QLNumber(static_cast<uint64_t>(10)), Div, QLNumber(3u), "uint64 3"},
        {QLNumber(UINT64_MAX), Div, QLNumber(static_cast<uint64_t>(2)), "uint64 9223372036854775807"},
        {QLNumber(static_cast<uint64_t>(1ULL << 63)), Mul, QLNumber(2u), "uint64 0"},
        {QLNumber(static_cast<uint64_t>(5)), Sub, QLNumber(static_cast<uint64_t>(7)), "int64 -2"},
        {QLNumber(1.5f), Add, QLNumber(1.0), "double 2.500000"},
        {QLNumber(static_cast<int64_t>(3)), Mul, QLNumber(2.0f), "double 6.000000"},
        {QLNumber(1.0f), Add, QLNumber(static_cast<uint64_t>(1)), "double 2.000000"},
        {QLNumber(2.0f), Mul, QLNumber(3u), "float 6.000000"},
        {QLNumber(false), Add, QLNumber(true), "bool true"},
        {QLNumber(false), Add, QLNumber(false), "bool false"},
        {QLNumber(1), Add, QLNumber(true), "int 1"},
        {QLNumber(true), Add, QLNumber(1), "bool true"},
        {QLNumber(true), Mul, QLNumber(false), "bool true"},
        {QLNumber(true), Sub, QLNumber(true), "bool true"},
        {QLNumber(9), Div, QLNumber(true), "int 9"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        QLNumber n(c.a);
        switch (c.op) {
        case Add: n.add(c.b); break;
        case Sub: n.sub(c.b); break;
        case Mul: n.multiply(c.b); break;
        case Div: n.divide(c.b); break;
        }
        const std::string name = describe(c.a) + " op " + std::to_string(c.op) + " " + describe(c.b);
        EXPECT_EQ(describe(n), c.result) << name;
        // Wrapping in arithmetic is silent, while a getter may warn about the same kind of
        // overflow.
        EXPECT_TRUE(log.lines().empty()) << name;
    }
}

// Zero of any numeric kind counts, negative zero included. The quotient then keeps the dividend's
// kind as well as its value: int 5 divided by 0.0 stays int 5 and does not become a double.
TEST(QLNumber, DivisionByZeroLeavesTheNumberAndWarns) {
    const QLNumber divisors[] = {QLNumber(0), QLNumber(0u), QLNumber(0.0), QLNumber(-0.0),
                                 QLNumber(0.0f), QLNumber(static_cast<int64_t>(0)), QLNumber(static_cast<uint64_t>(0))};
    const QLNumber dividends[] = {QLNumber(5), QLNumber(1.5f), QLNumber(static_cast<uint64_t>(9))};
    for (const QLNumber& dividend : dividends) {
        for (const QLNumber& divisor : divisors) {
            engine::LogCapture log;
            const QLNumber quotient = dividend / divisor;
            const std::string name = describe(dividend) + " / " + describe(divisor);
            EXPECT_EQ(describe(quotient), describe(dividend)) << name;
            ASSERT_EQ(log.lines().size(), 1u) << name;
            EXPECT_EQ(log.lines()[0], kDivideWarning) << name;
        }
    }
    QLNumber n(1.0);
    // NaN is not zero, so this division is carried out and its result is NaN.
    n /= kNaN;
    EXPECT_TRUE(std::isnan(n.doubleValue()));
}

// Binary operators leave both operands alone, while the compound forms change the left one, kind
// included: int 1 plus 2.5 becomes double 3.5. Negating an unsigned number gives int64, where
// UINT64_MAX is read as -1 and turns into 1. INT_MIN and INT64_MIN have no positive counterpart
// and stay as they are, and so does a bool.
TEST(QLNumber, OperatorsWorkOnACopyAndNegationWraps) {
    const QLNumber five(5);
    const QLNumber product = five * 3;
    EXPECT_EQ(describe(product), "int 15");
    EXPECT_EQ(describe(five), "int 5");
    QLNumber sum(1);
    sum += 2.5;
    EXPECT_EQ(describe(sum), "double 3.500000");

    struct Case {
        QLNumber n;
        const char* negated;
    } cases[] = {
        {QLNumber(INT_MIN), "int -2147483648"},
        {QLNumber(7), "int -7"},
        {QLNumber(5u), "int64 -5"},
        {QLNumber(1.5f), "float -1.500000"},
        {QLNumber(-2.0), "double 2.000000"},
        {QLNumber(INT64_MIN), "int64 -9223372036854775808"},
        {QLNumber(UINT64_MAX), "int64 1"},
        {QLNumber(true), "bool true"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(-c.n), c.negated) << describe(c.n);
    }
}

// Assignment discards the old kind completely, unlike the compound operators, which combine kinds.
// Assigning a null pointer resets the number to int 0, where adding a null pointer would have left
// it alone.
TEST(QLNumber, AssignmentReplacesKindAndValue) {
    QLNumber n(2.5);
    n = n;
    EXPECT_EQ(describe(n), "double 2.500000");
    n = static_cast<uint64_t>(9);
    EXPECT_EQ(describe(n), "uint64 9");
    QLNumber* none = nullptr;
    n = none;
    EXPECT_EQ(describe(n), "int 0");
    QLNumber other(true);
    n = &other;
    EXPECT_EQ(describe(n), "bool true");
    EXPECT_EQ(describe(QLNumber(none)), "int 0");
}

// The tolerance is a fixed distance and does not grow with the values. A difference of exactly one
// epsilon still counts as equal, and two do not. Near 1000 neighbouring floats already lie about
// 0.00006 apart, so for large values the helpers amount to plain equality.
TEST(QLNumber, EpsilonHelpersAreAbsolute) {
    EXPECT_TRUE(QLNumber::isFloatEqual(1.0f, 1.0f + FLT_EPSILON));
    EXPECT_FALSE(QLNumber::isFloatEqual(1000.0f, 1000.0001f));
    EXPECT_FALSE(QLNumber::isFloatEqual(0.0f, 2.0f * FLT_EPSILON));
    EXPECT_TRUE(QLNumber::isDoubleEqual(0.0, DBL_EPSILON));
    EXPECT_FALSE(QLNumber::isDoubleEqual(1e6, 1e6 + 1e-9));
}
