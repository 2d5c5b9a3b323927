/*
 * Measures elapsed time on a monotonic nanosecond clock, which setClockSource can replace. A timer
 * keeps its clock reading as an integer and added seconds apart in m_offset, so shifting it leaves
 * the reading exact; timeIntervalSinceDate joins the two when it takes a difference.
 */
#include "framework/core/QLDateTimer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <new>

#include "engine/base/Ref.h"

namespace quillo2d {

namespace {
constexpr int64_t kNanosecondsPerMicrosecond = 1000;
constexpr double kMicrosecondsPerSecond = 1000000.0;

// Any thread reads the clock; only a replaced source costs the lock.
std::atomic<bool> g_sourceSet{false};
std::mutex g_sourceMutex;
QLDateTimer::Source& source() {
    static QLDateTimer::Source current;
    return current;
}
} // namespace

void QLDateTimer::setClockSource(const Source& newSource) {
    std::lock_guard<std::mutex> lock(g_sourceMutex);
    source() = newSource;
    // Set once the source is in place; an empty source clears it and sends readers back to the
    // steady clock.
    g_sourceSet.store(static_cast<bool>(newSource));
}

QLDateTimer* QLDateTimer::now() { return engine::newAutoreleased<QLDateTimer>(); }

QLDateTimer* QLDateTimer::create() { return engine::newAutoreleased<QLDateTimer>(); }

QLDateTimer* QLDateTimer::createWithSecondsSinceNow(double seconds) {
    QLDateTimer* timer = engine::newAutoreleased<QLDateTimer>();
    if (timer) timer->addSeconds(seconds);
    return timer;
}

QLDateTimer* QLDateTimer::createWithSinceDate(QLDateTimer* timer, double seconds) {
    QLDateTimer* result = engine::newAutoreleased<QLDateTimer>(timer);
    if (result) result->addSeconds(seconds);
    return result;
}

QLDateTimer::QLDateTimer() : QLDateTimer(clockNanoseconds(), 0.0) {}

QLDateTimer::QLDateTimer(QLDateTimer* timer)
    : QLDateTimer(timer ? timer->m_timePoint : clockNanoseconds(), timer ? timer->m_offset : 0.0) {}

QLDateTimer::QLDateTimer(int64_t timePoint, double offset) : m_timePoint(timePoint), m_offset(offset) {}

int64_t QLDateTimer::clockNanoseconds() {
    if (g_sourceSet.load()) {
        std::lock_guard<std::mutex> lock(g_sourceMutex);
        // Tested again because the source may have been emptied between the flag check and the
        // lock. It runs with the mutex held, so it must not read this clock or set a source
        // itself.
        if (source()) return source()();
    }
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

QLDateTimer& QLDateTimer::operator+=(double seconds) {
    addSeconds(seconds);
    return *this;
}

QLDateTimer QLDateTimer::operator+(double seconds) const { return QLDateTimer(m_timePoint, m_offset + seconds); }

double QLDateTimer::timeIntervalSinceDate(const QLDateTimer* other) const {
    // Readings of 5002500 and 5000000 ns differ by 2500 ns, which counts as 2 microseconds, or
    // 0.000002 s, before the offsets. Without another timer the present moment is used.
    const int64_t otherPoint = other ? other->m_timePoint : clockNanoseconds();
    const double otherOffset = other ? other->m_offset : 0.0;
    // Integer division truncates toward zero: whole microseconds of clock difference.
    const int64_t micros = (m_timePoint - otherPoint) / kNanosecondsPerMicrosecond;
    return m_offset + static_cast<double>(micros) / kMicrosecondsPerSecond - otherOffset;
}

} // namespace quillo2d
