// The image worker's hand-back, the texture helper, the sprite-frame label and the canned actions.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/Image.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "framework/ui/QLActions.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLLabelSpriteFrame.h"
#include "framework/ui/QLTextureHelper.h"
#include "UiTestSupport.h"

using namespace quillo2d;

namespace {

// Runs one frame with a fixed time step, so nothing depends on the real clock. Results from the
// worker reach their callbacks only through such frames.
void frame() { engine::Director::getInstance()->mainLoop(1.0f / 60); }

// Frames until the condition holds; the worker decodes meanwhile. Bounded, never timed.
template <typename Condition>
bool framesUntil(Condition done) {
    // The bound turns a lost callback into a failed assertion instead of a hang. Yielding gives
    // the worker thread a chance to run between frames.
    for (int i = 0; i < 200000 && !done(); ++i) {
        frame();
        std::this_thread::yield();
    }
    // The loop may have ended on its bound, so the condition is asked once more for the answer.
    return done();
}

// Makes an opaque white texture from four bytes per pixel, 20 x 24 taking 1920 bytes. It is
// returned autoreleased, so a caller that needs it for longer must retain it.
engine::Texture2D* solidTexture(int w, int h) {
    std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = new engine::Texture2D();
    texture->initWithData(rgba.data(), w, h, false);
    texture->autorelease();
    return texture;
}

// The frame goes into the process-wide cache and is not removed here, so the tests use separate
// name prefixes to stay out of each other's way.
void addFrame(const std::string& name, int w, int h) {
    engine::SpriteFrame* f = engine::SpriteFrame::createWithTexture(solidTexture(w, h), engine::Rect(0, 0, w, h));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(f, name);
}

// A bare counted object: its reference count shows whether a helper still holds it. It starts at
// 1, owned by the test.
class Target : public engine::Ref {};

// Gives each test a fresh folder with two decodable images of different sizes and one file that
// exists but is no image. Paths are the folder's root with the file name appended directly.
class AsyncImages : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::useFrame(480, 854);
        // Must come before the writePng calls, which build their paths from it.
        m_root = m_scratch.path();
        writePng("a.png", 4, 3);
        writePng("b.png", 2, 2);
        // The file exists, so it gets past the check for missing files and fails only when it is
        // decoded.
        m_scratch.write("bad.png", "not an image");
    }
    // Returns void because the ASSERT macros leave the function with a plain return.
    void writePng(const std::string& name, int w, int h) {
        std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 128);
        engine::Image* image = new engine::Image();
        ASSERT_TRUE(image->initWithRawData(rgba.data(), w, h, false));
        ASSERT_TRUE(image->saveToFile(m_root + name));
        image->release();
    }
    std::string path(const std::string& name) const { return m_root + name; }
    testsupport::ScratchFolder m_scratch{"async"};
    std::string m_root;
};

} // namespace

