#pragma once
// What a scene is seen through. The 2D stage has one camera: the design area looked at straight
// on, so a touch location in design units is a world point. Hit tests ask the camera rather than
// convert by hand, so a widget's test stays right for the camera that drew it.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Camera : public Ref {
public:
    static Camera* getDefaultCamera();
    // The camera drawing now; outside a frame's drawing, the one that drew the last frame.
    static const Camera* getVisitingCamera();

    // Whether a location in design units lands inside a rectangle of the node's own space;
    // the point in node space goes to *nodePoint when asked.
    bool isScreenPointInRect(const Vec2& location, const Node* node, const Rect& rect,
                             Vec2* nodePoint = nullptr) const;
    Vec2 screenToWorld(const Vec2& location) const { return location; }
};

} // namespace engine
