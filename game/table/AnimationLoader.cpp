/*
 * Looks up effect files by number in one fixed table and hands out new armatures and particle
 * systems made from them. Armature data goes into the engine's shared manager through
 * armaturefiles, and m_loadedRes remembers what this loader has put there. getArmature loads what
 * it needs on first use, so calling loadCommonResources beforehand only moves that work earlier.
 * Particle files are parsed once and kept in m_particleDicts.
 */
#include "game/table/AnimationLoader.h"

#include "engine/base/FileUtils.h"
#include "game/table/ArmatureFiles.h"

namespace {

// One effect: its armature data file, the name the armature is created by, the textures dropped on
// unload and its particle file.
struct ArmatureRes {
    const char* json;
    const char* name;
    std::vector<std::string> textures;
    const char* particle;
};

// Indexed by resource; entry 0 is no resource at all.
const std::vector<ArmatureRes>& resources() {
    // Built on the first call and shared afterwards. The position of an entry is its number, so
    // the order must match the constants in the header.
    static const std::vector<ArmatureRes> table = {
        {"", "", {}, ""},
        {"GameLayer/Animations/CollectCardEffect/CollectCardEffect.ExportJson",
         "CollectCardEffect",
         {"GameLayer/Animations/CollectCardEffect/CollectCardEffect0.png",
          "GameLayer/Animations/CollectCardEffect/CollectCardEffect/CollectCardEffect_Lizi1.png"},
         "GameLayer/Animations/CollectCardEffect/CollectCardEffect/CollectCardEffect_Lizi1.plist"},
        {"GameLayer/Animations/MagicEffect/MagicEffect.ExportJson",
         "MagicEffect",
         {"GameLayer/Animations/MagicEffect/MagicEffect0.png",
          "GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.png"},
         "GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.plist"},
        {"",
         "WinEffect",
         {"GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png"},
         "GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.plist"},
    };
    return table;
}

const ArmatureRes& resource(int res) {
    const auto& table = resources();
    // A number outside the table falls back to entry 0: with four entries, 1 to 3 are used as they
    // are, while -1 and 4 both give entry 0.
    return res >= 1 && res < static_cast<int>(table.size()) ? table[static_cast<size_t>(res)] : table[0];
}

} // namespace

AnimationLoader* AnimationLoader::create() { return engine::createAutoreleased<AnimationLoader>(); }

AnimationLoader::~AnimationLoader() {
    // The armature data sits in a shared manager and would outlive the loader, so it is taken out
    // here by hand. The particle dictionaries go with their map.
    unload(kAnimationResCollectCard);
    unload(kAnimationResMagic);
}

void AnimationLoader::loadCommonResources() {
    load(kAnimationResCollectCard);
    load(kAnimationResMagic);
}

void AnimationLoader::unloadCommonResources() {
    unload(kAnimationResCollectCard);
    unload(kAnimationResMagic);
}

void AnimationLoader::loadLevelResources(LevelCfg*) {}

void AnimationLoader::unloadLevelResources() {}

bool AnimationLoader::isLoaded(AnimationRes res) const {
    auto it = m_loadedRes.find(res);
    // Looking up with find keeps the check from adding an entry for a resource that was never
    // loaded.
    return it != m_loadedRes.end() && it->second;
}

// Flagged only when the data really came in, so that a later load tries again.
void AnimationLoader::load(AnimationRes res) {
    // A second load of the same resource stops here, so its file is added only once until unload
    // clears the flag.
    if (res == kAnimationResNone || isLoaded(res)) return;
    if (armaturefiles::add(getArmatureJsonFile(res))) m_loadedRes[res] = true;
}

void AnimationLoader::unload(AnimationRes res) {
    if (res == kAnimationResNone) return;
    // Runs whether or not this loader had loaded the resource. Both the manager and the texture
    // cache are shared, so other users of the same files are affected too.
    armaturefiles::remove(getArmatureJsonFile(res), getTextureFiles(res));
    m_loadedRes.erase(res);
}

std::string AnimationLoader::getArmatureJsonFile(AnimationRes res) { return resource(res).json; }

std::vector<std::string> AnimationLoader::getTextureFiles(AnimationRes res) { return resource(res).textures; }

std::string AnimationLoader::getArmatureName(AnimationID id) { return resource(getAnimationRes(id)).name; }

AnimationRes AnimationLoader::getAnimationRes(AnimationID id) {
    // Ids 1 to 3 pass through unchanged; any other, such as 5, becomes kAnimationResNone, which
    // load ignores.
    return id >= kAnimationIDCollectCard && id <= kAnimationIDWin ? id : kAnimationResNone;
}

std::string AnimationLoader::getParticleFile(AnimationParticle particle) { return resource(particle).particle; }

engine::Armature* AnimationLoader::getArmature(AnimationID id) {
    // The result of loading is not checked: creation by name is tried even if the data did not
    // come in.
    load(getAnimationRes(id));
    std::string name = getArmatureName(id);
    if (name.empty()) return nullptr;
    return engine::Armature::create(name);
}

engine::ParticleSystem* AnimationLoader::getPartcile(AnimationParticle particle) {
    auto it = m_particleDicts.find(particle);
    // The cache saves only the parsing; each call still creates a new particle system.
    if (it != m_particleDicts.end()) return engine::ParticleSystem::create(it->second);
    std::string file = getParticleFile(particle);
    if (file.empty()) return nullptr;
    engine::ValueMap dictionary = engine::FileUtils::getInstance()->getValueMapFromFile(file);
    // A failed read is not stored, so the next call tries the file again.
    if (dictionary.empty()) return nullptr;
    // emplace returns the stored entry, so the system is created from the copy in the map and not
    // from the moved-out local.
    return engine::ParticleSystem::create(m_particleDicts.emplace(particle, std::move(dictionary)).first->second);
}

void AnimationLoader::playArmature(engine::Armature* armature, const std::string& movement, bool removeWhenDone,
                                   bool loop) {
    // With removeWhenDone, armaturefiles registers its own handler directly; didPlayArmature is
    // not part of that path.
    armaturefiles::play(armature, movement, removeWhenDone, loop);
}

void AnimationLoader::didPlayArmature(engine::Armature* armature, engine::MovementEventType type,
                                      const std::string& movement) {
    armaturefiles::removeWhenComplete(armature, type, movement);
}
