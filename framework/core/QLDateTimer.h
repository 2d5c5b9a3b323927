#pragma once
// A monotonic time stamp plus an offset in seconds, for intervals that must not jump when the
// device clock is set. Its value is the steady clock's reading plus the offset.
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"

namespace quillo2d {

class QLDateTimer : public engine::Ref {
public:
    // Steady-clock nanoseconds. A tool or test may put its own source in place of the clock, so
    // that timed behaviour comes out the same on every run; an empty source brings the clock back.
    using Source = std::function<int64_t()>;
    static void setClockSource(const Source& source);

    // All autoreleased.
    static QLDateTimer* now();
    static QLDateTimer* create();
    static QLDateTimer* createWithSecondsSinceNow(double seconds);
    // A copy of the timer (without one, the clock now) with the seconds added to its offset.
    static QLDateTimer* createWithSinceDate(QLDateTimer* timer, double seconds);

    QLDateTimer();
    // A copy; without a timer, the clock now.
    explicit QLDateTimer(QLDateTimer* timer);
    ~QLDateTimer() override = default;

    void addSeconds(double seconds) { m_offset += seconds; }
    QLDateTimer& operator+=(double seconds);
    QLDateTimer operator+(double seconds) const;

    // This value minus the other's, in seconds with whole microseconds of clock difference;
    // without another timer, the interval since the clock now.
    double timeIntervalSinceDate(const QLDateTimer* other) const;
    double timeIntervalSinceDate(const QLDateTimer& other) const { return timeIntervalSinceDate(&other); }
    double operator-(const QLDateTimer& other) const { return timeIntervalSinceDate(&other); }
    double operator-(const QLDateTimer* other) const { return timeIntervalSinceDate(other); }

private:
    QLDateTimer(int64_t timePoint, double offset);
    static int64_t clockNanoseconds();

    int64_t m_timePoint; // steady-clock nanoseconds
    double m_offset;
};

} // namespace quillo2d
