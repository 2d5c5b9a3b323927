#pragma once
// Shared set-up of the media tests: the fixture folder as the resource root and a scratch folder
// of this process.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"

namespace mediatest {

inline std::string dataDir() { return std::string(KLONDIKE_TEST_DATA_DIR) + "/media"; }

// Removed again when the test process ends.
inline std::string scratchDir() {
    struct Scratch {
        std::filesystem::path path;
        Scratch() : path(std::filesystem::temp_directory_path() / ("klondike_media_" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Scratch scratch;
    return scratch.path.string() + "/";
}

inline void useFixtureRoot() {
    engine::FileUtils::getInstance()->setResourceRoot(dataDir());
    engine::FileUtils::getInstance()->setSearchPaths({});
}

} // namespace mediatest
