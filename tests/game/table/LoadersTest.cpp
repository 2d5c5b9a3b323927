// The effect loaders on small fixtures of their own: armature data loaded once and again after an
// unload, names and files by id, cached particle dictionaries, the game screen's five loading
// cases with the caches' contents and the configurations' references, and the armature that
// removes itself only when its movement completes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/FileUtils.h"
#include "engine/effects/ArmatureDataManager.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "game/table/AnimationLoader.h"
#include "game/table/GameResLoader.h"
#include "game/table/UIAnimationLoader.h"
#include "support/ScratchFolder.h"
#include "TableFixture.h"

using namespace tabletest;

namespace {

// The key the fixture writes the sheet's texture with and SetUp hands to TextureContainer for
// reading; both uses must stay the same.
const engine::TextureKey kTestKey = {{0x1234u, 0x5678u, 0x9abcu, 0xdef0u}};

// One armature with one bone and a single movement, which bears the armature's own name so that a
// test can play it by getArmatureName. The key frame names no image, and the length is in seconds.
std::string armatureJson(const std::string& name, float length) {
    return R"({"armatures": [{"name": ")" + name + R"(", "width": 40, "height": 40, "bones": ["glow"],
        "movements": [{"name": ")" + name + R"(", "length": )" + std::to_string(length) +
           R"(, "loop": false, "bones": {"glow": [{"time": 0, "image": ""}]}}]}]})";
}

// A sheet description with a single 4 by 4 frame. Callers pass the name of the texture they write
// into the same folder.
std::string sheet(const std::string& frame, const std::string& texture) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>" + frame +
           "</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
           texture + "</string></dict></dict></plist>\n";
}

std::string particle(int maxParticles) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>maxParticles</key><integer>" +
           std::to_string(maxParticles) + "</integer><key>duration</key><real>0.5</real></dict></plist>\n";
}

// A readable, well-formed file without entries, which the particle test uses as its empty case.
const std::string kEmptyPlist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n";

bool writePng(const std::string& path) {
    std::vector<unsigned char> rgba(4 * 4 * 4, 200);
    engine::Image image;
    return image.initWithRawData(rgba.data(), 4, 4, false) && image.saveToFile(path);
}

// The folder and its files are made once per process, at the first call, and shared by the tests;
// one that rewrites a file has to put it back. A failed write shows up in whichever test asks for
// the folder.
const testsupport::ScratchFolder& loaderRoot() {
    static testsupport::ScratchFolder folder("table-loaders");
    static bool written = [] {
        bool ok = true;
        // The write stands before && ok, so later files are still written after one has failed.
        ok = folder.write("GameLayer/Webp/BG.webp",
                          testsupport::readFile(std::string(KLONDIKE_TEST_DATA_DIR) + "/media/quad.webp")) && ok;
        ok = folder.write("GameLayer/Plist/GameLayer.plist", sheet("card/di_back.png", "GameLayer.pvr.ccz")) && ok;
        std::vector<unsigned char> rgba(16 * 16 * 4, 90);
        testsupport::writeFile(folder.file("GameLayer/Plist/.keep"), "");
        ok = engine::TextureContainer::writeFile(folder.file("GameLayer/Plist/GameLayer.pvr.ccz"), rgba.data(), 16, 16,
                                                 &kTestKey) && ok;
        for (std::string effect : {"CollectCardEffect", "MagicEffect"}) {
            std::string base = "GameLayer/Animations/" + effect + "/";
            ok = folder.write(base + effect + "0.plist", sheet(effect + "_01.png", effect + "0.png")) && ok;
            ok = writePng(folder.file(base + effect + "0.png")) && ok;
            ok = folder.write(base + effect + ".ExportJson", armatureJson(effect, 0.3f)) && ok;
            ok = folder.write(base + effect + "/" + effect + "_Lizi1.plist", particle(10)) && ok;
        }
        // WinEffect gets a particle file but no armature data, which is what the tests of id 3
        // expect.
        ok = folder.write("GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.plist", particle(30)) && ok;
        for (std::string effect : {"LevelpointEffect", "MapAwardEffect", "ShopVideoRewardEffect"})
            ok = folder.write("Animation/" + effect + "/" + effect + ".ExportJson", armatureJson(effect, 0.2f)) && ok;
        return ok;
    }();
    EXPECT_TRUE(written);
    return folder;
}

