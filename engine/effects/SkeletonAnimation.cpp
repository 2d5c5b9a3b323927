/*
 * Plays skeleton animations by track. init loads the skeleton and the atlas and builds the slot
 * sprites, setAnimation puts an entry on a track, and each update advances the entries and poses
 * the slots from them. Completion listeners run in the middle of that loop and may change the
 * tracks or drop the skeleton, so the loop works from a copy of the track numbers and holds its
 * own references.
 */
#include "engine/effects/SkeletonAnimation.h"

#include <algorithm>

#include "engine/effects/EffectJson.h"
#include "engine/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"

namespace engine {

namespace {

// A region is [x, y, width, height].
constexpr rapidjson::SizeType kRegionFields = 4;

std::shared_ptr<SkeletonData> readSkeleton(const std::string& file, float scale) {
    rapidjson::Document document;
    if (!EffectJson::readFile(file, &document)) return nullptr;
    auto data = std::make_shared<SkeletonData>();
    data->slots = EffectJson::getStrings(document, "slots");
    auto animations = document.FindMember("animations");
    if (animations != document.MemberEnd() && animations->value.IsArray()) {
        for (const auto& entry : animations->value.GetArray()) {
            auto animation = std::make_shared<MovementData>();
            if (EffectJson::readMovement(entry, scale, animation.get())) data->animations.push_back(animation);
            else log("SkeletonAnimation: animation without a name or length in %s", file.c_str());
        }
    }
    return data;
}

// Ascending order makes higher tracks apply last and win. Being a copy, the list stays valid while
// listeners add or clear tracks.
std::vector<int> sortedTracks(const IntMap<TrackEntry*>& tracks) {
    std::vector<int> indices = tracks.keys();
    std::sort(indices.begin(), indices.end());
    return indices;
}

} // namespace

// Of two animations with the same name the first wins. The shared pointer lets a track entry keep
// the movement alive by itself.
std::shared_ptr<const MovementData> SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : animations)
        if (animation->name == name) return animation;
    return nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                         float scale) {
    return createAutoreleased<SkeletonAnimation>(skeletonFile, atlasFile, scale);
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    m_data = readSkeleton(skeletonFile, scale);
    if (!m_data) {
        log("SkeletonAnimation: cannot read skeleton %s", skeletonFile.c_str());
        return false;
    }
    if (!readAtlas(atlasFile)) {
        log("SkeletonAnimation: cannot read atlas %s", atlasFile.c_str());
        return false;
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Image names are looked up in m_regions, so readAtlas has to come first. An unknown image is
    // logged and answered with null.
    return m_slots.build(this, m_data->slots, [this](const std::string& image) -> SpriteFrame* {
        SpriteFrame* frame = m_regions.at(image);
        if (!frame) log("SkeletonAnimation: no atlas region %s", image.c_str());
        return frame;
    });
}

bool SkeletonAnimation::readAtlas(const std::string& atlasFile) {
    rapidjson::Document document;
    if (!EffectJson::readFile(atlasFile, &document)) return false;
    const std::string picture = EffectJson::getString(document, "texture", "");
    Texture2D* texture = picture.empty() ? nullptr : TextureCache::getInstance()->addImage(EffectJson::folderOf(atlasFile) + picture);
    if (!texture) return false;
    auto regions = document.FindMember("regions");
    // An atlas with a picture but no regions object still counts as read; its images are then
    // reported one by one when looked up.
    if (regions == document.MemberEnd() || !regions->value.IsObject()) return true;
    for (const auto& region : regions->value.GetObject()) {
        const auto& box = region.value;
        bool valid = box.IsArray() && box.Size() == kRegionFields;
        // Testing valid in the loop condition keeps box[i] from being read unless box is an array
        // of four.
        for (rapidjson::SizeType i = 0; valid && i < kRegionFields; ++i) valid = box[i].IsNumber();
        const std::string name(region.name.GetString(), region.name.GetStringLength());
        if (!valid) {
            log("SkeletonAnimation: region %s of %s is not [x, y, width, height]", name.c_str(), atlasFile.c_str());
            continue;
        }
        const Rect rect(box[0].GetFloat(), box[1].GetFloat(), box[2].GetFloat(), box[3].GetFloat());
        const Size size(rect.size.width, rect.size.height);
        SpriteFrame* frame = SpriteFrame::createWithTextureInPixels(texture, rect, false, Vec2(), size);
        if (frame) m_regions.insert(name, frame);
    }
    return true;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    std::shared_ptr<const MovementData> animation = m_data->findAnimation(name);
    if (!animation || trackIndex < 0) {
        log("SkeletonAnimation: cannot set animation %s on track %d", name.c_str(), trackIndex);
        return nullptr;
    }
    TrackEntry* entry = TrackEntry::create(trackIndex, animation, loop);
    if (!entry) return nullptr;
    m_tracks.insert(trackIndex, entry);
    // Shows the first pose at once instead of leaving the old one until the next update.
    m_slots.apply(*animation, 0.0f);
    return entry;
}

void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, const TrackEntry::Listener& listener) {
    // Null is ignored, so the answer of a failed setAnimation can be passed straight in.
    if (entry) entry->setCompleteListener(listener);
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const { return m_tracks.at(trackIndex); }

// Only the entries go; the slots keep the last pose applied to them.
void SkeletonAnimation::clearTracks() { m_tracks.clear(); }

void SkeletonAnimation::clearTrack(int trackIndex) { m_tracks.erase(trackIndex); }

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::update(float dt) {
    // A listener may take the skeleton off the stage and drop its last owner.
    retain();
    for (int index : sortedTracks(m_tracks)) {
        // Looked up afresh, because an earlier listener may have replaced this entry. A track
        // number new to the map is not in the list and waits for the next update.
        TrackEntry* entry = m_tracks.at(index);
        if (!entry) continue; // cleared by an earlier listener
        // Keeps the entry alive if its own listener replaces or clears the track; the release
        // below would otherwise touch a freed entry.
        entry->retain();
        const bool ended = entry->advance(dt);
        // Runs for completed entries too, so a finished animation goes on holding its last pose.
        // It comes before the notice so that a pose set by the listener is not overwritten by the
        // old animation.
        m_slots.apply(*entry->getAnimation(), entry->getTrackTime());
        if (ended) entry->notifyComplete();
        entry->release();
    }
    release();
}

} // namespace engine