TEST_F(AsyncImages, MissingFilesAnswerAtOnceWithoutAThread) {
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    int calls = 0;
    // A null answer adds 1 and an image would add 100, so a total of 2 proves that both requests
    // were answered with null, before any frame has run.
    helper->loadImageAsync("", nullptr, [&](engine::Image* image) { calls += image ? 100 : 1; });
    helper->loadImageAsync(path("missing.png"), nullptr, [&](engine::Image* image) { calls += image ? 100 : 1; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(helper->getPendingCount(), 0u);
}

TEST_F(AsyncImages, RequestsForOneFileMergeByTargetAndComeBackInOneFrame) {
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    Target* first = new Target();
    Target* second = new Target();
    std::vector<std::string> order;
    std::vector<engine::Image*> images;
    int width = 0;
    unsigned int frameOfFirst = 0, frameOfSecond = 0;
    // Builds a callback that notes who was called, with which image and in which frame. The inner
    // lambda copies who and when because they are parameters of record and are gone once it
    // returns; the rest are locals of the test and outlive the callbacks.
    auto record = [&](const char* who, unsigned int* when) {
        return [&, who, when](engine::Image* image) {
            order.push_back(who);
            images.push_back(image);
            if (image) width = image->getWidth(); // the image lives only while the callbacks run
            *when = engine::Director::getInstance()->getTotalFrames();
        };
    };
    // Five requests for one file give four callbacks. The target is the merge key, so the second
    // request for first is dropped, while requests with a null target are never merged with each
    // other.
    helper->loadImageAsync(path("a.png"), first, record("first", &frameOfFirst));
    helper->loadImageAsync(path("a.png"), first, record("dropped", &frameOfFirst));
    helper->loadImageAsync(path("a.png"), second, record("second", &frameOfSecond));
    helper->loadImageAsync(path("a.png"), nullptr, record("anonymous", &frameOfSecond));
    helper->loadImageAsync(path("a.png"), nullptr, record("anonymous again", &frameOfSecond));
    // One reference is the test's own and one the helper's; the dropped request added none.
    EXPECT_EQ(first->getReferenceCount(), 2u) << "retained while its callback waits";
    EXPECT_TRUE(helper->isScheduled());
    ASSERT_TRUE(framesUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "anonymous", "anonymous again"}));
    // By now the image pointers may only be compared, not followed, which is why the width was
    // taken inside the callback.
    ASSERT_NE(images[0], nullptr);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(images[0], images[1]) << "decoded once";
    EXPECT_EQ(frameOfFirst, frameOfSecond);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // The handler does not stop in the frame that delivers the last result; it takes one more pass
    // that finds nothing waiting.
    frame();
    EXPECT_FALSE(helper->isScheduled()) << "the handler stops with nothing pending";
    first->release();
    second->release();
}

TEST_F(AsyncImages, WithdrawnCallbacksAreNeverCalledAndReRequestsStartAnew) {
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    Target* withdrawn = new Target();
    int withdrawnCalls = 0, otherCalls = 0, again = 0;
    helper->loadImageAsync(path("b.png"), withdrawn, [&](engine::Image*) { ++withdrawnCalls; });
    helper->loadImageAsync(path("b.png"), nullptr, [&](engine::Image* image) {
        ++otherCalls;
        EXPECT_NE(image, nullptr);
        // Not merged into the request being handed back.
        helper->loadImageAsync(path("b.png"), nullptr, [&](engine::Image* second) { again += second ? 1 : 100; });
    });
    // Withdrawing with a null target must not remove the anonymous callback: otherCalls still
    // reaches 1 below.
    helper->unbindLoadImageAsync(path("b.png"), nullptr);
    helper->unbindLoadImageAsync(path("b.png"), withdrawn);
    EXPECT_EQ(withdrawn->getReferenceCount(), 1u) << "released when withdrawn";
    // The counter reaches 1 only if the request made inside the callback was served by a round of
    // its own with a real image; a null would add 100 and the wait would run to its bound.
    ASSERT_TRUE(framesUntil([&] { return again == 1; }));
    EXPECT_EQ(withdrawnCalls, 0);
    EXPECT_EQ(otherCalls, 1);
    withdrawn->release();
}

TEST_F(AsyncImages, UndecodableFilesAnswerNullToEveryRequester) {
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    int nulls = 0;
    // Each request has a null target, so none is merged away, and each null answer adds 1.
    for (int i = 0; i < 3; ++i) helper->loadImageAsync(path("bad.png"), nullptr, [&](engine::Image* image) { nulls += !image; });
    ASSERT_TRUE(framesUntil([&] { return nulls == 3; }));
}

