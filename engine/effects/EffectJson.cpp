/*
 * Reads effect data files and turns their JSON into movements. readFile accepts only a document
 * whose root is an object, which the member look-ups here require of what they are given. The
 * getters treat a missing member and one of the wrong type alike, giving the fallback or an empty
 * list, so a faulty field does not stop a load. readMovement builds on them and delivers each
 * bone's keyframes limited to the movement's length and sorted by time.
 */
#include "engine/effects/EffectJson.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AssetRecord.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr float kOpaque = 255.0f;

} // namespace

bool EffectJson::readFile(const std::string& filename, rapidjson::Document* document) {
    FileUtils* files = FileUtils::getInstance();
    if (filename.empty() || !files->isFileExist(filename)) {
        AssetRecord::record(AssetKind::EffectFile, filename, false);
        log("EffectJson: data file not found: %s", filename.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(filename);
    document->Parse(text.c_str(), text.size());
    const bool ok = !document->HasParseError() && document->IsObject();
    // Records a file that exists but does not parse as failed too, like a missing one above.
    AssetRecord::record(AssetKind::EffectFile, filename, ok);
    if (!ok) {
        log("EffectJson: data file is not a JSON object: %s", filename.c_str());
        return false;
    }
    return true;
}

std::string EffectJson::folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept so a file name can be appended directly: "fx/fire.json" gives "fx/", and a
    // bare "fire.json" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float EffectJson::getFloat(const rapidjson::Value& object, const char* key, float fallback) {
    auto member = object.FindMember(key);
    // Whole numbers count as well, but a number written as a string gives the fallback.
    if (member == object.MemberEnd() || !member->value.IsNumber()) return fallback;
    const double value = member->value.GetDouble();
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

bool EffectJson::getBool(const rapidjson::Value& object, const char* key, bool fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsBool()) return fallback;
    return member->value.GetBool();
}

std::string EffectJson::getString(const rapidjson::Value& object, const char* key, const std::string& fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsString()) return fallback;
    // Passing the length keeps text after an embedded zero character.
    return std::string(member->value.GetString(), member->value.GetStringLength());
}

// Items that are not strings are left out, so positions in the result may differ from those in the
// file.
std::vector<std::string> EffectJson::getStrings(const rapidjson::Value& object, const char* key) {
    std::vector<std::string> texts;
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsArray()) return texts;
    for (const auto& item : member->value.GetArray())
        if (item.IsString()) texts.emplace_back(item.GetString(), item.GetStringLength());
    return texts;
}

// On false the movement may be partly filled and should not be used. The scale multiplies
// positions and bone scales, but not rotation or opacity.
bool EffectJson::readMovement(const rapidjson::Value& object, float scale, MovementData* movement) {
    if (!object.IsObject()) return false;
    movement->name = getString(object, "name", "");
    movement->length = getFloat(object, "length", 0.0f);
    movement->loop = getBool(object, "loop", false);
    movement->blend = std::max(0.0f, getFloat(object, "blend", 0.0f));
    movement->timelines.clear();
    // A length above zero is needed later: the time clamp below needs its upper bound to be no
    // less than 0, and looping takes a remainder by the length.
    if (movement->name.empty() || !(movement->length > 0.0f)) return false;

    auto bones = object.FindMember("bones");
    // A movement without bones is still valid: it runs for its length and moves nothing.
    if (bones == object.MemberEnd() || !bones->value.IsObject()) return true;
    for (const auto& bone : bones->value.GetObject()) {
        if (!bone.value.IsArray()) continue;
        BoneTimeline timeline;
        timeline.bone.assign(bone.name.GetString(), bone.name.GetStringLength());
        for (const auto& key : bone.value.GetArray()) {
            if (!key.IsObject()) continue;
            Keyframe keyframe;
            // With a length of 0.5, a keyframe at 0.8 lands on 0.5 and one at -1 on 0.
            keyframe.time = std::clamp(getFloat(key, "time", 0.0f), 0.0f, movement->length);
            keyframe.tween = getBool(key, "tween", true);
            BonePose& pose = keyframe.pose;
            pose.image = getString(key, "image", "");
            pose.position = Vec2(getFloat(key, "x", 0.0f) * scale, getFloat(key, "y", 0.0f) * scale);
            // The common scale stands in for whichever axis is not given: "scale" 2 with "scaleY"
            // 3 gives 2 across and 3 up, before the scale argument is applied.
            const float both = getFloat(key, "scale", 1.0f);
            pose.scaleX = getFloat(key, "scaleX", both) * scale;
            pose.scaleY = getFloat(key, "scaleY", both) * scale;
            pose.rotation = getFloat(key, "rotation", 0.0f);
            pose.opacity = std::clamp(getFloat(key, "opacity", kOpaque), 0.0f, kOpaque);
            timeline.keyframes.push_back(keyframe);
        }
        // Files list keyframes in any order; equal times keep the file's order.
        std::stable_sort(timeline.keyframes.begin(), timeline.keyframes.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        // A bone whose list held no keyframe objects gets no timeline, so a stored timeline has at
        // least one keyframe.
        if (!timeline.keyframes.empty()) movement->timelines.push_back(std::move(timeline));
    }
    return true;
}

} // namespace engine
