/*
 * Checks lifetimes, hit tests and timers of the scene graph at their edges: nodes that leave while
 * their own handler runs, menus that lose items or are switched off under a finger, and timers fed
 * uneven frames. The lifetime tests put a node in a running scene and step a frame so that the
 * autorelease pool lets go of it. From then on the parent's reference is the only one, so a raw
 * pointer in the test is valid only while the parent keeps the node.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Camera.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "scene_support.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// Counts its destruction, so a test can tell when the last reference went.
class CountedNode : public Node {
public:
    static CountedNode* create(int* destroyed) {
        auto* node = createAutoreleased<CountedNode>();
        node->m_destroyed = destroyed;
        return node;
    }
    // The counter is set only after construction, in create, so the destructor has to allow for a
    // node without one.
    ~CountedNode() override {
        if (m_destroyed) ++*m_destroyed;
    }
    int* m_destroyed = nullptr;
};

} // namespace

TEST_F(SceneTest, AMenuForgetsItsPressedItemWhenAllItsChildrenGo) {
    Scene* scene = runScene();
    int activations = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(100, 40), box(100, 40),
                                                  [&activations](Ref*) { ++activations; });
    Menu* menu = Menu::create({item});
    scene->addChild(menu);

    // The point is in design units, 10 right of and 5 above the middle of the 480 x 800 stage,
    // where a new menu is expected to show its item.
    view()->handleTouchBeganAt(1, Vec2(250, 405));
    ASSERT_EQ(menu->getSelectedItem(), item);
    menu->removeAllChildren();
    frames(1); // the item's last reference goes with the pool
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    view()->handleTouchEndedAt(1, Vec2(250, 405));
    EXPECT_EQ(activations, 0);
}

TEST_F(SceneTest, ANodeMayRemoveItselfFromItsOwnTimer) {
    Scene* scene = runScene();
    int destroyed = 0;
    CountedNode* node = CountedNode::create(&destroyed);
    scene->addChild(node);
    frames(1); // the scene holds the only reference now
    bool stillThere = false;
    node->scheduleOnce(
        [node, &stillThere, &destroyed](float) {
            // This drops the scene's reference, the last one the test knows of. The scheduler has
            // to hold the node until the callback returns, or getParent on the next line would
            // read freed memory.
            node->removeFromParent();
            stillThere = destroyed == 0 && node->getParent() == nullptr;
        },
        0.0f, "leave");
    frames(2);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, AnAncestorCannotBecomeAChild) {
    Node* top = Node::create();
    Node* middle = Node::create();
    Node* bottom = Node::create();
    top->addChild(middle);
    middle->addChild(bottom);
    LogCapture capture;
    bottom->addChild(top); // a loop would make every traversal endless
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(bottom->getChildrenCount(), 0u);
    EXPECT_TRUE(capture.contains("Node: a node cannot be a child of its own descendant"));
}

namespace {

// A dialog-like layer that leaves its parent from its own touch and key handlers, then looks at
// itself again, as a dialog does when it reports its dismissal.
class LeavingLayer : public Layer {
public:
    // The touch listener is tied to the layer and claims every touch, since an unclaimed touch
    // would not reach onTouchEnded. Both pointers are filled in right after construction because
    // the destructor and leave write through them.
    static LeavingLayer* create(int* destroyed, bool* aliveAfterLeaving) {
        auto* layer = createAutoreleased<LeavingLayer>();
        layer->m_destroyed = destroyed;
        layer->m_aliveAfterLeaving = aliveAfterLeaving;
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return true; };
        listener->onTouchEnded = [layer](Touch*, Event*) { layer->leave(); };
        layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        layer->setKeyboardEnabled(true);
        return layer;
    }
    ~LeavingLayer() override { ++*m_destroyed; }
    void onKeyReleased(EventKeyboard::KeyCode, Event*) override { leave(); }
    // Reads its own members after leaving, so the layer must still exist then; the dispatcher has
    // to keep it alive until the handler returns.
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
        EXPECT_TRUE(aliveAfterLeaving) << (byTouch ? "touch" : "key");
        // No frame runs between the event and this check, so the reference held during the
        // dispatch must be gone when it returns, not at the next pool drain.
        EXPECT_EQ(destroyed, 1) << (byTouch ? "touch" : "key");
    }
}

TEST_F(SceneTest, APressedImageKeepsThePlaceThatCentresItOnTheNormalImage) {
    // The pressed copy is scaled 0.9 and moved by half the size difference before the item is
    // made, as every button of the game does.
    Node* normal = box(100, 40);
    Node* pressed = box(100, 40);
    pressed->setScale(0.9f);
    // The pressed copy measures 90 x 36, so its box runs from (5, 2) to (95, 38) and its middle is
    // (50, 20). Had create moved it to the corner, the middle would be (45, 18).
    pressed->setPosition(5, 2);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    ASSERT_NE(item, nullptr);
    Rect shown = pressed->getBoundingBox();
    EXPECT_FLOAT_EQ(shown.getMidX(), 50.0f);
    EXPECT_FLOAT_EQ(shown.getMidY(), 20.0f);
    EXPECT_FLOAT_EQ(normal->getBoundingBox().getMinX(), 0.0f) << "images fill the item from its corner";
}

TEST_F(SceneTest, AnItemForgetsTheImagesAndLabelTakenOutOfIt) {
    Scene* scene = runScene();
    struct Case {
        const char* name;
        bool all;
    } cases[] = {{"one by one", false}, {"all at once", true}};
    for (const auto& c : cases) {
        MenuItemSprite* sprite = MenuItemSprite::create(box(10, 10), box(10, 10), box(10, 10));
        MenuItemLabel* label = MenuItemLabel::create(box(10, 10));
        // In the scene, the two items outlive the frame below, which frees the images taken out of
        // them.
        scene->addChild(sprite);
        scene->addChild(label);
        if (c.all) {
            sprite->removeAllChildren();
            label->removeAllChildren();
        } else {
            // The list reads the three getters before the first removal, so removing one image
            // cannot change which nodes the loop visits.
            for (Node* image : {sprite->getNormalImage(), sprite->getSelectedImage(), sprite->getDisabledImage()})
                sprite->removeChild(image);
            label->removeChild(label->getLabel());
        }
        frames(1); // the taken-out nodes go with the pool
        EXPECT_EQ(sprite->getNormalImage(), nullptr) << c.name;
        EXPECT_EQ(sprite->getSelectedImage(), nullptr) << c.name;
        EXPECT_EQ(sprite->getDisabledImage(), nullptr) << c.name;
        EXPECT_EQ(label->getLabel(), nullptr) << c.name;
        // Changing state afterwards must not reach the nodes that went.
        sprite->selected();
        sprite->setEnabled(false);
        label->setEnabled(false);
        // The item must accept a new image after losing all of them, and takes its size: 20 x 20
        // instead of 10 x 10.
        sprite->setNormalImage(box(20, 20));
        EXPECT_EQ(sprite->getContentSize(), Size(20, 20)) << c.name;
    }
}

// Each call lacks at least one array and is refused with one warning, however many touches it
// announces; the last announces two.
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

    // Scale 0 has no inverse, so a screen point cannot be carried into the container. If it were
    // passed on unchanged, (50, 20) would fall in the middle of the item's box and count as a hit.
    const Vec2 onTheLocalBox(50, 20);
    EXPECT_FALSE(Camera::getDefaultCamera()->isScreenPointInRect(onTheLocalBox, menu, Rect(0, 0, 100, 40)));
    view()->handleTouchBeganAt(1, onTheLocalBox);
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    view()->handleTouchEndedAt(1, onTheLocalBox);
    EXPECT_EQ(activations, 0);

    container->setScale(1); // grown again, the item is where the container puts it
    // These calls take design units with y upward: the container's place plus the item's gives
    // (290, 420), the middle of the item.
    view()->handleTouchBeganAt(2, Vec2(240 + 50, 400 + 20));
    view()->handleTouchEndedAt(2, Vec2(240 + 50, 400 + 20));
    EXPECT_EQ(activations, 1);
}

TEST_F(SceneTest, AnIntervalTimerKeepsItsPeriodWhenFramesDoNotDivideIt) {
    // The game clock ticks every second; the part of a frame past each tick counts toward the
    // next one.
    Scene* scene = runScene();
    Node* clock = Node::create();
    scene->addChild(clock);
    struct Case {
        const char* name;
        std::vector<float> frames;
        int ticks;
    } cases[] = {
        {"30 ms frames for 10.02 s", std::vector<float>(334, 0.03f), 10},
        {"30 ms frames for 9.99 s", std::vector<float>(333, 0.03f), 9},
        {"a 2.5 s frame runs it once, 0.5 s more once again", {2.5f, 0.5f}, 2},
    };
    // At 30 ms the first tick falls in the 34th frame, at 1.02 s. Dropping the 0.02 s each time
    // would give 9 ticks in 334 frames instead of 10. In the last row 2.5 s ticks once, its 0.5 s
    // past the second period is kept, and the next 0.5 s completes another.
    for (const auto& c : cases) {
        int ticks = 0;
        clock->schedule([&ticks](float) { ++ticks; }, 1.0f, "clock");
        for (float frame : c.frames) director()->mainLoop(frame);
        EXPECT_EQ(ticks, c.ticks) << c.name;
        clock->unschedule("clock");
    }
}

TEST_F(SceneTest, AMenuDisabledWhileAFingerHoldsAnItemActivatesNothing) {
    // A dialog disables its menu when it starts to close; a finger already on a button must not
    // press it afterwards.
    Scene* scene = runScene();
    int activations = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(100, 40), box(100, 40),
                                                  [&activations](Ref*) { ++activations; });
    Menu* menu = Menu::create({item});
    scene->addChild(menu);
    view()->handleTouchBeganAt(1, Vec2(250, 405));
    ASSERT_TRUE(item->isSelected());
    // Turning the menu off must also undo the press in progress, so that the menu is back in
    // WAITING for the touch that follows once it is enabled again.
    menu->setEnabled(false);
    view()->handleTouchEndedAt(1, Vec2(250, 405));
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    menu->setEnabled(true);
    view()->handleTouchBeganAt(2, Vec2(250, 405));
    view()->handleTouchEndedAt(2, Vec2(250, 405));
    EXPECT_EQ(activations, 1);
}
