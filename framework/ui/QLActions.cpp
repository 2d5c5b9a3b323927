/*
 * Provides two families of actions: moves along one axis, and calls of a stored function with one,
 * two or three objects. The movers share their arithmetic in QLMoveAxis, which reaches the node
 * only through coordinate and setCoordinate, so each subclass leaves the other axis alone. The
 * call actions hold their objects from initialisation until destruction, so these are still alive
 * when execute runs. A clone is built from the settings and carries over no progress.
 */
#include "framework/ui/QLActions.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace quillo2d {

namespace {
// Expects an empty slot, since a previous object would not be released. The retain is paired with
// the release in the action's destructor.
void keep(engine::Ref*& slot, engine::Ref* object) {
    slot = object;
    if (slot) slot->retain();
}
} // namespace

// The value is the coordinate to arrive at, not a distance; the distance stays 0 until
// startWithTarget can read where the node is.
bool QLMoveAxis::init(float duration, float value) {
    if (!initWithDuration(duration)) return false;
    m_targetValue = value;
    m_delta = m_startValue = m_previousValue = 0.0f;
    return true;
}

void QLMoveAxis::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (!target) return;
    m_startValue = m_previousValue = coordinate(target);
    // Measured at the start, so a node at 10 with target 30 gets a distance of 20 even if it was
    // elsewhere when the action was created.
    m_delta = m_targetValue - m_startValue;
}

// Whatever moved the node since the last step is kept: several movers add up.
void QLMoveAxis::update(float t) {
    engine::Node* target = getTarget();
    if (!target) return;
    // Shifts the start by any movement made by others. With start 10 and distance 20, t = 0.5
    // writes 20; if another mover then brings the node to 25, the start becomes 15 and t = 1
    // writes 35.
    m_startValue += coordinate(target) - m_previousValue;
    float value = m_startValue + m_delta * t;
    setCoordinate(target, value);
    // Remembered so that the next step can tell outside movement from its own.
    m_previousValue = value;
}

QLMoveX* QLMoveX::create(float duration, float value) { return engine::createAutoreleased<QLMoveX>(duration, value); }
// Passes on the destination, so a clone run on a node elsewhere still heads for the same
// coordinate.
QLMoveX* QLMoveX::clone() const { return create(getDuration(), m_targetValue); }
float QLMoveX::coordinate(engine::Node* node) const { return node->getPositionX(); }
void QLMoveX::setCoordinate(engine::Node* node, float value) const { node->setPositionX(value); }

QLMoveY* QLMoveY::create(float duration, float value) { return engine::createAutoreleased<QLMoveY>(duration, value); }
QLMoveY* QLMoveY::clone() const { return create(getDuration(), m_targetValue); }
float QLMoveY::coordinate(engine::Node* node) const { return node->getPositionY(); }
void QLMoveY::setCoordinate(engine::Node* node, float value) const { node->setPositionY(value); }

QLCallFuncO* QLCallFuncO::create(const Function& function, engine::Ref* object) {
    return engine::createInitialized<QLCallFuncO>([&](QLCallFuncO* action) {
        return action->initWithFunction(function, object);
    });
}
// Until this release the object stays alive; if it holds this action in turn, both live on until
// that hold ends.
QLCallFuncO::~QLCallFuncO() { engine::safeRelease(m_object); }
bool QLCallFuncO::initWithFunction(const Function& function, engine::Ref* object) {
    m_functionO = function;
    keep(m_object, object);
    return true;
}
void QLCallFuncO::execute() {
    // An empty function makes the action do nothing; a null object is passed on, so the function
    // must expect it.
    if (m_functionO) m_functionO(m_object);
}
QLCallFuncO* QLCallFuncO::clone() const {
    // Without a function the object would never be used, so the clone does not hold it.
    if (!m_functionO) return engine::createInitialized<QLCallFuncO>([&](QLCallFuncO* action) {
        return action->initWithFunction(Function(), nullptr);
    });
    // The clone shares the same object and adds its own retain.
    return create(m_functionO, m_object);
}

QLCallFuncO2* QLCallFuncO2::create(const Function& function, engine::Ref* first, engine::Ref* second) {
    return engine::createInitialized<QLCallFuncO2>([&](QLCallFuncO2* action) {
        return action->initWithFunction(function, first, second);
    });
}
QLCallFuncO2::~QLCallFuncO2() {
    engine::safeRelease(m_first);
    engine::safeRelease(m_second);
}
// The same object may be given twice: it is then retained twice and released twice.
bool QLCallFuncO2::initWithFunction(const Function& function, engine::Ref* first, engine::Ref* second) {
    m_functionO = function;
    keep(m_first, first);
    keep(m_second, second);
    return true;
}
void QLCallFuncO2::execute() {
    if (m_functionO) m_functionO(m_first, m_second);
}
QLCallFuncO2* QLCallFuncO2::clone() const {
    if (!m_functionO) return engine::createInitialized<QLCallFuncO2>([&](QLCallFuncO2* action) {
        return action->initWithFunction(Function(), nullptr, nullptr);
    });
    return create(m_functionO, m_first, m_second);
}

QLCallFuncO3* QLCallFuncO3::create(const Function& function, engine::Ref* first, engine::Ref* second,
                                   engine::Ref* third) {
    return engine::createInitialized<QLCallFuncO3>([&](QLCallFuncO3* action) {
        return action->initWithFunction(function, first, second, third);
    });
}
QLCallFuncO3::~QLCallFuncO3() {
    engine::safeRelease(m_first);
    engine::safeRelease(m_second);
    engine::safeRelease(m_third);
}
bool QLCallFuncO3::initWithFunction(const Function& function, engine::Ref* first, engine::Ref* second,
                                    engine::Ref* third) {
    m_functionO = function;
    keep(m_first, first);
    keep(m_second, second);
    keep(m_third, third);
    return true;
}
void QLCallFuncO3::execute() {
    // The objects arrive in the order given to create, and each may be null.
    if (m_functionO) m_functionO(m_first, m_second, m_third);
}
QLCallFuncO3* QLCallFuncO3::clone() const {
    if (!m_functionO) return engine::createInitialized<QLCallFuncO3>([&](QLCallFuncO3* action) {
        return action->initWithFunction(Function(), nullptr, nullptr, nullptr);
    });
    // Function and objects are passed through create again, so the clone can outlive this action.
    return create(m_functionO, m_first, m_second, m_third);
}

} // namespace quillo2d
