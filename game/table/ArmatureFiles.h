#pragma once
// What the table's and the hall's effect loaders do alike with an armature's files: bring the
// exported data in, let it and its pictures go again, and play a movement that may take the
// armature off the screen when it is done.
#include <string>
#include <vector>

#include "engine/effects/Armature.h"

namespace armaturefiles {

// False for an empty name or data that did not come in, so a later load tries again.
bool add(const std::string& json);
// Drops the data (when there is a file) and every picture named.
void remove(const std::string& json, const std::vector<std::string>& textures);
void play(engine::Armature* armature, const std::string& movement, bool removeWhenDone, bool loop);
// The movement callback of play: a completed movement takes the armature off its parent.
void removeWhenComplete(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

} // namespace armaturefiles
