#pragma once
// The application started as the phone would start it, headless: the library-load step, the
// view, the launch, frames at 1/60 s until the splash hands over, then one trip to the
// background. Prints what it found.
#include <string>

namespace host {

// "build/run-data/" of the build tree, created when missing.
std::string runDataFolder();

int runShell(int argc, char** argv);

} // namespace host
