/*
 * Covers the small value wrappers that can be built from text or numbers. A range sorts its two
 * bounds after construction and after each setter, while a point keeps its components in the order
 * given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLRange.h"
#include "framework/core/QLRect.h"
#include "framework/core/QLSize.h"
#include "framework/core/QLVec2.h"
#include "framework/core/QLVec3.h"

using quillo2d::QLRange;
using quillo2d::QLVec2;

// A lone number is paired with 0 and then sorted, so "5" gives 0 to 5 and "-5" gives -5 to 0.
// Parts that are not numbers read as 0, and a third part is ignored.
TEST(QLRange, ReadsTwoNumbersInEitherOrder) {
    struct Case {
        const char* text;
        float from, to;
    } cases[] = {
        {"3,1", 1, 3}, {"5", 0, 5}, {"-5", -5, 0}, {"", 0, 0}, {",7", 0, 7},
        {"1,2,3", 1, 2}, {"a,b", 0, 0}, {" 2.5, 4.5", 2.5f, 4.5f},
    };
    for (const auto& c : cases) {
        QLRange r{std::string(c.text)};
        EXPECT_EQ(r.floatFrom(), c.from) << c.text;
        EXPECT_EQ(r.floatTo(), c.to) << c.text;
    }
}

// The int view truncates 2.5 and 4.5 to 2 and 4, and contains() picks its view by argument type.
// That is why int 2 is inside while 2.0f, below 2.5, is not.
TEST(QLRange, IntAndFloatReadingsOfOneRange) {
    engine::AutoreleasePool pool;
    QLRange* r = QLRange::create("2.5,4.5");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->intFrom(), 2);
    EXPECT_EQ(r->intTo(), 4);
    EXPECT_TRUE(r->contains(2));
    EXPECT_TRUE(r->contains(4));
    EXPECT_FALSE(r->contains(2.0f));
    EXPECT_TRUE(r->contains(4.5f));
    // Comparisons with NaN are false, so it must not count as inside.
    EXPECT_FALSE(r->contains(std::nanf("")));
}

TEST(QLRange, SettersKeepTheBoundsOrdered) {
    QLRange r(5, 1);
    EXPECT_EQ(r.intFrom(), 1);
    EXPECT_EQ(r.intTo(), 5);
    // Replacing the low bound of 1 to 5 with 10 leaves 10 and 5, which are swapped into 5 to 10.
    r.setFrom(10);
    EXPECT_EQ(r.intFrom(), 5);
    EXPECT_EQ(r.intTo(), 10);

    QLRange s(1, 5);
    s.setTo(0);
    EXPECT_EQ(s.intFrom(), 0);
    EXPECT_EQ(s.intTo(), 1);

    QLRange f(2.5f, -1.5f);
    EXPECT_EQ(f.floatFrom(), -1.5f);
    EXPECT_EQ(f.floatTo(), 2.5f);
    // The kept low bound -1.5 becomes the high one, because -3.25 lies below it.
    f.setTo(-3.25f);
    EXPECT_EQ(f.floatFrom(), -3.25f);
    EXPECT_EQ(f.floatTo(), -1.5f);
    // Both ends are inclusive, so a range with equal bounds still contains that one value.
    f.set(7, 7);
    EXPECT_TRUE(f.contains(7));
    EXPECT_FALSE(f.contains(8));
}

// Unlike a range, "2,1" stays 2 then 1. A missing or unreadable second part reads as 0.
TEST(QLGeometry, PointsReadFromTextKeepTheirOrder) {
    struct Case {
        const char* text;
        float x, y;
    } cases[] = {{"2,1", 2, 1}, {"5", 5, 0}, {"", 0, 0}, {"-1.5,x", -1.5f, 0}};
    for (const auto& c : cases) {
        const QLVec2 point{std::string(c.text)};
        EXPECT_EQ(point.getVec2().x, c.x) << c.text;
        EXPECT_EQ(point.getPoint().y, c.y) << c.text;
    }

    engine::AutoreleasePool pool;
    quillo2d::QLRect* rect = quillo2d::QLRect::create(engine::Rect(1, 2, 3, 4));
    // All four numbers are replaced, so the height becomes 8 in place of 4.
    rect->setRect(5, 6, 7, 8);
    EXPECT_EQ(rect->getRect().size.height, 8.0f);
    EXPECT_EQ(quillo2d::QLSize::create(3, 4)->getSize().width, 3.0f);
    EXPECT_EQ(quillo2d::QLVec3::create(1, 2, 3)->getPoint3D().z, 3.0f);
    EXPECT_EQ(QLVec2::create("7,8")->getVec2().y, 8.0f);
}
