#pragma once
// The process-wide store of armature data, filled from armature data files and emptied per file.
// Armatures are created by name from what is loaded; an armature keeps its data alive after the
// file that brought it is removed.
//
// An armature data file is a JSON object:
//   {
//     "spriteSheets": ["Effect0.plist"],          sheets beside the file, added to the sprite-frame
//                                                  cache with the file and removed with it
//     "armatures": [
//       { "name": "Effect",
//         "width": 120, "height": 80,             the content size; bones are placed from its
//                                                  lower-left corner (default 0 x 0)
//         "bones": ["glow", "ring"],              drawing order, first at the back
//         "movements": [
//           { "name": "Effect", "length": 0.5,    seconds
//             "loop": false,                      what a play with the default loop (-1) does
//             "blend": 0.0,                       the default blend time in seconds
//             "bones": { "glow": [ {"time": 0, "image": "Effect_01.png", "x": 0, "y": 0,
//                                   "scale": 1, "rotation": 0, "opacity": 255, "tween": true},
//                                  {"time": 0.25, "image": "Effect_02.png", ...} ] } } ] } ]
//   }
// An image is a sprite-frame name, or else a picture file for the texture cache; "" hides the
// bone. Keyframe fields left out take the values shown.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/MovementData.h"
#include "engine/base/Geometry.h"

namespace engine {

struct ArmatureData {
    std::string name;
    Size size;
    std::vector<std::string> bones;
    std::vector<MovementData> movements;

    const MovementData* getMovement(const std::string& name) const;
};

class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // False (with a log line) when the file is missing or not an armature data file. Adding a
    // file again reads it again.
    bool addArmatureFileInfo(const std::string& filename);
    void removeArmatureFileInfo(const std::string& filename);
    bool isArmatureFileLoaded(const std::string& filename) const;

    // Null when no loaded file has an armature of that name.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
    struct FileInfo {
        std::vector<std::shared_ptr<const ArmatureData>> armatures;
        std::vector<std::string> spriteSheets;
    };

    ArmatureDataManager() = default;

    std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    std::map<std::string, FileInfo> m_files;
};

} // namespace engine
