#pragma once
// Helpers of the engine base tests: a scratch folder that removes itself, and running an
// independent tool (Debian's python3) and reading what it prints.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace basetest {

constexpr const char* kPython = "/usr/bin/python3";

inline std::string plistTool() { return std::string(KLONDIKE_TEST_DATA_DIR) + "/base/plist_tool.py"; }

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/klondike-base-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_path = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        if (!m_path.empty()) std::system(("rm -rf '" + m_path + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Ends in "/".
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output only
};

inline CommandResult runCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    while (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
    return result;
}

} // namespace basetest
