/*
 * Brings up the stage for a hall test: the device picks the frame size, the core is pointed at the
 * generated resources and a fresh writable folder, the shell registers languages and resolutions,
 * and the configuration and sprite sheets are loaded. The records singleton is dropped both before
 * and after a test, so one test's player does not reach the next. The helpers then drive the
 * running scene by fixed frames, taps and key releases.
 */
#include "HallFixture.h"

#include <cmath>
#include <filesystem>
#include <thread>

#include "app/config/DataConfig.h"
#include "app/records/DataManager.h"
#include "app/records/AppSettings.h"
#include "app/config/GameKeys.h"
#include "app/shell/AppShell.h"
#include "engine/media/Image.h"
#include "engine/media/TextureContainer.h"
#include "engine/base/FileUtils.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/EventDispatcher.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLLocalizedString.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResolutionManager.h"
#include "support/ScratchFolder.h"

namespace halltest {

HallTest::HallTest(Device device)
    : StageTest(device == Device::Phone    ? engine::Size(1080, 1920)
                : device == Device::Tablet ? engine::Size(1536, 2048)
                                           : engine::Size(1080, 2340)),
      m_device(device) {}

void HallTest::SetUp() {
    StageTest::SetUp();
    testsupport::useFreshWritablePath();
    // Dropped after the writable path has changed, so the next access builds the records from the
    // fresh folder and not from the last test's.
    DataManager::destroyInstance();
    engine::FileUtils::getInstance()->setResourceRoot(std::string(KLONDIKE_RESOURCES_DIR) + "/");
    engine::Image::setPVRImagesHavePremultipliedAlpha(true);
    if (kGameTextureEncryptionEnable)
        engine::TextureContainer::setEncryptionKey(kGameTexturePvrSecretKey1, kGameTexturePvrSecretKey2,
                                                   kGameTexturePvrSecretKey3, kGameTexturePvrSecretKey4);
    AppShell shell;
    shell.setSupportLanguage();
    shell.setSupportResolutions();
    // The manager can choose only among registered resolutions, so this follows
    // setSupportResolutions.
    quillo2d::QLResolutionManager::sharedInstance()->fitResolution();
    shell.fitResolution();
    setLanguage(quillo2d::kQLLanguageEnglish);
    DataConfig::destroyInstance();
    DataConfig::sharedInstance()->decrypt();
    for (const char* sheet : {"HallLayer/Plist/HallLayer.plist", "Animation/LevelpointEffect/LevelpointEffect0.plist",
                              "Animation/MapAwardEffect/MapAwardEffect0.plist",
                              "Animation/ShopVideoRewardEffect/ShopVideoRewardEffect0.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

void HallTest::TearDown() {
    StageTest::TearDown();
    DataManager::destroyInstance();
}

// The language lives in the manager, in the cached strings and in the stored setting. The cache is
// emptied after the switch, or texts already looked up would come back in the old language.
void HallTest::setLanguage(quillo2d::QLLanguageType language) {
    quillo2d::QLLanguageManager::sharedInstance()->setCurrentGameLanguage(language);
    quillo2d::QLLocalizedString::clearCache();
    if (AppSettings* settings = DataManager::sharedAppSettings()) settings->setLanguageSetting(language);
}

void HallTest::releaseKey(engine::EventKeyboard::KeyCode code) {
    engine::EventKeyboard event(code, false);
    director()->getEventDispatcher()->dispatchEvent(&event);
}

// Rounded, because a quotient such as 59.9999 would lose a frame if it were truncated.
void HallTest::seconds(float duration) { frames(static_cast<int>(std::lround(duration / kFrameDt))); }

std::string HallTest::shot(const std::string& name) {
    // The error code overload keeps a failure from throwing; a folder that already exists is no
    // error.
    std::error_code ignored;
    std::filesystem::create_directories(screenshotFolder() + "hall", ignored);
    return screenshot("hall/" + name);
}

engine::Size HallTest::winSize() { return director()->getWinSize(); }

float HallTest::R(float v) { return quillo2d::QLResNumber::createFloatValue(v, quillo2d::kQLResolution1620x2880); }

// Node space starts at the lower left corner, so half the size is the centre whatever the anchor,
// and the conversion applies the scales and positions of the parents.
engine::Vec2 HallTest::worldCentre(engine::Node* node) {
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
}

bool HallTest::framesUntilPagesLoaded() {
    quillo2d::QLImageHelper* images = quillo2d::QLImageHelper::sharedInstance();
    // The bound ends the wait if the worker never finishes. Frames run without waiting for real
    // time, so the yield gives the worker thread a chance to progress.
    for (int i = 0; i < 200000 && images->getPendingCount() > 0; ++i) {
        frames(1);
        std::this_thread::yield();
    }
    frames(1);
    // Counted again because the extra frame may itself have asked for more pictures.
    return images->getPendingCount() == 0;
}

void HallTest::tapNode(engine::Node* node) {
    engine::Vec2 at = worldCentre(node);
    tap(at.x, at.y);
}

} // namespace halltest
