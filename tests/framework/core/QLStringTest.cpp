/*
 * Checks number parsing, boolean reading, ASCII case changes, searching, splitting, formatting and
 * creation of the framework's string class. Tables of inputs and expected results are run through
 * the static helpers, and several rows are repeated on a boxed object so that the two forms cannot
 * drift apart. Tests that call the create functions open an autorelease pool first and never
 * release the results themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLNull.h"
#include "framework/core/QLString.h"

using quillo2d::QLString;

TEST(QLString, NumberParsingFollowsTheCRules) {
    // The integer columns differ where the width matters. 3000000000 does not fit a signed int, so
    // its low 32 bits read as 3000000000 - 4294967296 = -1294967296, while the unsigned and 64-bit
    // columns keep it. INT64_MAX ends in 32 one bits, hence -1 and 4294967295; INT64_MIN ends in
    // 32 zero bits, hence 0.
    struct Case {
        const char* text;
        int intValue;
        unsigned int uintValue;
        int64_t int64Value;
        double doubleValue;
    } cases[] = {
        {"", 0, 0, 0, 0},
        {" 42abc", 42, 42, 42, 42},
        {"-1", -1, 4294967295u, -1, -1},
        {"1e3", 1, 1, 1, 1000},
        {"12ab", 12, 12, 12, 12},
        {"ab", 0, 0, 0, 0},
        {"0x1A", 0, 0, 0, 26}, // atof reads hexadecimal, atoi does not
        {"3000000000", -1294967296, 3000000000u, 3000000000LL, 3e9},
        // Out of range, atoi saturates in 64 bits and keeps the low 32.
        {"99999999999999999999", -1, 4294967295u, INT64_MAX, 1e20},
        {"-99999999999999999999", 0, 0, INT64_MIN, -1e20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QLString::intValue(c.text), c.intValue) << c.text;
        EXPECT_EQ(QLString::uintValue(c.text), c.uintValue) << c.text;
        EXPECT_EQ(QLString::int64Value(c.text), c.int64Value) << c.text;
        EXPECT_EQ(QLString::doubleValue(c.text), c.doubleValue) << c.text;
        // The float has no column of its own: it must equal the double narrowed to float exactly,
        // with no tolerance.
        EXPECT_EQ(QLString::floatValue(c.text), static_cast<float>(c.doubleValue)) << c.text;
        const QLString boxed{std::string(c.text)};
        EXPECT_EQ(boxed.intValue(), c.intValue) << c.text;
        EXPECT_EQ(boxed.doubleValue(), c.doubleValue) << c.text;
    }
}

TEST(QLString, BoolIsFalseOnlyForEmptyZeroAndFalse) {
    for (const char* text : {"", "0", "false", "FALSE", "fAlSe"}) {
        EXPECT_FALSE(QLString::boolValue(text)) << text;
    }
    // The whole text is compared, not its numeric value and not a trimmed copy, so "00", " 0" and
    // "false " all count as true, and so do "no" and "off".
    for (const char* text : {"00", "0.0", " 0", "true", "no", "off", "1", "false "}) {
        EXPECT_TRUE(QLString::boolValue(text)) << text;
    }
}

TEST(QLString, CaseChangesTouchOnlyAsciiLetters) {
    // C3 89 is a two-byte UTF-8 letter and E9 a lone high byte; a locale-aware conversion could
    // alter either. The z ends the escape before it, as it is no hexadecimal digit.
    const std::string mixed = "Ab-\xC3\x89z9\xE9";
    EXPECT_EQ(QLString::lowercaseString(mixed), "ab-\xC3\x89z9\xE9");
    EXPECT_EQ(QLString::uppercaseString(mixed), "AB-\xC3\x89Z9\xE9");

    engine::AutoreleasePool pool;
    QLString* text = QLString::create("MiXeD");
    QLString* lower = text->lowercaseQLString();
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, text);
    EXPECT_EQ(lower->getString(), "mixed");
    EXPECT_EQ(text->uppercaseQLString()->getString(), "MIXED");
    EXPECT_EQ(text->getString(), "MiXeD");
}

TEST(QLString, SearchAndEqualityHandleNullAndEmbeddedNul) {
    const QLString text("hello world");
    EXPECT_TRUE(text.containsString(""));
    EXPECT_TRUE(text.containsString("o w"));
    EXPECT_FALSE(text.containsString("World"));
    // A bare nullptr converts equally well to both pointer types, so the casts below name the
    // overload under test.
    EXPECT_FALSE(text.containsString(nullptr));
    EXPECT_FALSE(text.containsString(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(text.containsString(static_cast<const QLString*>(nullptr)));
    const QLString world("world");
    EXPECT_TRUE(text.containsString(&world));

    EXPECT_FALSE(text.isEqual(nullptr));
    EXPECT_FALSE(text == static_cast<const char*>(nullptr));
    EXPECT_TRUE(text != static_cast<const QLString*>(nullptr));
    EXPECT_TRUE(text != nullptr);
    EXPECT_TRUE(text == "hello world");
    EXPECT_TRUE(text == std::string("hello world"));
    EXPECT_TRUE(text == QLString("hello world"));
    EXPECT_FALSE(text != QLString("hello world"));

    // The explicit length keeps the bytes after the NUL. Length counts all seven, yet both
    // comparisons below stop at the NUL, so "abc\0def" equals "abc" and even "abc\0xyz".
    const QLString withNul(std::string("abc\0def", 7));
    EXPECT_EQ(withNul.length(), 7u);
    EXPECT_TRUE(withNul.isEqual("abc"));
    EXPECT_TRUE(withNul == std::string("abc\0xyz", 7));
}

TEST(QLString, SplittingKeepsOrDropsEmptyParts) {
    using Parts = std::vector<std::string>;
    // Matching runs left to right without overlap: in "a:::b" the separator "::" is taken at index
    // 1 and the scan resumes at 3, leaving ":b". A separator at either end yields an empty part
    // when parts are kept.
    struct Case {
        const char* text;
        const char* separator;
        Parts kept, dropped;
    } cases[] = {
        {"a,b", ",", {"a", "b"}, {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}, {"a", "b"}},
        {",a", ",", {"", "a"}, {"a"}},
        {"a,", ",", {"a", ""}, {"a"}},
        {",", ",", {"", ""}, {}},
        {"abc", ",", {"abc"}, {"abc"}},
        {"", ",", {}, {}},
        {"a,b", "", {}, {}},
        {"a:::b", "::", {"a", ":b"}, {"a", ":b"}},
        {"::x::::", "::", {"", "x", "", ""}, {"x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QLString::componentsSeparatedByStringV(c.text, c.separator, false), c.kept) << c.text;
        EXPECT_EQ(QLString::componentsSeparatedByStringV(c.text, c.separator, true), c.dropped) << c.text;
        EXPECT_EQ(QLString(c.text).componentsSeparatedByStringV(c.separator, true), c.dropped) << c.text;
    }
}

TEST(QLString, FormattingIsCutBelowTheScratchSize) {
    engine::AutoreleasePool pool;
    QLString* small = QLString::createWithFormat("%d-%s", 7, "x");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getString(), "7-x");

    const std::string huge(200000, 'q');
    QLString* cut = QLString::createWithFormat("%s!", huge.c_str());
    ASSERT_NE(cut, nullptr);
    // One less than 102400, which leaves room for a terminator. The exclamation mark lies past the
    // cut, so only q remains.
    EXPECT_EQ(cut->length(), 102399u);
    EXPECT_EQ(cut->getString(), huge.substr(0, 102399));
}

TEST(QLString, CreationCopiesAndNullValuesAreDistinct) {
    engine::AutoreleasePool pool;
    QLString* original = QLString::create("text");
    QLString* copy = QLString::createWithString(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getString(), "text");
    EXPECT_STREQ(copy->getCString(), "text");
    EXPECT_TRUE(QLString().empty());
    EXPECT_TRUE(QLString(static_cast<const char*>(nullptr)).empty());

    quillo2d::QLNull* first = quillo2d::QLNull::create();
    quillo2d::QLNull* second = quillo2d::QLNull::create();
    // Null values are not one shared object, so comparing pointers cannot tell whether two entries
    // are both null.
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}
