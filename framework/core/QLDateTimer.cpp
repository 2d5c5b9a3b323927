#include "framework/core/QLDateTimer.h"

#include <chrono>
#include <new>

#include "framework/core/QLAutorelease.h"

namespace quillo2d {

namespace {
constexpr int64_t kNanosecondsPerMicrosecond = 1000;
constexpr double kMicrosecondsPerSecond = 1000000.0;
} // namespace

QLDateTimer* QLDateTimer::now() { return newAutoreleased<QLDateTimer>(); }

QLDateTimer* QLDateTimer::create() { return newAutoreleased<QLDateTimer>(); }

QLDateTimer* QLDateTimer::createWithSecondsSinceNow(double seconds) {
    QLDateTimer* timer = newAutoreleased<QLDateTimer>();
    if (timer) timer->addSeconds(seconds);
    return timer;
}

QLDateTimer* QLDateTimer::createWithSinceDate(QLDateTimer* timer, double seconds) {
    QLDateTimer* result = newAutoreleased<QLDateTimer>(timer);
    if (result) result->addSeconds(seconds);
    return result;
}

QLDateTimer::QLDateTimer() : QLDateTimer(clockNanoseconds(), 0.0) {}

QLDateTimer::QLDateTimer(QLDateTimer* timer)
    : QLDateTimer(timer ? timer->m_timePoint : clockNanoseconds(), timer ? timer->m_offset : 0.0) {}

QLDateTimer::QLDateTimer(int64_t timePoint, double offset) : m_timePoint(timePoint), m_offset(offset) {}

int64_t QLDateTimer::clockNanoseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

QLDateTimer& QLDateTimer::operator+=(double seconds) {
    addSeconds(seconds);
    return *this;
}

QLDateTimer QLDateTimer::operator+(double seconds) const { return QLDateTimer(m_timePoint, m_offset + seconds); }

double QLDateTimer::timeIntervalSinceDate(const QLDateTimer* other) const {
    const int64_t otherPoint = other ? other->m_timePoint : clockNanoseconds();
    const double otherOffset = other ? other->m_offset : 0.0;
    // Integer division truncates toward zero: whole microseconds of clock difference.
    const int64_t micros = (m_timePoint - otherPoint) / kNanosecondsPerMicrosecond;
    return m_offset + static_cast<double>(micros) / kMicrosecondsPerSecond - otherOffset;
}

} // namespace quillo2d
