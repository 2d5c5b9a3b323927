/*
 * Checks how a four-part version number is read from text, compared, assigned and archived.
 * Versions are turned into dotted text by one helper, so a failure shows the four codes together.
 * Comparisons run each pair through the operators for objects, text and pointers, and the archive
 * test writes through a coder and reads back into an object that already holds other codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLVersion.h"

using quillo2d::QLCoder;
using quillo2d::QLVersion;

namespace {
std::string codes(const QLVersion& v) {
    return std::to_string(v.getVersionCode1()) + "." + std::to_string(v.getVersionCode2()) + "." +
           std::to_string(v.getVersionCode3()) + "." + std::to_string(v.getVersionCode4());
}
} // namespace

TEST(QLVersion, ReadsFourPartsFromText) {
    // A part is read up to its first non-digit, so "5beta" gives 5 and "a" gives 0. An empty part
    // still holds its place: "1..3" puts 3 in the third code. A fifth part is ignored.
    struct Case { const char* text; const char* codes; } cases[] = {
        {"1.2", "1.2.0.0"},      {"1.2.3.4.5", "1.2.3.4"}, {"1..3", "1.0.3.0"}, {"a.b", "0.0.0.0"},
        {"", "0.0.0.0"},         {"10.20.30.40", "10.20.30.40"}, {"2.5beta.7", "2.5.7.0"}, {"-1.3", "-1.3.0.0"},
        {"1.2.", "1.2.0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(codes(QLVersion(c.text)), c.codes) << c.text;

    QLVersion v(1, 2, 3, 4);
    v.setVersion("5");
    EXPECT_EQ(codes(v), "5.2.3.4") << "parts missing from the text keep their codes";
    v = std::string("");
    EXPECT_EQ(codes(v), "5.2.3.4");
}

TEST(QLVersion, ComparesPartByPart) {
    // The order column holds the sign of a compared with b. Parts compare as numbers: 1.10 is
    // above 1.9 because 10 > 9, though as text it would sort below.
    struct Case { const char* a; const char* b; int order; } cases[] = {
        {"1.10", "1.9", 1}, {"1.2.3.4", "1.2.3.4", 0}, {"2", "1.99.99.99", 1}, {"1.0.0.1", "1.0.0.2", -1},
        {"0.0.0.0", "0", 0}, {"-1", "0", -1},
    };
    for (const auto& c : cases) {
        QLVersion a(c.a);
        QLVersion b(c.b);
        EXPECT_EQ(a == b, c.order == 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a > b, c.order > 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a < b, c.order < 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a >= b, c.order >= 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a <= b, c.order <= 0) << c.a << " vs " << c.b;
        EXPECT_EQ(a > std::string(c.b), c.order > 0) << c.a << " vs text " << c.b;
        EXPECT_EQ(a.isEqual(&b), c.order == 0) << c.a << " vs pointer " << c.b;
    }
    // In comparisons a null pointer counts as 0.0.0.0. The variable is typed so that the pointer
    // overloads are chosen.
    const QLVersion* none = nullptr;
    EXPECT_TRUE(QLVersion("0.0.0.1") > none);
    EXPECT_FALSE(QLVersion("0.0.0.0") > none);
    EXPECT_TRUE(QLVersion("0.0.0.0") == none);
    EXPECT_TRUE(QLVersion("0.0.0.0") >= none);
}

TEST(QLVersion, AssignmentAndArchive) {
    engine::AutoreleasePool pool;
    QLVersion* stored = QLVersion::create(7, -8, 9, 2147483647);
    QLVersion v;
    v = stored;
    EXPECT_EQ(codes(v), "7.-8.9.2147483647");
    // Unlike in comparisons, null is not read as zero here: the assignment leaves the codes alone.
    v = static_cast<QLVersion*>(nullptr);
    EXPECT_EQ(codes(v), "7.-8.9.2147483647");

    QLCoder* coder = QLCoder::create();
    stored->encodeWithCoder(coder);
    QLVersion* restored = QLVersion::create("1.1.1.1");
    restored->initWithCoder(coder);
    EXPECT_EQ(codes(*restored), "7.-8.9.2147483647");

    // Keys "1" to "4" hold the codes in order. Key "3" is left out, and the 9 restored above must
    // not survive.
    QLCoder* partial = QLCoder::create();
    partial->encodeIntForKey(3, "1");
    partial->encodeIntForKey(4, "2");
    partial->encodeIntForKey(6, "4");
    restored->initWithCoder(partial);
    EXPECT_EQ(codes(*restored), "3.4.0.6") << "a missing key reads 0";
}
