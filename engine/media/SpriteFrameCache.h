#pragma once
// The process-wide cache of named sprite frames, filled from property-list sheets: a "frames"
// dictionary (each frame's rectangle, offset, rotation flag and original size, in any of the
// sheet formats 0 to 3) and a "metadata" dictionary naming the texture. Frames remember the sheet
// they came from, so a sheet can be removed as a whole.
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Map.h"
#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The texture is the one the sheet's metadata names (beside the sheet), or the sheet's name
    // with ".png" when it names none.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when missing.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() = delete;
    void addFrames(const ValueMap& dict, Texture2D* texture, const std::string& plist);

    StringMap<SpriteFrame*> m_frames;
    std::unordered_map<std::string, std::string> m_aliases;          // alias -> frame name
    std::unordered_map<std::string, std::set<std::string>> m_sheets;  // sheet path -> frame names
};

} // namespace engine
