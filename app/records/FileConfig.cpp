/*
 * Builds save file paths by joining fixed names to the engine's writable folder, asking for that
 * folder anew at each call, and gives record sources a readable name.
 */
#include "app/records/FileConfig.h"

#include "engine/base/FileUtils.h"

namespace {
// No separator is added, so the folder path must already end with one.
std::string writable(const std::string& name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }
} // namespace

const char* recordSourceName(RecordSource source) {
    switch (source) {
    case RecordSource::MainFile: return "main file";
    case RecordSource::Backup: return "backup";
    // Defaults leaves the switch to share the final return, which also covers a value outside the
    // enumeration.
    case RecordSource::Defaults: break;
    }
    return "defaults";
}

std::string FileConfig::getAppDataFilePath() { return writable("appdata.bin"); }
std::string FileConfig::getAppDataFilePathForBackup() { return writable("appdatabk.bin"); }
std::string FileConfig::getUserDataFilePath() { return writable("userdata.bin"); }
std::string FileConfig::getUserDataFilePathForBackup() { return writable("userdatabk.bin"); }
// The number goes in unpadded: 3 gives "userlevels3.bin", with "userlevelsbk3.bin" as its backup.
std::string FileConfig::getUserLevelsFilePath(int n) { return writable("userlevels" + std::to_string(n) + ".bin"); }
std::string FileConfig::getUserLevelsFilePathForBackup(int n) {
    return writable("userlevelsbk" + std::to_string(n) + ".bin");
}
