// Nine-slice sprites on the scene stage: caps, stretched centres and trimmed frames.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/media/NineSliceSprite.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFixture.h"

using namespace engine;
using scenetest::SceneTest;

namespace {

Texture2D* plainTexture(int width, int height) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4, 255);
    auto* texture = new Texture2D();
    texture->initWithData(rgba.data(), width, height, false);
    texture->autorelease();
    return texture;
}

// The edges, along one axis, of the slices a nine-slice sprite queued.
std::set<float> edges(const std::vector<Renderer::DrawnQuad>& quads, bool xAxis) {
    std::set<float> result;
    for (const auto& drawn : quads) {
        for (const Vec2& corner : drawn.quad.positions) result.insert(xAxis ? corner.x : corner.y);
    }
    return result;
}

} // namespace

TEST_F(SceneTest, NineSliceInsetsWithOneSideOfZeroLengthKeepTheirCaps) {
    // A 40 x 40 picture; caps 5 wide at both sides and 5 high at the top, with a centre row of
    // no height, as the buttons give them (x, y, width, 0).
    director()->setContentScaleFactor(1.0f);
    SpriteFrame* frame = SpriteFrame::createWithTexture(plainTexture(40, 40), Rect(0, 0, 40, 40));
    struct Case {
        const char* name;
        Size panel;
        std::set<float> xEdges, yEdges;
    } cases[] = {
        {"own height", Size(100, 40), {0, 5, 95, 100}, {0, 35, 40}},
        {"taller: the seam row stretches", Size(100, 60), {0, 5, 95, 100}, {0, 35, 55, 60}},
    };
    for (const auto& c : cases) {
        NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrame(frame, Rect(5, 5, 30, 0));
        ASSERT_NE(panel, nullptr);
        panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        panel->setPreferredSize(c.panel);
        Renderer renderer;
        panel->visit(&renderer, AffineTransform::IDENTITY, 0);
        renderer.render();
        EXPECT_EQ(edges(renderer.getDrawnQuads(), true), c.xEdges) << c.name;
        EXPECT_EQ(edges(renderer.getDrawnQuads(), false), c.yEdges) << c.name;
        for (const auto& drawn : renderer.getDrawnQuads()) {
            const float v0 = drawn.quad.texCoords[0].y, v1 = drawn.quad.texCoords[2].y;
            EXPECT_GT(std::abs(v1 - v0), 0.0f) << c.name << ": every slice samples some of the picture";
        }
    }
}

TEST_F(SceneTest, ATrimmedFrameStretchedInNineSlicesDrawsNothingOfItsNeighbour) {
    // A sheet of two 10 x 10 frames side by side, red then blue. The red frame was trimmed from
    // a 14 x 10 picture whose right 4 columns were transparent.
    director()->setContentScaleFactor(1.0f);
    SoftwareRenderer backend;
    director()->getRenderer()->setBackend(&backend);
    Scene* scene = runScene();
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool red = x < 10;
            rgba.insert(rgba.end(), {static_cast<unsigned char>(red ? 255 : 0), 0,
                                     static_cast<unsigned char>(red ? 0 : 255), 255});
        }
    }
    auto* sheet = new Texture2D();
    sheet->initWithData(rgba.data(), 20, 10, false);
    sheet->autorelease();
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(sheet, Rect(0, 0, 10, 10), false, Vec2(-2, 0), Size(14, 10));

    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrame(trimmed, Rect(4, 3, 6, 4));
    ASSERT_NE(panel, nullptr);
    panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    panel->setPosition(100, 100);
    panel->setPreferredSize(Size(28, 20));
    scene->addChild(panel);
    frames(1);
    // Right cap: picture columns 10 to 14, all of them trimmed away; the centre stretches over
    // the picture's columns 4 to 10, which are red.
    struct Probe {
        const char* where;
        Vec2 point;
        bool red;
    } probes[] = {
        {"left cap", Vec2(101, 110), true},
        {"stretched centre", Vec2(110, 110), true},
        {"right cap, trimmed away", Vec2(126, 110), false},
    };
    for (const auto& p : probes) {
        Color4B pixel = backend.readPixelAtPoint(p.point);
        EXPECT_EQ(pixel.b, 0) << p.where << ": nothing of the blue neighbour";
        EXPECT_EQ(pixel.r > 128, p.red) << p.where;
    }
    director()->getRenderer()->setBackend(nullptr);
}
