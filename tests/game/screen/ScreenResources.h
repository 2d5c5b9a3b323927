#pragma once
// The game screen's fixture resources, for the tests and the benchmark alike: flat-coloured
// sprite frames under the game's frame names, and a folder of WebP pictures, string tables in
// three languages, Debian fonts under the game's font names and effects in the engine's formats.
#include <string>

namespace screentest {

// Adds every frame to the frame cache (again after a test took one away).
void installSpriteFrames();
// Writes the folder once per process and answers its path (ending in "/").
std::string buildResources();
inline const std::string& resources() {
    static const std::string root = buildResources();
    return root;
}

} // namespace screentest
