// UTF-8 and UTF-32 conversion, the float-epsilon geometry equality, value conversions and the
// log's sink.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Utf.h"
#include "engine/base/Value.h"

namespace {

TEST(EngineUtf, RoundTripsEveryEncodedLength) {
    // The later characters sit on the borders between encoded lengths: 7F is the last one-byte
    // form, 80 and 7FF the first and last of two bytes, 800 and FFFF the first and last of three,
    // and 10FFFF the last code point of all.
    const std::u32string text = U"a\u00e9\u4e16\U0001F0A1\U0010FFFF\u007f\u0080\u07ff\u0800\uffff";
    std::string utf8;
    ASSERT_TRUE(engine::utf32ToUtf8(text, utf8));
    EXPECT_EQ(utf8, u8"a\u00e9\u4e16\U0001F0A1\U0010FFFF\u007f\u0080\u07ff\u0800\uffff");
    std::u32string back;
    ASSERT_TRUE(engine::utf8ToUtf32(utf8, back));
    EXPECT_EQ(back, text);
    // Empty input is a success, not a malformed case. The string still holds the text from above,
    // so this also shows that old output is cleared.
    EXPECT_TRUE(engine::utf8ToUtf32("", back));
    EXPECT_TRUE(back.empty());
}

TEST(EngineUtf, MalformedInputAnswersFalseAndAnEmptyResult) {
    struct Case { const char* name; std::string utf8; } cases[] = {
        {"lone continuation byte", "a\x80"},
        {"truncated two-byte form", "\xc3"},
        {"truncated four-byte form", "\xf0\x9f\x82"},
        {"overlong slash", "\xc0\xaf"},
        {"overlong three-byte", "\xe0\x80\xaf"},
        {"surrogate", "\xed\xa0\x80"},
        {"past the last plane", "\xf4\x90\x80\x80"},
        {"five-byte lead", "\xf8\x88\x80\x80\x80"},
        {"bad continuation", "\xe4\xb8x"},
    };
    for (const auto& c : cases) {
        // The output starts filled, so an empty result proves that a failure clears it. For
        // "a\x80" the valid leading letter must not be left behind either.
        std::u32string out = U"stale";
        EXPECT_FALSE(engine::utf8ToUtf32(c.utf8, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    // Both ends of the surrogate range and the first value past the last code point. The valid
    // "ok" in front must not survive in the output.
    for (char32_t bad : {char32_t(0xD800), char32_t(0xDFFF), char32_t(0x110000)}) {
        std::string out = "stale";
        EXPECT_FALSE(engine::utf32ToUtf8(std::u32string(U"ok") + bad, out)) << std::hex << bad;
        EXPECT_TRUE(out.empty());
    }
}

TEST(EngineGeometry, EqualityIsWithinTheFloatEpsilon) {
    const float e = FLT_EPSILON;
    EXPECT_EQ(engine::Vec2(1.0f, 2.0f), engine::Vec2(1.0f + e / 2, 2.0f));
    // Floats just above 2 are 2 * e apart, so adding 4 * e is not rounded away and the difference
    // lies clearly beyond the epsilon.
    EXPECT_NE(engine::Vec2(1.0f, 2.0f), engine::Vec2(1.0f, 2.0f + 4 * e));
    EXPECT_EQ(engine::Size(3.0f, 4.0f), engine::Size(3.0f, 4.0f));
    EXPECT_NE(engine::Rect(0, 0, 1, 1), engine::Rect(0, 0, 1, 1.001f));
    EXPECT_EQ(engine::Vec3(1, 2, 3), engine::Vec3(1, 2, 3));
    // The far corner counts as inside, so the right and top edges belong to the rectangle.
    EXPECT_TRUE(engine::Rect(0, 0, 2, 2).containsPoint(engine::Vec2(2, 2)));
    // The union spans x from 0 to 3 and y from -1 to 1, which gives the origin (0, -1) and the
    // size 3 by 2.
    EXPECT_EQ(engine::Rect(0, 0, 1, 1).unionWithRect(engine::Rect(2, -1, 1, 1)), engine::Rect(0, -1, 3, 2));
}

TEST(EngineValue, ScalarConversionsAndText) {
    using engine::Value;
    // Each row gives one value and what it must read as in the four other forms. An unsigned value
    // too big for int wraps, 4000000000 becoming -294967296, while a float or double too big stops
    // at 2147483647. The float rows widen the float itself, since 0.1f as a double is not 0.1.
    struct Case { const char* name; Value value; int i; double d; bool b; const char* text; } cases[] = {
        {"int", Value(-3), -3, -3.0, true, "-3"},
        {"byte", Value(static_cast<unsigned char>(255)), 255, 255.0, true, "255"},
        {"unsigned", Value(4000000000u), static_cast<int>(4000000000u), 4e9, true, "4000000000"},
        {"float", Value(0.1f), 0, static_cast<double>(0.1f), true, "0.1"},
        {"largest float", Value(FLT_MAX), 2147483647, static_cast<double>(FLT_MAX), true, "3.4028235e+38"},
        {"double", Value(2.5), 2, 2.5, true, "2.5"},
        {"huge double saturates", Value(1e300), 2147483647, 1e300, true, "1e+300"},
        {"true", Value(true), 1, 1.0, true, "true"},
        {"false", Value(false), 0, 0.0, false, "false"},
        {"numeric text", Value("12.5"), 12, 12.5, true, "12.5"},
        {"text false", Value("false"), 0, 0.0, false, "false"},
        {"none", Value(), 0, 0.0, false, ""},
        {"vector", Value(engine::ValueVector{Value(1)}), 0, 0.0, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.i) << c.name;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.d) << c.name;
        EXPECT_EQ(c.value.asBool(), c.b) << c.name;
        EXPECT_EQ(c.value.asString(), c.text) << c.name;
    }
    // Casting NaN or an out-of-range double to an integer is undefined in C++, so the conversion
    // has to catch these before the cast. NaN gives 0, and a negative double gives 0 as unsigned.
    Value nan(std::nan(""));
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_EQ(nan.asUnsignedInt(), 0u);
    EXPECT_EQ(Value(-1.5).asUnsignedInt(), 0u);
}

TEST(EngineLog, LinesGoThroughTheSinkAndCaptureRestoresIt) {
    {
        engine::LogCapture capture;
        engine::log("Warning: level %d config file has different level id!", 7);
        engine::logTagged("JniHelper", "%s", "miss");
        std::string longLine(3000, 'x'); // longer than the formatting buffer
        engine::log("%s", longLine.c_str());
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Warning: level 7 config file has different level id!");
        EXPECT_EQ(lines[1], "JniHelper: miss");
        EXPECT_EQ(lines[2], longLine);
        {
            // Captures nest: while this one lives it receives the lines alone, and its end gives
            // the sink back to the outer capture, not to the default.
            engine::LogCapture inner;
            engine::log("inner");
            EXPECT_EQ(inner.count("inner"), 1u);
        }
        engine::log("outer again");
        EXPECT_TRUE(capture.contains("outer again"));
        EXPECT_FALSE(capture.contains("inner"));
    }
    // An empty sink turns the log off. The previous sink has to be put back, or every later test
    // in this process would run with a silent log.
    engine::LogSink previous = engine::setLogSink(engine::LogSink());
    EXPECT_FALSE(engine::isLogEnabled());
    engine::log("silenced");
    engine::setLogSink(previous);
    EXPECT_TRUE(engine::isLogEnabled());
}

TEST(EngineRandom, ReseedRepeatsTheSequenceAndEmptyRangesAreSafe) {
    engine::reseedSharedRandomEngine(42);
    int first[8];
    for (int& v : first) v = engine::randomInt(1, 52);
    // Seeding again rewinds the generator, so the next eight draws must match the stored ones in
    // order.
    engine::reseedSharedRandomEngine(42);
    for (int v : first) EXPECT_EQ(engine::randomInt(1, 52), v);
    // The standard 32-bit Mersenne twister: its 10000th output from the default seed.
    engine::reseedSharedRandomEngine(5489u);
    engine::sharedRandomEngine().discard(9999);
    EXPECT_EQ(engine::sharedRandomEngine()(), 4123659995u);

    engine::LogCapture capture;
    // A reversed range answers its lower bound and logs one warning, while 4 to 4 is a proper
    // range with a single value.
    EXPECT_EQ(engine::randomInt(5, 3), 5);
    EXPECT_EQ(capture.count("Warning:"), 1u);
    EXPECT_EQ(engine::randomInt(4, 4), 4);
}

TEST(EngineRandom, AFractionTakesTheTopBitsOfOneOutputAndStaysBelowOne) {
    // One raw output per draw, from the shared generator.
    engine::reseedSharedRandomEngine(3);
    // The raw outputs are read first and the generator is then rewound, so the loop pairs draw i
    // with raw[i]. A fraction that used up two outputs would break the pairing from the second
    // draw on.
    uint32_t raw[4];
    for (uint32_t& r : raw) r = engine::sharedRandomEngine()();
    engine::reseedSharedRandomEngine(3);
    for (uint32_t r : raw) {
        float f = engine::randomFraction();
        // The shift leaves 24 bits, which a float holds exactly. The largest result is 16777215 /
        // 16777216, about 0.99999994, whereas dividing all 32 bits could round up to 1.
        EXPECT_EQ(f, static_cast<float>(r >> 8) / 16777216.0f) << r;
        EXPECT_LT(f, 1.0f);
        EXPECT_GE(f, 0.0f);
    }
}

} // namespace
