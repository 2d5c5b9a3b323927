/*
 * Points the engine at the generated resources and reads source files by full path, past the
 * engine's search. Tests call useResources before loading anything by a relative name.
 */
#include "assets/AssetsFixture.h"

#include <fstream>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "support/ScratchFolder.h"

namespace assetstest {

std::string resourcesDir() { return std::string(KLONDIKE_RESOURCES_DIR) + "/"; }

std::string assetsSourceDir() { return std::string(KLONDIKE_SOURCE_DIR) + "/assets/"; }

void useResources(const std::string& definition) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourcesDir());
    std::vector<std::string> paths;
    if (!definition.empty()) paths.push_back(definition + "/");
    // Replaces the whole list, so a definition chosen by an earlier test is not searched.
    files->setSearchPaths(paths);
    testsupport::useFreshWritablePath();
}

std::string readWhole(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool readJson(const std::string& fullPath, rapidjson::Document* document) {
    std::string text = readWhole(fullPath);
    // A missing file reads as empty text, so it ends here with the document untouched.
    if (text.empty()) return false;
    document->Parse(text.c_str(), text.size());
    return !document->HasParseError();
}

} // namespace assetstest
