/*
 * Resolves file names to full paths, reads whole files into caller-supplied buffers and replaces
 * files through a temporary file and a rename. The string, data and property-list readers are
 * built on getContents(), and their writing counterparts end in writeFileAtomically(). m_mutex
 * guards the resource root, search paths and writable folder and is released before any contents
 * are read; m_writeMutex covers a whole write, so a slow write does not hold up name lookups. Only
 * reads and queries go through the search paths: write targets are used exactly as given.
 */
#include "engine/base/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "engine/base/Log.h"
#include "engine/base/Plist.h"

namespace engine {

namespace {
// An empty path stays empty, since a slash added to it would turn a relative prefix into the file
// system root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// stat follows symbolic links, so a link to a regular file counts, while a folder or a device does
// not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A variable that is set but empty is passed over. With XDG_DATA_HOME=/data the result is
    // /data/klondike-core/; the folder is only named here, not created.
    if (xdg && *xdg) base = xdg;
    else if (const char* home = std::getenv("HOME")) base = std::string(home) + "/.local/share";
    else base = "/tmp";
    return withSlash(base) + "klondike-core/";
}
} // namespace

FileUtils* FileUtils::getInstance() {
    // Allocated once and not deleted, so threads and static destructors still running at exit can
    // use it.
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : m_writablePath(defaultWritablePath()) {}

void FileUtils::setResourceRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = withSlash(root);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    // Relative entries are joined to the root at lookup, not here, so the root may be set before
    // or after the search paths.
    for (const auto& p : paths) m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (front) m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    else m_searchPaths.push_back(withSlash(path));
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

// The caller holds m_mutex, which is not recursive, so nothing called from here may lock it again;
// that is why m_resourceRoot is read directly. With root "/res/" and search path "hd/", "a.png" is
// tried as /res/hd/a.png and then as /res/a.png.
std::string FileUtils::searchLocked(const std::string& filename) const {
    for (const auto& searchPath : m_searchPaths) {
        std::string base = isAbsolutePath(searchPath) ? searchPath : m_resourceRoot + searchPath;
        std::string candidate = base + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    std::string candidate = m_resourceRoot + filename;
    if (isRegularFile(candidate)) return candidate;
    return std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return std::string();
    if (isAbsolutePath(filename)) return filename;
    std::lock_guard<std::mutex> lock(m_mutex);
    return searchLocked(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    // fullPathForFilename() returns absolute names unchecked, so a non-empty answer from it would
    // prove nothing for them.
    if (isAbsolutePath(filename)) return isRegularFile(filename);
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    std::string full = path;
    // Folders are looked for under the root alone; the search paths play no part.
    if (!isAbsolutePath(path)) full = getResourceRoot() + path;
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string current;
    size_t pos = 0;
    // Each pass takes in one more component: "/a/b" gives "/a" and then "/a/b". At the last one
    // next is npos, so substr takes the whole path and the loop ends.
    while (pos != std::string::npos) {
        size_t next = path.find('/', pos + 1);
        current = path.substr(0, next);
        pos = next;
        if (current.empty() || current == "/") continue;
        struct stat st;
        if (::stat(current.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
            continue;
        }
        // EEXIST means that someone else made the entry between the stat and the mkdir, which is
        // as good as having made it here.
        if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // Checked where it was made: a relative path is made from the working folder, which need not
    // be the resource root that isDirectoryExist looks under.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::removeFile(const std::string& path) const { return !path.empty() && ::unlink(path.c_str()) == 0; }

long FileUtils::getFileSize(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

FileUtils::Status FileUtils::getContents(const std::string& filename, ResizableBuffer* buffer) const {
    if (!buffer) return Status::ReadFailed;
    std::string full = fullPathForFilename(filename);
    if (full.empty() || !isRegularFile(full)) return Status::NotExists;
    FILE* fp = std::fopen(getSuitableFOpen(full).c_str(), "rb");
    if (!fp) return Status::OpenFailed;
    struct stat st;
    if (::fstat(fileno(fp), &st) != 0) {
        std::fclose(fp);
        return Status::ReadFailed;
    }
    // Measured on the open handle rather than the path, so the size belongs to the file being read
    // even if a rename replaces the path meanwhile.
    size_t size = static_cast<size_t>(st.st_size);
    // An empty file leaves an empty container, whose buffer() is null; the size test below keeps
    // that from being taken for a failed allocation.
    buffer->resize(size);
    // A buffer that could not grow answers no memory to read into.
    if (size && !buffer->buffer()) {
        std::fclose(fp);
        return Status::TooLarge;
    }
    size_t read = size ? std::fread(buffer->buffer(), 1, size, fp) : 0;
    std::fclose(fp);
    // A file that shrank after it was measured ends up here. The buffer keeps the bytes that did
    // arrive, but the string and data readers drop them and return an empty result.
    if (read != size) {
        buffer->resize(read);
        return Status::ReadFailed;
    }
    return Status::OK;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    ResizableBufferAdapter<std::string> adapter(&text);
    // A failed read and an empty file both give ""; a caller that must tell them apart needs the
    // status from getContents().
    if (getContents(filename, &adapter) != Status::OK) return std::string();
    return text;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<unsigned char> data;
    ResizableBufferAdapter<std::vector<unsigned char>> adapter(&data);
    if (getContents(filename, &adapter) != Status::OK) return {};
    return data;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& fullPath) const {
    if (size && !data) return false;
    // With an element size of 1 fwrite counts bytes, so a short write fails the fill and the
    // target is left alone. Size 0 writes an empty file.
    return writeFileAtomically(fullPath, [&](FILE* fp) { return size == 0 || std::fwrite(data, 1, size, fp) == size; });
}

namespace {
// Read under the writer's lock; set by tests before they write.
FileUtils::WriteStepHook& writeStepHook() {
    static FileUtils::WriteStepHook hook;
    return hook;
}
} // namespace

void FileUtils::setWriteStepHook(const WriteStepHook& hook) {
    // Waits for a running write to finish, so the hook cannot change between two steps of one
    // write.
    std::lock_guard<std::mutex> lock(getInstance()->m_writeMutex);
    writeStepHook() = hook;
}

// Both fill and the hook run while m_writeMutex is held, so neither may start another write or set
// the hook: the thread would wait for itself. fill must leave the handle open, as it is flushed
// and closed here.
bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::function<bool(FILE*)>& fill) const {
    if (fullPath.empty() || !fill) return false;
    const std::string tmp = temporaryPathFor(fullPath);
    std::lock_guard<std::mutex> lock(m_writeMutex);
    const WriteStepHook& hook = writeStepHook();
    auto step = [&](WriteStep done) {
        if (hook) hook(done, fullPath);
    };
    // A leftover of an interrupted write may be read-only or anything else; it goes first.
    ::unlink(tmp.c_str());
    FILE* fp = std::fopen(getSuitableFOpen(tmp).c_str(), "wb");
    if (!fp) return false;
    step(WriteStep::Opened);
    bool ok = fill(fp);
    step(WriteStep::Filled);
    // Each call stands left of &&, so the flush, sync and close run even after a failure and the
    // handle is released in every case.
    ok = std::fflush(fp) == 0 && ok;
    // fflush hands the bytes to the kernel and fsync asks for them to reach the disk. Both come
    // before the rename, so that the target's name does not move to contents still waiting to be
    // written.
    ok = ::fsync(fileno(fp)) == 0 && ok;
    step(WriteStep::Flushed);
    ok = std::fclose(fp) == 0 && ok;
    step(WriteStep::Closed);
    // rename swaps the target in one step, so a reader opening it gets either the old file or the
    // new one. It works only within one file system, which the shared folder provides for.
    if (ok && std::rename(tmp.c_str(), fullPath.c_str()) == 0) {
        step(WriteStep::Renamed);
        return true;
    }
    ::unlink(tmp.c_str());
    return false;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty folder would send every save into the working directory.
    if (path.empty()) log("Warning: empty writable path, keeping the per-user data folder");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = path.empty() ? defaultWritablePath() : withSlash(path);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string text = getStringFromFile(filename);
    Value root = plist::parse(text);
    if (root.getType() != Value::Type::MAP) return ValueMap();
    return std::move(root.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const {
    std::string text = getStringFromFile(filename);
    Value root = plist::parse(text);
    if (root.getType() != Value::Type::VECTOR) return ValueVector();
    return std::move(root.asValueVector());
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    // The whole list is turned into text in memory before the target's temporary file is opened.
    return writeStringToFile(plist::write(Value(map)), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    return writeStringToFile(plist::write(Value(vector)), fullPath);
}

} // namespace engine
