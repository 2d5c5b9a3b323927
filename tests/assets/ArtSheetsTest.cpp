// The two big sheets as the screens read them: by definition folder, through the frame cache,
// with their textures in containers under the build's key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ArtSupport.h"
#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Image.h"
#include "engine/media/NineSliceSprite.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Scene.h"

using arttest::ArtTest;
using arttest::kDefinitions;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// Loads the sprite sheets for each definition and compares them with expectedSheets(): frame names
// and sizes, nine-slice middles, the dialog panel's drawn corners, and the texture containers'
// flag and key. A round selects a definition folder, loads through the shared caches, checks, and
// empties what it filled, because the next folder uses the same names. Names come straight from
// the plist, so they can be compared with the list independently of the frame cache. The pixel
// checks read the texture's memory through texel() and judge it with difference(); the corner test
// also reads back what the software renderer drew.
std::set<std::string> namesInSheetFile(const std::string& plist) {
    std::set<std::string> names;
    engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
    auto frames = root.find("frames");
    // A file without a "frames" map gives an empty set, so the caller's comparison reports what is
    // missing.
    if (frames == root.end() || frames->second.getType() != engine::Value::Type::MAP) return names;
    for (const auto& entry : frames->second.asValueMap()) names.insert(entry.first);
    return names;
}

// Premultiplied RGBA of a texel of the frame, x and y in pixels from the frame's top left.
const unsigned char* texel(const SpriteFrame* frame, int x, int y) {
    const engine::Texture2D* texture = frame->getTexture();
    const Rect& r = frame->getRectInPixels();
    // x and y are not checked, so they must lie inside the frame, and the frame must not be
    // rotated, since nothing is turned back here.
    const int tx = static_cast<int>(r.origin.x) + x, ty = static_cast<int>(r.origin.y) + y;
    // Rows follow each other at four bytes per pixel. For a frame at (10, 20) in a texture 100
    // wide, texel (3, 4) starts at (24 * 100 + 13) * 4 = 9652. The pointer goes into the texture's
    // own pixels, so it must not outlive the texture.
    return texture->getPixels() + (static_cast<size_t>(ty) * texture->getPixelsWide() + tx) * 4;
}

// The largest gap in a single channel, not a sum: {10, 20, 30, 255} against {12, 20, 25, 255}
// gives 5. Both pointers need four readable bytes.
int difference(const unsigned char* a, const unsigned char* b) {
    int most = 0;
    for (int k = 0; k < 4; ++k) most = std::max(most, std::abs(int(a[k]) - int(b[k])));
    return most;
}

} // namespace

TEST_F(ArtTest, EveryFrameResolvesAtItsSizeFromItsOneSheet) {
    const auto& sheets = arttest::expectedSheets()["sheets"];
    for (const auto& definition : kDefinitions) {
        useDefinition(definition);
        // Collects names over the sheets of one definition. Frames are looked up by name alone, so
        // a name in two sheets would be ambiguous; a new definition starts empty because it
        // repeats the names.
        std::set<std::string> seen;
        for (auto sheet = sheets.MemberBegin(); sheet != sheets.MemberEnd(); ++sheet) {
            const std::string plist = sheet->name.GetString();
            const std::string where = std::string(definition.folder) + " " + plist;
            const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(plist);
            ASSERT_NE(fullPath.find(std::string("/") + definition.folder + "/"), std::string::npos) << where;

            std::set<std::string> expected;
            const auto& frames = sheet->value["frames"];
            for (auto f = frames.MemberBegin(); f != frames.MemberEnd(); ++f) expected.insert(f->name.GetString());
            // Reading by the full path makes sure the file compared is the one whose folder was
            // just checked.
            const std::set<std::string> written = namesInSheetFile(fullPath);
            EXPECT_EQ(written, expected) << where << ": the sheet holds exactly its listed frames";
            for (const std::string& name : written) {
                EXPECT_TRUE(seen.insert(name).second) << where << ": " << name << " is in two sheets";
            }

            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
            // The texture is cached under the container's path beside the sheet, the key the
            // game screen removes it by.
            EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(sheet->value["texture"].GetString()),
                      nullptr)
                << where;
            for (auto f = frames.MemberBegin(); f != frames.MemberEnd(); ++f) {
                const std::string name = f->name.GetString();
                SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
                ASSERT_NE(frame, nullptr) << where << ": " << name;
                const Size size = frame->getOriginalSizeInPixels();
                const int w = arttest::pixels(f->value[0].GetDouble(), definition.width);
                const int h = arttest::pixels(f->value[1].GetDouble(), definition.width);
                // A pixel of difference is allowed for rounding the reference size to this
                // definition.
                EXPECT_LE(std::abs(size.width - w), 1.0f) << where << ": " << name;
                EXPECT_LE(std::abs(size.height - h), 1.0f) << where << ": " << name;
                // texel() relies on this, as it reads frames upright.
                EXPECT_FALSE(frame->isRotated()) << where << ": " << name;
            }
        }
        // Dropping the game sheet, as leaving the game screen does, leaves the hall's frames.
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("GameLayer/Plist/GameLayer.plist");
        const auto& hall = sheets["HallLayer/Plist/HallLayer.plist"]["frames"];
        for (auto f = hall.MemberBegin(); f != hall.MemberEnd(); ++f) {
            EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(f->name.GetString()), nullptr)
                << definition.folder << ": " << f->name.GetString() << " went with the game sheet";
        }
        // The next definition loads sheets of the same names, so frames and textures left here
        // could answer for its own.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

