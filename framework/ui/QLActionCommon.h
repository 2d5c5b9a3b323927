#pragma once
// Canned scale actions shared by the dialogs and the buttons that wait for a press. Each call
// answers a new autoreleased action, so one result is run on one node only.
#include "engine/scene/ActionInterval.h"

namespace quillo2d {

class QLActionCommon {
public:
    // Swells past the scale and settles on it: the pop of a dialog coming up.
    static engine::ActionInterval* scaleUp(float scale);
    // Swells, dips under and settles: a livelier pop.
    static engine::ActionInterval* popUp(float scale);
    // A slow squash and stretch that never ends, for a button that invites a press.
    static engine::ActionInterval* buttonStandby();
};

} // namespace quillo2d
