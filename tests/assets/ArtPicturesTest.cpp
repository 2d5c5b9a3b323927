// The loose pictures: each definition's own at its pixel size, found through that definition's
// folder, and the root's at theirs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ArtSupport.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"

using arttest::ArtTest;
using arttest::kDefinitions;
using engine::Image;

namespace {

// Opens loose picture files through Image and compares format and size with the lists in
// expectedPictures(). The "definition" list holds reference sizes, which arttest::pixels turns
// into pixels for a definition's width once useDefinition has selected its folder. The "root" list
// holds plain pixel sizes and is read with the search paths emptied. The "losslessWebp" paths skip
// decoding: their bytes are checked directly, under each definition's folder.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

TEST_F(ArtTest, LoosePicturesComeAtTheirDefinitionsSize) {
    const auto& pictures = arttest::expectedPictures()["definition"];
    for (const auto& definition : kDefinitions) {
        useDefinition(definition);
        for (auto p = pictures.MemberBegin(); p != pictures.MemberEnd(); ++p) {
            const std::string path = p->name.GetString();
            const std::string where = std::string(definition.folder) + " " + path;
            const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
            // The slashes on both sides make the whole folder name match, so a file found in the
            // root or in another definition's folder ends the test here.
            ASSERT_NE(full.find(std::string("/") + definition.folder + "/"), std::string::npos) << where;
            Image* image = new Image();
            ASSERT_TRUE(image->initWithImageFile(path)) << where;
            EXPECT_EQ(image->getFileType(), endsWith(path, ".webp") ? Image::Format::WEBP : Image::Format::PNG) << where;
            // One pixel either way is allowed for rounding: an expected 151 accepts 150 to 152.
            EXPECT_LE(std::abs(image->getWidth() - arttest::pixels(p->value[0].GetDouble(), definition.width)), 1)
                << where;
            EXPECT_LE(std::abs(image->getHeight() - arttest::pixels(p->value[1].GetDouble(), definition.width)), 1)
                << where;
            image->release();
        }
    }
}

TEST_F(ArtTest, RootPicturesAndTheLosslessBar) {
    engine::FileUtils::getInstance()->setSearchPaths({});
    const auto& root = arttest::expectedPictures()["root"];
    for (auto p = root.MemberBegin(); p != root.MemberEnd(); ++p) {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(p->name.GetString())) << p->name.GetString();
        // Root sizes are listed in pixels and nothing is scaled, so they must match exactly.
        EXPECT_EQ(image->getWidth(), p->value[0].GetInt()) << p->name.GetString();
        EXPECT_EQ(image->getHeight(), p->value[1].GetInt()) << p->name.GetString();
        image->release();
    }
    // The bar's stretched strip must repeat clean rows, which only a lossless picture keeps.
    for (const auto& path : arttest::expectedPictures()["losslessWebp"].GetArray()) {
        for (const auto& definition : kDefinitions) {
            std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(
                std::string(definition.folder) + "/" + path.GetString());
            // The next check reads bytes 12 to 15, so a missing or cut-off file has to stop the
            // test first.
            ASSERT_GT(bytes.size(), 16u) << definition.folder << " " << path.GetString();
            // A WebP file starts with "RIFF", a four-byte size and "WEBP", so its first chunk's
            // tag is at byte 12. "VP8L" is the lossless chunk; a lossy "VP8 " or an extended
            // "VP8X" file fails.
            EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "VP8L")
                << definition.folder << " " << path.GetString();
        }
    }
}