TEST_F(ArtTest, NineSlicesBuildAtTheirSizesAndStretchOnlyPlainPixels) {
    const auto& nine = arttest::expectedSheets()["nineSlices"];
    for (const auto& definition : kDefinitions) {
        useDefinition(definition);
        // The nine-slice entries name a frame but no sheet, so both big sheets are loaded before
        // the lookup.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameLayer/Plist/GameLayer.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HallLayer/Plist/HallLayer.plist");
        for (const auto& entry : nine.GetArray()) {
            const std::string name = entry["frame"].GetString();
            const std::string where = std::string(definition.folder) + " " + name;
            SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << where;
            // Layout is checked in design units, texels in pixels, so both sizes are needed.
            const Size points = frame->getOriginalSize();
            const Size px = frame->getOriginalSizeInPixels();
            Rect insets = Rect::ZERO;
            if (entry["insets"].IsArray()) {
                const auto& i = entry["insets"];
                insets = Rect(arttest::design(i[0].GetDouble()), arttest::design(i[1].GetDouble()),
                              arttest::design(i[2].GetDouble()), arttest::design(i[3].GetDouble()));
                // Insets are the stretched middle as x, y, width and height, so their far edges
                // must stay within the picture; half a unit covers rounding.
                EXPECT_LE(insets.getMaxX(), points.width + 0.5f) << where << ": the insets lie inside the picture";
                EXPECT_LE(insets.getMaxY(), points.height + 0.5f) << where << ": the insets lie inside the picture";
            }
            for (const auto& wanted : entry["sizes"].GetArray()) {
                const Size size(arttest::design(wanted[0].GetDouble()), arttest::design(wanted[1].GetDouble()));
                engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrameName(name, insets);
                ASSERT_NE(sprite, nullptr) << where;
                sprite->setPreferredSize(size);
                EXPECT_EQ(sprite->getContentSize(), size) << where;
                // Despite its name this is the middle that stretches, the part the fixed caps
                // leave over. Without insets it is the middle third.
                const Rect caps = insets.equals(Rect::ZERO)
                                      ? Rect(points.width / 3, points.height / 3, points.width / 3, points.height / 3)
                                      : insets;
                // The fixed parts can't shrink, so the wanted size must hold them. A picture 90
                // wide with a middle of 30 has caps of 60 together, so 59.5 is the least width
                // that passes.
                EXPECT_GE(size.width + 0.5f, points.width - caps.size.width) << where << ": no room for the caps";
                EXPECT_GE(size.height + 0.5f, points.height - caps.size.height) << where << ": no room for the caps";
                // The plainness check below measures the middle third, so entries with insets of
                // their own stop here.
                if (!insets.equals(Rect::ZERO)) continue;
                // With the middle third taken, whatever lies in it is repeated along the
                // stretched axis: it must not change along that axis.
                const int x0 = static_cast<int>(std::ceil(px.width / 3)), x1 = static_cast<int>(px.width * 2 / 3);
                // Rounding inwards keeps to pixels wholly inside the third: a height of 100 gives
                // y0 = 34 and y1 = 66, so rows 35 to 65 are compared with row 34.
                const int y0 = static_cast<int>(std::ceil(px.height / 3)), y1 = static_cast<int>(px.height * 2 / 3);
                int worst = 0;
                // An axis that doesn't grow repeats nothing and is skipped. All rows are read, not
                // just the middle ones, because the top and bottom edges stretch sideways too.
                if (size.width > points.width + 0.5f) {
                    for (int y = 0; y < static_cast<int>(px.height); ++y)
                        for (int x = x0 + 1; x < x1; ++x)
                            worst = std::max(worst, difference(texel(frame, x, y), texel(frame, x0, y)));
                }
                // The same for height: each column, side edges included, is compared with its own
                // pixel in row y0.
                if (size.height > points.height + 0.5f) {
                    for (int x = 0; x < static_cast<int>(px.width); ++x)
                        for (int y = y0 + 1; y < y1; ++y)
                            worst = std::max(worst, difference(texel(frame, x, y), texel(frame, x, y0)));
                }
                // Two steps of 255 in a channel still count as plain; worst covers both axes.
                EXPECT_LE(worst, 2) << where << " at " << wanted[0].GetDouble() << " x " << wanted[1].GetDouble()
                                    << ": the stretched middle is not plain";
            }
        }
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

class ArtPanelCorners : public ArtTest {
protected:
    ArtPanelCorners() : ArtTest(Size(1000, 1200)) {}
};

TEST_F(ArtPanelCorners, TheDialogPanelKeepsItsCornersWhenStretched) {
    engine::Scene* scene = runScene();
    for (const auto& definition : kDefinitions) {
        // One frame pixel per texel, so a corner drawn in place must equal the picture's.
        engine::FileUtils::getInstance()->setSearchPaths({definition.folder});
        // Set directly and not through useDefinition, because the insets and panel size below are
        // worked out in the picture's pixels and need a factor of 1.
        director()->setContentScaleFactor(1.0f);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HallLayer/Plist/HallLayer.plist");
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("common/bg1_1.png");
        ASSERT_NE(frame, nullptr) << definition.folder;
        // Pixels per reference unit, the reference being 1620 wide. For a width of 1080 it is 2/3:
        // the inset of 125 becomes 83.3 and the panel about 909 x 1137, within the 1000 x 1200
        // frame.
        const float unit = definition.width / 1620.0f;
        const Rect insets(125 * unit, 125 * unit, 40 * unit, 80 * unit);
        const Size panel(1364 * unit, 1706 * unit);
        const int fw = static_cast<int>(frame->getOriginalSizeInPixels().width);
        const int fh = static_cast<int>(frame->getOriginalSizeInPixels().height);
        // The compared square stops short of the seam with the stretched part, where neighbouring
        // pixels may mix: 83.3 gives 82.
        const int cap = static_cast<int>(std::floor(125 * unit)) - 1;
        struct Corner { const char* name; float ax, ay; };
        // ax and ay serve as anchor and as position, with ay = 1 at the top.
        const Corner corners[] = {{"bottom left", 0, 0}, {"bottom right", 1, 0}, {"top left", 0, 1}, {"top right", 1, 1}};
        for (const Corner& corner : corners) {
            scene->removeAllChildren();
            engine::NineSliceSprite* sprite = engine::NineSliceSprite::createWithSpriteFrame(frame, insets);
            ASSERT_NE(sprite, nullptr);
            sprite->setPreferredSize(panel);
            // Anchor and position use the same factors, so the panel's corner lands exactly on the
            // frame's: top right is anchor (1, 1) at (1000, 1200). The corner's pixels can then be
            // found by counting in from the frame's edges.
            sprite->setAnchorPoint(engine::Vec2(corner.ax, corner.ay));
            sprite->setPosition(corner.ax * frameSize().width, corner.ay * frameSize().height);
            scene->addChild(sprite);
            frames(1);
            engine::SoftwareRenderer backend;
            backend.setClearColor(engine::Color4B(0, 0, 0, 255));
            drawLastFrame(&backend);
            int worst = 0;
            for (int y = 0; y < cap; ++y) {
                for (int x = 0; x < cap; ++x) {
                    // (x, y) counts inwards from the corner in the picture (y down).
                    const int px = corner.ax == 0 ? x : fw - 1 - x;
                    // The picture's rows count down while readPixel's count up, so the two flips
                    // are opposite. For the top left corner, x = 2 and y = 3 is (2, 3) in the
                    // picture and (2, 1196) on a frame 1200 high.
                    const int py = corner.ay == 1 ? y : fh - 1 - y;
                    const unsigned char* source = texel(frame, px, py);
                    const int sx = corner.ax == 0 ? x : static_cast<int>(frameSize().width) - 1 - x;
                    const int sy = corner.ay == 0 ? y : static_cast<int>(frameSize().height) - 1 - y;
                    engine::Color4B shown = backend.readPixel(sx, sy);
                    // Over black, what shows is the premultiplied colour itself.
                    const unsigned char seen[4] = {shown.r, shown.g, shown.b, 255};
                    // Alpha is set to 255 on both sides, so the comparison is of colour alone.
                    const unsigned char wanted[4] = {source[0], source[1], source[2], 255};
                    worst = std::max(worst, difference(seen, wanted));
                }
            }
            // A few steps are allowed for rounding while drawing; a shifted or stretched corner
            // would differ by more wherever the picture has an edge.
            EXPECT_LE(worst, 3) << definition.folder << " " << corner.name << " corner is stretched or moved";
        }
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
}

TEST_F(ArtTest, ContainersOpenWithTheBuildKeyOnly) {
    const auto& sheets = arttest::expectedSheets()["sheets"];
    for (const auto& definition : kDefinitions) {
        // No content scale is set, since nothing is measured or drawn here.
        engine::FileUtils::getInstance()->setSearchPaths({definition.folder});
        for (auto sheet = sheets.MemberBegin(); sheet != sheets.MemberEnd(); ++sheet) {
            const std::string texture = sheet->value["texture"].GetString();
            // Other kinds of texture are passed over. The length test comes first because size() -
            // 8 would wrap round on a shorter name.
            if (texture.size() < 8 || texture.compare(texture.size() - 8, 8, ".pvr.ccz") != 0) continue;
            const std::string where = std::string(definition.folder) + " " + texture;
            std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(texture);
            ASSERT_TRUE(engine::TextureContainer::isContainer(bytes.data(), bytes.size())) << where;
            // Checked both ways: the flag must be set when the build enciphers its textures and
            // clear when it doesn't.
            EXPECT_EQ((bytes[6] & engine::TextureContainer::kFlagEnciphered) != 0, kGameTextureEncryptionEnable)
                << where;

            // Set again for each container, because the previous turn of the loop may have left
            // the altered key in place.
            engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                                       kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
            engine::Texture2D* opened = engine::TextureCache::getInstance()->addImage(texture);
            ASSERT_NE(opened, nullptr) << where;
            EXPECT_TRUE(opened->hasPremultipliedAlpha()) << where;
            // If the texture stayed cached, the second addImage could return it without opening
            // the container again.
            engine::TextureCache::getInstance()->removeAllTextures();
            // A plain container does not depend on the key, so a wrong one would prove nothing.
            if (!kGameTextureEncryptionEnable) continue;

            // One flipped bit in the first of the four parts is enough to make a wrong key.
            engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1 ^ 1u, kGameTexturePvrSecretKey2,
                                                       kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
            // Has to exist before addImage runs, or the warning would go by unrecorded.
            engine::LogCapture capture;
            EXPECT_EQ(engine::TextureCache::getInstance()->addImage(texture), nullptr) << where;
            EXPECT_TRUE(capture.contains("Warning: texture container")) << where;
            // The cache was emptied above, so an entry here could only come from the failed load.
            EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u) << where;
        }
    }
}
