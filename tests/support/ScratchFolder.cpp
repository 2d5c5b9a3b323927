/*
 * Makes a uniquely named folder for a test, resolves names against it, and removes the whole tree
 * in the destructor. Reading, writing and existence checks turn the name into a full path and hand
 * it to the free helpers, which also work on paths elsewhere. The writable folders sit in a static
 * list, so they outlive the tests that asked for them.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>

#include "engine/base/FileUtils.h"

namespace testsupport {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& tag) {
    std::string pattern = ::testing::TempDir() + "klondike-" + tag + "-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer with a
    // closing null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) m_path = std::string(buffer.data()) + "/";
    else ADD_FAILURE() << "no scratch folder could be made from " << pattern;
}

ScratchFolder::~ScratchFolder() {
    if (m_path.empty()) return;
    std::error_code ignored;
    // A test may have taken rights away to provoke a failed write; give them back first.
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // A folder gets its rights back here, before the increment descends into it. Links are
        // left out because is_directory follows them, and the rights of a folder elsewhere would
        // change.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_path, ignored);
}

bool ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    return writeFile(file(name), bytes);
}

std::string ScratchFolder::read(const std::string& name) const { return readFile(file(name)); }

bool ScratchFolder::exists(const std::string& name) const { return fileExists(file(name)); }

std::vector<std::string> ScratchFolder::names() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(m_path, ignored)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool writeFile(const std::string& fullPath, const std::string& bytes) {
    std::error_code ignored;
    const fs::path parent = fs::path(fullPath).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ignored);
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the stream is tested only afterwards; a full disk may
    // show up no earlier than this.
    out.close();
    return static_cast<bool>(out);
}

std::string readFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    // A stream that failed to open is at its end at once, which gives the empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& fullPath) {
    std::error_code ignored;
    return fs::exists(fullPath, ignored);
}

std::string useFreshWritablePath() {
    // Kept to the end of the program: saved files may be read back by later tests of it.
    static std::mutex mutex;
    // Held by pointer, because a ScratchFolder can be neither copied nor moved when the vector
    // grows.
    static std::vector<std::unique_ptr<ScratchFolder>> folders;
    std::lock_guard<std::mutex> lock(mutex);
    folders.push_back(std::make_unique<ScratchFolder>("writable"));
    const std::string& path = folders.back()->path();
    engine::FileUtils::getInstance()->setWritablePath(path);
    return path;
}

} // namespace testsupport