TEST_F(AsyncImages, RequestsWhileTheWorkerIsStoppedAreDecodedByTheNextOne) {
    QLImageHelper* helper = QLImageHelper::sharedInstance();
    // Stopping the worker does not close the helper: requests are still accepted afterwards.
    helper->stopWorker();
    EXPECT_FALSE(helper->isWorkerRunning());
    int done = 0;
    for (int i = 0; i < 50; ++i) {
        // Alternates between two files, 25 requests each. Callbacks for the same file share a
        // decode but are all still called. A failed decode would add 1000, so the count could not
        // settle on 50.
        const char* file = i % 2 ? "a.png" : "b.png";
        helper->loadImageAsync(path(file), nullptr, [&](engine::Image* image) { done += image ? 1 : 1000; });
    }
    EXPECT_TRUE(helper->isWorkerRunning()) << "the first request starts a worker again";
    ASSERT_TRUE(framesUntil([&] { return done == 50; }));
}

TEST_F(AsyncImages, TextureHelperHandsTexturesOutOfTheCache) {
    QLTextureHelper* helper = QLTextureHelper::sharedInstance();
    engine::Texture2D* texture = helper->loadTexture(path("a.png"));
    ASSERT_NE(texture, nullptr);
    // The helper leaves no entry for the texture under its path, so the shared cache is not what
    // keeps it alive.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(path("a.png")), nullptr);
    EXPECT_EQ(helper->loadTexture(path("bad.png")), nullptr);

    Target* target = new Target();
    std::vector<engine::Texture2D*> got;
    int nulls = 0;
    // The same target asks twice for one file and gets a single callback, as with images.
    helper->loadTextureAsync(path("b.png"), target, [&](engine::Texture2D* t) { got.push_back(t); });
    helper->loadTextureAsync(path("b.png"), target, [&](engine::Texture2D* t) { got.push_back(t); });
    helper->loadTextureAsync(path("bad.png"), nullptr, [&](engine::Texture2D* t) { nulls += !t; });
    helper->loadTextureAsync("", nullptr, [&](engine::Texture2D* t) { nulls += !t; });
    // Only the request without a path has been answered so far; the undecodable file is answered
    // later and brings the count to 2.
    EXPECT_EQ(nulls, 1);
    // Lets the texture cache finish its background loading first; the frames that follow deliver
    // the callbacks.
    engine::TextureCache::getInstance()->waitForAsyncIdle();
    ASSERT_TRUE(framesUntil([&] { return !got.empty() && nulls == 2; }));
    EXPECT_EQ(got.size(), 1u) << "one callback per target";
    EXPECT_EQ(helper->getPendingCount(), 0u);
    EXPECT_EQ(target->getReferenceCount(), 1u);
    target->release();
}

