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
    AffineTransform toWorld = node->getNodeToWorldTransform();
    if (!toWorld.isInvertible()) return false; // squashed to nothing: it covers no point
    Vec2 local = toWorld.inverse().apply(screenToWorld(location));
    if (nodePoint) *nodePoint = local;
    return rect.containsPoint(local);
}

} // namespace engine
