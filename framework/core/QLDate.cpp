#include "framework/core/QLDate.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

#include "engine/base/Ref.h"
#include "framework/core/QLCoder.h"
#include "framework/core/QLNumber.h"

namespace quillo2d {

namespace {
constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr int kTmYearBase = 1900;
constexpr int kDaysPerWeek = 7;
constexpr time_t kMktimeFailure = static_cast<time_t>(-1);
constexpr size_t kStringBufferSize = 64;
// The most years since 1900 whose full year an int still holds.
constexpr int kLatestTmYear = std::numeric_limits<int>::max() - kTmYearBase;

// Seconds that truncate to a time_t without overflow; the bounds are powers of two, exact as
// doubles, so the comparisons cannot round into the undefined range.
bool fitsTimeT(double seconds) {
    return std::isfinite(seconds) && seconds >= static_cast<double>(std::numeric_limits<time_t>::min()) &&
           seconds < static_cast<double>(std::numeric_limits<time_t>::max());
}
} // namespace

const char* const QLDate::kSecondsKey = "s";

QLDate* QLDate::now() { return engine::newAutoreleased<QLDate>(); }

QLDate* QLDate::create() { return engine::newAutoreleased<QLDate>(); }

QLDate* QLDate::createWithSecondsSinceNow(double seconds) {
    QLDate* date = engine::newAutoreleased<QLDate>();
    if (date) date->addSeconds(seconds);
    return date;
}

QLDate* QLDate::createWithSecondsSince1970(double seconds) {
    return engine::autoreleased(new (std::nothrow) QLDate(seconds)); // the constructor is private
}

QLDate* QLDate::createWithSinceDate(QLDate* date, double seconds) {
    QLDate* result = engine::newAutoreleased<QLDate>(date);
    if (result) result->addSeconds(seconds);
    return result;
}

QLDate::QLDate() : QLDate(currentSeconds()) {}

QLDate::QLDate(QLDate* date) : QLDate(date ? date->m_seconds : currentSeconds()) {}

QLDate::QLDate(double seconds) : QLCoding(), m_seconds(seconds), m_timestructValid(false) {}

namespace {
// Any thread reads the clock; only a replaced source costs the lock.
std::atomic<bool> g_nowSourceSet{false};
std::mutex g_nowSourceMutex;
QLDate::Source& nowSource() {
    static QLDate::Source current;
    return current;
}
} // namespace

void QLDate::setNowSource(const Source& source) {
    std::lock_guard<std::mutex> lock(g_nowSourceMutex);
    nowSource() = source;
    g_nowSourceSet.store(static_cast<bool>(source));
}

double QLDate::currentSeconds() {
    if (g_nowSourceSet.load()) {
        std::lock_guard<std::mutex> lock(g_nowSourceMutex);
        if (nowSource()) return nowSource()();
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const long long micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    return static_cast<double>(micros) / kMicrosecondsPerSecond;
}

void QLDate::setSeconds(double seconds) {
    m_seconds = seconds;
    m_timestruct.reset();
}

void QLDate::addSeconds(double seconds) { setSeconds(m_seconds + seconds); }

QLDate& QLDate::operator+=(double seconds) {
    addSeconds(seconds);
    return *this;
}

QLDate QLDate::operator+(double seconds) const { return QLDate(m_seconds + seconds); }

double QLDate::timeIntervalSinceDate(const QLDate* other) const {
    return other ? m_seconds - other->m_seconds : m_seconds;
}

// Seconds that are not finite, beyond time_t or beyond the calendar's years give a zeroed
// record rather than an undefined conversion.
void QLDate::loadTimestruct() {
    if (m_timestruct) return;
    m_timestruct.reset(new (std::nothrow) std::tm());
    if (!m_timestruct) return;
    m_timestructValid = false;
    if (!fitsTimeT(m_seconds)) return;
    const time_t whole = static_cast<time_t>(std::trunc(m_seconds));
    tzset(); // the local-time conversion itself need not notice a changed time zone
    std::tm local{};
    if (!localtime_r(&whole, &local)) return;
    // The local-time conversion goes on up to the int limit of years since 1900, where the
    // full year would no longer fit.
    if (local.tm_year > kLatestTmYear) return;
    *m_timestruct = local;
    m_timestructValid = true;
}

int QLDate::calendarField(int std::tm::*field, int offset) {
    loadTimestruct();
    return m_timestruct ? m_timestruct.get()->*field + offset : 0;
}

int QLDate::getYear() { return calendarField(&std::tm::tm_year, kTmYearBase); }
int QLDate::getMonth() { return calendarField(&std::tm::tm_mon, 1); }
int QLDate::getDay() { return calendarField(&std::tm::tm_mday, 0); }
int QLDate::getHour() { return calendarField(&std::tm::tm_hour, 0); }
int QLDate::getMinute() { return calendarField(&std::tm::tm_min, 0); }
int QLDate::getSecond() { return calendarField(&std::tm::tm_sec, 0); }

int QLDate::getWeekday() {
    loadTimestruct();
    if (!m_timestruct) return 0;
    return m_timestruct->tm_wday == 0 ? kDaysPerWeek : m_timestruct->tm_wday;
}

void QLDate::setField(int std::tm::*field, long long value) {
    // A value beyond the record's int field has no calendar form either: the seconds stay.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
    loadTimestruct();
    // A date without a calendar form keeps its seconds: a zeroed record is no base to build on.
    if (!m_timestruct || !m_timestructValid) return;
    std::tm changed = *m_timestruct; // keeps the old daylight-saving flag for mktime
    changed.*field = static_cast<int>(value);
    const time_t result = mktime(&changed);
    if (result == kMktimeFailure) return;
    setSeconds(static_cast<double>(result));
}

// Offsets are taken in 64 bits, so the extreme ints cannot overflow on the way into the record.
void QLDate::setYear(int year) { setField(&std::tm::tm_year, static_cast<long long>(year) - kTmYearBase); }
void QLDate::setMonth(int month) { setField(&std::tm::tm_mon, static_cast<long long>(month) - 1); }
void QLDate::setDay(int day) { setField(&std::tm::tm_mday, day); }
void QLDate::setHour(int hour) { setField(&std::tm::tm_hour, hour); }
void QLDate::setMinute(int minute) { setField(&std::tm::tm_min, minute); }
void QLDate::setSecond(int second) { setField(&std::tm::tm_sec, second); }

std::string QLDate::getString(int format) {
    char buffer[kStringBufferSize];
    switch (format) {
    case kStringFormatDate:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", getYear(), getMonth(), getDay());
        break;
    case kStringFormatTime:
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", getHour(), getMinute(), getSecond());
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", getYear(), getMonth(), getDay(),
                      getHour(), getMinute(), getSecond());
        break;
    }
    return buffer;
}

bool QLDate::isEqual(const QLDate& other) const { return QLNumber::isDoubleEqual(m_seconds, other.m_seconds); }

bool QLDate::isEqual(const QLDate* other) const {
    if (other == this) return true;
    return other && isEqual(*other);
}

void QLDate::encodeWithCoder(QLCoder* coder) {
    if (coder) coder->encodeDoubleForKey(m_seconds, kSecondsKey);
}

void QLDate::initWithCoder(QLCoder* coder) {
    if (coder) setSeconds(coder->decodeDoubleForKey(kSecondsKey, m_seconds));
}

} // namespace quillo2d