TEST(QLLabelSpriteFrame, LaysOutCharactersFromFrames) {
    // With a factor of 1, the sizes expected below equal the pixel sizes of the frames.
    engine::Director::getInstance()->setContentScaleFactor(1.0f);
    addFrame("common/icon_red_1.png", 20, 24);
    addFrame("common/icon_red_0.png", 20, 24);
    // A character's frame is looked up as prefix, character and ".png", so the prefix must include
    // everything up to the character.
    QLLabelSpriteFrame* badge = QLLabelSpriteFrame::create("10", "common/icon_red_");
    ASSERT_NE(badge, nullptr);
    badge->setCharacterOffset(engine::Vec2(-3, 0));
    // Two characters of 20 with an offset of -3 between them: 20 - 3 + 20 = 37. The second
    // therefore starts at 17.
    EXPECT_TRUE(badge->getContentSize().equals(engine::Size(37, 24)));
    engine::Node* container = badge->getContainer();
    // A character's tag is its index in the string.
    EXPECT_FLOAT_EQ(container->getChildByTag(0)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(container->getChildByTag(1)->getPositionX(), 17);
    EXPECT_TRUE(container->getPosition().equals(engine::Vec2::ZERO));

    badge->setString("1");
    EXPECT_FALSE(container->getChildByTag(1)->isVisible()) << "dropped characters are hidden";
    EXPECT_TRUE(badge->getContentSize().equals(engine::Size(20, 24)));
    badge->setString("1x0");
    EXPECT_TRUE(badge->getContentSize().equals(engine::Size(20 - 3 + 20 - 3 + 20, 24))) << "a missing frame is a space";
    // The unknown x now takes neither width nor offset, so "1x0" measures the same as "10". The
    // change lays the label out again without a new setString.
    badge->setIgnoreSpaceCharacter(true);
    EXPECT_TRUE(badge->getContentSize().equals(engine::Size(37, 24)));
    // Laying out the same text again must reuse the character nodes; otherwise each update would
    // add children.
    size_t children = container->getChildren().size();
    badge->setString("1x0");
    EXPECT_EQ(container->getChildren().size(), children);
    EXPECT_EQ(QLLabelSpriteFrame::create("", "common/icon_red_")->getContentSize().width, 0);
}

TEST(QLLabelSpriteFrame, StacksLinesFromTheTop) {
    engine::Director::getInstance()->setContentScaleFactor(1.0f);
    addFrame("lines/1.png", 10, 12);
    addFrame("lines/2.png", 10, 12);
    QLLabelSpriteFrame* label = QLLabelSpriteFrame::create("1\n2", "lines/");
    label->setCharacterOffset(engine::Vec2(0, 2));
    // Two lines of 12 with an offset of 2 between them make 26. The container sits at 26 - 12 =
    // 14, the bottom of the first line, and the second line hangs 12 + 2 = 14 below it.
    EXPECT_TRUE(label->getContentSize().equals(engine::Size(10, 26)));
    engine::Node* container = label->getContainer();
    EXPECT_TRUE(container->getPosition().equals(engine::Vec2(0, 14)));
    EXPECT_TRUE(container->getChildByTag(0)->getPosition().equals(engine::Vec2(0, 0)));
    // The line break takes index 1 in the string, so the second digit has tag 2.
    EXPECT_TRUE(container->getChildByTag(2)->getPosition().equals(engine::Vec2(0, -14)));
}

TEST(QLMoveAxis, AddsUpWithOtherMovement) {
    engine::Node* node = engine::Node::create();
    // The move is stepped by hand, without an action manager, so the test itself keeps the node
    // alive until the end.
    node->retain();
    node->setPosition(engine::Vec2(5, 0));
    QLMoveY* move = QLMoveY::create(1.0f, 100.0f);
    move->startWithTarget(node);
    for (int i = 1; i <= 60; ++i) {
        move->step(1.0f / 60);
        // Another movement adds 10 halfway through. The action must add its share to the current
        // position at each step: 100 + 10 = 110. Working from the start position would overwrite
        // the 10 and end at 100.
        if (i == 30) node->setPositionY(node->getPositionY() + 10);
    }
    EXPECT_NEAR(node->getPositionY(), 110.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5) << "the other coordinate is never touched";
    node->release();
}

TEST(QLCallFuncO, KeepsItsObjectsUntilDestroyed) {
    engine::Ref* object = new Target();
    // A marker that is neither null nor the object. It is only compared, never followed.
    engine::Ref* seen = reinterpret_cast<engine::Ref*>(1);
    {
        engine::AutoreleasePool pool;
        QLCallFuncO* call = QLCallFuncO::create([&](engine::Ref* o) { seen = o; }, object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        // The copy takes a reference of its own, so it does not depend on the original staying
        // alive.
        QLCallFuncO* copy = call->clone();
        EXPECT_EQ(object->getReferenceCount(), 3u);
        copy->execute();
        EXPECT_EQ(seen, object);
        QLCallFuncO::create([&](engine::Ref* o) { seen = o; }, nullptr)->execute();
        EXPECT_EQ(seen, nullptr);
        int pairs = 0;
        // Each argument that arrives in its own place adds 1, with the null in the middle, so only
        // a total of 3 shows that the order is kept.
        QLCallFuncO3::create([&](engine::Ref* a, engine::Ref* b, engine::Ref* c) { pairs = (a == object) + (b == nullptr) + (c == object); },
                             object, nullptr, object)->execute();
        EXPECT_EQ(pairs, 3);
    }
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
}
