#pragma once
// File access: the resource root and search paths, whole-file reads and writes, the writable
// folder and property-list files. Internally locked, since the Java side calls in from its own
// threads.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

// A buffer the file reader can size before filling it.
class ResizableBuffer {
public:
    virtual ~ResizableBuffer() = default;
    virtual void resize(size_t size) = 0;
    virtual void* buffer() const = 0;
};

template <typename Container>
class ResizableBufferAdapter : public ResizableBuffer {
public:
    explicit ResizableBufferAdapter(Container* container) : m_container(container) {}
    void resize(size_t size) override { m_container->resize(size / sizeof(typename Container::value_type)); }
    void* buffer() const override {
        return m_container->empty() ? nullptr : static_cast<void*>(&(*m_container)[0]);
    }

private:
    Container* m_container;
};

class FileUtils {
public:
    enum class Status { OK, NotExists, OpenFailed, ReadFailed, TooLarge };

    static FileUtils* getInstance();

    // Relative search paths lie under the resource root; a name is looked up under each search
    // path in order, then under the root itself.
    void setResourceRoot(const std::string& root);
    std::string getResourceRoot() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    // A full path passes through unchanged; otherwise the first existing file along the search
    // paths, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isAbsolutePath(const std::string& path) const;
    // Relative names are searched.
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    // Creates every missing folder along the path.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    long getFileSize(const std::string& filename) const; // -1 when missing

    // The path handed to fopen for a file name of this system (unchanged here).
    std::string getSuitableFOpen(const std::string& path) const { return path; }

    Status getContents(const std::string& filename, ResizableBuffer* buffer) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    // Every write of a whole file is atomic: the bytes go to a temporary file beside the target,
    // flushed to the disk, which replaces the target by a rename only when all of them were
    // written. A write that fails or is cut short (a full disk, a killed process) leaves the
    // previous file whole, so a save interrupted at any moment never loses what was saved
    // before. The temporary file is named after the target alone ("<target>.tmp") and written
    // under one writer's lock, so two writes of one target never share it and the next write
    // replaces whatever an interrupted one left there.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& fullPath) const;
    // The same for bytes that come from elsewhere (a copy): fill writes them into the open
    // temporary file and says whether it could.
    bool writeFileAtomically(const std::string& fullPath, const std::function<bool(FILE*)>& fill) const;
    // The steps of an atomic write, for tests that interrupt one between any two of them.
    enum class WriteStep { Opened, Filled, Flushed, Closed, Renamed };
    // Called after each step with the target (tests only; empty by default). An empty hook
    // removes it.
    using WriteStepHook = std::function<void(WriteStep step, const std::string& fullPath)>;
    static void setWriteStepHook(const WriteStepHook& hook);
    // The temporary file a write of this target uses.
    static std::string temporaryPathFor(const std::string& fullPath) { return fullPath + ".tmp"; }

    // The folder the application may write to, ending in "/". Set by the host program; by
    // default (and when set empty) a per-user data folder.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Property lists: a file without a root of the asked kind gives an empty container.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

private:
    FileUtils();
    std::string searchLocked(const std::string& filename) const;

    mutable std::mutex m_mutex;
    mutable std::mutex m_writeMutex; // held for a whole write, temporary file to rename
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
