/*
 * Takes a modal dialog through a show and a dismissal built alike: lock the menu, run the "will"
 * callback, start the animation, wait for its length, then finish in didShow or didDismiss.
 * m_isShowing and m_isDismissing guard the two phases, so a show, dismiss, push or pop that
 * arrives during either is ignored. The animation methods answer the wait, and a negative one
 * finishes within the same call. init() must have succeeded first, since the animations use the
 * container unchecked. A pushed dialog retains the one it covers, which is how popAlert can bring
 * that one back.
 */
#include "framework/ui/QLAlertBase.h"

#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "framework/ui/QLTouchListener.h"
#include "framework/ui/QLActionCommon.h"
#include "framework/ui/QLResNumber.h"

namespace quillo2d {

namespace {
constexpr int kDefaultZorder = 2000;
constexpr float kDefaultShadowOpacity = 0.7f;
constexpr float kFullOpacity = 255.0f;
constexpr int kMenuZorder = 10;
// Layout distances of the animations, in pixels of the 480 x 800 reference screen.
constexpr QLResolutionType kAnimationResolution = kQLResolution480x800;
constexpr float kSlideNudge = 15.0f;
constexpr float kDropBounce = 40.0f;

constexpr float kPopShowTime = 0.5f;
// Covers the whole drop: 0.25 s of fall, 0.15 s up and 0.15 s back down make 0.55 s. If one of
// those times changes, this one must follow, or didShow no longer meets the end of the movement.
constexpr float kDropShowShadowTime = 0.55f;
constexpr float kDropFallTime = 0.25f;
constexpr float kDropBounceTime = 0.15f;
// The sum of the three steps in slide(): 0.1 + 0.25 + 0.15 = 0.5 s.
constexpr float kSlideShowTime = 0.5f;
constexpr float kSlideNudgeTime = 0.1f;
constexpr float kSlideGlideTime = 0.25f;
constexpr float kSlideSettleTime = 0.15f;

constexpr float kPopDismissShadowTime = 0.3f;
constexpr float kPopSwellTime = 0.2f;
constexpr float kPopSwell = 1.1f;
constexpr float kPopShrinkTime = 0.1f;
constexpr float kPopShrinkScale = 0.8f;
// Swell and shrink one after the other: 0.2 + 0.1 = 0.3 s. The fade shares the shrink's 0.1 s and
// adds nothing.
constexpr float kPopDismissTime = 0.3f;
constexpr float kMoveDismissShadowTime = 0.4f;
constexpr float kDropDipTime = 0.15f;
constexpr float kDropRiseTime = 0.25f;
constexpr float kMoveDismissTime = 0.5f;

// A slide: a short step to the first point, a glide to the second and a settle on the end.
engine::ActionInterval* slide(const engine::Vec2& first, const engine::Vec2& second, const engine::Vec2& end) {
    // The points are absolute, so the caller works out the overshoot on both ends.
    return engine::Sequence::create({
        engine::MoveTo::create(kSlideNudgeTime, first),
        engine::EaseSineInOut::create(engine::MoveTo::create(kSlideGlideTime, second)),
        engine::MoveTo::create(kSlideSettleTime, end),
    });
}
} // namespace

QLAlertBase::QLAlertBase() = default;

QLAlertBase::~QLAlertBase() {
    QLTouchListener::unregister(this, m_touchListener);
    // Gives back the reference that setParentAlert took.
    engine::safeRelease(m_parentAlert);
}

bool QLAlertBase::init() {
    if (!engine::Layer::init()) return false;
    // Registers with m_isSwallowTouches as it stands now, so a subclass that wants another value
    // must set it before this call.
    enableTouch();

    m_shadowLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    m_shadowLayer->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(m_shadowLayer);

    m_container = engine::Node::create();
    // With the anchor counted, a position means the container's centre; the off-screen points of
    // the animations are worked out on that basis.
    m_container->setAnchorCountsForPosition(true);
    m_container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_container->setPosition(restPosition());
    // Lets the container's fade in the Pop dismissal reach the background and the menu.
    m_container->setCascadeOpacityEnabled(true);
    addChild(m_container);

    // Asked here and not in the constructor, so that a subclass's override is reached. Null is
    // allowed: the container then keeps the size it was created with.
    m_bgNode = getBGNode();
    if (m_bgNode) {
        const engine::Size& bgSize = m_bgNode->getContentSize();
        // The container takes the background's size as drawn: 400 x 300 at scale 0.5 gives 200 x
        // 150, and the background's centre then goes to (100, 75).
        m_container->setContentSize(
            engine::Size(bgSize.width * m_bgNode->getScaleX(), bgSize.height * m_bgNode->getScaleY()));
        m_bgNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_bgNode->setAnchorCountsForPosition(true);
        const engine::Size& size = m_container->getContentSize();
        m_bgNode->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        m_container->addChild(m_bgNode);
    }

    m_menu = engine::Menu::create();
    m_menu->setPosition(engine::Vec2(0.0f, 0.0f));
    m_container->addChild(m_menu, kMenuZorder);

    m_container->setScale(alertContainerScale());
    return true;
}

int QLAlertBase::alertZorder() { return kDefaultZorder; }
float QLAlertBase::alertShadowOpacity() { return kDefaultShadowOpacity; }
float QLAlertBase::alertContainerScale() { return 1.0f; }
engine::Vec2 QLAlertBase::alertOffset() { return engine::Vec2(0.0f, 0.0f); }

// The place where a show ends and from which a dismissal is reckoned; an override of alertOffset()
// shifts both.
engine::Vec2 QLAlertBase::restPosition() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(win.width / 2.0f, win.height / 2.0f) + alertOffset();
}