class LoadersTest : public TableStage {
protected:
    // The caches and both shared loaders outlive a test, so they are emptied here to make it start
    // with nothing loaded. The base set-up runs first; search path and key are in place before a
    // test can load.
    void SetUp() override {
        TableStage::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({loaderRoot().path()});
        engine::TextureContainer::setEncryptionKey(kTestKey.parts[0], kTestKey.parts[1], kTestKey.parts[2],
                                                   kTestKey.parts[3]);
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        GameResLoader::sharedInstance()->unloadResources();
        UIAnimationLoader* hall = UIAnimationLoader::sharedInstance();
        for (int res = 1; res <= 3; ++res) hall->unload(res);
    }
    void TearDown() override {
        GameResLoader::sharedInstance()->unloadResources();
        engine::TextureContainer::clearEncryptionKey();
        TableStage::TearDown();
    }
    static engine::ArmatureDataManager* armatures() { return engine::ArmatureDataManager::getInstance(); }
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
    // A texture may be cached under its full path or under the name it was asked by, so both are
    // tried.
    static bool hasTexture(const std::string& key) {
        return engine::TextureCache::getInstance()->getTextureForKey(
                   engine::FileUtils::getInstance()->fullPathForFilename(key)) != nullptr ||
               engine::TextureCache::getInstance()->getTextureForKey(key) != nullptr;
    }
};

} // namespace

TEST_F(LoadersTest, ArmatureDataComesInOnceAndAgainAfterAnUnload) {
    AnimationLoader* loader = AnimationLoader::create();
    // The steps run in order on one loader, each building on the state left before. sameData
    // compares the data pointer with that of the preceding step: equal means the data was not
    // replaced. Id 0 stands for no resource, so loading or unloading it leaves resource 1 alone.
    struct Step { const char* what; std::function<void()> act; bool loaded; bool sameData; } steps[] = {
        {"first load", [&] { loader->load(1); }, true, false},
        {"second load", [&] { loader->load(1); }, true, true},
        {"unload", [&] { loader->unload(1); }, false, false},
        {"load again", [&] { loader->load(1); }, true, false},
        {"load none", [&] { loader->load(0); }, true, true},
        {"unload none", [&] { loader->unload(0); }, true, true},
    };
    std::shared_ptr<const engine::ArmatureData> before;
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(loader->isLoaded(1), s.loaded) << s.what;
        auto data = armatures()->getArmatureData("CollectCardEffect");
        EXPECT_EQ(data != nullptr, s.loaded) << s.what;
        if (s.sameData) {
            EXPECT_EQ(data, before) << s.what;
        } else if (data) {
            EXPECT_NE(data, before) << s.what;
        }
        before = data;
    }
    // A file that is not there flags nothing, so a later load tries again.
    engine::FileUtils::getInstance()->setSearchPaths({});
    loader->load(2);
    EXPECT_FALSE(loader->isLoaded(2));
    engine::FileUtils::getInstance()->setSearchPaths({loaderRoot().path()});
    loader->load(2);
    EXPECT_TRUE(loader->isLoaded(2));
}

