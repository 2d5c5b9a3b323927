/*
 * Copies a file by finding the source through the engine's file search and streaming it in small
 * chunks into an atomic write of the target.
 */
#include "framework/ui/QLFileHelper.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/FileUtils.h"

namespace quillo2d {

namespace {
constexpr size_t kCopyChunk = 1024;

bool sameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // Compares device and inode, so two different paths to one file are recognised. A target that
    // doesn't exist yet fails stat and counts as different.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
} // namespace

bool QLFileHelper::copyFile(const std::string& from, const std::string& to) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (from.empty() || to.empty()) return false;
    // One search: a full path comes back unchanged and is then only tested for existence.
    std::string source = files->fullPathForFilename(from);
    if (source.empty() || !files->isFileExist(source)) return false;
    if (sameFile(source, to)) return true;

    FILE* in = std::fopen(files->getSuitableFOpen(source).c_str(), "rb");
    if (!in) return false;
    const bool copied = files->writeFileAtomically(to, [in](FILE* out) {
        char buffer[kCopyChunk];
        for (;;) {
            size_t n = std::fread(buffer, 1, sizeof buffer, in);
            // Zero bytes mean either the end of the file or a read error, and ferror tells them
            // apart.
            if (n == 0) return !std::ferror(in);
            if (std::fwrite(buffer, 1, n, out) != n) return false;
        }
    });
    // Closed whether or not the copy succeeded.
    const bool closed = std::fclose(in) == 0;
    return copied && closed;
}

} // namespace quillo2d
