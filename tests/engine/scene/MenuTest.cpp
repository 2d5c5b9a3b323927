/*
 * Sends touches through the view in design coordinates and checks how menus and their items
 * answer: pressing, releasing, moving out, cancelling, toggling and aligning. A menu waits until a
 * touch begins on an enabled, visible item, then tracks that touch until it ends or is cancelled.
 * Several tests take away the menu, an item or its images at an awkward moment, and then run a
 * frame so that the pool really destroys what was taken out.
 */
#include <string>
#include <vector>

#include "engine/media/LabelProtocol.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Menu.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// A bare node with a size is enough here, since the items are checked for layout and visibility,
// not for pictures.
Node* image(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// A menu whose items sit around the window centre (240, 400): one 100 x 40 sprite item.
struct MenuStage {
    Menu* menu = nullptr;
    MenuItemSprite* item = nullptr;
    // Filled only by a callback the test installs; buildMenu() gives the item none.
    int activations = 0;
    Ref* sender = nullptr;
};

// Returns the stage by value, so a callback that records into it has to be set afterwards, on the
// caller's own copy.
MenuStage buildMenu(Scene* scene) {
    MenuStage stage;
    stage.item = MenuItemSprite::create(image(100, 40), image(100, 40), image(100, 40), nullptr);
    stage.menu = Menu::create({stage.item});
    scene->addChild(stage.menu);
    return stage;
}

// The item covers x 190 to 290 and y 380 to 420, so the first point lies inside it and the second
// 80 units above its upper edge.
const Vec2 kOnItem(250, 405);
const Vec2 kOffItem(250, 500);

} // namespace

TEST_F(SceneTest, MenuActivatesOnReleaseInsideAndNotAfterMovingOut) {
    Scene* scene = runScene();
    MenuStage stage = buildMenu(scene);
    MenuStage* s = &stage;
    stage.item->setCallback([s](Ref* sender) {
        ++s->activations;
        s->sender = sender;
    });

    view()->handleTouchBeganAt(1, kOnItem);
    EXPECT_TRUE(stage.item->isSelected());
    EXPECT_TRUE(stage.item->getSelectedImage()->isVisible());
    EXPECT_FALSE(stage.item->getNormalImage()->isVisible());
    EXPECT_EQ(stage.menu->getState(), Menu::State::TRACKING_TOUCH);
    view()->handleTouchEndedAt(1, kOnItem);
    EXPECT_EQ(stage.activations, 1);
    EXPECT_EQ(stage.sender, stage.item);
    EXPECT_FALSE(stage.item->isSelected());
    EXPECT_EQ(stage.menu->getState(), Menu::State::WAITING);

    view()->handleTouchBeganAt(2, kOnItem);
    // The finger leaves the item before it is lifted, and the count has to stay at the one
    // activation from the first touch.
    view()->handleTouchMovedAt(2, kOffItem);
    EXPECT_FALSE(stage.item->isSelected()) << "moving out unselects";
    EXPECT_EQ(stage.menu->getSelectedItem(), nullptr);
    view()->handleTouchEndedAt(2, kOffItem);
    EXPECT_EQ(stage.activations, 1);

    view()->handleTouchBeganAt(3, kOnItem);
    // A cancelled touch ends on the item just as a release does, but must not activate it.
    view()->handleTouchCancelledAt(3, kOnItem);
    EXPECT_FALSE(stage.item->isSelected());
    EXPECT_EQ(stage.activations, 1);
}

