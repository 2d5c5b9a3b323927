// The engine's lookups report to the asset-request record, found or not, under the name the
// code asked for: what a recorded tour of the screens relies on.
#include <gtest/gtest.h>

#include "assets/AssetsFixture.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/base/AssetRecord.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/media/FontFreeType.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "framework/ui/QLLocalizedString.h"

namespace {

using engine::AssetKind;
using engine::AssetRecord;
using engine::AssetRequest;

// The record, the sheet cache, the armature data and the string cache are shared by the whole
// process, so each test starts from an empty record and drops what it loaded.
class Record : public ::testing::Test {
protected:
    void SetUp() override {
        assetstest::useResources();
        // Cleared before recording starts, so requests made by an earlier test cannot satisfy a
        // check in this one.
        AssetRecord::clear();
        AssetRecord::setEnabled(true);
    }
    void TearDown() override {
        // Recording stops before the clean-up, so nothing the calls below may look up can enter
        // the record once it is cleared.
        AssetRecord::setEnabled(false);
        AssetRecord::clear();
        engine::ArmatureDataManager::destroyInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        quillo2d::QLLocalizedString::clearCache();
    }
    // Lives as long as the fixture, so it is destroyed only after TearDown has emptied the caches.
    engine::AutoreleasePool m_pool;
    engine::LogCapture m_log;
};

TEST_F(Record, EachKindOfLookupReportsItsNameAndWhetherItWasFound) {
    // One sheet request is expected to leave two entries: the sheet itself and the texture of the
    // same name ending in .png.
    const char* sheet = "GameLayer/Animations/MagicEffect/MagicEffect0.plist";
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("No/Sheet.plist");
    // This frame is expected to be found because its sheet was added above, so the order of these
    // calls matters. The next name belongs to no loaded frame and gives the miss.
    engine::Sprite::createWithSpriteFrameName("MagicEffect/ring.png");
    engine::Sprite::createWithSpriteFrameName("MagicEffect/none.png");
    engine::TextureCache::getInstance()->addImage("GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png");
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("Animation/None/None.ExportJson");
    engine::AudioDecoder::decode("Sound/button.wav");
    engine::AudioDecoder::decode("Sound/none.wav");
    engine::FontFreeType::create("Fonts/NotoSans-SemiCondensedBold.ttf", 20);
    quillo2d::QLLocalizedString::sharedInstance()->getLocalizedString("Level", "Text/Game/TopNode/TopNode.plist");
    quillo2d::QLLocalizedString::sharedInstance()->getLocalizedString("Nothing", "Text/Game/TopNode/TopNode.plist");

    // Taken after the last lookup, since the checks below search this list and do not ask the
    // record again.
    std::vector<AssetRequest> requests = AssetRecord::requests();
    // Kind, name and result must all match in one entry, so a name recorded with the wrong result
    // does not count. Order, repeats and extra entries are ignored.
    auto has = [&requests](AssetKind kind, const std::string& name, bool found) {
        for (const AssetRequest& r : requests) {
            if (r.kind == kind && r.name == name && r.found == found) return true;
        }
        return false;
    };
    struct Case {
        AssetKind kind;
        const char* name;
        bool found;
    };
    // Names are expected exactly as the caller gave them, with no resolved folder in front. A
    // string lookup joins its two arguments as table, colon, key, so the key "Level" appears after
    // the path of its plist.
    const Case cases[] = {
        {AssetKind::Sheet, sheet, true},
        {AssetKind::Texture, "GameLayer/Animations/MagicEffect/MagicEffect0.png", true},
        {AssetKind::Sheet, "No/Sheet.plist", false},
        {AssetKind::Frame, "MagicEffect/ring.png", true},
        {AssetKind::Frame, "MagicEffect/none.png", false},
        {AssetKind::Texture, "GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.png", true},
        {AssetKind::EffectFile, "Animation/None/None.ExportJson", false},
        {AssetKind::Sound, "Sound/button.wav", true},
        {AssetKind::Sound, "Sound/none.wav", false},
        {AssetKind::Font, "Fonts/NotoSans-SemiCondensedBold.ttf", true},
        {AssetKind::StringKey, "Text/Game/TopNode/TopNode.plist:Level", true},
        {AssetKind::StringKey, "Text/Game/TopNode/TopNode.plist:Nothing", false},
    };
    for (const Case& c : cases) {
        // The message names the kind, the name and the expected result, because the failed
        // condition alone would only say false.
        EXPECT_TRUE(has(c.kind, c.name, c.found))
            << AssetRecord::kindName(c.kind) << " " << c.name << (c.found ? " found" : " missing");
    }
}

TEST_F(Record, KeepsNothingWhileOff) {
    // SetUp has already emptied the record and switched it on, so an empty list at the end shows
    // that neither the missing frame nor the sound that exists was noted.
    AssetRecord::setEnabled(false);
    engine::Sprite::createWithSpriteFrameName("MagicEffect/none.png");
    engine::AudioDecoder::decode("Sound/button.wav");
    EXPECT_TRUE(AssetRecord::requests().empty());
}

} // namespace
