#pragma once
// The scene graph's node: a placed, scaled, rotated, tinted box with ordered children, enter and
// exit hooks, timers and actions. The engine's own traversals (visit, enter, exit, cleanup, colour
// cascade, hit tests) walk m_children directly, so a subclass that redirects the child getters to
// an inner container (a scroll layer) does not change what the engine sees.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/AffineTransform.h"
#include "engine/scene/Color.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// A timer handler on a reference-counted target: void (T::*)(float dt).
using SEL_SCHEDULE = void (Ref::*)(float);
template <typename T>
inline SEL_SCHEDULE scheduleSelector(void (T::*selector)(float)) {
    return static_cast<SEL_SCHEDULE>(selector);
}

class Node : public Ref {
public:
    // Flags handed down by visit: what changed since the previous frame above this node.
    enum VisitFlags : uint32_t {
        FLAGS_TRANSFORM_DIRTY = 1u << 0,
        FLAGS_CONTENT_SIZE_DIRTY = 1u << 1,
    };
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- placement -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y);
    const Vec2& getPosition() const { return m_position; }
    void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // Anchor in 0..1 of the content size: the pivot of scale and rotation.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    // True: the position places the anchor (plain nodes, sprites). False: the position places
    // the lower-left corner and the anchor is only the pivot (layers, menus).
    virtual void setAnchorCountsForPosition(bool counts);
    bool isAnchorCountsForPosition() const { return m_anchorCountsForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const;

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale only while x and y agree.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise. setRotation turns both skew axes together.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotationSkewX; }
    // The y axis tilts by the x angle and the x axis by the y angle: a y angle of 180 mirrors
    // about the anchor, 90 shows the node edge-on.
    virtual void setRotationSkewX(float degrees);
    virtual void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return m_rotationSkewX; }
    float getRotationSkewY() const { return m_rotationSkewY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // --- colour and opacity ----------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    // Recomputes the displayed opacity from the parent's and passes it on when cascading.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- order, identity -------------------------------------------------------------------
    // Siblings draw by local z, then by order of adding.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // The renderer's sort key for what this node queues.
    virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    virtual void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // --- hierarchy -------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    virtual Vector<Node*>& getChildren() { return m_children; }
    virtual const Vector<Node*>& getChildren() const { return m_children; }
    virtual size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    virtual void setParent(Node* parent) { m_parent = parent; }

    // Clean-up stops the child's actions and timers (and its subtree's).
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Children in drawing order; sorted lazily after a z change or an add.
    void sortAllChildren();

    // --- life cycle ------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    // The scene at the root of this node's branch, or null.
    Scene* getScene() const;

    // --- drawing ---------------------------------------------------------------------------
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags);
    // Queues this node's own commands; the default node draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags);

    // --- transforms ------------------------------------------------------------------------
    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // (0, 0, content size) in the parent's space.
    virtual Rect getBoundingBox() const;

    // --- actions ---------------------------------------------------------------------------
    // Actions of a node that is not running wait until it enters. Answers the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- timers ----------------------------------------------------------------------------
    // update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // repeat counts the runs after the first; kRepeatForever never stops. Timers of a node that
    // is not running wait until it enters.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Pauses or resumes this node's timers, actions and event listeners.
    virtual void pause();
    virtual void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

protected:
    friend class EventDispatcher; // walks m_children to learn the drawing order

    // Recomputes m_transform when a placement field changed.
    void markTransformDirty();
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void childrenAlloc();
    // The shared parts of addChild: a child with a parent, or this node itself, is refused.
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    bool m_anchorCountsForPosition = true;
    Size m_contentSize;
    bool m_contentSizeDirty = true;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotationSkewX = 0.0f;
    float m_rotationSkewY = 0.0f;
    bool m_visible = true;

    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    int m_localZOrder = 0;
    unsigned long m_orderOfArrival = 0;
    float m_globalZOrder = 0.0f;
    int m_tag = INVALID_TAG;
    std::string m_name;

    Node* m_parent = nullptr; // not retained: the parent holds the child
    Vector<Node*> m_children;
    bool m_reorderChildDirty = false;
    bool m_running = false;
    // Between onEnterTransitionDidFinish and the next exit: a child added now has missed the
    // hook and gets it at once.
    bool m_entranceFinished = false;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    // Set whenever the transform changed; visit hands it down once and clears it.
    bool m_transformUpdated = true;

    // Held for the node's life so that the node can reach them during its destruction.
    Scheduler* m_scheduler = nullptr;
    ActionManager* m_actionManager = nullptr;
    EventDispatcher* m_eventDispatcher = nullptr;
};

} // namespace engine
