/*
 * Lays out a question with two answers on the container and menu inherited from the alert base.
 * Confirming, cancelling and touching elsewhere all end in dismiss(); only confirming goes on to
 * run the stored callback.
 */
#include "tools/editors/ResetConfirmLayer.h"

#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

namespace {
const char* const kFontName = "Arial";
constexpr float kFontSize = 22.0f;
constexpr float kShadowOpacity = 0.1f;
const engine::Color4B kBackground(255, 0, 0, 125);
} // namespace

ResetConfirmLayer* ResetConfirmLayer::create() {
    return engine::createInitialized<ResetConfirmLayer>([](ResetConfirmLayer* layer) { return layer->init(); });
}

ResetConfirmLayer::~ResetConfirmLayer() { engine::log("ResetConfirmLayer::~ResetConfirmLayer()"); }

engine::Node* ResetConfirmLayer::getBGNode() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // A half-transparent red sheet the size of the window.
    return engine::LayerColor::create(kBackground, win.width, win.height);
}

float ResetConfirmLayer::alertShadowOpacity() { return kShadowOpacity; }

bool ResetConfirmLayer::init() {
    // The base has to be set up first, because m_container and m_menu are used right below.
    if (!quillo2d::QLAlertBase::init()) return false;
    engine::Size size = m_container->getContentSize();
    engine::Label* question = engine::Label::createWithSystemFont("确认重置?", kFontName, kFontSize);
    // Positions are fractions of the container: at 300 by 240 the question sits at (150, 160),
    // confirm at (200, 80) and cancel at (100, 80).
    question->setPosition(engine::Vec2(size.width / 2.0f, 2.0f * size.height / 3.0f));
    m_container->addChild(question);
    auto* confirm = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("确认", kFontName, kFontSize),
                                                  [this](engine::Ref* sender) { onClickConfirmButton(sender); });
    confirm->setPosition(engine::Vec2(2.0f * size.width / 3.0f, size.height / 3.0f));
    auto* cancel = engine::MenuItemLabel::create(engine::Label::createWithSystemFont("取消", kFontName, kFontSize),
                                                 [this](engine::Ref* sender) { onClickCancelButton(sender); });
    cancel->setPosition(engine::Vec2(size.width / 3.0f, size.height / 3.0f));
    m_menu->addChild(confirm);
    m_menu->addChild(cancel);
    return true;
}

void ResetConfirmLayer::onTouchEnded(engine::Touch*, engine::Event*) { closeAction(); }

void ResetConfirmLayer::onClickConfirmButton(engine::Ref*) {
    // The callback may outlive the dialog's dismissal; keep it for the call.
    std::function<void()> callback = m_confirmCallback;
    dismiss();
    // Runs from the local copy, so no member is read after dismiss(). Without a callback,
    // confirming just closes the question.
    if (callback) callback();
}

void ResetConfirmLayer::onClickCancelButton(engine::Ref*) { dismiss(); }

void ResetConfirmLayer::closeAction() { dismiss(); }
