#pragma once
// Shared set-up of the media tests: the fixture folder as the resource root and a scratch folder
// of this process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"

namespace mediatest {

inline std::string dataDir() { return std::string(KLONDIKE_TEST_DATA_DIR) + "/media"; }

inline std::string scratchDir() {
    static std::string dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("klondike_media_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string() + "/";
    }();
    return dir;
}

inline void useFixtureRoot() {
    engine::FileUtils::getInstance()->setResourceRoot(dataDir());
    engine::FileUtils::getInstance()->setSearchPaths({});
}

} // namespace mediatest
