#pragma once
// Independent checks written in Python (Debian's python3 and its standard library): a script
// reads or writes a file the code under test wrote or reads, and prints what it found.
//
//   auto dumped = testsupport::runPython(script, "dump '" + folder.file("x.plist") + "'");
//   ASSERT_TRUE(dumped.ok()) << dumped.output;
//   EXPECT_EQ(dumped.output, "{...}\n");
#include <string>

namespace testsupport {

struct PythonResult {
    int exitCode = -1;  // -1 when the interpreter could not be started or was killed
    std::string output; // standard output, exactly as printed
    bool ok() const { return exitCode == 0; }
};

// The script is a full path; the arguments are shell text (quote paths, redirect input with <).
PythonResult runPython(const std::string& script, const std::string& arguments);

} // namespace testsupport
