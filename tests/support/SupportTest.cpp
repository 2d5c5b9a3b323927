// The test support itself: a scratch folder leaves nothing behind, the Python runner reports
// what the script did, and the stage's screenshot shows the last frame at the frame size.
#include <gtest/gtest.h>

#include "engine/base/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "engine/scene/Scene.h"
#include "support/PythonCheck.h"
#include "support/ScratchFolder.h"
#include "support/StageTest.h"

namespace {

TEST(ScratchFolder, WritesReadsAndRemovesEverything) {
    std::string path;
    {
        testsupport::ScratchFolder folder("support");
        path = folder.path();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '/');
        // The length 3 is given because a string built from the bare literal would stop at the
        // null and hold only "a". Reading back all three bytes shows that the helpers treat
        // content as binary, and the name shows that both missing folders are made.
        EXPECT_TRUE(folder.write("deep/er/file.bin", std::string("a\0b", 3)));
        EXPECT_TRUE(folder.write("top.txt", "x"));
        EXPECT_EQ(folder.read("deep/er/file.bin"), std::string("a\0b", 3));
        EXPECT_EQ(folder.read("missing"), "");
        EXPECT_TRUE(folder.exists("deep"));
        EXPECT_FALSE(folder.exists("missing"));
        // Only direct entries are listed, so "deep" stands for the whole tree below it.
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"deep", "top.txt"}));
        EXPECT_EQ(folder.file("top.txt"), path + "top.txt");
        // The same tag twice must still give two folders, since the tag is only part of the name.
        testsupport::ScratchFolder other("support");
        EXPECT_NE(other.path(), path);
    }
    // Both folders went out of scope with the block; the path was copied out beforehand so it can
    // still be checked.
    EXPECT_FALSE(testsupport::fileExists(path));
}

TEST(ScratchFolder, FreshWritablePathIsEmptyAndNewEachTime) {
    const std::string first = testsupport::useFreshWritablePath();
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), first);
    // Written through the engine rather than the test helpers, at a full path in the first folder,
    // so the checks below can tell the two folders apart.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile("saved", first + "record.json"));
    const std::string second = testsupport::useFreshWritablePath();
    EXPECT_NE(second, first);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), second);
    EXPECT_FALSE(testsupport::fileExists(second + "record.json"));
    EXPECT_EQ(testsupport::readFile(first + "record.json"), "saved"); // kept to the program's end
}

TEST(PythonCheck, ReportsOutputAndExitCode) {
    testsupport::ScratchFolder folder("support");
    // The script echoes its arguments joined by spaces and exits with 3 if one of them is "fail",
    // so one run shows both the output and the exit code.
    ASSERT_TRUE(folder.write("check.py", "import sys\nprint(' '.join(sys.argv[1:]))\nsys.exit(3 if 'fail' in sys.argv else 0)\n"));
    // The arguments are shell text: the shell takes the quotes away, so they are absent from the
    // expected output.
    struct Case { const char* arguments; int exitCode; const char* output; } cases[] = {
        {"one 'two words'", 0, "one two words\n"},
        {"fail", 3, "fail\n"},
    };
    for (const auto& c : cases) {
        testsupport::PythonResult result = testsupport::runPython(folder.file("check.py"), c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.ok(), c.exitCode == 0) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
    // The interpreter does start here, but it cannot open the script and exits with a code other
    // than 0.
    EXPECT_FALSE(testsupport::runPython(folder.file("missing.py"), "").ok());
}

// A stage twice as wide as high, so that a picture with width and height swapped would be noticed.
class WideStage : public testsupport::StageTest {
protected:
    WideStage() : StageTest(engine::Size(64, 32)) {}
};

TEST_F(WideStage, ScreenshotShowsTheLastFrameAtTheFrameSize) {
    engine::Scene* scene = runScene();
    // Left half red, right half blue, in design units of the 64 x 32 frame.
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 32, 32));
    engine::LayerColor* right = engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 32, 32);
    // The layer is 32 wide, so starting at x = 32 it fills the columns 32 to 63.
    right->setPosition(32, 0);
    scene->addChild(right);
    frames(1);
    // Taken before the picture, to be compared with the count after it.
    const unsigned int drawnFrames = director()->getTotalFrames();

    const std::string path = screenshot("support_WideStage");
    ASSERT_NE(path, "");
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(path.rfind(screenshotFolder(), 0), 0u);
    EXPECT_EQ(director()->getTotalFrames(), drawnFrames) << "a screenshot does not step the stage";

    engine::Image* shot = new engine::Image();
    ASSERT_TRUE(shot->initWithImageFileThreadSafe(path));
    ASSERT_EQ(shot->getWidth(), 64);
    ASSERT_EQ(shot->getHeight(), 32);
    const unsigned char* pixels = shot->getData();
    // Row 0 of the file is the top of the frame.
    struct Probe { int x; unsigned char r, b; } probes[] = {{4, 255, 0}, {60, 0, 255}};
    for (const auto& p : probes) {
        // Four bytes a pixel and 64 pixels a row: the probe at x = 4 in row 16 starts at byte
        // (1024 + 4) * 4 = 4112. Both probes lie well away from the border between the colours at
        // x = 32.
        const unsigned char* pixel = pixels + (16 * 64 + p.x) * 4;
        EXPECT_EQ(pixel[0], p.r) << p.x;
        EXPECT_EQ(pixel[2], p.b) << p.x;
    }
    shot->release();
}

