/*
 * Renders strings straight to pixel buffers, without a scene or a texture, and checks the measured
 * size, the line layout and the ink. Each test fills a style, passes it with a content scale to
 * the renderer and inspects the result structure, which reports sizes in points and the picture in
 * pixels. Most checks compare two renderings or allow a range, because exact glyph sizes depend on
 * the font found on the machine.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/media/FontFreeType.h"
#include "engine/media/TextRenderer.h"
#include "engine/media/MediaFixture.h"

using engine::RenderedText;
using engine::TextRenderer;
using engine::TextStyle;

namespace {

TextStyle systemStyle(float size) {
    TextStyle style;
    style.fontFile = engine::FontFreeType::systemFontPath("Arial");
    style.fontSize = size;
    return style;
}

// Pixels are four bytes with alpha last, so the loop starts at byte 3 and steps by 4. Any alpha
// above 0 counts, including soft glyph edges.
int inkedPixels(const RenderedText& text) {
    int count = 0;
    for (size_t i = 3; i < text.pixels.size(); i += 4) count += text.pixels[i] > 0;
    return count;
}

} // namespace

TEST(MediaText, SizeGrowsWithTextAndWrapsAtTheWidth) {
    TextStyle style = systemStyle(20);
    RenderedText one, two, wrapped;
    ASSERT_TRUE(TextRenderer::render(U"Hello", style, 1.0f, &one));
    ASSERT_TRUE(TextRenderer::render(U"Hello Hello", style, 1.0f, &two));
    EXPECT_GT(two.contentSize.width, one.contentSize.width);
    EXPECT_FLOAT_EQ(two.contentSize.height, one.contentSize.height);
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_GT(inkedPixels(one), 0);

    // The box fits one word plus 4 points, too little for a second, so three words take three
    // lines. A height of 0 sets no limit.
    style.dimensions = engine::Size(one.contentSize.width + 4, 0);
    ASSERT_TRUE(TextRenderer::render(U"Hello Hello Hello", style, 1.0f, &wrapped));
    EXPECT_EQ(wrapped.lines.size(), 3u);
    EXPECT_FLOAT_EQ(wrapped.contentSize.width, style.dimensions.width);
    // Three lines should be near three times the height of one; 2.5 leaves room for differences in
    // line spacing.
    EXPECT_GT(wrapped.contentSize.height, 2.5f * one.contentSize.height);
    for (const auto& line : wrapped.lines) EXPECT_LE(line.width, style.dimensions.width);
}

TEST(MediaText, LineSpacingAlignmentAndContentScale) {
    TextStyle style = systemStyle(20);
    RenderedText plain, tight, loose, doubled;
    ASSERT_TRUE(TextRenderer::render(U"A\nB", style, 1.0f, &plain));
    // Two lines have one gap between them, so the spacing changes the total height once: by -10
    // here and by +30 below.
    style.lineSpacing = -10;
    ASSERT_TRUE(TextRenderer::render(U"A\nB", style, 1.0f, &tight));
    style.lineSpacing = 30;
    ASSERT_TRUE(TextRenderer::render(U"A\nB", style, 1.0f, &loose));
    EXPECT_NEAR(tight.contentSize.height, plain.contentSize.height - 10, 1.0f);
    EXPECT_NEAR(loose.contentSize.height, plain.contentSize.height + 30, 1.0f);

    // Points stay points when the picture is drawn at twice the pixels.
    style.lineSpacing = 0;
    ASSERT_TRUE(TextRenderer::render(U"A\nB", style, 2.0f, &doubled));
    EXPECT_NEAR(doubled.contentSize.height, plain.contentSize.height, 1.0f);
    // The doubled picture should have about twice the rows; asking for more than one and a half
    // times allows for rounding and margins.
    EXPECT_GT(doubled.pixelsHigh, plain.pixelsHigh * 3 / 2);

    // Ranges for the line's left edge in a box 200 wide. Centred text starts at (200 - width) / 2,
    // so a width of 100 gives 50; right-aligned text starts at 200 - width, which gives 100.
    struct Case { engine::TextHAlignment align; float minX, maxX; } cases[] = {
        {engine::TextHAlignment::LEFT, 0, 1}, {engine::TextHAlignment::CENTER, 30, 60},
        {engine::TextHAlignment::RIGHT, 70, 200},
    };
    for (const auto& c : cases) {
        TextStyle boxed = systemStyle(20);
        boxed.dimensions = engine::Size(200, 100);
        boxed.hAlignment = c.align;
        boxed.vAlignment = engine::TextVAlignment::BOTTOM;
        RenderedText text;
        ASSERT_TRUE(TextRenderer::render(U"Wide text", boxed, 1.0f, &text));
        ASSERT_EQ(text.lines.size(), 1u);
        EXPECT_GE(text.lines[0].x, c.minX) << int(c.align);
        EXPECT_LE(text.lines[0].x, c.maxX) << int(c.align);
        // Baselines are measured upwards from the bottom of the box, so bottom-aligned text has a
        // small value in a box 100 high.
        EXPECT_LT(text.lines[0].baseline, 20.0f) << "bottom aligned";
        EXPECT_EQ(text.contentSize, engine::Size(200, 100));
    }
}

TEST(MediaText, ChineseRendersThroughTheFallbackFace) {
    RenderedText text;
    ASSERT_TRUE(TextRenderer::render(U"确认重置?", systemStyle(22), 1.0f, &text));
    // An ideograph is about as wide as the font size, so four at 22 come to about 88 points; the
    // bound of 72 leaves slack.
    EXPECT_GT(text.contentSize.width, 4 * 18.0f);
    EXPECT_GT(inkedPixels(text), 100);

    // Ideographs break anywhere within the width.
    TextStyle boxed = systemStyle(22);
    // Two glyphs of about 22 points fit in 50 and a third does not, so six need at least three
    // lines, although the string has no spaces to break at.
    boxed.dimensions = engine::Size(50, 0);
    ASSERT_TRUE(TextRenderer::render(U"关卡关卡关卡", boxed, 1.0f, &text));
    EXPECT_GE(text.lines.size(), 3u);
}

TEST(MediaText, OutlineAndShadowWidenThePicture) {
    TextStyle style = systemStyle(20);
    style.textColor = engine::Color4B(255, 0, 0, 255);
    RenderedText plain, decorated;
    ASSERT_TRUE(TextRenderer::render(U"Hi", style, 1.0f, &plain));
    style.outline = true;
    style.outlineSize = 2;
    style.outlineColor = engine::Color4B(0, 0, 255, 255);
    style.shadow = true;
    style.shadowOffset = engine::Size(3, -3);
    ASSERT_TRUE(TextRenderer::render(U"Hi", style, 1.0f, &decorated));
    // The outline adds 2 points on both sides, 4 in all. The shadow's 3 points are not part of the
    // content size; room for drawing outside it is reported as the margin.
    EXPECT_NEAR(decorated.contentSize.width, plain.contentSize.width + 4, 1.0f);
    EXPECT_GT(decorated.margin, 0.0f);
    EXPECT_GT(inkedPixels(decorated), inkedPixels(plain));
    bool blue = false, red = false;
    for (size_t i = 0; i < decorated.pixels.size(); i += 4) {
        // Looks for nearly pure blue and, below, nearly pure red. The limits of 200 and 50 skip
        // edge pixels where outline and fill mix.
        blue |= decorated.pixels[i + 2] > 200 && decorated.pixels[i] < 50;
        red |= decorated.pixels[i] > 200 && decorated.pixels[i + 2] < 50;
    }
    EXPECT_TRUE(blue) << "outline colour";
    EXPECT_TRUE(red) << "fill colour";
}

TEST(MediaText, MissingFontAndEmptyText) {
    mediatest::useFixtureRoot();
    // Has to exist before the failing renders so that their warnings are recorded.
    engine::LogCapture capture;
    TextStyle style;
    style.fontFile = "Fonts/none.ttf";
    RenderedText text;
    EXPECT_FALSE(TextRenderer::render(U"x", style, 1.0f, &text));
    style.fontFile = "quad.png"; // exists, but is no font
    EXPECT_FALSE(TextRenderer::render(U"x", style, 1.0f, &text));
    EXPECT_TRUE(capture.contains("Warning: font file"));

    // Empty text is a success, not an error: the result has zero size and no lines, even though
    // the same structure was passed to the failed calls before.
    ASSERT_TRUE(TextRenderer::render(U"", systemStyle(20), 1.0f, &text));
    EXPECT_EQ(text.contentSize, engine::Size::ZERO);
    EXPECT_TRUE(text.lines.empty());
}
