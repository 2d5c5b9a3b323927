/*
 * Feeds touches through the view and key events through the dispatcher, then compares what the
 * listeners heard. A listener that claims a touch in its began handler gets the later phases; one
 * that also swallows it hides it from the listeners after it. Listeners tied to a node act only
 * while that node is in the running scene. Later tests cover handlers that remove their own layer,
 * calls without their arrays, and hits under a zero scale.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// Registers a one-by-one listener on a node that writes "<name>:<phase>" into a journal.
EventListenerTouchOneByOne* listen(std::vector<std::string>* journal, const std::string& name, bool claims,
                                   bool swallows) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    // The handlers copy the name but only the pointer to the journal, so the journal must outlive
    // the listener.
    listener->onTouchBegan = [=](Touch*, Event*) {
        journal->push_back(name + ":began");
        return claims;
    };
    listener->onTouchMoved = [=](Touch*, Event*) { journal->push_back(name + ":moved"); };
    listener->onTouchEnded = [=](Touch*, Event*) { journal->push_back(name + ":ended"); };
    listener->onTouchCancelled = [=](Touch*, Event*) { journal->push_back(name + ":cancelled"); };
    return listener;
}

} // namespace

// The order is negative fixed priority, then the scene graph from the top down, then positive
// fixed priority. Swallowing works only together with a claim: in "top declines" the top layer is
// set to swallow, yet bottom still hears the touch. Listeners that claimed nothing get no moved or
// ended.
TEST_F(SceneTest, TouchesGoToTheTopmostLayerFirstAndFixedPrioritiesAroundThem) {
    struct Case {
        const char* name;
        bool bottomClaims, topClaims, topSwallows;
        std::vector<std::string> expected;
    } cases[] = {
        {"top swallows its claim", true, true, true,
         {"early:began", "top:began", "top:moved", "top:ended"}},
        {"top claims without swallowing", true, true, false,
         {"early:began", "top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"top declines", true, false, true, {"early:began", "top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"nobody claims", false, false, false, {"early:began", "top:began", "bottom:began", "late:began"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> journal;
        Scene* scene = runScene();
        Layer* bottom = Layer::create();
        Layer* top = Layer::create();
        scene->addChild(top, 2); // added first but drawn above
        scene->addChild(bottom, 1);
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        // bottom swallows in all four cases, so late hears a touch only when neither layer claims
        // it.
        dispatcher->addEventListenerWithSceneGraphPriority(listen(&journal, "bottom", c.bottomClaims, true), bottom);
        dispatcher->addEventListenerWithSceneGraphPriority(listen(&journal, "top", c.topClaims, c.topSwallows), top);
        dispatcher->addEventListenerWithFixedPriority(listen(&journal, "late", false, false), 5);
        dispatcher->addEventListenerWithFixedPriority(listen(&journal, "early", false, false), -5);

        view()->handleTouchBeganAt(1, Vec2(10, 10));
        view()->handleTouchMovedAt(1, Vec2(20, 10));
        view()->handleTouchEndedAt(1, Vec2(20, 10));
        EXPECT_EQ(journal, c.expected) << c.name;
        // The fixed-priority listeners belong to no node and would stay registered for the next
        // case, writing to a journal that ends with this round. Destroying the director drops
        // them, and SetUp() builds a new stage.
        Director::destroyInstance();
        SetUp();
    }
}

TEST_F(SceneTest, ListenersActOnlyWhileTheirNodeIsInTheRunningScene) {
    std::vector<std::string> journal;
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listen(&journal, "l", true, true), layer);
    view()->handleTouchBeganAt(1, Vec2(5, 5));
    view()->handleTouchEndedAt(1, Vec2(5, 5));
    EXPECT_TRUE(journal.empty()) << "not in a scene";

    scene->addChild(layer);
    view()->handleTouchBeganAt(2, Vec2(5, 5));
    // The claimer leaves the scene mid-touch: it hears nothing more, and the claim is dropped.
    layer->retain();
    layer->removeFromParent();
    view()->handleTouchMovedAt(2, Vec2(6, 5));
    view()->handleTouchEndedAt(2, Vec2(6, 5));
    EXPECT_EQ(journal, (std::vector<std::string>{"l:began"}));
    // Coming back to the scene does not revive the claim: the layer would need a new began to hear
    // touch 2 again.
    scene->addChild(layer);
    layer->release();
    view()->handleTouchMovedAt(2, Vec2(7, 5)); // the old touch is over
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SceneTest, TouchesCarryStartPreviousAndCurrentLocationsInDesignUnits) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<Vec2> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        // Each move overwrites the list, so the checks see the second move: start (10, 800 - 700),
        // previous (30, 800 - 690), current (40, 800 - 600). Frame and design size are equal, so
        // only the y axis is turned over.
        seen = {touch->getStartLocation(), touch->getPreviousLocation(), touch->getLocation()};
        EXPECT_EQ(touch->getID(), 7);
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // Frame pixels with the origin at the top left: y = 700 is 100 units above the bottom.
    intptr_t id = 7;
    float x1 = 10, y1 = 700, x2 = 30, y2 = 690, x3 = 40, y3 = 600;
    view()->handleTouchesBegin(1, &id, &x1, &y1);
    view()->handleTouchesMove(1, &id, &x2, &y2);
    view()->handleTouchesMove(1, &id, &x3, &y3);
    // Stops the test before the indexing below if no move was heard.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Vec2(10, 100));
    EXPECT_EQ(seen[1], Vec2(30, 110));
    EXPECT_EQ(seen[2], Vec2(40, 200));
}

TEST_F(SceneTest, LayersKeyHandlersHearTheBackKey) {
    struct KeyLayer : Layer {
        std::vector<std::string> keys;
        void onKeyPressed(EventKeyboard::KeyCode code, Event*) override {
            keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back down" : "other down");
        }
        void onKeyReleased(EventKeyboard::KeyCode code, Event*) override {
            keys.push_back(code == EventKeyboard::KeyCode::KEY_BACK ? "back up" : "other up");
        }
    };
    Scene* scene = runScene();
    auto* layer = createAutoreleased<KeyLayer>();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    EventKeyboard down(EventKeyboard::KeyCode::KEY_BACK, true);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_BACK, false);
    director()->getEventDispatcher()->dispatchEvent(&down);
    director()->getEventDispatcher()->dispatchEvent(&up);
    layer->setKeyboardEnabled(false);
    // The handler was switched off just before, so this second release must leave no entry.
    director()->getEventDispatcher()->dispatchEvent(&up);
    EXPECT_EQ(layer->keys, (std::vector<std::string>{"back down", "back up"}));
}

namespace {

// Gives a menu item something with a size in place of an image. Each call makes a new node,
// because a node can have only one parent.
Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// A dialog-like layer that leaves its parent from its own touch and key handlers, then looks at
// itself again, as a dialog does when it reports its dismissal.
class LeavingLayer : public Layer {
public:
    // Both result pointers must outlive the layer: the destructor writes through the first without
    // a null check, so layers have to be made here.
    static LeavingLayer* create(int* destroyed, bool* aliveAfterLeaving) {
        auto* layer = createAutoreleased<LeavingLayer>();
        layer->m_destroyed = destroyed;
        layer->m_aliveAfterLeaving = aliveAfterLeaving;
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        // The handler holds a plain pointer; a counted reference would keep the layer alive
        // through its own listener, and the last reference could never go.
        listener->onTouchEnded = [layer](Touch*, Event*) { layer->leave(); };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        layer->setKeyboardEnabled(true);
        return layer;
    }
    ~LeavingLayer() override { ++*m_destroyed; }
    void onKeyReleased(EventKeyboard::KeyCode, Event*) override { leave(); }
    // Touches its own members after giving up its place in the scene, which may have been the last
    // reference. This works only if the dispatcher keeps the layer until the handler returns.
    void leave() {
        removeFromParent();
        *m_aliveAfterLeaving = *m_destroyed == 0 && getParent() == nullptr;
    }

private:
    int* m_destroyed = nullptr;
    bool* m_aliveAfterLeaving = nullptr;
};

} // namespace

TEST_F(SceneTest, ANodeMayRemoveItselfFromItsOwnTouchOrKeyHandler) {
    Scene* scene = runScene();
    for (bool byTouch : {true, false}) {
        int destroyed = 0;
        bool aliveAfterLeaving = false;
        scene->addChild(LeavingLayer::create(&destroyed, &aliveAfterLeaving));
        frames(1); // the scene holds the only reference now
        if (byTouch) {
            view()->handleTouchBeganAt(1, Vec2(10, 10));
            view()->handleTouchEndedAt(1, Vec2(10, 10));
        } else {
            EventKeyboard released(EventKeyboard::KeyCode::KEY_BACK, false);
            director()->getEventDispatcher()->dispatchEvent(&released);
        }
        // No frame runs between the event and these checks, so the layer must outlast its handler
        // and yet be destroyed by the time the dispatch returns.
        EXPECT_TRUE(aliveAfterLeaving) << (byTouch ? "touch" : "key");
        EXPECT_EQ(destroyed, 1) << (byTouch ? "touch" : "key");
    }
}

// Each call lacks something different: the ids, the x values, the y values, or all three. The
// message is counted once per call and not per touch, so the cancel of 2 touches adds one and the
// total is 4.
TEST_F(SceneTest, TouchesHandedOverWithoutTheirArraysAreIgnored) {
    runScene();
    const intptr_t id = 1;
    const float x = 10, y = 10;
    LogCapture capture;
    view()->handleTouchesBegin(1, nullptr, &x, &y);
    view()->handleTouchesMove(1, &id, nullptr, &y);
    view()->handleTouchesEnd(1, &id, &x, nullptr);
    view()->handleTouchesCancel(2, nullptr, nullptr, nullptr);
    EXPECT_EQ(capture.count("GLView: touches without their ids or locations ignored"), 4u);
}

TEST_F(SceneTest, ANodeScaledToNothingCoversNoPoint) {
    // A dialog's container starts its pop at scale 0: nothing in it may be hit then.
    Scene* scene = runScene();
    Node* container = Node::create();
    container->setPosition(240, 400);
    container->setScale(0);
    scene->addChild(container);
    int activations = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(100, 40), box(100, 40),
                                                  [&activations](Ref*) { ++activations; });
    item->setPosition(50, 20); // the item's box is (0, 0, 100, 40) in the menu
    Menu* menu = Menu::create({item});
    menu->setPosition(0, 0);
    container->addChild(menu);

    // The middle of the item's box in the menu's own coordinates. Scale 0 has no inverse, so a
    // conversion that fell back to returning the screen point unchanged would wrongly hit the item
    // here.
    const Vec2 onTheLocalBox(50, 20);
    EXPECT_FALSE(Camera::getDefaultCamera()->isScreenPointInRect(onTheLocalBox, menu, Rect(0, 0, 100, 40)));
    view()->handleTouchBeganAt(1, onTheLocalBox);
    // Checked between began and ended, because a selection would show only while the touch is
    // down.
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    view()->handleTouchEndedAt(1, onTheLocalBox);
    EXPECT_EQ(activations, 0);

    container->setScale(1); // grown again, the item is where the container puts it
    // With the menu at (0, 0) and scale 1, the item's middle (50, 20) is moved only by the
    // container's (240, 400), which gives (290, 420).
    view()->handleTouchBeganAt(2, Vec2(240 + 50, 400 + 20));
    view()->handleTouchEndedAt(2, Vec2(240 + 50, 400 + 20));
    EXPECT_EQ(activations, 1);
}
