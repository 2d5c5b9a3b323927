/*
 * Draws flat and textured quads into small frame buffers and compares single pixels with values
 * worked out by hand. The buffer's origin is at the bottom left with y pointing up, while textures
 * and saved pictures start with their top row, so several checks exist to pin down that flip. Each
 * test sizes and clears its own buffer before drawing, and later quads blend over earlier ones, so
 * the order of the draws is part of the expected result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/media/FrameBuffer.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/media/MediaFixture.h"

using engine::FrameBuffer;
using engine::RasterQuad;
using engine::Vec2;

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const FrameBuffer& fb, int x, int y) {
    uint8_t p[4];
    fb.readPixel(x, y, p);
    return Rgba{p[0], p[1], p[2], p[3]};
}

// The tolerance absorbs rounding: half of 255 is 127.5, which may be stored as 127 or 128.
void expectNear(const Rgba& got, const Rgba& want, const std::string& what, int tolerance = 2) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
    EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

// Corners run from the bottom left by way of the bottom right, and the colour parts go from 0 to
// 1, not to 255.
RasterQuad solid(float x, float y, float w, float h, float r, float g, float b, float a) {
    RasterQuad q;
    q.corners[0] = Vec2(x, y);
    q.corners[1] = Vec2(x + w, y);
    q.corners[2] = Vec2(x + w, y + h);
    q.corners[3] = Vec2(x, y + h);
    q.r = r;
    q.g = g;
    q.b = b;
    q.a = a;
    return q;
}

} // namespace

TEST(MediaFrameBuffer, BlendsScissorsAndCoversSharedEdgesOnce) {
    FrameBuffer fb;
    ASSERT_TRUE(fb.resize(20, 10));
    fb.clear(0, 0, 255, 255);
    fb.drawQuad(solid(0, 0, 10, 10, 1, 0, 0, 1));     // opaque red, left half
    fb.drawQuad(solid(10, 0, 10, 10, 1, 1, 1, 0.5f)); // half white, right half
    // Two half-transparent quads meeting at x = 5 must not double-blend the seam.
    fb.drawQuad(solid(0, 5, 5, 5, 0, 1, 0, 0.5f));
    // Blended once, red and green are both about 128 beside the seam. A second blend would leave
    // red near 64 and green near 191, well outside the tolerance.
    fb.drawQuad(solid(5, 5, 5, 5, 0, 1, 0, 0.5f));
    // The scissor covers x 15 to 19 and y 0 to 4, so of the black quad only that part lands; (17,
    // 7) keeps its earlier blend.
    fb.setScissor(true, 15, 0, 5, 5);
    fb.drawQuad(solid(10, 0, 10, 10, 0, 0, 0, 1)); // only the clipped corner turns black

    struct Case { int x, y; Rgba want; const char* what; } cases[] = {
        {2, 2, {255, 0, 0, 255}, "red"},
        {4, 7, {128, 128, 0, 255}, "green over red, left of the seam"},
        {5, 7, {128, 128, 0, 255}, "green over red, right of the seam"},
        {12, 2, {128, 128, 255, 255}, "white over blue"},
        {17, 2, {0, 0, 0, 255}, "inside the scissor"},
        {17, 7, {128, 128, 255, 255}, "above the scissor"},
    };
    for (const auto& c : cases) expectNear(at(fb, c.x, c.y), c.want, c.what);
}

TEST(MediaFrameBuffer, TexturedQuadFollowsRotationAndModulation) {
    // A 2 x 2 texture: top row red, green; bottom row blue, white.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    engine::Texture2D* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithData(rgba, 2, 2, false));
    // Keeps the texels from mixing, so each quarter of the quad shows one plain colour.
    texture->setAliasTexParameters();

    FrameBuffer fb;
    ASSERT_TRUE(fb.resize(40, 40));
    fb.clear(0, 0, 0, 255);
    // Rotated a quarter turn clockwise about (20, 20), 20 x 20.
    RasterQuad q;
    q.texture = texture;
    // The corners stay in the picture's own order and only their places turn. Corner 3, the
    // picture's top left, sits at (30, 30) with texture coordinate (0, 0), the red texel, so pixel
    // (25, 25) must be red.
    q.corners[0] = Vec2(10, 30); // bottom-left of the picture
    q.corners[1] = Vec2(10, 10); // bottom-right
    q.corners[2] = Vec2(30, 10); // top-right
    q.corners[3] = Vec2(30, 30); // top-left
    q.texCoords[0] = Vec2(0, 1);
    q.texCoords[1] = Vec2(1, 1);
    q.texCoords[2] = Vec2(1, 0);
    q.texCoords[3] = Vec2(0, 0);
    fb.drawQuad(q);
    struct Case { int x, y; Rgba want; const char* what; } cases[] = {
        {25, 25, {255, 0, 0, 255}, "picture's top-left now at the top right"},
        {25, 15, {0, 255, 0, 255}, "top-right now at the bottom right"},
        {15, 25, {0, 0, 255, 255}, "bottom-left now at the top left"},
        {15, 15, {255, 255, 255, 255}, "bottom-right now at the bottom left"},
        {5, 5, {0, 0, 0, 255}, "outside"},
    };
    for (const auto& c : cases) expectNear(at(fb, c.x, c.y), c.want, c.what);

    // Colour and opacity multiply the texels.
    fb.clear(0, 0, 0, 255);
    q.r = 0.5f;
    q.a = 0.5f;
    fb.drawQuad(q);
    // White times 0.5 gives red 127.5, and half opacity over black halves it again to about 64;
    // green and blue are halved once, to 128.
    expectNear(at(fb, 15, 15), {64, 128, 128, 255}, "tinted white at half opacity");
    texture->release();
}

TEST(MediaFrameBuffer, ScreenshotReadsBackAsPng) {
    FrameBuffer fb;
    ASSERT_TRUE(fb.resize(3, 2));
    fb.clear(10, 20, 30, 255);
    fb.drawQuad(solid(0, 1, 1, 1, 1, 0, 0, 1)); // top-left pixel
    std::string path = mediatest::scratchDir() + "frame.png";
    ASSERT_TRUE(fb.saveToPNG(path));
    engine::Image* image = new engine::Image();
    ASSERT_TRUE(image->initWithImageFileThreadSafe(path));
    ASSERT_EQ(image->getWidth(), 3);
    ASSERT_EQ(image->getHeight(), 2);
    const unsigned char* p = image->getData();
    EXPECT_EQ(p[0], 255); // row 0 of the file is the frame's top row
    EXPECT_EQ(p[4], 10);
    // Rows are 3 * 4 = 12 bytes long, so this is the blue of the first pixel in the second row,
    // still the clear colour.
    EXPECT_EQ(p[3 * 4 + 2], 30);
    image->release();
    EXPECT_FALSE(fb.resize(0, 5));
}

TEST(MediaFrameBuffer, QuadsFarOutsideTheBufferAreClippedSafely) {
    FrameBuffer fb;
    ASSERT_TRUE(fb.resize(8, 8));
    fb.clear(0, 0, 0, 255);
    // These corners lie far beyond the range of an int, and converting such a float to int is
    // undefined in C++, so the bounds need clipping first.
    fb.drawQuad(solid(-1e12f, -1e12f, 2e12f, 2e12f, 1, 1, 1, 1)); // covers everything
    expectNear(at(fb, 3, 3), {255, 255, 255, 255}, "a huge quad fills the buffer");
    fb.clear(0, 0, 0, 255);
    fb.drawQuad(solid(1e12f, 1e12f, 10, 10, 1, 1, 1, 1)); // lies far away
    expectNear(at(fb, 3, 3), {0, 0, 0, 255}, "a far quad draws nothing");
}
