/*
 * Finds the files of an effect, loads them on demand and builds armatures from them. An id is
 * turned into a resource number, which indexes one fixed table of file names; the instance itself
 * remembers only which resources are loaded. Adding, removing and playing are passed on to
 * armaturefiles.
 */
#include "game/table/UIAnimationLoader.h"

#include "game/table/ArmatureFiles.h"

namespace {

// One effect's files: the exported data, the name its armature is created by, and the textures
// handed over for removal on unload.
struct ArmatureRes {
    const char* json;
    const char* name;
    std::vector<std::string> textures;
};

// Indexed by resource; entry 0 is no resource at all.
const std::vector<ArmatureRes>& resources() {
    // The order must follow the kUIAnimationRes constants, since the number is the index: 2 has to
    // be the map award entry.
    static const std::vector<ArmatureRes> table = {
        {"", "", {}},
        {"Animation/LevelpointEffect/LevelpointEffect.ExportJson",
         "LevelpointEffect",
         {"Animation/LevelpointEffect/LevelpointEffect0.png",
          "Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi1.png",
          "Animation/LevelpointEffect/LevelpointEffect/LevelpointEffect_Lizi2.png"}},
        {"Animation/MapAwardEffect/MapAwardEffect.ExportJson",
         "MapAwardEffect",
         {"Animation/MapAwardEffect/MapAwardEffect0.png",
          "Animation/MapAwardEffect/MapAwardEffect/MapAwardEffect_Lizi2.png"}},
        {"Animation/ShopVideoRewardEffect/ShopVideoRewardEffect.ExportJson",
         "ShopVideoRewardEffect",
         {"Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0.png"}},
    };
    return table;
}

// A number outside the table falls back to entry 0, so callers always get a valid reference. With
// four entries, 3 is the last real one, and 4 or -1 gives entry 0.
const ArmatureRes& resource(int res) {
    const auto& table = resources();
    return res >= 1 && res < static_cast<int>(table.size()) ? table[static_cast<size_t>(res)] : table[0];
}

} // namespace

UIAnimationLoader* UIAnimationLoader::sharedInstance() {
    static UIAnimationLoader* instance = new UIAnimationLoader();
    return instance;
}

bool UIAnimationLoader::isLoaded(UIAnimationRes res) const {
    auto it = m_loadedRes.find(res);
    return it != m_loadedRes.end() && it->second;
}

// Flagged only when the data really came in, so that a later load tries again.
void UIAnimationLoader::load(UIAnimationRes res) {
    if (res == kUIAnimationResNone || isLoaded(res)) return;
    if (armaturefiles::add(getArmatureJsonFile(res))) m_loadedRes[res] = true;
}

// Dropping the flag along with the files makes the next load() add them again.
void UIAnimationLoader::unload(UIAnimationRes res) {
    if (res == kUIAnimationResNone) return;
    armaturefiles::remove(getArmatureJsonFile(res), getTextureFiles(res));
    m_loadedRes.erase(res);
}

std::string UIAnimationLoader::getArmatureJsonFile(UIAnimationRes res) { return resource(res).json; }

std::vector<std::string> UIAnimationLoader::getTextureFiles(UIAnimationRes res) { return resource(res).textures; }

std::string UIAnimationLoader::getArmatureName(UIAnimationID id) { return resource(getAnimationRes(id)).name; }

// Ids and resources share the same numbers, so a known id is returned unchanged. A new effect has
// to extend this range as well as the table.
UIAnimationRes UIAnimationLoader::getAnimationRes(UIAnimationID id) {
    return id >= kUIAnimationIDLevelpoint && id <= kUIAnimationIDShopVideoReward ? id : kUIAnimationResNone;
}

engine::Armature* UIAnimationLoader::getArmature(UIAnimationID id) {
    // The data has to be in before the armature is created by name; a resource already flagged as
    // loaded costs only a lookup.
    load(getAnimationRes(id));
    std::string name = getArmatureName(id);
    if (name.empty()) return nullptr;
    return engine::Armature::create(name);
}

void UIAnimationLoader::playArmature(engine::Armature* armature, const std::string& movement, bool removeWhenDone,
                                     bool loop) {
    armaturefiles::play(armature, movement, removeWhenDone, loop);
}

// Passes a movement event on to the shared helper that removes an armature on completion.
void UIAnimationLoader::didPlayArmature(engine::Armature* armature, engine::MovementEventType type,
                                        const std::string& movement) {
    armaturefiles::removeWhenComplete(armature, type, movement);
}
