// The one install call that connects the platform services to the shell below them: its
// start-up steps reach the host in order, and the player record's level report reaches analytics.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/records/DataManager.h"
#include "app/shell/AppShellHooks.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTestSupport.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"

TEST(PlatformServices, InstallFillsTheShellsStartUpStepsAndTheLevelReport) {
    testsupport::useFreshWritablePath();
    ASSERT_TRUE(platformtest::bindNatives());
    DataManager::sharedInstance();
    AppShellHooks& hooks = AppShellHooks::shared();
    PlatformServices::install();
    std::vector<std::string> missing = hooks.missing();
    for (const char* step : {"clear badge number", "ads", "purchases", "remote configuration"})
        EXPECT_EQ(std::find(missing.begin(), missing.end(), step), missing.end()) << step;

    platformtest::clearCalls();
    hooks.clearBadgeNumber();
    hooks.startAds();
    hooks.startPurchases();
    hooks.updateRemoteConfig();
    DataManager::currentUser()->checkUnlockLevel();
    EXPECT_EQ(platformtest::callLines(),
              (std::vector<std::string>{"AdManager.staticInit(1)", "AdManager.staticPrepareAdVideo(false)",
                                        "AdManager.staticPrepareInterstitial(false)", "IAPManager.staticInit()",
                                        "IAPManager.staticSetSystemAlert(3)", "IAPManager.staticUpdateAllPrices()",
                                        "UmengManager.setUserLevel(1)"}));
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
}
