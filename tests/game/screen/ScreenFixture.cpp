/*
 * Prepares each test's stage in a fixed order: base stage, empty save folder, new player data,
 * resource path, fitted resolution, sprite frames, then language. The constructor only turns the
 * device into a frame size; the design size is worked out later in SetUp from that frame. The
 * remaining helpers step time, send keys and take screenshots on the same shared director.
 */
#include "ScreenFixture.h"
#include "ScreenResources.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "app/records/AppSettings.h"
#include "app/records/DataManager.h"
#include "framework/ui/QLLocalizedString.h"
#include "framework/ui/QLResolutionManager.h"
#include "support/ScratchFolder.h"
#include "TableFixture.h"

namespace screentest {

const std::string& ScreenTest::resourceRoot() { return resources(); }

ScreenTest::ScreenTest(Device device)
    : StageTest(device == Device::Phone    ? engine::Size(1080, 1920)
                : device == Device::Tablet ? engine::Size(1536, 2048)
                                           : engine::Size(1080, 2340)),
      m_device(device) {}

void ScreenTest::SetUp() {
    StageTest::SetUp();
    // Every test starts with a new player: no save files, the records made afresh.
    testsupport::useFreshWritablePath();
    // The records are dropped after the folder changes, so the next access builds them against the
    // new, empty folder.
    DataManager::destroyInstance();
    engine::FileUtils::getInstance()->addSearchPath(resourceRoot(), true);
    quillo2d::QLResolutionManager* manager = quillo2d::QLResolutionManager::sharedInstance();
    manager->fitResolution();
    // Read after the fit, since the view must get the fitted size.
    engine::Size design = manager->getDesignResolutionSize();
    view()->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
    installSpriteFrames();
    tabletest::addTableFrames();
    setLanguage(quillo2d::kQLLanguageEnglish);
}

void ScreenTest::TearDown() {
    StageTest::TearDown();
    DataManager::destroyInstance();
}

void ScreenTest::setLanguage(quillo2d::QLLanguageType language) {
    quillo2d::QLLanguageManager* languages = quillo2d::QLLanguageManager::sharedInstance();
    languages->setSupportLanguage(
        {quillo2d::kQLLanguageEnglish, quillo2d::kQLLanguageSimpleChinese, quillo2d::kQLLanguageTraditionalChinese});
    languages->setCurrentGameLanguage(language);
    // Strings cached in the previous language would otherwise outlive the switch.
    quillo2d::QLLocalizedString::clearCache();
    if (AppSettings* settings = DataManager::sharedAppSettings()) settings->setLanguageSetting(language);
}

void ScreenTest::releaseKey(engine::EventKeyboard::KeyCode code) {
    // False makes this a key-up event; no key-down comes before it.
    engine::EventKeyboard event(code, false);
    director()->getEventDispatcher()->dispatchEvent(&event);
}

// Rounding keeps a quotient such as 29.9999 at 30 frames, where a plain cast would give 29.
void ScreenTest::seconds(float duration) { frames(static_cast<int>(std::lround(duration / kFrameDt))); }

std::string ScreenTest::shot(const std::string& name) {
    std::error_code ignored;
    // A failure here is swallowed, and an existing folder is no error.
    std::filesystem::create_directories(screenshotFolder() + "game_screen", ignored);
    return screenshot("game_screen/" + name);
}

engine::Size ScreenTest::winSize() { return director()->getWinSize(); }

} // namespace screentest
