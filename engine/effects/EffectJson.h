#pragma once
// Reading of the effect data files (armatures, skeletons, atlases): whole-file JSON through the
// file utilities, typed fields with defaults, and the movement layout armatures and skeletons
// share. Internal to the effect classes.
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/effects/MovementData.h"

namespace engine {

class EffectJson {
public:
    // False (with a log line naming the file) when it is missing or not a JSON object.
    static bool readFile(const std::string& filename, rapidjson::Document* document);
    // Files a data file names are beside it: its folder, ending in "/", or "" for a bare name.
    static std::string folderOf(const std::string& path);

    static float getFloat(const rapidjson::Value& object, const char* key, float fallback);
    static bool getBool(const rapidjson::Value& object, const char* key, bool fallback);
    static std::string getString(const rapidjson::Value& object, const char* key, const std::string& fallback);
    // The texts of an array member; non-texts are skipped.
    static std::vector<std::string> getStrings(const rapidjson::Value& object, const char* key);

    // {"name", "length", "loop", "blend", "bones": {bone: [keyframe, ...]}}, with every place and
    // image scale multiplied by scale. Keyframes: {"time", "image", "x", "y", "scale" or "scaleX"/"scaleY",
    // "rotation", "opacity", "tween"}. False when the name is missing or the length is not
    // positive.
    static bool readMovement(const rapidjson::Value& object, float scale, MovementData* movement);
};

} // namespace engine