TEST_F(LoadersTest, ArmaturesByIdAndTheWinEffectWithoutData) {
    AnimationLoader* loader = AnimationLoader::create();
    EXPECT_EQ(AnimationLoader::getArmatureName(3), "WinEffect");
    EXPECT_EQ(AnimationLoader::getArmatureJsonFile(3), "");
    // Id 3 has a name and, in another test, particles, but no armature: asking for one gives null
    // and flags nothing.
    EXPECT_EQ(loader->getArmature(3), nullptr);
    EXPECT_FALSE(loader->isLoaded(3));
    for (int id : {0, 4, -1}) {
        EXPECT_EQ(loader->getArmature(id), nullptr) << id;
        EXPECT_EQ(AnimationLoader::getAnimationRes(id), 0) << id;
        EXPECT_EQ(AnimationLoader::getArmatureName(id), "") << id;
        EXPECT_TRUE(AnimationLoader::getTextureFiles(id).empty()) << id;
    }
    // No load was called before: getArmature loads the data itself and sets the flag.
    engine::Armature* magic = loader->getArmature(2);
    ASSERT_NE(magic, nullptr);
    EXPECT_EQ(magic->getArmatureName(), "MagicEffect");
    EXPECT_TRUE(loader->isLoaded(2));
    EXPECT_EQ(AnimationLoader::getTextureFiles(2),
              (std::vector<std::string>{"GameLayer/Animations/MagicEffect/MagicEffect0.png",
                                        "GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.png"}));
    // Unloading takes the resource's textures out of the cache.
    engine::TextureCache::getInstance()->addImage("GameLayer/Animations/MagicEffect/MagicEffect0.png");
    ASSERT_TRUE(hasTexture("GameLayer/Animations/MagicEffect/MagicEffect0.png"));
    loader->unload(2);
    EXPECT_FALSE(hasTexture("GameLayer/Animations/MagicEffect/MagicEffect0.png"));

    UIAnimationLoader* hall = UIAnimationLoader::sharedInstance();
    const char* names[] = {"", "LevelpointEffect", "MapAwardEffect", "ShopVideoRewardEffect"};
    for (int id = 1; id <= 3; ++id) {
        engine::Armature* armature = hall->getArmature(id);
        ASSERT_NE(armature, nullptr) << id;
        EXPECT_EQ(armature->getArmatureName(), names[id]);
        EXPECT_TRUE(hall->isLoaded(id));
    }
    EXPECT_EQ(hall->getArmature(0), nullptr);
    EXPECT_EQ(hall->getArmature(4), nullptr);
    EXPECT_EQ(UIAnimationLoader::getTextureFiles(1).size(), 3u);
}

TEST_F(LoadersTest, ParticleFilesAreReadOnceAndEmptyOnesNotKept) {
    AnimationLoader* loader = AnimationLoader::create();
    const std::string magic = "GameLayer/Animations/MagicEffect/MagicEffect/MagicEffect_Lizi1.plist";
    ASSERT_EQ(AnimationLoader::getParticleFile(2), magic);
    ASSERT_NE(loader->getPartcile(2), nullptr);
    loaderRoot().write(magic, kEmptyPlist);
    // The file on disk is empty now, so a non-null result can only come from what the loader kept.
    // The store belongs to the loader object: a new one reads the file and gets null.
    EXPECT_NE(loader->getPartcile(2), nullptr) << "built from the kept dictionary";
    EXPECT_EQ(AnimationLoader::create()->getPartcile(2), nullptr) << "a fresh loader reads the changed file";
    // The folder is shared, so the usable file is restored for the tests that follow.
    loaderRoot().write(magic, particle(10));

    const std::string win = "GameLayer/Animations/WinEffect/WinEffect/WinEffect_Lizi1.plist";
    loaderRoot().write(win, kEmptyPlist);
    // The opposite order: the first read meets an empty file. If that result were kept, the read
    // after the rewrite would be null too.
    EXPECT_EQ(loader->getPartcile(3), nullptr);
    loaderRoot().write(win, particle(30));
    EXPECT_NE(loader->getPartcile(3), nullptr) << "an empty file was not kept";
    EXPECT_EQ(loader->getPartcile(0), nullptr);
    EXPECT_EQ(loader->getPartcile(4), nullptr);
}

