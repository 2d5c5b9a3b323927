#pragma once
// The steady clock the scroll layers time a finger with. A tool or test may put its own source
// in its place, so that release speeds come out the same on every run.
#include <chrono>
#include <functional>

namespace quillo2d {

class QLScrollClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Source = std::function<TimePoint()>;

    static TimePoint now();
    // An empty source brings back the steady clock.
    static void setSource(const Source& source);
    static double secondsBetween(TimePoint from, TimePoint to);
};

} // namespace quillo2d
