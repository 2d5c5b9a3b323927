/*
 * Reads time from one replaceable source, with the steady clock as fallback, and turns two
 * readings into seconds.
 */
#include "framework/ui/QLScrollClock.h"

namespace quillo2d {

namespace {
// Render thread only, like the layers that read it.
QLScrollClock::Source& source() {
    static QLScrollClock::Source current;
    return current;
}
constexpr double kMicrosecondsPerSecond = 1e6;
} // namespace

QLScrollClock::TimePoint QLScrollClock::now() {
    const Source& current = source();
    return current ? current() : std::chrono::steady_clock::now();
}

void QLScrollClock::setSource(const Source& newSource) {
    source() = newSource;
}

// The difference is cut to whole microseconds, so 1,500,900 ns gives 0.0015 s. It is negative when
// to lies before from.
double QLScrollClock::secondsBetween(TimePoint from, TimePoint to) {
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
    return static_cast<double>(micros) / kMicrosecondsPerSecond;
}

} // namespace quillo2d
