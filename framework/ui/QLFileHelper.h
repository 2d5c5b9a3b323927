#pragma once
// A plain file copy, used for the backups of save files.
#include <string>

namespace quillo2d {

class QLFileHelper {
public:
    // Copies into a temporary file beside the target and renames it over the target only after
    // a complete copy, so a failed copy never destroys the last good file. False on any failure.
    static bool copyFile(const std::string& from, const std::string& to);
};

} // namespace quillo2d