TEST_F(LoadersTest, GameResourcesLoadOncePerRunOfGameScreens) {
    GameResLoader* res = GameResLoader::sharedInstance();
    AnimationLoader* animations = GameResLoader::animationLoader();
    // Two distinct configurations of level 7 and one of level 8, so the steps can tell a change of
    // object from a change of level.
    LevelCfg* first = levelCfg(7, {});
    LevelCfg* sameLevel = levelCfg(7, {});
    LevelCfg* otherLevel = levelCfg(8, {});
    for (LevelCfg* cfg : {first, sameLevel, otherLevel}) cfg->retain();
    auto loaded = [&] {
        return hasFrame("card/di_back.png") && hasFrame("CollectCardEffect_01.png") && hasFrame("MagicEffect_01.png") &&
               animations->isLoaded(1) && animations->isLoaded(2);
    };
    // The three Refs fields say how many references the loader should hold on each configuration
    // after the step. Switching moves its one reference to the new object, even within level 7,
    // and null drops it.
    struct Step {
        const char* what;
        LevelCfg* cfg;
        LevelCfg* current;
        bool loaded;
        unsigned firstRefs, sameRefs, otherRefs;
    } steps[] = {
        {"first screen", first, first, true, 1, 0, 0},
        {"the same configuration", first, first, true, 1, 0, 0},
        {"another configuration of the level", sameLevel, sameLevel, true, 0, 1, 0},
        {"another level", otherLevel, otherLevel, true, 0, 0, 1},
        {"none", nullptr, nullptr, false, 0, 0, 0},
    };
    // The references the test itself holds; the loader's one comes on top.
    const unsigned base = first->getReferenceCount();
    for (const auto& s : steps) {
        // A frame taken away by hand shows whether anything was loaded again.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("card/di_back.png");
        // Taken before the call, since the call may change it. When resources were loaded already,
        // the frame removed above stays missing, even for another level. After null nothing is
        // loaded, which the checks past the loop confirm.
        bool wasLoaded = animations->isLoaded(1);
        res->loadResources(s.cfg);
        EXPECT_EQ(res->getLevelCfg(), s.current) << s.what;
        EXPECT_EQ(animations->isLoaded(1), s.loaded) << s.what;
        if (s.cfg && !wasLoaded) {
            EXPECT_TRUE(loaded()) << s.what;
        }
        if (s.cfg && wasLoaded) {
            EXPECT_FALSE(hasFrame("card/di_back.png")) << s.what << ": nothing loads again";
        }
        EXPECT_EQ(first->getReferenceCount(), base + s.firstRefs) << s.what;
        EXPECT_EQ(sameLevel->getReferenceCount(), base + s.sameRefs) << s.what;
        EXPECT_EQ(otherLevel->getReferenceCount(), base + s.otherRefs) << s.what;
    }
    // Unloading took away the frames and the armature data, while the background texture and the
    // loader object itself survive.
    EXPECT_FALSE(hasFrame("MagicEffect_01.png"));
    EXPECT_FALSE(animations->isLoaded(2));
    EXPECT_TRUE(hasTexture(GameResLoader::gameBGTextureFile())) << "the background stays";
    EXPECT_EQ(GameResLoader::animationLoader(), animations) << "the animation loader stays";
    for (LevelCfg* cfg : {first, sameLevel, otherLevel}) cfg->release();
}

TEST_F(LoadersTest, AnArmatureRemovesItselfOnlyWhenAskedAndComplete) {
    // The shared loader: frames drain the pool, which would take a loader of the test's own.
    AnimationLoader* loader = GameResLoader::animationLoader();
    // The movement lasts 0.3 s. After 0.2 s the armature is still in the scene in all three cases;
    // after 0.5 s only the one that is asked to remove itself and does not loop is gone.
    struct Case { bool removeWhenDone; bool loop; bool gone; } cases[] = {
        {true, false, true},
        {false, false, false},
        {true, true, false}, // a looping movement never completes
    };
    for (const auto& c : cases) {
        engine::Armature* armature = loader->getArmature(1);
        ASSERT_NE(armature, nullptr);
        // Held here so that a removed armature can still be asked for its parent.
        armature->retain();
        m_scene->addChild(armature);
        AnimationLoader::playArmature(armature, AnimationLoader::getArmatureName(1), c.removeWhenDone, c.loop);
        run(0.2f);
        EXPECT_NE(armature->getParent(), nullptr) << c.removeWhenDone << c.loop;
        run(0.3f);
        EXPECT_EQ(armature->getParent() == nullptr, c.gone) << c.removeWhenDone << c.loop;
        // The survivors are taken out by hand before the test's own reference is given back, so
        // they do not play on into the next case.
        if (armature->getParent()) armature->removeFromParent();
        armature->release();
    }
    // A null armature must pass without a crash.
    AnimationLoader::playArmature(nullptr, "CollectCardEffect", true, false);
    engine::Armature* still = loader->getArmature(1);
    m_scene->addChild(still);
    // Removal hangs on a movement completing. None starts here, so the armature stays although it
    // was asked to remove itself.
    AnimationLoader::playArmature(still, "", true, false);
    run(0.5f);
    EXPECT_NE(still->getParent(), nullptr) << "no movement played";
}
