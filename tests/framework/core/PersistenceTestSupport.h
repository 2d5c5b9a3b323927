#pragma once
// Shared by the persistence tests: the scratch folder and whole-file helpers, hex text, and the
// independent Python reader and writer of the interoperability checks.
#include <gtest/gtest.h>

#include <string>

#include "support/PythonCheck.h"
#include "support/ScratchFolder.h"

namespace persistencetest {

struct ScratchFolder : testsupport::ScratchFolder {
    ScratchFolder() : testsupport::ScratchFolder("persistence") {}
};
using testsupport::readFile;
using testsupport::writeFile;
using testsupport::fileExists;

inline std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

// Runs the interoperability script with the arguments; its standard output, and whether it
// exited cleanly.
inline std::string runInterop(const std::string& arguments, bool* succeeded) {
    testsupport::PythonResult result =
        testsupport::runPython(KLONDIKE_SOURCE_DIR "/tests/framework/core/persistence_interop.py", arguments);
    *succeeded = result.ok();
    return result.output;
}

} // namespace persistencetest