// An override of alertShadowOpacity() must stay within 0 to 1, because the byte wraps: 1.1 gives
// 280, which becomes 24.
uint8_t QLAlertBase::shadowTargetOpacity() {
    // Truncated before it reaches the fade: 0.7 gives 178.
    return static_cast<uint8_t>(static_cast<int>(alertShadowOpacity() * kFullOpacity));
}

float QLAlertBase::layoutDistance(float referencePixels) {
    QLResNumber* distance = QLResNumber::create();
    distance->setNumber(referencePixels, kAnimationResolution);
    return distance->floatValue();
}

void QLAlertBase::showInNode(engine::Node* parent) {
    showInNode(parent, m_animation);
}

void QLAlertBase::showInNode(engine::Node* parent, Animation animation) {
    if (!parent || m_isDismissing || m_isShowing) return;
    m_isShowing = true;
    if (m_menu) {
        // Remembered so that didShow puts back what was there: a menu that was disabled before the
        // show stays disabled after it.
        m_isMenuEnabled = m_menu->isEnabled();
        m_menu->setEnabled(false);
    }
    if (willShowCallback) willShowCallback(this);

    setPosition(engine::Vec2(0.0f, 0.0f));
    m_container->stopAllActions();
    // A dialog may be shown again after a dismissal, and Pop leaves its container faded to 0.
    m_container->setOpacity(255);
    m_shadowLayer->stopAllActions();
    parent->addChild(this, alertZorder());

    float wait = runShowAnimation(animation);
    if (wait < 0.0f) {
        didShow();
        return;
    }
    // The wait runs on the dialog itself, so stopping the container's or the dim's actions does
    // not cancel didShow.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(wait),
        engine::CallFunc::create([this]() { didShow(); }),
    }));
}

