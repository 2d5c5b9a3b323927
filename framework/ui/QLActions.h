/*
 * Declares a move action written once over an abstract coordinate, with two thin subclasses that
 * bind it to x and y, and three CallFunc variants that differ in how many Ref arguments they pass
 * on. Each concrete action has its own static create and its own clone.
 */
#pragma once
// Canned actions: moving a node's x or y alone to an absolute value, adding up with any other
// movement of the node meanwhile (the scroll layer's relocation), and instant calls that keep
// one, two or three objects alive until the action is destroyed (ends of card animations).
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"

namespace quillo2d {

// The coordinate that QLMoveX or QLMoveY drives.
class QLMoveAxis : public engine::MoveTo {
public:
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    // Takes one number instead of the point a MoveTo works with; the axis it belongs to is settled
    // by the subclass.
    virtual bool init(float duration, float value);

protected:
    // These two hooks are the only axis-specific part, so a fix to the timing or the summing
    // belongs in this class and not in QLMoveX or QLMoveY.
    virtual float coordinate(engine::Node* node) const = 0;
    virtual void setCoordinate(engine::Node* node, float value) const = 0;

    float m_targetValue = 0.0f;
    float m_delta = 0.0f;
    float m_startValue = 0.0f;
    float m_previousValue = 0.0f;
};

class QLMoveX : public QLMoveAxis {
public:
    static QLMoveX* create(float duration, float value);
    QLMoveX* clone() const override;

protected:
    float coordinate(engine::Node* node) const override;
    void setCoordinate(engine::Node* node, float value) const override;
};

class QLMoveY : public QLMoveAxis {
public:
    static QLMoveY* create(float duration, float value);
    QLMoveY* clone() const override;

protected:
    float coordinate(engine::Node* node) const override;
    void setCoordinate(engine::Node* node, float value) const override;
};

class QLCallFuncO : public engine::CallFunc {
public:
    using Function = std::function<void(engine::Ref*)>;
    static QLCallFuncO* create(const Function& function, engine::Ref* object);
    ~QLCallFuncO() override;

    // A clone is destroyed on its own, so it needs its own hold on m_object.
    QLCallFuncO* clone() const override;
    void execute() override;
    virtual bool initWithFunction(const Function& function, engine::Ref* object);

private:
    Function m_functionO;
    // A plain pointer counts no references, so the hold has to be taken and given back by hand;
    // hence the destructor.
    engine::Ref* m_object = nullptr;
};

class QLCallFuncO2 : public engine::CallFunc {
public:
    using Function = std::function<void(engine::Ref*, engine::Ref*)>;
    static QLCallFuncO2* create(const Function& function, engine::Ref* first, engine::Ref* second);
    ~QLCallFuncO2() override;

    QLCallFuncO2* clone() const override;
    void execute() override;
    virtual bool initWithFunction(const Function& function, engine::Ref* first, engine::Ref* second);

private:
    // Typed for two arguments, so it is kept apart from the function of the base CallFunc, and
    // execute() is overridden to match.
    Function m_functionO;
    engine::Ref* m_first = nullptr;
    engine::Ref* m_second = nullptr;
};

class QLCallFuncO3 : public engine::CallFunc {
public:
    using Function = std::function<void(engine::Ref*, engine::Ref*, engine::Ref*)>;
    static QLCallFuncO3* create(const Function& function, engine::Ref* first, engine::Ref* second, engine::Ref* third);
    ~QLCallFuncO3() override;

    QLCallFuncO3* clone() const override;
    void execute() override;
    virtual bool initWithFunction(const Function& function, engine::Ref* first, engine::Ref* second,
                                  engine::Ref* third);

private:
    Function m_functionO;
    engine::Ref* m_first = nullptr;
    engine::Ref* m_second = nullptr;
    engine::Ref* m_third = nullptr;
};

} // namespace quillo2d
