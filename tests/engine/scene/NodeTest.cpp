/*
 * Checks a node's transforms, child order, colour cascade and life cycle by building small trees
 * and comparing what the nodes report. The geometry tests need no scene, since a transform depends
 * only on the chain of parents. The life-cycle tests start from runScene() and advance time with
 * frames(). Nodes come from autoreleasing factories, so a test that removes a node and goes on
 * using it takes its own reference first.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

constexpr float kTolerance = 1e-3f;

// A failure is reported at these lines and not at the caller's, so the message has to say which
// case broke.
void expectNear(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// Records its hooks into a shared journal.
class JournalNode : public Node {
public:
    // The node borrows the journal: the vector must outlive it. The hooks use the pointer
    // unchecked, so nodes have to be made here.
    static JournalNode* create(std::vector<std::string>* journal, const std::string& name) {
        auto* node = createAutoreleased<JournalNode>();
        node->m_journal = journal;
        node->setName(name);
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        m_journal->push_back(getName() + ":enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        m_journal->push_back(getName() + ":finish");
    }
    void onExit() override {
        m_journal->push_back(getName() + ":exit");
        Node::onExit();
    }
    std::vector<std::string>* m_journal = nullptr;
};

} // namespace

// The box's anchor lies (50, 25) from its corner, so placing it at (200, 300) puts the corner at
// (150, 275), or at (200 - 100, 300 - 50) = (100, 250) at scale 2. The quarter turn takes (100,
// 25), 50 to the right of the anchor, to 50 below it: (200, 250). Skew y alone turns just the x
// axis: at 180 the corner's x offset of -50 becomes +50, and at 90 the offset (50, -25) of (100,
// 0) ends as (0, -75), giving (200, 225).
TEST_F(SceneTest, NodePlacesAnchorOrCornerAndTurnsAboutTheAnchor) {
    struct Case {
        const char* name;
        bool anchorCounts;
        float scale, skewX, skewY;
        Vec2 local, expectedInParent;
    } cases[] = {
        // 100 x 50 box, anchor (0.5, 0.5), position (200, 300)
        {"anchor placed", true, 1, 0, 0, Vec2(0, 0), Vec2(150, 275)},
        {"corner placed", false, 1, 0, 0, Vec2(0, 0), Vec2(200, 300)},
        {"scaled about anchor", true, 2, 0, 0, Vec2(0, 0), Vec2(100, 250)},
        {"quarter turn clockwise", true, 1, 90, 90, Vec2(100, 25), Vec2(200, 250)},
        {"skew y 180 mirrors", true, 1, 0, 180, Vec2(0, 0), Vec2(250, 275)},
        {"skew y 180 keeps height", true, 1, 0, 180, Vec2(0, 50), Vec2(250, 325)},
        {"skew y 90 edge-on", true, 1, 0, 90, Vec2(100, 0), Vec2(200, 225)},
    };
    for (const auto& c : cases) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        node->setPosition(200, 300);
        node->setAnchorCountsForPosition(c.anchorCounts);
        node->setScale(c.scale);
        node->setRotationSkewX(c.skewX);
        node->setRotationSkewY(c.skewY);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent, c.name);
    }
}

// The child's corner sits at (20 - 5, 30 - 5) = (15, 25) in the parent, which doubles and shifts
// it: (100 + 30, 100 + 50) = (130, 150). The anchor goes the same way from (20, 30) to (140, 160).
TEST_F(SceneTest, NodeConvertsBetweenWorldAndNodeSpaceThroughParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 10));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(20, 30);
    parent->addChild(child);

    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(130, 150), "corner to world");
    expectNear(child->convertToNodeSpace(Vec2(130, 150)), Vec2(0, 0), "world to corner");
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(140, 160), "anchor to world");
    // The box is in the parent's space, so the parent's scale does not show in it.
    Rect box = child->getBoundingBox();
    EXPECT_TRUE(box.equals(Rect(15, 25, 10, 10))) << box.origin.x << "," << box.origin.y;

    // An edge-on node has no inverse: conversions stay finite.
    child->setRotationSkewY(90);
    Vec2 p = child->convertToNodeSpace(Vec2(130, 150));
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(SceneTest, ChildrenDrawByZThenOrderOfAddingAndAreFoundByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // a and c share z 1, so only the order of adding separates them.
    parent->addChild(a, 1, 7);
    parent->addChild(b, -1, std::string("bee"));
    parent->addChild(c, 1);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().at(0), b);
    EXPECT_EQ(parent->getChildren().at(1), a);
    EXPECT_EQ(parent->getChildren().at(2), c);
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);

    a->setLocalZOrder(2);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().back(), a);

    // A node with a parent is refused elsewhere; so is a node as its own child.
    Node* other = Node::create();
    other->addChild(a);
    EXPECT_EQ(a->getParent(), parent);
    other->addChild(other);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(SceneTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The displayed opacity is the product of both, 128 * 128 / 255 = 64.25, kept as 64. The
    // child's own 128 is untouched and shows again once cascading is off.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(SceneTest, AddingToARunningSceneEntersAndRemovingExitsWithOrWithoutCleanup) {
    std::vector<std::string> journal;
    Scene* scene = runScene();
    JournalNode* node = JournalNode::create(&journal, "n");
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"n:enter", "n:finish"}));

    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    // The scene's reference goes with the removal, so the test needs its own to look at the node
    // afterwards.
    node->retain();
    scene->removeChild(node, false);
    EXPECT_FALSE(node->isRunning());
    EXPECT_TRUE(node->isScheduled("tick")); // kept, paused
    frames(2);
    EXPECT_EQ(ticks, 0);
    // Entering again resumes the kept timer: two frames give two ticks, and the two frames spent
    // outside are not made up.
    scene->addChild(node);
    frames(2);
    EXPECT_EQ(ticks, 2);
    node->removeFromParent(); // with clean-up
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
    EXPECT_EQ(journal.back(), "n:exit");
}

TEST_F(SceneTest, LayerIsWindowSizedAndPlacedByItsCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(scenetest::kDesignWidth, scenetest::kDesignHeight));
    EXPECT_FALSE(layer->isAnchorCountsForPosition());
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20), "layer corner");
    EXPECT_TRUE(Node::create()->isAnchorCountsForPosition());
}

TEST_F(SceneTest, RemovingAllChildrenExitsEachAndCleansUpOnlyWhenAsked) {
    Scene* scene = runScene();
    // Only node a carries a timer, which has to survive exactly when clean-up was not asked for.
    for (bool cleanup : {false, true}) {
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* a = Node::create();
        Node* b = Node::create();
        parent->addChild(a);
        parent->addChild(b);
        a->retain();
        b->retain();
        a->schedule([](float) {}, "t");
        parent->removeAllChildrenWithCleanup(cleanup);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_FALSE(a->isRunning() || b->isRunning());
        EXPECT_EQ(a->getParent(), nullptr);
        EXPECT_EQ(a->isScheduled("t"), !cleanup) << "cleanup " << cleanup;
        a->release();
        b->release();
    }
}

// top has no parent, so the rule against adding a node that already has one cannot be what refuses
// it; the captured message shows that the check on ancestors did.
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
