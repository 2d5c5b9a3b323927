#pragma once
// A plain file copy, used for the backups of save files.
#include <string>

namespace quillo2d {

class QLFileHelper {
public:
    // Relies on the file utilities' atomic write, so a failed copy never destroys the last good
    // file. False on any failure.
    static bool copyFile(const std::string& from, const std::string& to);
};

} // namespace quillo2d
