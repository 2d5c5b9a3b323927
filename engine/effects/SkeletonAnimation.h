#pragma once
// A skeleton animation on the stage: slots posed by the animations set on its tracks, each slot
// drawn as a sprite cut from one atlas texture. Tracks are applied in index order, so a higher
// track overrides the slots it moves; a track entry's completion listener hears each end.
//
// The skeleton file is a JSON object:
//   { "slots": ["glow", "star"],                   drawing order, first at the back
//     "animations": [ { "name": "Appear", "length": 0.8, "loop": false,
//                       "bones": { "star": [ {"time": 0, "image": "star", "x": 0, "y": 0,
//                                             "scale": 1, "rotation": 0, "opacity": 255,
//                                             "tween": true}, ... ] } } ] }
// where an image names an atlas region. The atlas file is a JSON object naming a picture beside
// it and its regions in pixels, from the picture's top-left corner:
//   { "texture": "Effect.png", "regions": { "star": [x, y, width, height], ... } }
// Places and image scales are multiplied by the scale the skeleton is created at.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/BoneSprites.h"
#include "engine/effects/MovementData.h"
#include "engine/effects/TrackEntry.h"
#include "engine/base/Map.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

struct SkeletonData {
    std::vector<std::string> slots;
    std::vector<std::shared_ptr<const MovementData>> animations;

    std::shared_ptr<const MovementData> findAnimation(const std::string& name) const;
};

class SkeletonAnimation : public Node {
public:
    // Null (with a log line) when either file is missing or unreadable, or the atlas picture
    // cannot be loaded.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1.0f);
    SkeletonAnimation();
    ~SkeletonAnimation() override;
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    // Replaces the track's entry and answers the new one; null (with a log line) for an unknown
    // animation or a negative track.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    void setTrackCompleteListener(TrackEntry* entry, const TrackEntry::Listener& listener);
    // Null when the track is empty.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex);

    // The slot's sprite, or null.
    Sprite* getSlot(const std::string& slotName) const { return m_slots.find(slotName); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    bool readAtlas(const std::string& atlasFile);

    std::shared_ptr<const SkeletonData> m_data;
    IntMap<TrackEntry*> m_tracks;
    StringMap<SpriteFrame*> m_regions;
    BoneSprites m_slots;
};

} // namespace engine
