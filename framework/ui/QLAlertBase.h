#pragma once
// The base of every modal dialog: a window-sized layer that dims what lies below, shows its
// content in a centred container, swallows every touch, comes and goes with a canned animation
// and can stack a child dialog that slides in while it slides out.
#include <functional>

#include "engine/scene/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace quillo2d {

class QLAlertBase : public engine::Layer {
public:
    enum Animation : int {
        None = 0,
        Pop = 1,
        Drop = 2,
        SlideLeft = 3,
        SlideRight = 4,
    };
    using Callback = std::function<void(QLAlertBase*)>;

    Callback willShowCallback;
    Callback willDismissCallback;
    Callback didShowCallback;
    // Runs after the dialog has left its parent; the dialog is still alive during the call.
    Callback didDismissCallback;

    QLAlertBase();
    ~QLAlertBase() override;
    bool init() override;

    virtual void showInNode(engine::Node* parent);
    virtual void showInNode(engine::Node* parent, Animation animation);
    virtual void dismiss();
    virtual void dismiss(Animation animation);
    virtual void pushAlert(QLAlertBase* alert);
    virtual void popAlert();
    virtual void setAnimation(Animation animation) { m_animation = animation; }
    virtual QLAlertBase* getParentAlert() { return m_parentAlert; }
    virtual void setParentAlert(QLAlertBase* alert);
    virtual engine::Node* getBGNode() { return nullptr; }
    virtual void loadResources() {}
    virtual void unloadResources() {}
    virtual int alertZorder();
    virtual float alertShadowOpacity();
    virtual float alertContainerScale();
    virtual engine::Vec2 alertOffset();
    virtual void didDismiss();
    virtual void didShow();
    virtual void enableTouch();
    virtual void disableTouch();

    // Claims every touch, so that nothing under the dialog hears it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool isShowing() const { return m_isShowing; }
    bool isDismissing() const { return m_isDismissing; }
    Animation getAnimation() const { return m_animation; }
    engine::LayerColor* getShadowLayer() const { return m_shadowLayer; }
    engine::Node* getContainer() const { return m_container; }
    engine::Menu* getMenu() const { return m_menu; }

protected:
    engine::Vec2 restPosition();
    uint8_t shadowTargetOpacity();
    float layoutDistance(float referencePixels);
    // Plays the show or dismissal animation; answers how long the dialog waits before the end.
    float runShowAnimation(Animation animation);
    float runDismissAnimation(Animation animation);
    // Fades the dim from an opacity (a negative one: from where it is) to another.
    void fadeShadow(float duration, int from, uint8_t to);

    engine::LayerColor* m_shadowLayer = nullptr; // children of the dialog: held by the tree
    engine::Node* m_container = nullptr;
    engine::Node* m_bgNode = nullptr;
    engine::Menu* m_menu = nullptr;
    Animation m_animation = None;
    bool m_isShowing = false;
    bool m_isDismissing = false;
    QLAlertBase* m_parentAlert = nullptr; // retained
    bool m_isTouchEnabled = false;
    bool m_isSwallowTouches = true;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;
    bool m_isKeepOnDismiss = false;
    bool m_isMenuEnabled = true;
};

} // namespace quillo2d
