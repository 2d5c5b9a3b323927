#pragma once
// The save files: each lies directly in the engine's writable folder, beside its backup.
#include <string>

// Where a record was read from when it was loaded.
enum class RecordSource { Defaults, MainFile, Backup };

const char* recordSourceName(RecordSource source);

class FileConfig {
public:
    static std::string getAppDataFilePath();
    static std::string getAppDataFilePathForBackup();
    static std::string getUserDataFilePath();
    static std::string getUserDataFilePathForBackup();
    static std::string getUserLevelsFilePath(int n);
    static std::string getUserLevelsFilePathForBackup(int n);
};
