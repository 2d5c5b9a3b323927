/*
 * Checks how textures and sheet frames are loaded, shared and released through two process-wide
 * caches. A texture is found by the file it came from, and holders keep it alive by reference
 * count after the cache has let go. Asynchronous loads decode in the background and report back
 * when the render thread's queue is run, which the tests do by hand in place of a frame loop. As
 * the caches outlive a test, the fixture empties them before and after each one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RenderThread.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/media/MediaFixture.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Texture2D;
using engine::TextureCache;

class MediaTextureCache : public ::testing::Test {
protected:
    // Also restores the resource root and search paths, which an earlier test may have pointed
    // elsewhere.
    void SetUp() override {
        mediatest::useFixtureRoot();
        TextureCache::getInstance()->removeAllTextures();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    // Frames refer to textures, so they are dropped first; the drain then frees what was left in
    // the autorelease pool.
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        engine::AutoreleasePool::current().drain();
    }
};

TEST_F(MediaTextureCache, OneEntryHoweverThePathWasResolved) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* byName = cache->addImage("quad.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelsWide(), 4);
    EXPECT_EQ(byName->getPixelsHigh(), 2);
    // A full path to the same file must return the same pointer, so entries are matched by the
    // resolved file and not by the spelling of the request.
    EXPECT_EQ(cache->addImage(mediatest::dataDir() + "/quad.png"), byName);
    EXPECT_EQ(cache->getTextureForKey("quad.png"), byName);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // Removing by the name the caller asked with drops the one entry, even after the search
    // paths stopped resolving that name.
    engine::FileUtils::getInstance()->setResourceRoot(mediatest::scratchDir());
    EXPECT_TRUE(cache->removeTextureForKey("quad.png"));
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(MediaTextureCache, HolderKeepsTextureAfterRemoval) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("quad.png");
    ASSERT_NE(texture, nullptr);
    texture->retain(); // what a sprite does
    EXPECT_TRUE(cache->removeTextureForKey("quad.png"));
    // The cache's reference is gone and the one taken above remains. Without that retain the
    // texture could not be used after the removal.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(texture->getPixels()[0], 255); // still readable
    // The next load reads the file again into a new entry.
    Texture2D* again = cache->addImage("quad.png");
    EXPECT_NE(again, nullptr);
    // Loading the file again must leave the held texture alone: the new entry is separate and adds
    // no reference to it.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    texture->release();
}

TEST_F(MediaTextureCache, StoresPixelsPremultiplied) {
    Texture2D* texture = TextureCache::getInstance()->addImage("quad.png");
    ASSERT_NE(texture, nullptr);
    // The picture is 4 texels wide, so texel 6 is the third one in the second row, at byte 24.
    // Full red at alpha 128 is stored as 255 * 128 / 255 = 128.
    const unsigned char* halfRed = texture->getPixels() + 6 * 4;
    EXPECT_EQ(halfRed[0], 128);
    EXPECT_EQ(halfRed[3], 128);
    // The flag is false although the bytes are already multiplied, so it cannot be used to tell
    // how the pixels are stored.
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
}

TEST_F(MediaTextureCache, BadFilesGiveNoTexture) {
    const char* cases[] = {"truncated.png", "notimage.webp", "missing.png", ""};
    for (const char* file : cases) {
        // A fresh capture for each file, so a message about one cannot satisfy the check for the
        // next.
        engine::LogCapture capture;
        EXPECT_EQ(TextureCache::getInstance()->addImage(file), nullptr) << file;
        EXPECT_FALSE(capture.lines().empty()) << file;
    }
    // Failed loads must not leave empty entries behind.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(MediaTextureCache, LoadsContainerFile) {
    const unsigned char rgba[] = {10, 20, 30, 255, 40, 50, 60, 255};
    std::string path = mediatest::scratchDir() + "pair.pvr.ccz";
    ASSERT_TRUE(engine::TextureContainer::writeFile(path, rgba, 2, 1, nullptr));
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    // Byte 4 is the red of the second texel. Both texels have alpha 255, so multiplying by alpha
    // leaves their colours unchanged.
    EXPECT_EQ(texture->getPixels()[4], 40);
}

TEST_F(MediaTextureCache, AsyncLoadCompletesOnTheRenderThread) {
    TextureCache* cache = TextureCache::getInstance();
    // Drops work queued by earlier tests, which would otherwise run among the callbacks counted
    // here.
    engine::RenderThreadQueue::shared().clear();
    struct Result { int calls = 0; Texture2D* texture = nullptr; std::thread::id thread; };
    Result good, missing, bad;
    // Makes a callback that writes into the given result. It keeps a bare pointer, so the result
    // has to outlive the load.
    auto recorder = [](Result* r) {
        return [r](Texture2D* t) {
            ++r->calls;
            r->texture = t;
            r->thread = std::this_thread::get_id();
        };
    };
    cache->addImageAsync("quad.webp", recorder(&good));
    cache->addImageAsync("missing.png", recorder(&missing));
    cache->addImageAsync("truncated.png", recorder(&bad));
    EXPECT_EQ(good.calls + missing.calls + bad.calls, 0) << "never inside the call";

    // Waits until background decoding is finished. The completions are then queued but have not
    // run, which the next check confirms.
    cache->waitForAsyncIdle();
    EXPECT_EQ(good.calls, 0) << "decoded, but handed back only by the frame loop";
    // Running the queue three times gives completions time to spread over frames; the counts below
    // still demand exactly one call per request, for failures too.
    for (int frame = 0; frame < 3; ++frame) engine::RenderThreadQueue::shared().runPending();

    EXPECT_EQ(good.calls, 1);
    ASSERT_NE(good.texture, nullptr);
    // The callback ran on the thread that ran the queue, not on a loading thread, so it may touch
    // scene objects.
    EXPECT_EQ(good.thread, std::this_thread::get_id());
    EXPECT_EQ(cache->getTextureForKey("quad.webp"), good.texture);
    EXPECT_EQ(missing.calls, 1);
    EXPECT_EQ(missing.texture, nullptr);
    EXPECT_EQ(bad.calls, 1);
    EXPECT_EQ(bad.texture, nullptr);

    // A cached file completes in the next frame with the cached texture.
    Result cached;
    // Even with the texture at hand the callback is deferred, so callers see one order of events
    // whether or not the file was cached.
    cache->addImageAsync("quad.webp", recorder(&cached));
    EXPECT_EQ(cached.calls, 0);
    engine::RenderThreadQueue::shared().runPending();
    EXPECT_EQ(cached.texture, good.texture);
}

TEST_F(MediaTextureCache, SheetFramesAndSizes) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("sheet.plist");
    // The second sheet is told which texture to use. Both sheets share one picture, as the pointer
    // comparison in the loop shows.
    frames->addSpriteFramesWithFile("sheet3.plist", "sheet.png");
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded("sheet.plist"));

    // For the turned frame the rectangle holds the upright size, 10 x 12, and the original size is
    // the untrimmed 14 x 16. The two digit names describe equal frames.
    struct Case {
        const char* name;
        engine::Rect rect;
        bool rotated;
        engine::Vec2 offset;
        engine::Size original;
    } cases[] = {
        {"card/red.png", engine::Rect(0, 0, 20, 24), false, engine::Vec2(0, 0), engine::Size(20, 24)},
        {"card/green.png", engine::Rect(20, 0, 10, 12), true, engine::Vec2(1, -1), engine::Size(14, 16)},
        {"digit/1.png", engine::Rect(20, 0, 12, 10), false, engine::Vec2(0, 0), engine::Size(12, 10)},
        {"digit/one.png", engine::Rect(20, 0, 12, 10), false, engine::Vec2(0, 0), engine::Size(12, 10)},
    };
    Texture2D* sheetTexture = TextureCache::getInstance()->getTextureForKey("sheet.png");
    ASSERT_NE(sheetTexture, nullptr);
    for (const auto& c : cases) {
        SpriteFrame* frame = frames->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(frame->getTexture(), sheetTexture) << c.name;
    }
    EXPECT_EQ(frames->getSpriteFrameByName("card/none.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName(""), nullptr);

    // Removal goes by the names that the sheet lists, not by texture: the digit frames use the
    // same picture and must survive.
    frames->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(frames->getSpriteFrameByName("card/red.png"), nullptr);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("sheet.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("digit/1.png"), nullptr) << "other sheets stay";
}

TEST_F(MediaTextureCache, SheetWithoutTextureLoadsNothing) {
    engine::LogCapture capture;
    // The sheet itself is readable here but its texture is not, and frames without a texture must
    // not be registered. The next call covers a sheet file that is missing altogether.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "missing.png");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nosheet.plist");
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("card/red.png"), nullptr);
    EXPECT_TRUE(capture.contains("Warning:"));
}