// Answers a negative wait for an animation that shows at once.
float QLAlertBase::runShowAnimation(Animation animation) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 rest = restPosition();
    const engine::Size& content = m_container->getContentSize();
    uint8_t target = shadowTargetOpacity();
    float u15 = layoutDistance(kSlideNudge);
    float u40 = layoutDistance(kDropBounce);

    switch (animation) {
    case Pop:
        fadeShadow(kPopShowTime, 0, target);
        m_container->setScale(0.0f);
        m_container->runAction(QLActionCommon::scaleUp(alertContainerScale()));
        return kPopShowTime;
    case Drop:
        fadeShadow(kDropShowShadowTime, 0, target);
        // Starts with the lower edge on the top edge of the window: at scale 1, a window 800 high
        // and content 300 high put the centre at 950.
        m_container->setPosition(
            engine::Vec2(win.width / 2.0f + alertOffset().x, win.height + content.height / 2.0f));
        m_container->runAction(engine::Sequence::create({
            engine::EaseSineIn::create(engine::MoveTo::create(kDropFallTime, rest)),
            engine::EaseSineInOut::create(
                engine::MoveTo::create(kDropBounceTime, rest + engine::Vec2(0.0f, u40))),
            engine::EaseSineOut::create(engine::MoveTo::create(kDropBounceTime, rest)),
        }));
        return kDropShowShadowTime;
    case SlideLeft:
    case SlideRight: {
        bool fromLeft = animation == SlideLeft;
        fadeShadow(kSlideShowTime, 0, target);
        // With a window 480 wide, content 400 wide and no offset, SlideLeft starts at 200 - 480 =
        // -280. For a nudge of 15 it steps back to -295, glides to 255 and settles on 240.
        // SlideRight starts at 480 + 200 = 680 and mirrors this.
        engine::Vec2 start = fromLeft ? engine::Vec2(content.width / 2.0f - win.width, rest.y)
                                      : engine::Vec2(win.width + content.width / 2.0f, rest.y);
        // The container backs off a little, glides past its place and settles on it.
        engine::Vec2 nudge(fromLeft ? -u15 : u15, 0.0f);
        m_container->setPosition(start);
        m_container->runAction(slide(start + nudge, rest - nudge, rest));
        return kSlideShowTime;
    }
    default:
        // No fade runs here, so the dim is set directly; the scale is set too, since an earlier
        // Pop dismissal leaves the container shrunk.
        m_shadowLayer->setOpacity(target);
        m_container->setScale(alertContainerScale());
        return -1.0f;
    }
}

void QLAlertBase::dismiss() {
    dismiss(m_animation);
}

void QLAlertBase::dismiss(Animation animation) {
    if (m_isDismissing || m_isShowing) return;
    m_isDismissing = true;
    if (m_menu) {
        m_isMenuEnabled = m_menu->isEnabled();
        m_menu->setEnabled(false);
    }
    if (willDismissCallback) willDismissCallback(this);

    float wait = runDismissAnimation(animation);
    if (wait < 0.0f) {
        didDismiss();
        return;
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(wait),
        engine::CallFunc::create([this]() { didDismiss(); }),
    }));
}

float QLAlertBase::runDismissAnimation(Animation animation) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 rest = restPosition();
    engine::Vec2 offset = alertOffset();
    const engine::Size& content = m_container->getContentSize();
    const engine::Size& layer = getContentSize();
    float u15 = layoutDistance(kSlideNudge);
    float u40 = layoutDistance(kDropBounce);

    switch (animation) {
    case Pop:
        fadeShadow(kPopDismissShadowTime, -1, 0);
        // Fade and shrink run side by side after the swell, so the dialog is still fully opaque at
        // its largest.
        m_container->runAction(engine::Sequence::create({
            engine::ScaleTo::create(kPopSwellTime, alertContainerScale() * kPopSwell),
            engine::Spawn::create({
                engine::FadeTo::create(kPopShrinkTime, 0),
                engine::ScaleTo::create(kPopShrinkTime, kPopShrinkScale),
            }),
        }));
        return kPopDismissTime;
    case Drop:
        fadeShadow(kMoveDismissShadowTime, -1, 0);
        // The show's bounce in reverse: a dip below the resting place, then up until the lower
        // edge clears the window.
        m_container->runAction(engine::Sequence::create({
            engine::EaseSineOut::create(engine::MoveTo::create(kDropDipTime, rest - engine::Vec2(0.0f, u40))),
            engine::EaseSineIn::create(engine::MoveTo::create(
                kDropRiseTime, engine::Vec2(win.width / 2.0f + offset.x, win.height + content.height / 2.0f))),
        }));
        return kMoveDismissTime;
    case SlideLeft:
    case SlideRight: {
        bool toLeft = animation == SlideLeft;
        fadeShadow(kMoveDismissShadowTime, -1, 0);
        engine::Vec2 from = m_container->getPosition();
        engine::Vec2 end = toLeft ? engine::Vec2(content.width / 2.0f - win.width, layer.height / 2.0f + offset.y)
                                  : engine::Vec2(win.width + layer.width / 2.0f, layer.height / 2.0f + offset.y);
        // The nudge points away from the exit. Leaving to the left from 240 with a nudge of 15,
        // the container steps to 255, glides to 15 beyond its end point and comes back onto it.
        engine::Vec2 nudge(toLeft ? u15 : -u15, 0.0f);
        m_container->runAction(slide(from + nudge, end - nudge, end));
        return kMoveDismissTime;
    }
    default:
        return -1.0f;
    }
}

