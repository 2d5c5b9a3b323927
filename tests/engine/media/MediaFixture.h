#pragma once
// Shared set-up of the media tests: the fixture folder as the resource root and a scratch folder
// of this process.
#include <string>

#include "engine/base/FileUtils.h"
#include "support/ScratchFolder.h"

namespace mediatest {

inline std::string dataDir() { return std::string(KLONDIKE_TEST_DATA_DIR) + "/media"; }

// Removed again when the test process ends.
inline std::string scratchDir() {
    static testsupport::ScratchFolder scratch("media");
    return scratch.path();
}

inline void useFixtureRoot() {
    engine::FileUtils::getInstance()->setResourceRoot(dataDir());
    engine::FileUtils::getInstance()->setSearchPaths({});
}

} // namespace mediatest
