#pragma once
// A wall-clock instant in seconds since 1970 with its local calendar fields, persisted under
// "s". The calendar record is made on first use and dropped whenever the seconds change.
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/QLCoding.h"

namespace quillo2d {

class QLDate : public QLCoding {
public:
    enum StringFormat { kStringFormatDateTime = 0, kStringFormatDate = 1, kStringFormatTime = 2 };

    // Seconds since 1970. A tool or test may put its own source in place of the wall clock; an
    // empty source brings the clock back.
    using Source = std::function<double()>;
    static void setNowSource(const Source& source);

    // All autoreleased.
    static QLDate* now();
    static QLDate* create();
    static QLDate* createWithSecondsSinceNow(double seconds);
    static QLDate* createWithSecondsSince1970(double seconds);
    // Without a date: now plus the seconds.
    static QLDate* createWithSinceDate(QLDate* date, double seconds);

    QLDate();
    // A copy of the date's seconds; without a date, now.
    explicit QLDate(QLDate* date);
    ~QLDate() override = default;

    double getSecondsSince1970() const { return m_seconds; }
    void addSeconds(double seconds);
    QLDate& operator+=(double seconds);
    QLDate operator+(double seconds) const;
    // This date's seconds minus the other's; without another date, this date's seconds.
    double timeIntervalSinceDate(const QLDate* other) const;
    double operator-(const QLDate& other) const { return timeIntervalSinceDate(&other); }
    double operator-(const QLDate* other) const { return timeIntervalSinceDate(other); }

    int getYear();
    int getMonth();   // 1..12
    int getDay();     // 1..31
    int getHour();    // 0..23
    int getMinute();  // 0..59
    int getSecond();  // 0..60
    int getWeekday(); // 1 Monday .. 7 Sunday

    // Out-of-range values carry into the next units, as the C calendar normalises them.
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    void loadTimestruct();
    std::string getString(int format);

    bool isEqual(const QLDate& other) const;
    bool isEqual(const QLDate* other) const;
    bool operator==(const QLDate& other) const { return isEqual(other); }
    bool operator==(const QLDate* other) const { return isEqual(other); }
    bool operator!=(const QLDate& other) const { return !isEqual(other); }
    bool operator!=(const QLDate* other) const { return !isEqual(other); }
    bool operator<(const QLDate& other) const { return m_seconds < other.m_seconds; }
    bool operator<=(const QLDate& other) const { return m_seconds < other.m_seconds || isEqual(other); }
    bool operator>(const QLDate& other) const { return m_seconds > other.m_seconds; }
    bool operator>=(const QLDate& other) const { return m_seconds > other.m_seconds || isEqual(other); }
    // Every ordering with a null date is false.
    bool operator<(const QLDate* other) const { return other && *this < *other; }
    bool operator<=(const QLDate* other) const { return other && *this <= *other; }
    bool operator>(const QLDate* other) const { return other && *this > *other; }
    bool operator>=(const QLDate* other) const { return other && *this >= *other; }

    void encodeWithCoder(QLCoder* coder) override;
    void initWithCoder(QLCoder* coder) override;

    static const char* const kSecondsKey; // "s"

private:
    explicit QLDate(double seconds);
    static double currentSeconds();
    void setSeconds(double seconds);
    // Writes one field into a copy of the record and takes mktime's answer as the new seconds.
    void setField(int std::tm::*field, long long value);
    int calendarField(int std::tm::*field, int offset);

    double m_seconds;
    std::unique_ptr<std::tm> m_timestruct;
    bool m_timestructValid; // false when the seconds have no local calendar form
};

} // namespace quillo2d
