/*
 * Keeps a tree of placed, tinted boxes and carries them through entering, drawing and leaving.
 * Placement setters store values and raise dirty flags; the matrix is rebuilt when next asked for
 * and the child list is sorted at the next visit, while colour and opacity are pushed down the
 * tree at once. visit multiplies matrices and hands change flags from parent to child. Timers and
 * actions go to a shared scheduler and action manager with the node as target: onEnter resumes
 * them, onExit pauses them, and cleanup or the destructor drops them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// Order of adding breaks z ties; shared by every node so re-adding a child puts it last.
unsigned long s_globalOrderOfArrival = 1;
} // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

// Takes the director's services as they are at this moment and retains them, so they must exist
// before the first node is built. The node keeps using these same objects for its whole life.
Node::Node() {
    Director* director = Director::getInstance();
    m_scheduler = director->getScheduler();
    m_actionManager = director->getActionManager();
    m_eventDispatcher = director->getEventDispatcher();
    m_scheduler->retain();
    m_actionManager->retain();
    m_eventDispatcher->retain();
}

Node::~Node() {
    // Children outlive nothing of ours: detach them so none keeps a dangling parent.
    for (Node* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    // Everything registered with this node as target has to go before the releases below, since
    // these calls still need the services and the pointer is about to become invalid.
    m_actionManager->removeAllActionsFromTarget(this);
    m_scheduler->unscheduleAllForTarget(this);
    m_eventDispatcher->removeEventListenersForTarget(this);
    m_scheduler->release();
    m_actionManager->release();
    m_eventDispatcher->release();
}

bool Node::init() {
    return true;
}

// --- placement -------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags because two readers clear them separately: getNodeToParentTransform clears this
    // one when it rebuilds the matrix, visit clears the other. With a single flag, a
    // getBoundingBox call between frames would use it up and the next visit would not report the
    // move.
    m_transformDirty = true;
    m_transformUpdated = true;
}

void Node::setPosition(const Vec2& position) {
    if (m_position == position) return;
    m_position = position;
    markTransformDirty();
}

// The other position setters all end in setPosition(const Vec2&), so a subclass that overrides
// that one sees every move made through them.
void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}

void Node::getPosition(float* x, float* y) const {
    if (x) *x = m_position.x;
    if (y) *y = m_position.y;
}

void Node::setPositionX(float x) {
    setPosition(Vec2(x, m_position.y));
}

void Node::setPositionY(float y) {
    setPosition(Vec2(m_position.x, y));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    // The anchor in points depends on both anchor and content size, so setContentSize repeats this
    // product. A size of 100 x 50 with anchor (0.5, 0.5) gives (50, 25).
    m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    markTransformDirty();
}

void Node::setAnchorCountsForPosition(bool counts) {
    if (m_anchorCountsForPosition == counts) return;
    m_anchorCountsForPosition = counts;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    m_contentSizeDirty = true;
    markTransformDirty();
}

const Size& Node::getContentSize() const {
    return m_contentSize;
}

// The scale setters funnel into the two-argument form, which is the one to override to catch them
// all.
void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (m_scaleX == scaleX && m_scaleY == scaleY) return;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, m_scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(m_scaleX, scaleY);
}

void Node::setRotation(float degrees) {
    // Both angles are compared because the single-axis setters can leave them different. The
    // fields are then written directly, so overrides of setRotationSkewX and setRotationSkewY are
    // not called from here.
    if (m_rotationSkewX == degrees && m_rotationSkewY == degrees) return;
    m_rotationSkewX = degrees;
    m_rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    if (m_rotationSkewX == degrees) return;
    m_rotationSkewX = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (m_rotationSkewY == degrees) return;
    m_rotationSkewY = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    // A hidden node is skipped by visit and so misses any change flags its ancestors handed down
    // meanwhile. Marking it dirty on showing makes the next visit report a change to its whole
    // subtree.
    if (visible) markTransformDirty();
}

// --- colour ----------------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The wanted opacity is kept apart from the displayed one, so a parent's fade can be
    // recomputed again and again without eroding the node's own value.
    m_realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->isCascadeOpacityEnabled()) parentOpacity = m_parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, at most 65025, so it cannot overflow before the division.
    // The division rounds down: 200 under a parent at 128 gives 25600 / 255 = 100. A parent value
    // of 255 leaves the node's own value unchanged.
    m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacity) {
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    if (enabled) {
        // m_cascadeOpacity is already true here, so this call also reaches the children. Without a
        // cascading parent the factor is the neutral 255.
        updateDisplayedOpacity(m_parent && m_parent->isCascadeOpacityEnabled() ? m_parent->getDisplayedOpacity() : 255);
    } else {
        // The children stop seeing this node's opacity.
        m_displayedOpacity = m_realOpacity;
        // 255 is the neutral factor, so each child falls back to its own opacity and passes the
        // result on if it cascades itself.
        for (Node* child : m_children) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled()) parentColor = m_parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// Same scheme as opacity, one channel at a time: a red of 200 under a parent red of 100 becomes
// 20000 / 255 = 78. White is the neutral parent colour.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor.r = static_cast<uint8_t>(m_realColor.r * parentColor.r / 255);
    m_displayedColor.g = static_cast<uint8_t>(m_realColor.g * parentColor.g / 255);
    m_displayedColor.b = static_cast<uint8_t>(m_realColor.b * parentColor.b / 255);
    if (m_cascadeColor) {
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    if (enabled) {
        updateDisplayedColor(m_parent && m_parent->isCascadeColorEnabled() ? m_parent->getDisplayedColor()
                                                                           : Color3B::WHITE);
    } else {
        m_displayedColor = m_realColor;
        // White takes this node's tint out of the children's displayed colours.
        for (Node* child : m_children) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- order -----------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // Only the parent's list is marked for sorting; nothing moves until sortAllChildren runs. The
    // arrival number is left alone, so a child raised to z 1 and put back to 0 returns to its old
    // place among its siblings. Without a parent the value simply waits, and addChild(child) uses
    // it.
    if (m_localZOrder == z) return;
    m_localZOrder = z;
    if (m_parent) {
        m_parent->m_reorderChildDirty = true;
        Director::getInstance()->markSceneGraphChanged();
    }
}

void Node::sortAllChildren() {
    if (!m_reorderChildDirty) return;
    // Reordering keeps every child's reference as it is: the retained pointers are sorted in place.
    auto& data = const_cast<std::vector<Node*>&>(m_children.data());
    // std::sort is not stable, so the arrival number has to settle equal z values. Children with
    // (z, arrival) of (0, 7), (-1, 9) and (0, 3) end up as (-1, 9), (0, 3), (0, 7).
    std::sort(data.begin(), data.end(), [](const Node* l, const Node* r) {
        return l->m_localZOrder < r->m_localZOrder ||
               (l->m_localZOrder == r->m_localZOrder && l->m_orderOfArrival < r->m_orderOfArrival);
    });
    m_reorderChildDirty = false;
}

// --- hierarchy -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null check has to come before the call, because the arguments below already read the
    // child's fields. The overloads that take a tag or a name read nothing from the child and
    // leave the check to addChildHelper.
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    addChildHelper(child, child->m_localZOrder, child->m_tag, child->m_name, true);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    addChildHelper(child, localZOrder, child->m_tag, child->m_name, true);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The empty name means "leave the name alone" when setTag is true, so the child keeps the one
    // it has.
    addChildHelper(child, localZOrder, tag, std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // With setTag false the tag argument is ignored: the child keeps its tag and takes the given
    // name, even an empty one.
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag) {
    if (!child) {
        log("Node: addChild with a null child ignored");
        return;
    }
    if (child->m_parent) {
        log("Node: addChild of a node that already has a parent ignored");
        return;
    }
    // Needs its own test, since the ancestor walk below starts at this node's parent and would not
    // meet the node itself.
    if (child == this) {
        log("Node: a node cannot be its own child");
        return;
    }
    // A loop in the tree would make every traversal endless.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child) {
            log("Node: a node cannot be a child of its own descendant");
            return;
        }
    }
    // List, tag, name and parent are all in place before the enter hooks run, so a hook can look
    // up its parent, its siblings and its scene.
    insertChild(child, localZOrder);
    if (setTag) {
        child->m_tag = tag;
        if (!name.empty()) child->m_name = name;
    } else {
        child->m_name = name;
    }
    child->setParent(this);
    // The child's local matrix may be unchanged, but its place in the world is new; the flag makes
    // the next visit report that to the child's subtree.
    child->markTransformDirty();

    // A running parent has already passed its own onEnter, so the child is caught up here. If the
    // parent is not running, the child waits for the parent's onEnter to reach it.
    if (m_running) {
        child->onEnter();
        if (m_entranceFinished) child->onEnterTransitionDidFinish();
    }
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::insertChild(Node* child, int localZOrder) {
    m_reorderChildDirty = true;
    // The child goes to the end whatever its z; the flag set above lets the next sort move it.
    // Adding many children in a row therefore costs one sort, not one per child.
    m_children.pushBack(child);
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = s_globalOrderOfArrival++;
    Director::getInstance()->markSceneGraphChanged();
}

// Answers the first match in list order. With duplicate tags the winner can change once a sort has
// rearranged the list. INVALID_TAG marks an untagged node and so finds nothing.
Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || m_children.empty()) return;
    // The membership test makes removing a node that belongs elsewhere a silent no-op, so
    // detachChild can count on a real child.
    if (m_children.contains(child)) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (child) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (child) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child may be held only by this list; keep it alive through its exit hooks.
    child->retain();
    // The exit hooks and cleanup run while the parent link is still set, so they can reach the
    // parent and the scene. A child of a parent that is not running gets no exit hooks.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    m_children.eraseObject(child); // the hooks may have changed the list: look it up again
    Director::getInstance()->markSceneGraphChanged();
    child->release();
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    Vector<Node*> children = m_children; // hooks may touch the list
    for (Node* child : children) {
        // An earlier child's hook may already have removed this one or moved it to another parent;
        // it is then no longer this node's to detach.
        if (child->m_parent != this) continue;
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
        m_children.eraseObject(child); // one by one: a hook may have added a child that stays
    }
    Director::getInstance()->markSceneGraphChanged();
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's list may hold the last reference, in which case the node is destroyed before
    // this call returns. A caller that goes on using the node must hold its own reference.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// --- life cycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked: a child added by a hook is then entered by
    // addChildHelper, and since it is not in the copied list it does not enter twice.
    m_running = true;
    m_entranceFinished = false;
    Vector<Node*> children = m_children;
    for (Node* child : children) child->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // Set first for the same reason as m_running in onEnter: a child added by one of these hooks
    // gets its own call from addChildHelper.
    m_entranceFinished = true;
    Vector<Node*> children = m_children;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    Vector<Node*> children = m_children;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Timers and actions are paused, not dropped. A node removed without cleanup keeps them, and
    // they carry on when it enters again.
    pause();
    // Cleared before the children exit, so a child added by an exit hook is not entered into a
    // branch that is leaving.
    m_running = false;
    m_entranceFinished = false;
    Vector<Node*> children = m_children;
    for (Node* child : children) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Vector<Node*> children = m_children;
    for (Node* child : children) child->cleanup();
}

// Climbs to the topmost node and tests whether that is a Scene. The climb starts at this node, so
// a node without a parent is itself the one tested.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return refCast<Scene>(const_cast<Node*>(node));
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Returning here skips the subtree as well and leaves this node's own flags set, so they are
    // reported at the first visit after it is shown.
    if (!m_visible) return;
    // A node's own changes are added to those from above, so one moved ancestor marks its whole
    // visible subtree as changed even though the local matrices below it stay the same.
    uint32_t flags = parentFlags;
    if (m_transformUpdated) flags |= FLAGS_TRANSFORM_DIRTY;
    if (m_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    m_transformUpdated = false;
    m_contentSizeDirty = false;
    // The parent's matrix stands on the left: a point is first placed by this node, then by its
    // ancestors.
    AffineTransform transform = parentTransform * getNodeToParentTransform();

    // Must come before the loops: the first one stops at the first child whose z is not negative,
    // which splits the list correctly only when it is sorted.
    sortAllChildren();
    const std::vector<Node*>& children = m_children.data();
    size_t i = 0;
    // Children with negative z are drawn before the node and so lie behind it; the second loop
    // continues from the same index with the rest.
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i) children[i]->visit(renderer, transform, flags);
    draw(renderer, transform, flags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, transform, flags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

// --- transforms ------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    // The result is cached, and callers get a reference to that cache: its contents change when
    // the node is next moved and asked again, so copy it to keep an old placement.
    if (!m_transformDirty) return m_transform;
    // Local point p lands at position + M (p - anchor), or at position + anchor + M (p - anchor)
    // when the position places the corner; M scales, then turns by the skew rotations.
    float radiansX = -m_rotationSkewX * kDegreesToRadians;
    float radiansY = -m_rotationSkewY * kDegreesToRadians;
    float cx = std::cos(radiansX), sx = std::sin(radiansX);
    float cy = std::cos(radiansY), sy = std::sin(radiansY);
    // Columns: where the x axis and the y axis go. The x axis turns by the y angle, the y axis
    // by the x angle, both clockwise.
    float a = cy * m_scaleX, b = sy * m_scaleX;
    float c = -sx * m_scaleY, d = cx * m_scaleY;
    // Example: anchor (50, 25), position (200, 100), scale 1, rotation 90. Then a = 0, b = -1, c =
    // 1, d = 0, so tx = 200 - 25 = 175 and ty = 100 + 50 = 150. The local point (50, 25) lands at
    // (0 + 25 + 175, -50 + 0 + 150) = (200, 100), exactly the position. If the position places the
    // corner, origin starts at (250, 125) instead.
    Vec2 anchor = m_anchorPointInPoints;
    Vec2 origin = m_position;
    if (!m_anchorCountsForPosition) origin += anchor;
    float tx = origin.x - (a * anchor.x + c * anchor.y);
    float ty = origin.y - (b * anchor.x + d * anchor.y);
    m_transform = AffineTransform(a, b, c, d, tx, ty);
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    // A true inverse exists only while the matrix keeps some area; a scale of 0 on either axis
    // flattens the box to a line.
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Walks up the parents on every call instead of reusing what visit computed, so the answer
    // includes moves made since the last frame, at a cost that grows with depth.
    for (const Node* p = m_parent; p; p = p->m_parent) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // With an anchor of (50, 25) in points, the node-space point (60, 30) becomes (10, 5).
    // convertToWorldSpaceAR adds the same offset back before converting.
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // The touch location is taken as a world point. A null touch gives (0, 0), which a caller
    // cannot tell from a touch on the node's corner.
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

Rect Node::getBoundingBox() const {
    // Only this node's own content size counts; children that stick out of it do not enlarge the
    // box.
    Rect local(0, 0, m_contentSize.width, m_contentSize.height);
    return getNodeToParentTransform().apply(local);
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction with a null action ignored");
        return nullptr;
    }
    // The last argument asks for a paused start when the node is not running; the resume call in
    // onEnter sets such actions going.
    m_actionManager->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action) {
    // Passes the action alone, without this node as target, unlike the calls by tag.
    m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    m_actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActions() {
    m_actionManager->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return m_actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- timers ----------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    m_scheduler->scheduleUpdate(this, 0, !m_running);
}

void Node::unscheduleUpdate() {
    m_scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector) {
    schedule(selector, 0.0f, kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    // The other selector overloads end here. repeat counts the runs after the first, so 0 means a
    // single run, as scheduleOnce uses it, and 2 means three runs.
    m_scheduler->schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0.0f, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    m_scheduler->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return m_scheduler->isScheduled(selector, this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    // Tested before wrapping: a lambda around an empty callback would itself be a valid function,
    // and the scheduler could no longer recognise the empty one.
    if (!callback) {
        m_scheduler->schedule(callback, this, interval, repeat, delay, !m_running, key); // logs the refusal
        return;
    }
    // The callback may remove this node from its parent: the node stays alive until it returns.
    Node* self = this;
    // The lambda holds its own copy of the callback but only a plain pointer to the node.
    // Retaining for the length of the call, and not for as long as the timer exists, keeps a
    // scheduled timer from holding the node alive; the destructor unschedules whatever is left.
    auto keepingAlive = [self, callback](float dt) {
        self->retain();
        callback(dt);
        self->release();
    };
    m_scheduler->schedule(keepingAlive, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    m_scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    m_scheduler->unscheduleAllForTarget(this);
}

void Node::pause() {
    m_scheduler->pauseTarget(this);
    m_actionManager->pauseTarget(this);
}

// onEnter calls this unconditionally, so a pause made by hand before the node enters does not
// outlast the entrance.
void Node::resume() {
    m_scheduler->resumeTarget(this);
    m_actionManager->resumeTarget(this);
}

Scheduler* Node::getScheduler() const {
    return m_scheduler;
}

ActionManager* Node::getActionManager() const {
    return m_actionManager;
}

EventDispatcher* Node::getEventDispatcher() const {
    return m_eventDispatcher;
}

} // namespace engine