TEST_F(WideStage, TouchesArriveWhereTheyWereGiven) {
    engine::Scene* scene = runScene();
    std::vector<engine::Vec2> heard;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so that its end is reported to this listener as well.
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        heard.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch* touch, engine::Event*) { heard.push_back(touch->getLocation()); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    touchBegan(7, 10, 20);
    touchEnded(7, 12, 20);
    tap(50, 5);
    // The first finger lifts at a different point from where it went down, without a move between,
    // and the end must carry the new point. The tap gives its one point twice, for down and up.
    EXPECT_EQ(heard, (std::vector<engine::Vec2>{{10, 20}, {12, 20}, {50, 5}, {50, 5}}));
    EXPECT_EQ(view()->getActiveTouchCount(), 0u);
}

} // namespace

// Guards the redraw inside screenshot: the quads of the last frame still include a sprite whose
// texture has since been freed, and replaying them would read that memory.
TEST_F(WideStage, ScreenshotAfterARemovalDrawsTheSceneAsItStands) {
    engine::Scene* scene = runScene();
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 64, 32));
    // A texture only the sprite holds: removing the sprite frees it before any frame runs.
    std::vector<unsigned char> green(8 * 8 * 4, 0);
    // Starting at 1 in steps of 4, this sets the green byte and, two further on, the alpha byte,
    // so each pixel becomes 0, 255, 0, 255: opaque green.
    for (size_t i = 1; i < green.size(); i += 4) green[i] = green[i + 2] = 255;
    engine::Texture2D* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(green.data(), 8, 8, true));
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // Gives up the creator's reference, which leaves the sprite as the owner of the texture.
    texture->release();
    sprite->setPosition(32, 16);
    // Eight pixels times 4 make 32, the full height of the frame, so the sprite would cover the
    // pixel probed below.
    sprite->setScale(4.0f);
    scene->addChild(sprite);
    frames(1);
    sprite->removeFromParent();
    // References still waiting in the pool would keep the sprite, and with it the texture, alive.
    engine::AutoreleasePool::current().drain();

    const std::string path = screenshot("support_AfterRemoval");
    ASSERT_NE(path, "");
    engine::Image* shot = new engine::Image();
    ASSERT_TRUE(shot->initWithImageFileThreadSafe(path));
    // Row 16, column 32, the middle of the frame: byte (1024 + 32) * 4 = 4224. Red 255 with green
    // 0 there means the backdrop shows.
    const unsigned char* centre = shot->getData() + (16 * 64 + 32) * 4;
    EXPECT_EQ(centre[0], 255) << "the removed sprite is not drawn";
    EXPECT_EQ(centre[1], 0);
    shot->release();
}
