/*
 * Loads armature files into two maps: one finds armature data by name, the other remembers what
 * each file brought so it can be taken back. Adding parses the whole file into a local list, then
 * drops the file's earlier load, adds its sprite sheets and publishes the armatures. Data is
 * shared by pointer, so removing a file only ends look-ups while existing holders keep theirs.
 */
#include "engine/effects/ArmatureDataManager.h"

#include <algorithm>
#include <new>

#include "engine/effects/EffectJson.h"
#include "engine/base/Log.h"
#include "engine/media/SpriteFrameCache.h"

namespace engine {

namespace {

ArmatureDataManager* s_instance = nullptr;
constexpr float kDataScale = 1.0f;

} // namespace

// The first movement of that name wins. The pointer reaches into the movements vector, so it is
// valid only while this data lives and the vector is not changed.
const MovementData* ArmatureData::getMovement(const std::string& movementName) const {
    for (const MovementData& movement : movements)
        if (movement.name == movementName) return &movement;
    return nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) ArmatureDataManager();
    return s_instance;
}

void ArmatureDataManager::destroyInstance() {
    if (!s_instance) return;
    // Sheets sit in the sprite-frame cache, not in the manager, so deleting the manager alone
    // would leave them there.
    for (const auto& file : s_instance->m_files)
        for (const std::string& sheet : file.second.spriteSheets)
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    delete s_instance;
    s_instance = nullptr;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& filename) {
    rapidjson::Document document;
    if (!EffectJson::readFile(filename, &document)) {
        log("ArmatureDataManager: cannot add armature file %s", filename.c_str());
        return false;
    }
    auto list = document.FindMember("armatures");
    if (list == document.MemberEnd() || !list->value.IsArray()) {
        log("ArmatureDataManager: no armatures in %s", filename.c_str());
        return false;
    }
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    for (const auto& item : list->value.GetArray()) {
        if (!item.IsObject()) continue;
        auto armature = std::make_shared<ArmatureData>();
        armature->name = EffectJson::getString(item, "name", "");
        armature->bones = EffectJson::getStrings(item, "bones");
        // A negative or missing side becomes 0, so a width of -20 with a height of 80 gives 0 x
        // 80.
        armature->size = Size(std::max(0.0f, EffectJson::getFloat(item, "width", 0.0f)),
                              std::max(0.0f, EffectJson::getFloat(item, "height", 0.0f)));
        if (armature->name.empty()) {
            log("ArmatureDataManager: armature without a name in %s", filename.c_str());
            continue;
        }
        auto movements = item.FindMember("movements");
        if (movements != item.MemberEnd() && movements->value.IsArray()) {
            for (const auto& entry : movements->value.GetArray()) {
                MovementData movement;
                // A movement that cannot be read is logged and skipped; the armature keeps its
                // others.
                if (EffectJson::readMovement(entry, kDataScale, &movement)) {
                    armature->movements.push_back(std::move(movement));
                } else {
                    log("ArmatureDataManager: movement without a name or length in %s (%s)", filename.c_str(),
                        armature->name.c_str());
                }
            }
        }
        armatures.push_back(armature);
    }

    // Only now, with the file parsed, is the earlier load dropped: a reload that fails above
    // leaves the old armatures and sheets in place. It must also come before the sheets are added,
    // since removal takes out the same sheets.
    removeArmatureFileInfo(filename);
    // The entry is made even when the list held no usable armature, so the file still counts as
    // loaded.
    FileInfo& info = m_files[filename];
    const std::string folder = EffectJson::folderOf(filename);
    for (const std::string& sheet : EffectJson::getStrings(document, "spriteSheets")) {
        // For "fx/fire.json" a sheet "fire.plist" becomes "fx/fire.plist". The joined path is
        // stored because removal needs the same name.
        const std::string path = folder + sheet;
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
        info.spriteSheets.push_back(path);
    }
    for (auto& armature : armatures) {
        info.armatures.push_back(armature);
        // The latest armature takes over a name already in use, whether from another file or
        // earlier in this one.
        m_armatures[armature->name] = armature;
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& filename) {
    auto found = m_files.find(filename);
    if (found == m_files.end()) return;
    // A later file may have replaced an armature of the same name; that one stays.
    for (const auto& armature : found->second.armatures) {
        auto current = m_armatures.find(armature->name);
        // Compares the pointers, not the contents, to tell whether the name still leads to this
        // file's armature.
        if (current != m_armatures.end() && current->second == armature) m_armatures.erase(current);
    }
    for (const std::string& sheet : found->second.spriteSheets)
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
    m_files.erase(found);
}

bool ArmatureDataManager::isArmatureFileLoaded(const std::string& filename) const {
    return m_files.count(filename) != 0;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto found = m_armatures.find(name);
    return found == m_armatures.end() ? nullptr : found->second;
}

} // namespace engine
