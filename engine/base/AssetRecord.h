#pragma once
// A switchable record of every asset the running code asks for by name, and whether it was
// there: sprite frames, textures, sprite sheets, effect data files, sounds, fonts and string-table
// keys. A tour of the screens run with the record on shows which names the code uses and which
// are missing, without touching the screens. Off by default; while off, nothing is kept.
// Lookups come from the render thread and the host's own threads, so the record has one lock.
#include <string>
#include <vector>

namespace engine {

enum class AssetKind { Frame, Texture, Sheet, EffectFile, Sound, Font, StringKey };

struct AssetRequest {
    AssetKind kind;
    std::string name;
    bool found;

    bool operator==(const AssetRequest& other) const {
        return kind == other.kind && name == other.name && found == other.found;
    }
};

class AssetRecord {
public:
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // Kept only while the record is on. A name asked for again is kept again, so the record
    // also shows how often and in which order.
    static void record(AssetKind kind, const std::string& name, bool found);
    // A string-table key is recorded under "table:key".
    static void recordStringKey(const std::string& table, const std::string& key, bool found);
    static std::vector<AssetRequest> requests();
    static void clear();

    // "frame", "texture", "sheet", "effect", "sound", "font", "string".
    static const char* kindName(AssetKind kind);
    // One line per request: kind, "found" or "missing", name, separated by tabs. False when the
    // file could not be written.
    static bool writeFile(const std::string& path);
};

} // namespace engine
