/*
 * Appends each reported lookup to one process-wide list behind a mutex, gated by an atomic flag
 * that is read before the lock is taken. Readers get a copy of the list, so the file writer works
 * through its snapshot without holding up lookups on other threads. Switching the flag off keeps
 * what was recorded until clear() runs.
 */
#include "engine/base/AssetRecord.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

std::atomic<bool> g_enabled{false};

// Function-local statics are built on first use, so a lookup made during another file's static
// initialization finds them ready.
std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<AssetRequest>& recorded() {
    static std::vector<AssetRequest> requests;
    return requests;
}

} // namespace

void AssetRecord::setEnabled(bool enabled) { g_enabled.store(enabled); }

bool AssetRecord::isEnabled() { return g_enabled.load(); }

void AssetRecord::record(AssetKind kind, const std::string& name, bool found) {
    if (!g_enabled.load()) return;
    std::lock_guard<std::mutex> lock(recordMutex());
    recorded().push_back(AssetRequest{kind, name, found});
}

void AssetRecord::recordStringKey(const std::string& table, const std::string& key, bool found) {
    // Tested here too, so that the joined key is not built while the record is off.
    if (!g_enabled.load()) return;
    record(AssetKind::StringKey, table + ":" + key, found);
}

std::vector<AssetRequest> AssetRecord::requests() {
    std::lock_guard<std::mutex> lock(recordMutex());
    return recorded();
}

void AssetRecord::clear() {
    std::lock_guard<std::mutex> lock(recordMutex());
    recorded().clear();
}

const char* AssetRecord::kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Frame: return "frame";
    case AssetKind::Texture: return "texture";
    case AssetKind::Sheet: return "sheet";
    case AssetKind::EffectFile: return "effect";
    case AssetKind::Sound: return "sound";
    case AssetKind::Font: return "font";
    case AssetKind::StringKey: return "string";
    }
    return "unknown";
}

bool AssetRecord::writeFile(const std::string& path) {
    std::vector<AssetRequest> all = requests();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = true;
    for (const AssetRequest& request : all) {
        // The call stands left of &&, so later lines are still written after one has failed.
        ok = std::fprintf(file, "%s\t%s\t%s\n", kindName(request.kind), request.found ? "found" : "missing",
                          request.name.c_str()) > 0 && ok;
    }
    // Buffered bytes may reach the file only at the close, so its result counts too.
    return std::fclose(file) == 0 && ok;
}

} // namespace engine
