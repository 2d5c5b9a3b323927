#pragma once
// The engine's log. Every line goes through one replaceable sink; with no sink installed the line
// is not even formatted, so trace lines on hot paths cost one atomic load.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Replaces the sink and answers the previous one; an empty function silences the log.
LogSink setLogSink(LogSink sink);
// The default sink writes each line to standard error.
void resetLogSink();
bool isLogEnabled();

// Collects the lines logged while it lives (tests), then puts the previous sink back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(const std::string& text) const; // some line contains the text
    size_t count(const std::string& text) const;  // lines containing the text
    void clear();

private:
    // Shared with the installed sink: a thread still inside the sink when the capture ends must
    // not write into a destroyed object.
    struct Lines {
        std::mutex mutex; // lines may come from any thread
        std::vector<std::string> lines;
    };
    std::shared_ptr<Lines> m_lines;
    LogSink m_previous;
};

} // namespace engine
