#include "engine/scene/Camera.h"

#include "engine/scene/Node.h"

namespace engine {

Camera* Camera::getDefaultCamera() {
    // Lives for the process: nodes and widgets may keep the pointer between touches.
    static Camera* camera = new Camera();
    return camera;
}

const Camera* Camera::getVisitingCamera() {
    return getDefaultCamera();
}

bool Camera::isScreenPointInRect(const Vec2& location, const Node* node, const Rect& rect, Vec2* nodePoint) const {
    if (!node) return false;
    Vec2 local = node->convertToNodeSpace(screenToWorld(location));
    if (nodePoint) *nodePoint = local;
    return rect.containsPoint(local);
}

} // namespace engine
