#pragma once
// The root of what the director shows: a window-sized node. Transitions are scenes too.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