TEST_F(SceneTest, MenuClaimsOnlyTouchesOnEnabledVisibleItemsAndSwallowsThem) {
    Scene* scene = runScene();
    std::vector<std::string> below;
    Layer* under = Layer::create();
    // The lower order puts this layer beneath the menu, so the menu is offered each touch first.
    scene->addChild(under, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    // Returns false so that the layer only notes the touch and never claims it.
    listener->onTouchBegan = [&](Touch*, Event*) {
        below.push_back("below");
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
    MenuStage stage = buildMenu(scene);

    struct Case { const char* name; bool menuEnabled, itemEnabled, itemVisible; Vec2 at; bool claimed; } cases[] = {
        {"on the item", true, true, true, kOnItem, true},
        {"beside the item", true, true, true, kOffItem, false},
        {"menu disabled", false, true, true, kOnItem, false},
        {"item disabled", true, false, true, kOnItem, false},
        {"item hidden", true, true, false, kOnItem, false},
    };
    int id = 10;
    for (const auto& c : cases) {
        below.clear();
        stage.menu->setEnabled(c.menuEnabled);
        stage.item->setEnabled(c.itemEnabled);
        stage.item->setVisible(c.itemVisible);
        view()->handleTouchBeganAt(id, c.at);
        EXPECT_EQ(stage.menu->getState() == Menu::State::TRACKING_TOUCH, c.claimed) << c.name;
        // The layer below hears of a touch exactly when the menu did not claim it.
        EXPECT_EQ(below.empty(), c.claimed) << c.name << ": a claimed touch is swallowed";
        // Ends the tracking, so that the next case starts from a waiting menu with a new touch id.
        view()->handleTouchCancelledAt(id++, c.at);
    }
    stage.item->setEnabled(false);
    // The item itself is still hidden from the last case; this reads the image's own flag.
    EXPECT_TRUE(stage.item->getDisabledImage()->isVisible());
}

TEST_F(SceneTest, ToggleCyclesItsSubItemsBeforeCallingBackAndMenusAlignVertically) {
    Scene* scene = runScene();
    // No valid index, so a callback that never ran would be noticed.
    unsigned int seenIndex = 99;
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seenIndex = static_cast<MenuItemToggle*>(sender)->getSelectedIndex(); },
        {MenuItemSprite::create(image(100, 40), nullptr), MenuItemSprite::create(image(100, 40), nullptr),
         MenuItemLabel::create(image(60, 20))});
    MenuItem* second = MenuItem::create();
    second->setContentSize(Size(100, 60));
    Menu* menu = Menu::create({toggle, second});
    scene->addChild(menu);
    menu->alignItemsVerticallyWithPadding(10);
    // The column is 40 + 10 + 60 = 110 high. The toggle's centre lies 20 below the top, 55 - 20 =
    // 35; the second item's is at 55 - 40 - 10 - 30 = -25.
    EXPECT_FLOAT_EQ(toggle->getPositionY(), 35.0f);  // 110 tall in all: 55 above the centre
    EXPECT_FLOAT_EQ(second->getPositionY(), -25.0f);

    // The menu sits at the window centre, so the toggle is touched at 400 + 35.
    view()->handleTouchBeganAt(1, Vec2(240, 435));
    view()->handleTouchEndedAt(1, Vec2(240, 435));
    // The index has already moved from 0 to 1 when the callback reads it.
    EXPECT_EQ(seenIndex, 1u);
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 20));
    // activate() works without a touch and steps on like a tap: from 2, the last of three, to 0.
    toggle->activate();
    EXPECT_EQ(seenIndex, 0u) << "wraps around";
    toggle->setSelectedIndex(7); // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // Only the chosen sub-item is a child; the others are kept outside the node tree.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
}

TEST_F(SceneTest, AMenuItemMayRemoveItsMenuFromItsCallback) {
    Scene* scene = runScene();
    MenuStage stage = buildMenu(scene);
    Menu* menu = stage.menu;
    // The menu is still handling the touch when it leaves its scene, so it has to last until that
    // call returns.
    stage.item->setCallback([menu](Ref*) { menu->removeFromParent(); });
    view()->handleTouchBeganAt(1, kOnItem);
    view()->handleTouchEndedAt(1, kOnItem);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Drains the pool, so a reference dropped once too often would show here.
    frames(1);
}

