/*
 * Runs a script through the shell, collects its standard output from a pipe, and turns the wait
 * status into a plain exit code.
 */
#include "support/PythonCheck.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {

namespace {
constexpr const char* kPython = "/usr/bin/python3";
}

PythonResult runPython(const std::string& script, const std::string& arguments) {
    PythonResult result;
    const std::string command = std::string(kPython) + " '" + script + "' " + arguments;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, n);
    const int status = ::pclose(pipe);
    // A script ending in sys.exit(3) gives 3; any other kind of end gives -1.
    result.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace testsupport