void QLAlertBase::fadeShadow(float duration, int from, uint8_t to) {
    // An earlier fade must stop first, or two actions would drive the same opacity.
    m_shadowLayer->stopAllActions();
    if (from >= 0) m_shadowLayer->setOpacity(static_cast<uint8_t>(from));
    m_shadowLayer->runAction(engine::FadeTo::create(duration, to));
}

void QLAlertBase::didShow() {
    // Cleared before the callback, so that didShowCallback may dismiss the dialog straight away.
    m_isShowing = false;
    if (m_menu) m_menu->setEnabled(m_isMenuEnabled);
    if (didShowCallback) didShowCallback(this);
}

void QLAlertBase::didDismiss() {
    // The parent may hold the last reference: the dialog must live through its own callback.
    retain();
    if (m_menu) m_menu->setEnabled(m_isMenuEnabled);
    // A dialog covered by pushAlert leaves without cleanup, since popAlert may show it again.
    removeFromParentAndCleanup(!m_isKeepOnDismiss);
    if (didDismissCallback) didDismissCallback(this);
    // Cleared after the callback, so a showInNode on this dialog from within didDismissCallback is
    // still ignored.
    m_isDismissing = false;
    // Balances the retain() above but puts the release off, so the callers still on the stack
    // return to a live object.
    autorelease();
}

void QLAlertBase::pushAlert(QLAlertBase* alert) {
    if (m_isDismissing || !alert || m_isShowing || !getParent()) return;
    engine::Node* parent = getParent();
    // Set before the dismissal, because didDismiss reads it to choose whether to clean up.
    m_isKeepOnDismiss = true;
    // The parent still holds this dialog: it is taken while it slides out.
    dismiss(SlideLeft);
    // The new dialog retains this one, which therefore outlives its removal from the parent node
    // when the slide ends.
    alert->setParentAlert(this);
    alert->showInNode(parent, SlideRight);
}

void QLAlertBase::popAlert() {
    if (m_isDismissing || m_isShowing) return;
    QLAlertBase* parentAlert = getParentAlert();
    if (parentAlert) {
        // No longer covered, so its next dismissal cleans up as usual.
        parentAlert->m_isKeepOnDismiss = false;
        // The reverse of pushAlert: the covered dialog comes back from the left while this one
        // leaves to the right. Without a covered dialog, this is a plain dismissal.
        parentAlert->showInNode(getParent(), SlideLeft);
    }
    dismiss(SlideRight);
}

void QLAlertBase::setParentAlert(QLAlertBase* alert) {
    if (alert == m_parentAlert) return;
    // Takes the new reference and drops the old one; null just lets go of the covered dialog.
    engine::assignRetained(m_parentAlert, alert);
}

void QLAlertBase::enableTouch() {
    if (m_isTouchEnabled) return;
    m_isTouchEnabled = true;
    if (m_touchListener) return;
    m_touchListener = QLTouchListener::registerFor(this, m_isSwallowTouches);
}

void QLAlertBase::disableTouch() {
    if (!m_isTouchEnabled) return;
    QLTouchListener::unregister(this, m_touchListener);
    m_isTouchEnabled = false;
}

bool QLAlertBase::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void QLAlertBase::onTouchMoved(engine::Touch*, engine::Event*) {}
void QLAlertBase::onTouchEnded(engine::Touch*, engine::Event*) {}
void QLAlertBase::onTouchCancelled(engine::Touch*, engine::Event*) {}

} // namespace quillo2d