namespace {

Node* box(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

} // namespace

TEST_F(SceneTest, AMenuForgetsItsPressedItemWhenAllItsChildrenGo) {
    Scene* scene = runScene();
    int activations = 0;
    MenuItemSprite* item = MenuItemSprite::create(box(100, 40), box(100, 40),
                                                  [&activations](Ref*) { ++activations; });
    Menu* menu = Menu::create({item});
    scene->addChild(menu);

    view()->handleTouchBeganAt(1, Vec2(250, 405));
    // The menu now holds a pointer to the pressed item, which the removal below has to clear.
    ASSERT_EQ(menu->getSelectedItem(), item);
    menu->removeAllChildren();
    frames(1); // the item's last reference goes with the pool
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    // The finger lifts where the item was; with nothing selected, the release must do nothing.
    view()->handleTouchEndedAt(1, Vec2(250, 405));
    EXPECT_EQ(activations, 0);
}

TEST_F(SceneTest, APressedImageKeepsThePlaceThatCentresItOnTheNormalImage) {
    // The pressed copy is scaled 0.9 and moved by half the size difference before the item is
    // made, as every button of the game does.
    Node* normal = box(100, 40);
    Node* pressed = box(100, 40);
    pressed->setScale(0.9f);
    pressed->setPosition(5, 2);
    // Creating the item must leave the pressed image where it is. Scaled to 90 x 36 and moved by
    // (5, 2), it spans 5 to 95 and 2 to 38, so its middle is (50, 20), that of the 100 x 40 normal
    // image.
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
        // The scene holds both items over the coming frame, so only the nodes taken out of them
        // are destroyed.
        scene->addChild(sprite);
        scene->addChild(label);
        if (c.all) {
            sprite->removeAllChildren();
            label->removeAllChildren();
        } else {
            // The list reads all three pointers before the first removal, so clearing one image
            // cannot disturb the walk.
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
        // The item can still take a new image after losing its old ones, and its size follows the
        // new one.
        sprite->setNormalImage(box(20, 20));
        EXPECT_EQ(sprite->getContentSize(), Size(20, 20)) << c.name;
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
    // The touch is still open here; disabling has to undo the selection, and the later release
    // must find nothing to activate.
    menu->setEnabled(false);
    view()->handleTouchEndedAt(1, Vec2(250, 405));
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);

    // Enabling the menu again brings it back fully: a new touch activates the item once.
    menu->setEnabled(true);
    view()->handleTouchBeganAt(2, Vec2(250, 405));
    view()->handleTouchEndedAt(2, Vec2(250, 405));
    EXPECT_EQ(activations, 1);
}

namespace {
// A text node whose width is ten units a character, so a size that follows the text shows.
class WideText : public Node, public LabelProtocol {
public:
    static WideText* create() { return newAutoreleased<WideText>(); }
    // Sizes are easy to work out: "Back" has 4 characters and is 40 wide, "Enter now" has 9 and is
    // 90 wide.
    void setString(const std::string& text) override {
        m_text = text;
        setContentSize(Size(10.0f * text.size(), 20.0f));
    }
    const std::string& getString() const override { return m_text; }

private:
    std::string m_text;
};
} // namespace

TEST_F(SceneTest, ALabelItemSetsItsTextThroughTheLabelAndItsSizeFollows) {
    WideText* text = WideText::create();
    text->setString("Back");
    MenuItemLabel* item = MenuItemLabel::create(text);
    EXPECT_EQ(item->getContentSize().width, 40.0f);
    item->setString("Enter now");
    EXPECT_EQ(item->getString(), "Enter now");
    EXPECT_EQ(text->getString(), "Enter now");
    EXPECT_EQ(item->getContentSize().width, 90.0f);
    // The touch area has to grow with the text, or the end of a longer label could not be pressed.
    EXPECT_EQ(item->rect().size.width, 90.0f);

    // A label without text keeps its size, and an item without a label answers "".
    MenuItemLabel* plain = MenuItemLabel::create(image(30, 10));
    plain->setString("ignored");
    EXPECT_EQ(plain->getString(), "");
    EXPECT_EQ(plain->getContentSize().width, 30.0f);
}
