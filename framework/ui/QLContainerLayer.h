#pragma once
// What the scroll layer and the page scroller share: children added to the layer go into its
// inner container, which is what scrolls, while bound children are added to the layer itself
// and stay put; and the layer's own touch listener. Every use of the container is guarded until
// it exists, so the base initialisers may add and size children before it is made.
#include <string>

#include "engine/scene/Node.h"
#include "framework/ui/QLTouchListener.h"

namespace quillo2d {

template <typename Base>
class QLContainerLayer : public Base {
public:
    ~QLContainerLayer() override {
        QLTouchListener::unregister(this, m_touchListener);
        engine::safeRelease(m_container);
    }

    engine::Node* getContainer() const { return m_container; }

    virtual void enableTouch() {
        if (m_touchEnabled) return;
        m_touchEnabled = true;
        m_touchListener = QLTouchListener::registerFor(this, m_swallowTouches);
    }
    virtual void disableTouch() {
        if (!m_touchEnabled) return;
        QLTouchListener::unregister(this, m_touchListener);
        m_touchEnabled = false;
    }
    // A registered listener is registered anew, since the swallowing is fixed at registration.
    virtual void setSwallowTouch(bool swallow) {
        if (swallow == m_swallowTouches) return;
        m_swallowTouches = swallow;
        if (m_touchEnabled) {
            disableTouch();
            enableTouch();
        }
    }
    virtual bool getSwallowTouch() { return m_swallowTouches; }

    void addChild(engine::Node* child) override {
        if (child) addChild(child, child->getLocalZOrder(), child->getTag());
    }
    void addChild(engine::Node* child, int localZOrder) override {
        if (child) addChild(child, localZOrder, child->getTag());
    }
    void addChild(engine::Node* child, int localZOrder, int tag) override {
        if (!child) return;
        if (routesToContainer(child))
            m_container->addChild(child, localZOrder, tag);
        else
            Base::addChild(child, localZOrder, tag);
    }
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override {
        if (!child) return;
        if (routesToContainer(child))
            m_container->addChild(child, localZOrder, name);
        else
            Base::addChild(child, localZOrder, name);
    }
    void removeChild(engine::Node* child, bool cleanup = true) override {
        if (routesToContainer(child))
            m_container->removeChild(child, cleanup);
        else
            Base::removeChild(child, cleanup);
    }
    void removeAllChildren() override { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup) override {
        if (m_container)
            m_container->removeAllChildrenWithCleanup(cleanup);
        else
            Base::removeAllChildrenWithCleanup(cleanup);
    }
    engine::Vector<engine::Node*>& getChildren() override {
        return m_container ? m_container->getChildren() : Base::getChildren();
    }
    const engine::Vector<engine::Node*>& getChildren() const override {
        return m_container ? static_cast<const engine::Node*>(m_container)->getChildren() : Base::getChildren();
    }
    size_t getChildrenCount() const override {
        return m_container ? m_container->getChildrenCount() : Base::getChildrenCount();
    }
    engine::Node* getChildByTag(int tag) const override {
        return m_container ? m_container->getChildByTag(tag) : Base::getChildByTag(tag);
    }
    engine::Node* getChildByName(const std::string& name) const override {
        return m_container ? m_container->getChildByName(name) : Base::getChildByName(name);
    }

    virtual void addChildToBound(engine::Node* child) {
        if (child) Base::addChild(child, child->getLocalZOrder(), child->getTag());
    }
    virtual void addChildToBound(engine::Node* child, int localZOrder) {
        if (child) Base::addChild(child, localZOrder, child->getTag());
    }
    virtual void addChildToBound(engine::Node* child, int localZOrder, int tag) {
        if (child) Base::addChild(child, localZOrder, tag);
    }
    virtual void addChildToBound(engine::Node* child, int localZOrder, const std::string& name) {
        if (child) Base::addChild(child, localZOrder, name);
    }
    virtual void removeChildFromBound(engine::Node* child, bool cleanup) { Base::removeChild(child, cleanup); }

protected:
    // Makes the container, held with one reference, and adds it to the layer itself.
    bool createContainer() {
        engine::Node* container = engine::Node::create();
        if (!container) return false;
        engine::assignRetained(m_container, container);
        Base::addChild(m_container, m_container->getLocalZOrder(), m_container->getTag());
        return true;
    }
    bool routesToContainer(engine::Node* child) const { return m_container && child != m_container; }

    engine::Node* m_container = nullptr;
    bool m_swallowTouches = true;
    bool m_touchEnabled = false;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr; // retained while registered
};

} // namespace quillo2d
