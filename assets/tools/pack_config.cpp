// Packs the game's configuration the way the developer build does: every level is saved as the
// deal editor saves it, the product catalogue is copied in, and the configuration loader's own
// packer enciphers both. Reader and writer so share one definition, and the keys stay inside the
// loader.
//
//   pack_config STORED_DEALS PRODUCT_PLIST STAGING SCRATCH OUTPUT_ROOT
//
// STAGING is the resource root while packing and SCRATCH the writable folder; both are emptied
// first. OUTPUT_ROOT receives ConfigDev/ (for the deal editor) and Config/ with the packed files.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/config/DataConfig.h"
#include "app/records/LevelCfg.h"
#include "assets/tools/DealCheck.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLNumber.h"

namespace fs = std::filesystem;

namespace {

bool readText(const std::string& path, std::string* text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text->append(buffer, n);
    std::fclose(file);
    return true;
}

bool freshFolder(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    return fs::create_directories(folder, error) && !error;
}

// Copies a folder's files over the target's, leaving the target's other files alone.
bool copyTree(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) std::fprintf(stderr, "pack_config: cannot copy %s: %s\n", from.c_str(), error.message().c_str());
    return !error;
}

bool saveLevels(const std::vector<std::vector<int>>& stored) {
    for (int level = 1; level <= kGameTotalLevelNum; ++level) {
        engine::AutoreleasePool pool;
        LevelCfg* cfg = new LevelCfg(level);
        if (level <= static_cast<int>(stored.size())) {
            quillo2d::QLArray* ids = quillo2d::QLArray::create();
            for (int id : stored[level - 1]) ids->add(quillo2d::QLNumber::create(id));
            cfg->setCardIDs(ids);
        }
        char name[64];
        std::snprintf(name, sizeof(name), "ConfigDev/Levels/Level_%d.json", level);
        bool ok = quillo2d::QLJson::writeFile(cfg->createCfgDic(),
                                              engine::FileUtils::getInstance()->getResourceRoot() + name);
        cfg->release();
        if (!ok) {
            std::fprintf(stderr, "pack_config: cannot write %s\n", name);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: pack_config STORED_DEALS PRODUCT_PLIST STAGING SCRATCH OUTPUT_ROOT\n");
        return 2;
    }
    const std::string dealsFile = argv[1], productFile = argv[2];
    const fs::path staging = argv[3], scratch = argv[4], output = argv[5];

    std::string dealsText, error;
    std::vector<std::vector<int>> stored;
    if (!readText(dealsFile, &dealsText) || !deals::readStoredDeals(dealsText, &stored, &error)) {
        std::fprintf(stderr, "pack_config: %s: %s\n", dealsFile.c_str(), error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    if (!freshFolder(staging / "ConfigDev/Levels") || !freshFolder(staging / "ConfigDev/IAP") || !freshFolder(scratch)) {
        std::fprintf(stderr, "pack_config: cannot prepare %s and %s\n", staging.c_str(), scratch.c_str());
        return 1;
    }
    std::error_code copyError;
    fs::copy_file(productFile, staging / "ConfigDev/IAP/Product.plist", fs::copy_options::overwrite_existing, copyError);
    if (copyError) {
        std::fprintf(stderr, "pack_config: cannot copy %s: %s\n", productFile.c_str(), copyError.message().c_str());
        return 1;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(staging.string() + "/");
    files->setSearchPaths({});
    files->setWritablePath(scratch.string() + "/");
    // The packer reports each file it writes, with its full path; a build step needs none of it.
    engine::setLogSink({});

    engine::AutoreleasePool pool;
    if (!saveLevels(stored) || !DataConfig::sharedInstance()->encrypt()) {
        std::fprintf(stderr, "pack_config: packing failed\n");
        return 1;
    }
    // Stale packed files from an earlier pack must not linger beside the new ones.
    std::error_code removeError;
    fs::remove_all(output / "Config/Levels", removeError);
    fs::remove_all(output / "ConfigDev", removeError);
    fs::remove(output / "Config/Config.bin", removeError);
    bool ok = copyTree(staging / "ConfigDev", output / "ConfigDev") &&
              copyTree(scratch / "LevelPackgae", output / "Config/Levels");
    fs::create_directories(output / "Config", removeError);
    fs::copy_file(scratch / "Config.bin", output / "Config/Config.bin", fs::copy_options::overwrite_existing, copyError);
    if (copyError) {
        std::fprintf(stderr, "pack_config: cannot move Config.bin: %s\n", copyError.message().c_str());
        ok = false;
    }
    DataConfig::destroyInstance();
    return ok ? 0 : 1;
}
