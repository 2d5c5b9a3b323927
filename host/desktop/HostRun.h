#pragma once
// The desktop platform: the application started as the phone starts it, then run in an SDL
// window (the mouse is a finger, Escape or Backspace the back key, the mix played on the sound
// device) or headless, with scripted touches at a fixed dt and screenshots of chosen frames.
#include <string>

namespace host {

// "build/run-data/" of the build tree, created when missing.
std::string runDataFolder();

int runHost(int argc, char** argv);

} // namespace host
