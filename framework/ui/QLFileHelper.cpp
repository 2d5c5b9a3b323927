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
    std::string temporary = to + ".copy" + std::to_string(::getpid());
    FILE* out = std::fopen(files->getSuitableFOpen(temporary).c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[kCopyChunk];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) {
            ok = !std::ferror(in);
            break;
        }
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    ok = std::fclose(in) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), to.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace quillo2d
