#pragma once
// The checks over the generated resource folder read it through the engine's own readers, with
// the folder as the resource root and one definition's folder searched first, as the game does.
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace assetstest {

// The generated folder, ending in "/".
std::string resourcesDir();
// The sources in assets/, ending in "/".
std::string assetsSourceDir();

// Makes the generated folder the engine's resource root, the definition's folder ("1080P" and
// the like, or "" for none) searched first, and a fresh writable folder.
void useResources(const std::string& definition = "1080P");

std::string readWhole(const std::string& fullPath);
// False when the file is missing or not JSON.
bool readJson(const std::string& fullPath, rapidjson::Document* document);

} // namespace assetstest
