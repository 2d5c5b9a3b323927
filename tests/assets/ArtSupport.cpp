/*
 * Sets up the engine for tests that compare generated art with expected figures. SetUp, which must
 * run first, gives the shared engine singletons their resource root, texture key and alpha flag.
 * useDefinition then picks a folder and scale, and TearDown empties the caches and resets the key,
 * flag and search paths for the next test.
 */
#include "ArtSupport.h"

#include <cmath>
#include <filesystem>

#include "app/config/GameKeys.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/TextureContainer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Renderer.h"

namespace arttest {

const Definition kDefinitions[3] = {{"480P", 480}, {"720P", 720}, {"1080P", 1080}};

int pixels(double units, int width) { return static_cast<int>(std::floor(units * width / 1620.0 + 0.5)); }

float design(double units) { return static_cast<float>(units * 480.0 / 1620.0); }

namespace {

rapidjson::Document readExpected(const char* name) {
    rapidjson::Document parsed;
    std::string text = engine::FileUtils::getInstance()->getStringFromFile(std::string(KLONDIKE_SOURCE_DIR) +
                                                                         "/assets/expected/" + name);
    parsed.Parse(text.c_str());
    // Falling back to an empty object lets callers ask HasMember, which rapidjson allows on
    // objects alone.
    if (parsed.HasParseError() || !parsed.IsObject()) parsed.SetObject();
    return parsed;
}

} // namespace

const rapidjson::Document& expectedSheets() {
    static rapidjson::Document document = readExpected("sheets.json");
    // The file is parsed once, on the first call, but this check runs on each call, so a bad file
    // fails each test that asks for it.
    EXPECT_TRUE(document.HasMember("sheets")) << "assets/expected/sheets.json is missing or malformed";
    return document;
}

const rapidjson::Document& expectedPictures() {
    static rapidjson::Document document = readExpected("pictures.json");
    EXPECT_TRUE(document.HasMember("definition")) << "assets/expected/pictures.json is missing or malformed";
    return document;
}

void ArtTest::SetUp() {
    StageTest::SetUp();
    engine::FileUtils::getInstance()->setResourceRoot(KLONDIKE_RESOURCES_DIR);
    engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                               kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    engine::Image::setPVRImagesHavePremultipliedAlpha(true);
}

void ArtTest::TearDown() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::TextureContainer::clearEncryptionKey();
    engine::Image::setPVRImagesHavePremultipliedAlpha(false);
    engine::FileUtils::getInstance()->setSearchPaths({});
    StageTest::TearDown();
}

void ArtTest::useDefinition(const Definition& definition) {
    engine::FileUtils::getInstance()->setSearchPaths({definition.folder});
    const float scale = definition.width / 480.0f;
    // Dividing the frame by the scale gives a 480-wide design only if the frame is as wide as the
    // definition: 1080x1800 at 1080P has scale 2.25 and gives 480x800.
    view()->setDesignResolutionSize(frameSize().width / scale, frameSize().height / scale,
                                    engine::ResolutionPolicy::SHOW_ALL);
    director()->setContentScaleFactor(scale);
}

void ArtTest::drawLastFrame(engine::SoftwareRenderer* backend) {
    backend->setView(view());
    backend->beginFrame();
    // Replays quads the renderer has already recorded, in their order, so later ones paint over
    // earlier ones.
    for (const auto& drawn : director()->getRenderer()->getDrawnQuads()) backend->drawQuad(drawn.quad, drawn.scissor);
    backend->endFrame();
}

std::string ArtTest::reviewFolder() {
    std::error_code ignored;
    // Passing an error code keeps a failure from throwing; the path is returned either way.
    std::filesystem::create_directories(KLONDIKE_REVIEW_DIR, ignored);
    return std::string(KLONDIKE_REVIEW_DIR) + "/";
}

} // namespace arttest
