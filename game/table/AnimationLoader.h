#pragma once
// The game screen's effects: the collect-card and magic armatures with their data files, and the
// collect-card, magic and win particle systems, whose parsed files are kept after first use.
#include <map>
#include <string>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class LevelCfg;

// An armature id maps to the resource of the same number.
typedef int AnimationID;
typedef int AnimationRes;
typedef int AnimationParticle;
constexpr AnimationID kAnimationIDNone = 0;
constexpr AnimationID kAnimationIDCollectCard = 1;
constexpr AnimationID kAnimationIDMagic = 2;
constexpr AnimationID kAnimationIDWin = 3;
constexpr AnimationRes kAnimationResNone = 0;
constexpr AnimationRes kAnimationResCollectCard = 1;
constexpr AnimationRes kAnimationResMagic = 2;
constexpr AnimationRes kAnimationResWin = 3;
constexpr AnimationParticle kAnimationParticleNone = 0;
constexpr AnimationParticle kAnimationParticleCollectCard = 1;
constexpr AnimationParticle kAnimationParticleMagic = 2;
constexpr AnimationParticle kAnimationParticleWin = 3;

class AnimationLoader : public engine::Ref {
public:
    static AnimationLoader* create();
    ~AnimationLoader() override;
    bool init() { return true; }

    void loadCommonResources();
    void unloadCommonResources();
    void loadLevelResources(LevelCfg* cfg);
    void unloadLevelResources();

    bool isLoaded(AnimationRes res) const;
    void load(AnimationRes res);
    void unload(AnimationRes res);

    static std::string getArmatureJsonFile(AnimationRes res);
    static std::vector<std::string> getTextureFiles(AnimationRes res);
    static std::string getArmatureName(AnimationID id);
    static AnimationRes getAnimationRes(AnimationID id);
    static std::string getParticleFile(AnimationParticle particle);

    // A new autoreleased armature, or null.
    engine::Armature* getArmature(AnimationID id);
    // A new autoreleased particle system, or null.
    engine::ParticleSystem* getPartcile(AnimationParticle particle);

    static void playArmature(engine::Armature* armature, const std::string& movement, bool removeWhenDone, bool loop);
    static void didPlayArmature(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

private:
    std::map<AnimationRes, bool> m_loadedRes;
    std::map<AnimationParticle, engine::ValueMap> m_particleDicts;
};
