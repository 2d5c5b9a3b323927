#pragma once
// Gives the effect and music players their time: each asks to be ticked by the frame loop's
// scheduler whenever it starts a sound, so sounds advance with the fixed-dt frames like
// everything else. Asking again is free; a scheduler replaced with the director is asked anew.
#include <functional>
#include <string>

namespace engine {

class AudioClock {
public:
    static void ensureTicking(const std::string& key, void* target, const std::function<void(float)>& tick);
};

} // namespace engine
