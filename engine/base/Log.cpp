/*
 * Formats log lines and hands them to one process-wide sink. Each line takes its own reference to
 * the sink under the mutex and calls it after unlocking, so the sink can be replaced while another
 * thread is still inside it. An atomic flag mirrors whether a sink is installed and is read first.
 * LogCapture installs a sink of its own and later puts back the one it found, so nested captures
 * must end in reverse order.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<LogSink>& sinkSlot() {
    static std::shared_ptr<LogSink> sink = std::make_shared<LogSink>([](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    return sink;
}
std::atomic<bool>& enabledFlag() {
    static std::atomic<bool> enabled{true};
    return enabled;
}

void emit(const char* tag, const char* format, va_list args) {
    if (!enabledFlag().load(std::memory_order_relaxed)) return;
    std::shared_ptr<LogSink> sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = sinkSlot();
    }
    if (!sink || !*sink) return;
    char buffer[1024];
    // Formatting uses up a va_list, and a long line is formatted twice, so the first pass works on
    // a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string line;
    if (tag && *tag) {
        line += tag;
        line += ": ";
    }
    if (n < 0) return;
    // n leaves out the terminator: 1023 characters still fit, while 1024 take the second pass,
    // into a string one longer whose terminator is then cut off.
    if (static_cast<size_t>(n) < sizeof buffer) {
        line.append(buffer, static_cast<size_t>(n));
    } else {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&big[0], big.size(), format, args);
        big.resize(static_cast<size_t>(n));
        line += big;
    }
    (*sink)(line);
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(nullptr, format, args);
    va_end(args);
}

void logTagged(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(tag, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    std::shared_ptr<LogSink> previous = sinkSlot();
    // Tested before the move below, after which the state of sink is unspecified.
    bool enabled = static_cast<bool>(sink);
    sinkSlot() = std::make_shared<LogSink>(std::move(sink));
    enabledFlag().store(enabled, std::memory_order_relaxed);
    return previous ? *previous : LogSink();
}

void resetLogSink() {
    setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
}

bool isLogEnabled() { return enabledFlag().load(std::memory_order_relaxed); }

LogCapture::LogCapture() : m_lines(std::make_shared<Lines>()) {
    std::shared_ptr<Lines> lines = m_lines;
    m_previous = setLogSink([lines](const std::string& line) {
        std::lock_guard<std::mutex> lock(lines->mutex);
        lines->lines.push_back(line);
    });
}

// If the log was silent before the capture, m_previous is empty and this silences it again.
LogCapture::~LogCapture() { setLogSink(m_previous); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    return m_lines->lines;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    m_lines->lines.clear();
}

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

// A line holding the text twice counts once, and an empty text matches every line.
size_t LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(m_lines->mutex);
    size_t n = 0;
    for (const auto& line : m_lines->lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
