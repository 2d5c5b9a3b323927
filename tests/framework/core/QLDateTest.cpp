/*
 * Checks a date class, its calendar fields and archiving, and a separate timer for measuring
 * intervals. A date holds seconds since 1970 and derives a cached calendar record in local time,
 * so the tests read fields before a change to prove that the cache is renewed after it. The
 * fixture pins the process time zone and puts the old one back. The last test replaces the clock
 * sources of both classes, which are shared by every later reader and so must be restored.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLDateTimer.h"

using quillo2d::QLCoder;
using quillo2d::QLDate;
using quillo2d::QLDateTimer;

namespace {

// Runs each test in a known time zone (POSIX rule texts need no zone database).
class QLDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Kept apart from the text, so that an unset TZ is not restored as an empty one.
        m_hadTz = tz != nullptr;
        // Copies the text, because the pointer from getenv may not stay valid once setenv changes
        // the variable.
        if (tz) m_oldTz = tz;
        useZone("UTC0");
    }
    void TearDown() override {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ value, since not every conversion function
        // rereads it by itself.
        tzset();
    }
    // Seconds of a UTC calendar time.
    static double utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        // timegm reads the fields as UTC whatever TZ says, so the expected seconds do not move
        // with the zone under test.
        return static_cast<double>(timegm(&t));
    }

    engine::AutoreleasePool m_pool;
    bool m_hadTz = false;
    std::string m_oldTz;
};

} // namespace

TEST_F(QLDateTest, CalendarFieldsFollowTheTimeZone) {
    // The fraction must be cut, not rounded: 9.75 seconds still shows as 09.
    const double seconds = utc(2024, 3, 5, 7, 8, 9) + 0.75;
    // POSIX zone texts count hours west of Greenwich, so JST-9 is nine hours ahead of UTC. With
    // HST10, 07:08 less ten hours is 21:08 the day before, which also moves the weekday from 2 to
    // 1.
    struct Case { const char* zone; const char* dateTime; int weekday; } cases[] = {
        {"UTC0", "2024-03-05 07:08:09", 2},
        {"JST-9", "2024-03-05 16:08:09", 2},
        {"EST5", "2024-03-05 02:08:09", 2},
        {"HST10", "2024-03-04 21:08:09", 1},
    };
    for (const auto& c : cases) {
        useZone(c.zone);
        QLDate* date = QLDate::createWithSecondsSince1970(seconds);
        EXPECT_EQ(date->getString(QLDate::kStringFormatDateTime), c.dateTime) << c.zone;
        EXPECT_EQ(date->getWeekday(), c.weekday) << c.zone;
    }
    useZone("UTC0");
    QLDate* date = QLDate::createWithSecondsSince1970(seconds);
    EXPECT_EQ(date->getString(QLDate::kStringFormatDate), "2024-03-05");
    EXPECT_EQ(date->getString(QLDate::kStringFormatTime), "07:08:09");
    EXPECT_EQ(date->getYear(), 2024);
    EXPECT_EQ(date->getMonth(), 3);
    EXPECT_EQ(date->getDay(), 5);
    EXPECT_EQ(date->getHour(), 7);
    EXPECT_EQ(date->getMinute(), 8);
    EXPECT_EQ(date->getSecond(), 9);
}

TEST_F(QLDateTest, WeekdaysRunFromMondayOneToSundaySeven) {
    for (int day = 0; day < 7; ++day) {
        QLDate* date = QLDate::createWithSecondsSince1970(utc(2024, 3, 4 + day, 12)); // 4 March 2024: a Monday
        // Differs from the C library's tm_wday, where Sunday is 0: the last pass, 10 March, must
        // give 7.
        EXPECT_EQ(date->getWeekday(), day + 1) << "2024-03-" << 4 + day;
    }
}

TEST_F(QLDateTest, SettersCarryOverflowIntoTheNextUnits) {
    // Values outside a unit's range carry over: month 13 of 2023 is January 2024, day 0 is the
    // last day of April, and 3600 seconds added to 08:30 make 09:30.
    struct Case { const char* name; void (QLDate::*setter)(int); int value; const char* expected; } cases[] = {
        {"month 13", &QLDate::setMonth, 13, "2024-01-10 08:30:00"},
        {"day 0", &QLDate::setDay, 0, "2023-04-30 08:30:00"},
        {"day 32", &QLDate::setDay, 32, "2023-06-01 08:30:00"},
        {"hour 24", &QLDate::setHour, 24, "2023-05-11 00:30:00"},
        {"minute -1", &QLDate::setMinute, -1, "2023-05-10 07:59:00"},
        {"second 3600", &QLDate::setSecond, 3600, "2023-05-10 09:30:00"},
        {"year 2000", &QLDate::setYear, 2000, "2000-05-10 08:30:00"},
    };
    for (const auto& c : cases) {
        QLDate* date = QLDate::createWithSecondsSince1970(utc(2023, 5, 10, 8, 30));
        EXPECT_EQ(date->getMonth(), 5) << c.name; // fills the cache before the change
        (date->*c.setter)(c.value);
        EXPECT_EQ(date->getString(QLDate::kStringFormatDateTime), c.expected) << c.name;
    }
}

TEST_F(QLDateTest, SecondsWithoutACalendarFormGiveAZeroedRecord) {
    const double cases[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e300, -1e300, 1e17,
                            // local time still converts here, but the full year is past the int range
                            6.7768036191676e16};
    for (double seconds : cases) {
        QLDate* date = QLDate::createWithSecondsSince1970(seconds);
        // This is how an all-zero tm prints: year 0 + 1900, month 0 + 1 and day 0.
        EXPECT_EQ(date->getString(QLDate::kStringFormatDateTime), "1900-01-00 00:00:00") << seconds;
        date->setYear(2020);
        // The setter must leave such a date's seconds alone. NaN is unequal even to itself, so it
        // needs its own check.
        EXPECT_TRUE(std::isnan(seconds) ? std::isnan(date->getSecondsSince1970())
                                        : date->getSecondsSince1970() == seconds)
            << seconds;
    }
}

TEST_F(QLDateTest, SettersBeyondTheIntFieldsKeepTheSeconds) {
    // A tm stores the year less 1900 and the month less 1. INT_MIN less either does not fit an
    // int, so the setter leaves the date as it was.
    struct Case { const char* name; void (QLDate::*setter)(int); int value; } cases[] = {
        {"year INT_MIN", &QLDate::setYear, std::numeric_limits<int>::min()},
        {"month INT_MIN", &QLDate::setMonth, std::numeric_limits<int>::min()},
    };
    const double seconds = utc(2023, 5, 10, 8, 30);
    for (const auto& c : cases) {
        QLDate* date = QLDate::createWithSecondsSince1970(seconds);
        (date->*c.setter)(c.value);
        EXPECT_EQ(date->getSecondsSince1970(), seconds) << c.name;
    }
}

TEST_F(QLDateTest, ArchiveKeepsMicrosecondsAndMissingKeyKeepsTheSeconds) {
    QLDate* stored = QLDate::createWithSecondsSince1970(1700000000.123456);
    QLCoder* coder = QLCoder::create();
    stored->encodeWithCoder(coder);
    QLDate* restored = QLDate::createWithSecondsSince1970(5);
    // Fills the calendar cache with 1970, so the 2023 read after decoding proves the old record
    // was dropped.
    EXPECT_EQ(restored->getYear(), 1970);
    restored->initWithCoder(coder);
    EXPECT_EQ(restored->getSecondsSince1970(), 1700000000.123456);
    EXPECT_EQ(restored->getYear(), 2023) << "the calendar is recomputed after decoding";

    QLDate* untouched = QLDate::createWithSecondsSince1970(42.5);
    untouched->initWithCoder(QLCoder::create());
    EXPECT_EQ(untouched->getSecondsSince1970(), 42.5);
}

TEST_F(QLDateTest, ArithmeticAndComparisons) {
    QLDate* a = QLDate::createWithSecondsSince1970(100);
    QLDate* b = QLDate::createWithSinceDate(a, 50);
    EXPECT_EQ(b->getSecondsSince1970(), 150);
    EXPECT_EQ(b->timeIntervalSinceDate(a), 50);
    EXPECT_EQ(*a - *b, -50);
    // A null date counts as the start of 1970 here, giving 100 - 0.
    EXPECT_EQ(a->timeIntervalSinceDate(nullptr), 100);
    EXPECT_EQ((*a + 50).getSecondsSince1970(), 150);
    *a += 50;
    EXPECT_TRUE(*a == *b);
    EXPECT_TRUE(*a <= *b && *a >= *b && !(*a < *b) && !(*a > *b));
    a->addSeconds(1);
    EXPECT_TRUE(*a > b && *a >= b && *b < a && *a != b);

    // Against a null date only != holds; equality and all four orderings are false.
    const QLDate* none = nullptr;
    EXPECT_TRUE(*a == a);
    EXPECT_FALSE(*a == none);
    EXPECT_TRUE(*a != none);
    EXPECT_FALSE(*a < none || *a <= none || *a > none || *a >= none);

    // Here a null base means now, not 1970, so the result lies within a second of one made 3600
    // seconds from now.
    QLDate* later = QLDate::createWithSinceDate(nullptr, 3600);
    QLDate* reference = QLDate::createWithSecondsSinceNow(3600);
    EXPECT_LT(std::fabs(reference->timeIntervalSinceDate(later)), 1.0);
    QLDate* copy = new QLDate(reference);
    EXPECT_TRUE(*copy == reference);
    // Made with new and not handed to the pool, so the test gives up its own reference.
    copy->release();
    const double now = QLDate::now()->getSecondsSince1970();
    EXPECT_EQ(std::round(now * 1e6), now * 1e6) << "the clock gives whole microseconds";
}

TEST(QLDateTimer, IntervalsInWholeMicrosecondsPlusOffsets) {
    engine::AutoreleasePool pool;
    QLDateTimer* first = QLDateTimer::now();
    QLDateTimer* second = QLDateTimer::create();
    const double interval = second->timeIntervalSinceDate(first);
    EXPECT_GE(interval, 0.0);
    EXPECT_DOUBLE_EQ(std::round(interval * 1e6), interval * 1e6);
    second->addSeconds(5);
    EXPECT_DOUBLE_EQ(*second - first, interval + 5);
    EXPECT_DOUBLE_EQ((*second + 2) - *second, 2);

    QLDateTimer* shifted = QLDateTimer::createWithSinceDate(first, -3);
    EXPECT_DOUBLE_EQ(shifted->timeIntervalSinceDate(first), -3);
    // For timers a null operand means the present moment, unlike for dates, where it means 1970.
    EXPECT_LE(first->timeIntervalSinceDate(nullptr), 0.0) << "made before now";
    // Ten seconds ahead less the time spent since creation; the bound of 9 leaves a second for a
    // slow run.
    EXPECT_GE(QLDateTimer::createWithSecondsSinceNow(10)->timeIntervalSinceDate(nullptr), 9.0);
    QLDateTimer* copy = QLDateTimer::createWithSinceDate(nullptr, 0);
    EXPECT_LE(first->timeIntervalSinceDate(copy), 0.0);
}

TEST(QLDateClockSource, ReplacedNowDrivesEveryReaderUntilRestored) {
    engine::AutoreleasePool pool;
    double wall = 1700000000.25;
    int64_t steady = 42'000'000'000;
    // Both lambdas read locals by reference, so the sources must be replaced before this test
    // returns, or later clock reads would reach variables that no longer exist.
    QLDate::setNowSource([&] { return wall; });
    QLDateTimer::setClockSource([&] { return steady; });

    QLDate* date = QLDate::now();
    QLDateTimer* timer = QLDateTimer::now();
    EXPECT_EQ(date->getSecondsSince1970(), wall);
    EXPECT_EQ(QLDate().getSecondsSince1970(), wall);
    wall += 3.5;
    // The steady source counts nanoseconds: 1500000 / 1e9 = 0.0015 seconds.
    steady += 1'500'000;
    EXPECT_DOUBLE_EQ(QLDate::now()->timeIntervalSinceDate(date), 3.5);
    EXPECT_DOUBLE_EQ(QLDateTimer().timeIntervalSinceDate(timer), 0.0015);
    EXPECT_DOUBLE_EQ(timer->timeIntervalSinceDate(nullptr), -0.0015) << "a missing timer reads the source too";

    // An empty source brings the real clocks back.
    QLDate::setNowSource(nullptr);
    QLDateTimer::setClockSource(nullptr);
    // The replaced clock stood at 1700000003.75, so a reading more than a second away from it
    // shows that the real clock is back.
    EXPECT_GT(std::fabs(QLDate::now()->getSecondsSince1970() - wall), 1.0);
    EXPECT_GT(std::fabs(QLDateTimer().timeIntervalSinceDate(timer)), 0.0);
}
