/*
 * Hands out armatures by effect id and loads their data on the first request. The lookups from id
 * to resource to file names are static and need no instance, while loading and unloading go
 * through the shared one, which holds the record of what is loaded.
 */
#pragma once
// The hall's armature effects: the level point, map award and shop video reward effects. One
// instance for the process.
#include <map>
#include <string>
#include <vector>

#include "engine/effects/Armature.h"
#include "engine/base/Ref.h"

// Both are plain ints, so the compiler does not catch an id passed as a resource. The two sets of
// constants must keep equal numbers, without gaps.
typedef int UIAnimationID;
typedef int UIAnimationRes;
constexpr UIAnimationID kUIAnimationIDNone = 0;
constexpr UIAnimationID kUIAnimationIDLevelpoint = 1;
constexpr UIAnimationID kUIAnimationIDMapAward = 2;
constexpr UIAnimationID kUIAnimationIDShopVideoReward = 3;
constexpr UIAnimationRes kUIAnimationResNone = 0;
constexpr UIAnimationRes kUIAnimationResLevelpoint = 1;
constexpr UIAnimationRes kUIAnimationResMapAward = 2;
constexpr UIAnimationRes kUIAnimationResShopVideoReward = 3;

class UIAnimationLoader : public engine::Ref {
public:
    // Created on first use, never destroyed.
    static UIAnimationLoader* sharedInstance();

    bool isLoaded(UIAnimationRes res) const;
    void load(UIAnimationRes res);
    void unload(UIAnimationRes res);

    static std::string getArmatureJsonFile(UIAnimationRes res);
    static std::vector<std::string> getTextureFiles(UIAnimationRes res);
    static std::string getArmatureName(UIAnimationID id);
    static UIAnimationRes getAnimationRes(UIAnimationID id);

    engine::Armature* getArmature(UIAnimationID id);
    static void playArmature(engine::Armature* armature, const std::string& movement, bool removeWhenDone, bool loop);
    static void didPlayArmature(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

private:
    UIAnimationLoader() = default;
    // Holds an entry only after a successful load; unload() erases it.
    std::map<UIAnimationRes, bool> m_loadedRes;
};
