// Labels on the scene stage.
#include "engine/media/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

TEST_F(SceneTest, ALabelIsMeasuredBeforeItsBoxOrPlacementIsRead) {
    // Nothing has drawn the labels yet: their box and anchor must already follow the text.
    Label* label = Label::createWithSystemFont("Level", "Arial", 20);
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    label->setString("Level 1500 and more");
    const Size measured = label->getContentSize();
    ASSERT_GT(measured.width, 0.0f);

    // Same text, font and size as the changed label, so its width must match. Its size is never
    // asked for directly: reading the box has to trigger the measuring by itself.
    Label* fresh = Label::createWithSystemFont("Level 1500 and more", "Arial", 20);
    fresh->setPosition(100, 100);
    struct Case {
        const char* name;
        Label* label;
    } cases[] = {{"changed text", label}, {"new label", fresh}};
    for (const auto& c : cases) {
        Rect box = c.label->getBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, measured.width) << c.name;
        EXPECT_FLOAT_EQ(box.getMidX(), 100.0f) << c.name << ": centred on its position";
        // The label's own origin is its bottom-left corner, half a width left of the position. A
        // text 120 wide at x = 100 would start at 40.
        Vec2 corner = c.label->convertToWorldSpace(Vec2::ZERO);
        EXPECT_FLOAT_EQ(corner.x, 100.0f - measured.width / 2) << c.name;
    }
}
