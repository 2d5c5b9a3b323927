/*
 * Runs real frames and inspects the quads the renderer drew, to check draw order, scissor state,
 * visibility and world positions. Visiting the tree only queues commands; they run later, sorted
 * by global z and then by place in the queue. Each drawn quad keeps the scissor in force at its
 * turn, so the tests can read it after the frame.
 */
#include <string>
#include <vector>

#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

// A clip-like node: custom commands around its children switch the scissor on and off.
class ClipNode : public Node {
public:
    std::vector<std::string>* journal = nullptr;
    // Both commands take the node's own global z, so they enclose just those children that draw at
    // the same z; a child with another global z falls outside the pair. The functions run after
    // visit() has returned and capture this, so the node must live, with its journal set, until
    // the queue is drawn.
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override {
        CustomCommand before;
        before.globalZOrder = m_globalZOrder;
        before.function = [this]() {
            journal->push_back("before");
            Director::getInstance()->getOpenGLView()->setScissorEnabled(true);
            Director::getInstance()->getOpenGLView()->setScissorInPoints(0, 0, 50, 50);
        };
        renderer->addCommand(before);
        Node::visit(renderer, parentTransform, parentFlags);
        CustomCommand after;
        after.globalZOrder = m_globalZOrder;
        after.function = [this]() {
            journal->push_back("after");
            Director::getInstance()->getOpenGLView()->setScissorEnabled(false);
        };
        renderer->addCommand(after);
    }
};

} // namespace

// The red channel tells the layers apart. At z 0 the queue runs before, inside (1), after, outside
// (2); onTop (3) follows at z 1. It therefore draws without the scissor although it is a child of
// the clip node.
TEST_F(SceneTest, CustomCommandsRunAtDrawTimeInQueueOrderAndQuadsSeeTheirScissor) {
    Scene* scene = runScene();
    std::vector<std::string> journal;
    auto* clip = createAutoreleased<ClipNode>();
    clip->journal = &journal;
    LayerColor* inside = LayerColor::create(Color4B(1, 0, 0, 255), 10, 10);
    LayerColor* outside = LayerColor::create(Color4B(2, 0, 0, 255), 10, 10);
    LayerColor* onTop = LayerColor::create(Color4B(3, 0, 0, 255), 10, 10);
    onTop->setGlobalZOrder(1); // drawn after everything at z 0, whatever its place in the tree
    clip->addChild(inside);
    clip->addChild(onTop);
    scene->addChild(clip);
    scene->addChild(outside);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
    const auto& drawn = director()->getRenderer()->getDrawnQuads();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].quad.color.r, 1);
    EXPECT_TRUE(drawn[0].scissor.enabled);
    EXPECT_EQ(drawn[0].scissor.rect, Rect(0, 0, 50, 50));
    EXPECT_EQ(drawn[1].quad.color.r, 2);
    EXPECT_FALSE(drawn[1].scissor.enabled);
    EXPECT_EQ(drawn[2].quad.color.r, 3);
    EXPECT_FALSE(drawn[2].scissor.enabled);
}

TEST_F(SceneTest, InvisibleBranchesQueueNothingAndQuadsCarryWorldCorners) {
    Scene* scene = runScene();
    Node* hidden = Node::create();
    hidden->setVisible(false);
    hidden->addChild(LayerColor::create(Color4B::WHITE, 10, 10));
    LayerColor* shown = LayerColor::create(Color4B(0, 0, 0, 128), 10, 20);
    shown->setPosition(100, 200);
    scene->addChild(hidden);
    scene->addChild(shown);
    frames(1);
    const auto& drawn = director()->getRenderer()->getDrawnQuads();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].quad.texture, nullptr);
    EXPECT_EQ(drawn[0].quad.color.a, 128);
    // Corners 0 and 3 are opposite: the layer's position, and that position plus its 10 x 20 size.
    EXPECT_EQ(drawn[0].quad.positions[0], Vec2(100, 200));
    EXPECT_EQ(drawn[0].quad.positions[3], Vec2(110, 220));
}
