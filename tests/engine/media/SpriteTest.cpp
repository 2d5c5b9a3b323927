/*
 * Builds small scenes from sprites, nine-slice panels, labels and draw nodes, runs them through
 * the director's main loop and checks the pixels that a software renderer leaves behind. The
 * fixture installs a view of 200 x 300 points with the same design size, so one point is one pixel
 * and expected colours can be worked out from positions and sizes. Textures come from fixture
 * files or are built from raw bytes. A scene must be filled before frame() runs, and at() reads
 * what the latest frame drew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/media/DrawNode.h"
#include "engine/media/Image.h"
#include "engine/media/Label.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/SoftwareRenderer.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/media/MediaFixture.h"

using namespace engine;

namespace {

// Time step passed to the main loop, a sixtieth of a second, so runs do not depend on the real
// clock.
constexpr float kFrameDt = 1.0f / 60.0f;

// Builds a w x h texture of one colour, four bytes per texel. The result is autoreleased, so a
// sprite or other holder has to take its own reference before the pool drains.
Texture2D* solidTexture(int w, int h, Color4B c) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    Texture2D* texture = new Texture2D();
    texture->initWithData(rgba.data(), w, h, false);
    texture->autorelease();
    return texture;
}

// Turns the scissor on around the children of the node, as a clip layer does.
class ClipNode : public Node {
public:
    static ClipNode* create(const Rect& clip) {
        ClipNode* node = createAutoreleased<ClipNode>();
        node->m_clip = clip;
        return node;
    }
    // Queues three things in order: scissor on, the children's own commands, scissor off. The
    // scissor calls sit inside commands because drawing happens when the renderer works through
    // its queue, not during the visit; calling them directly here would not bracket the children.
    // The first command captures this, so the node must stay alive until the queue has run.
    void visit(Renderer* renderer, const AffineTransform& parent, uint32_t flags) override {
        CustomCommand on;
        on.function = [renderer, this] {
            renderer->setScissorEnabled(true);
            renderer->setScissorRect(m_clip);
        };
        renderer->addCommand(on);
        Node::visit(renderer, parent, flags);
        // Without this command the scissor would stay on for nodes drawn later in the same frame.
        CustomCommand off;
        off.function = [renderer] { renderer->setScissorEnabled(false); };
        renderer->addCommand(off);
    }

private:
    Rect m_clip;
};

class MediaScene : public ::testing::Test {
protected:
    // Resource root first, then the view, then the scale factor and backend, and the scene last,
    // since it is run on a director that is already set up. The scale factor is set to 1 so that
    // texture pixels and points agree.
    void SetUp() override {
        mediatest::useFixtureRoot();
        Director* director = Director::getInstance();
        GLView* view = GLView::createWithFrameSize("media", Size(200, 300));
        view->setDesignResolutionSize(200, 300, ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
        director->setContentScaleFactor(1.0f);
        director->getRenderer()->setBackend(&m_backend);
        m_scene = Scene::create();
        director->runWithScene(m_scene);
    }
    // Detaches the backend first, because it is a member of this fixture and goes away with it.
    // The director goes next and takes its scene along, then the caches are emptied, and the final
    // drain frees objects that were waiting in the pool. This keeps one test's textures and frames
    // out of the next.
    void TearDown() override {
        Director::getInstance()->getRenderer()->setBackend(nullptr);
        Director::destroyInstance();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::current().drain();
    }
    void frame() { Director::getInstance()->mainLoop(kFrameDt); }
    // Takes a point with y pointing up, as node positions do, so expected positions can be copied
    // from the scene.
    Color4B at(float x, float y) const { return m_backend.readPixelAtPoint(Vec2(x, y)); }

    SoftwareRenderer m_backend;
    Scene* m_scene = nullptr;
};

// Compares red, green and blue but not alpha. The tolerance of 3 absorbs rounding in blending and
// sampling; what names the failing case in the output.
void expectColor(const Color4B& got, const Color4B& want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kGreen(0, 255, 0, 255);

} // namespace

// Each way of creating a sprite must give the right content size, and a missing file or frame name
// gives null. A trimmed frame reports its untrimmed size: the green card has 10 x 12 stored pixels
// but measures 14 x 16.
TEST_F(MediaScene, SpriteSizesFromEverySource) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Texture2D* texture = solidTexture(8, 6, kRed);
    struct Case { const char* what; Sprite* sprite; Size size; } cases[] = {
        {"empty", Sprite::create(), Size::ZERO},
        {"file", Sprite::create("quad.png"), Size(4, 2)},
        {"file with rect", Sprite::create("sheet.png", Rect(0, 0, 5, 5)), Size(5, 5)},
        {"texture", Sprite::createWithTexture(texture), Size(8, 6)},
        {"frame name", Sprite::createWithSpriteFrameName("card/red.png"), Size(20, 24)},
        {"trimmed, turned frame", Sprite::createWithSpriteFrameName("card/green.png"), Size(14, 16)},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.what;
        EXPECT_EQ(c.sprite->getContentSize(), c.size) << c.what;
    }
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("card/none.png"), nullptr);

    // Replacing the frame replaces texture rectangle and size; a missing name changes nothing.
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setSpriteFrame("card/red.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("card/red.png")));
    sprite->setSpriteFrame("card/none.png");
    EXPECT_EQ(sprite->getContentSize(), Size(20, 24));

    // Points are pixels divided by the content scale factor.
    Director::getInstance()->setContentScaleFactor(2.0f);
    // At a scale factor of 2 the 8 x 6 texture measures 8 / 2 = 4 by 6 / 2 = 3 points. The texture
    // is made after the factor changes; sprites made earlier are not measured again here.
    EXPECT_EQ(Sprite::createWithTexture(solidTexture(8, 6, kRed))->getContentSize(), Size(4, 3));
}

TEST_F(MediaScene, SpriteKeepsTextureRemovedFromCache) {
    Sprite* sprite = Sprite::create("quad.png");
    ASSERT_NE(sprite, nullptr);
    m_scene->addChild(sprite);
    sprite->setPosition(100, 150);
    sprite->setScale(10);
    // Removal drops the cache's reference and the drain drops whatever the pool still held. What
    // remains is the sprite's own reference, hence the count of exactly 1 below.
    ASSERT_TRUE(TextureCache::getInstance()->removeTextureForKey("quad.png"));
    AutoreleasePool::current().drain();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("quad.png"), nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getReferenceCount(), 1u);
    // Nearest-texel sampling keeps colours pure when each texel is enlarged ten times; smooth
    // filtering would mix neighbours near the sampled point.
    sprite->getTexture()->setAliasTexParameters();
    frame(); // still drawable
    // The 4 x 2 picture at scale 10 covers x 80..120 and y 140..160. Its top-left texel spans x
    // 80..90 and y 150..160, so the sample (85, 155) is that texel's middle.
    expectColor(at(100 - 15, 150 + 5), kRed, "top-left texel of the held texture");
}

// Puts several features in one frame over a blue layer. The layer is added first, so it is drawn
// beneath the rest and shows wherever a sprite does not reach.
TEST_F(MediaScene, RenderedFrameHasTheExpectedColours) {
    m_scene->addChild(LayerColor::create(kBlue, 200, 300));

    Sprite* red = Sprite::createWithTexture(solidTexture(20, 20, kRed));
    red->setPosition(50, 50);
    m_scene->addChild(red);

    // A 60 x 6 bar turned a quarter: tall and thin.
    Sprite* bar = Sprite::createWithTexture(solidTexture(60, 6, kGreen));
    bar->setPosition(150, 150);
    // The turn makes the bar cover x 147..153 and y 120..180. The sample (150, 175) is green only
    // if it turned, and (175, 150) would be green only if it had not.
    bar->setRotation(90);
    m_scene->addChild(bar);

    // A child reaching past its clip is cut at the clip's edge.
    ClipNode* clip = ClipNode::create(Rect(0, 200, 100, 50));
    Sprite* clipped = Sprite::createWithTexture(solidTexture(80, 80, kRed));
    // The 80 x 80 sprite covers x 60..140 and y 185..265, while the clip covers x 0..100 and y
    // 200..250. The samples (110, 225) and (90, 255) lie inside the sprite but outside the clip,
    // so they must show blue.
    clipped->setPosition(100, 225);
    clip->addChild(clipped);
    m_scene->addChild(clip);

    // Half-transparent sprite: blended with the layer under it.
    Sprite* faded = Sprite::createWithTexture(solidTexture(20, 20, Color4B(255, 255, 255, 255)));
    faded->setPosition(150, 50);
    // Opacity 128 of 255 is about one half: red and green become 128 + 0, and blue becomes 128 +
    // 127 = 255. The sprite comes after the clip node and lies outside its rectangle, so it would
    // vanish if the scissor were still on.
    faded->setOpacity(128);
    m_scene->addChild(faded);

    frame();
    struct Case { float x, y; Color4B want; const char* what; } cases[] = {
        {50, 50, kRed, "red sprite"},
        {65, 50, kBlue, "layer beside the sprite"},
        {150, 175, kGreen, "turned bar, above its centre"},
        {175, 150, kBlue, "turned bar, not to the side"},
        {90, 225, kRed, "clipped child inside the clip"},
        {110, 225, kBlue, "clipped child right of the clip"},
        {90, 255, kBlue, "clipped child above the clip"},
        {150, 50, Color4B(128, 128, 255, 255), "half-transparent white over blue"},
    };
    for (const auto& c : cases) expectColor(at(c.x, c.y), c.want, c.what);

    // Reads the saved screenshot back through the image loader, which checks that the file can be
    // decoded and has the frame's full size.
    std::string path = mediatest::scratchDir() + "scene.png";
    ASSERT_TRUE(m_backend.saveScreenshot(path));
    Image* shot = new Image();
    ASSERT_TRUE(shot->initWithImageFileThreadSafe(path));
    EXPECT_EQ(shot->getWidth(), 200);
    EXPECT_EQ(shot->getHeight(), 300);
    // The image was made with new and never autoreleased, so the test gives up its own reference.
    shot->release();
}

TEST_F(MediaScene, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 3 x 3 picture: red corners, green edges, blue centre.
    const Color4B R = kRed, G = kGreen, B = kBlue;
    const Color4B grid[9] = {R, G, R, G, B, G, R, G, R};
    std::vector<unsigned char> rgba;
    for (const Color4B& c : grid) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    Image* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), 3, 3, false));
    // The texture is cached under the key "grid", while the frame below is registered as
    // "grid.png"; the panel is looked up by the frame name.
    Texture2D* texture = TextureCache::getInstance()->addImage(image, "grid");
    image->release();
    ASSERT_NE(texture, nullptr);
    texture->setAliasTexParameters();
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 3, 3)), "grid.png");

    // The inset rectangle marks the middle texel as the part that stretches, leaving borders one
    // texel wide on all four sides.
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("grid.png", Rect(1, 1, 1, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(3, 3));
    // The panel now covers x 50..150 and y 100..160 with borders of one point. A sample at 50.5 is
    // the middle of the left border, and 149.5 the middle of the right one. Scaling the whole
    // picture evenly would make the corners about 33 x 20 points, and (52, 100.5) would be red
    // instead of green.
    panel->setPreferredSize(Size(100, 60));
    panel->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    panel->setPosition(50, 100);
    m_scene->addChild(panel);
    frame();
    struct Case { float x, y; Color4B want; const char* what; } cases[] = {
        {50.5f, 100.5f, R, "corner stays one point"}, {52, 100.5f, G, "bottom edge stretches along x"},
        {100, 130, B, "centre stretches both ways"}, {149.5f, 159.5f, R, "opposite corner"},
        {50.5f, 130, G, "left edge"},
    };
    for (const auto& c : cases) expectColor(at(c.x, c.y), c.want, c.what);
    EXPECT_EQ(NineSliceSprite::createWithSpriteFrameName("none.png"), nullptr);
}

TEST_F(MediaScene, LabelsMeasureWrapAndDraw) {
    Label* shortLabel = Label::createWithSystemFont("Level", "Arial", 20);
    Label* longLabel = Label::createWithSystemFont("Level 1500 and more", "Arial", 20);
    ASSERT_NE(shortLabel, nullptr);
    ASSERT_NE(longLabel, nullptr);
    EXPECT_GT(longLabel->getContentSize().width, shortLabel->getContentSize().width);

    const float oneLine = longLabel->getContentSize().height;
    // A height of 0 leaves the height free, so the text wraps at 80 points and the box grows with
    // its lines. The one-line height has to be read before this call to compare against.
    longLabel->setDimensions(80, 0);
    EXPECT_FLOAT_EQ(longLabel->getContentSize().width, 80);
    EXPECT_GT(longLabel->getContentSize().height, 2 * oneLine);
    EXPECT_GT(longLabel->getStringNumLines(), 2);

    shortLabel->setString("Level 12");
    // The size is read straight after setString, with no frame in between, so measuring must not
    // wait for drawing.
    EXPECT_GT(shortLabel->getContentSize().width, 40);
    EXPECT_EQ(Label::createWithTTF("x", "Fonts/none.ttf", 20), nullptr);

    // A line of dark text on white: some pixels in its box are no longer white.
    m_scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 200, 300));
    Label* text = Label::createWithSystemFont("确认 Hello", "Arial", 24);
    text->setTextColor(Color4B(0, 0, 0, 255));
    text->enableUnderline();
    text->setPosition(100, 150);
    m_scene->addChild(text);
    frame();
    const Size size = text->getContentSize();
    // The label is centred on its position, so its box is the position plus and minus half its
    // size. The loops step one point, which is one pixel here, and count those darker than half.
    // The threshold of 40 asks for visible text without depending on exact glyph shapes.
    int inked = 0;
    for (float x = 100 - size.width / 2; x < 100 + size.width / 2; x += 1)
        for (float y = 150 - size.height / 2; y < 150 + size.height / 2; y += 1) inked += at(x, y).r < 128;
    EXPECT_GT(inked, 40);
    ASSERT_NE(text->getUnderlineNode(), nullptr);
    // One line of text gives one underline shape.
    EXPECT_EQ(text->getUnderlineNode()->getShapeCount(), 1u);
}

TEST_F(MediaScene, DrawNodeFadesWithItsOpacity) {
    m_scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 300));
    DrawNode* node = DrawNode::create();
    node->drawSolidRect(Vec2(10, 10), Vec2(50, 50), Color4F(1, 1, 1, 1));
    // The width has to be set before drawLine. The line at y 100 then covers y 98..102, so 101 is
    // inside it and 104 is outside.
    node->setLineWidth(4);
    node->drawLine(Vec2(100, 100), Vec2(180, 100), Color4F(1, 0, 0, 1));
    m_scene->addChild(node);
    frame();
    expectColor(at(30, 30), Color4B(255, 255, 255, 255), "filled rectangle");
    expectColor(at(140, 101), kRed, "line of width 4");
    expectColor(at(140, 104), Color4B(0, 0, 0, 255), "beside the line");
    // Nothing is drawn again on the node: shapes recorded earlier must follow the opacity at the
    // next frame.
    node->setOpacity(0);
    frame();
    expectColor(at(30, 30), Color4B(0, 0, 0, 255), "faded out");
}

TEST_F(MediaScene, TurnedAndTrimmedFramesDrawUpright) {
    // A 3 x 2 picture stored a quarter clockwise in a 2 x 3 texture: top row R G B, bottom
    // row W K Y, so the texture's rows read W R / K G / Y B.
    const Color4B W(255, 255, 255, 255), K(0, 0, 0, 255), Y(255, 255, 0, 255);
    const Color4B stored[6] = {W, kRed, K, kGreen, Y, kBlue};
    std::vector<unsigned char> rgba;
    for (const Color4B& c : stored) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(rgba.data(), 2, 3, false));
    texture->setAliasTexParameters();
    // The rectangle gives the upright size 3 x 2 although the texture is 2 x 3; the true flag says
    // that the picture is stored turned.
    SpriteFrame* turned = SpriteFrame::createWithTexture(texture, Rect(0, 0, 3, 2), true, Vec2::ZERO, Size(3, 2));
    // Gives up the reference from new. The frame has to keep the texture alive from here on.
    texture->release();

    Sprite* sprite = Sprite::createWithSpriteFrame(turned);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(3, 2));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(20, 20);
    // The sprite covers x 20..50 and y 20..40, with each texel 10 points wide, so the samples at
    // 25, 35 and 45 hit texel middles.
    sprite->setScale(10);
    m_scene->addChild(sprite);

    // The sheet's trimmed, turned frame: 10 x 12 of green drawn inside a 14 x 16 box, moved by
    // its offset (1, -1) from the centre, so it covers x 3..13 and y 1..13 of the box.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    Sprite* trimmed = Sprite::createWithSpriteFrameName("card/green.png");
    ASSERT_NE(trimmed, nullptr);
    trimmed->getTexture()->setAliasTexParameters();
    trimmed->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    trimmed->setPosition(100, 100);
    // At scale 5 the 14 x 16 box covers x 100..170 and y 100..180, and the green part x 115..165
    // and y 105..165. The sample (110, 135) falls in the empty left margin and (140, 170) in the
    // margin above.
    trimmed->setScale(5);
    // The z order of -1 puts the black layer under the turned sprite although it is added later.
    m_scene->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 200, 300), -1);
    m_scene->addChild(trimmed);
    frame();

    struct Case { float x, y; Color4B want; const char* what; } cases[] = {
        {25, 35, kRed, "top-left"},        {35, 35, kGreen, "top middle"}, {45, 35, kBlue, "top-right"},
        {25, 25, W, "bottom-left"},        {45, 25, Y, "bottom-right"},
        {100 + 5 * 8, 100 + 5 * 7, kGreen, "trimmed frame's middle"},
        {100 + 5 * 2, 100 + 5 * 7, K, "left of the trimmed part"},
        {100 + 5 * 8, 100 + 5 * 14, K, "above the trimmed part"},
    };
    for (const auto& c : cases) expectColor(at(c.x, c.y), c.want, c.what);
}
