// The analytics reports against the host stand-in in a real JVM: each reaches its exact host
// signature with its arguments in order, and the host's own questions answer on its threads.
#include <gtest/gtest.h>

#include <functional>

#include "engine/jni/JniHelper.h"
#include "platform/analytics/TAEventCoins.h"
#include "platform/analytics/TAEventLevel.h"
#include "platform/analytics/TAEventPay.h"
#include "platform/analytics/TAManager.h"
#include "platform/analytics/UmengManager.h"
#include "platform/PlatformTestSupport.h"
#include "support/JvmFixture.h"

using engine::JniHelper;

namespace {
// Binds the native entries once for the suite and gives each test an empty call record, so that
// whole records can be compared. A test also fails when a report leaves a Java exception behind.
class Analytics : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platformtest::bindNatives()); }
    void SetUp() override { platformtest::clearCalls(); }
    void TearDown() override { EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck()); }
};
} // namespace

TEST_F(Analytics, EveryReportReachesItsHostSignature) {
    // The reports are wrapped in functions so that each runs inside the loop, after the record was
    // cleared. Several names are overloaded, and the recorded arguments show which host signature
    // was chosen: coin amounts arrive as floating-point values ("2000.0") and counts as whole
    // numbers. The price 9.98f has to read 9.98, whereas simply widening that float to a double
    // would give 9.9799995 and more digits.
    struct Case {
        std::function<void()> report;
        const char* line;
    } cases[] = {
        {[] { UmengManager::setUserLevel(8); }, "UmengManager.setUserLevel(8)"},
        {[] { UmengManager::startLevel("12"); }, "UmengManager.startLevel(12)"},
        {[] { UmengManager::finishLevel("12"); }, "UmengManager.finishLevel(12)"},
        {[] { UmengManager::failLevel("13"); }, "UmengManager.failLevel(13)"},
        {[] { UmengManager::exitLevel("14"); }, "UmengManager.exitLevel(14)"},
        {[] { UmengManager::pay(9.98f, 2000); }, "UmengManager.pay(9.98, 2000.0)"},
        {[] { UmengManager::pay(1.5f, "coins", 3, 4); }, "UmengManager.pay(1.5, coins, 3.0, 4)"},
        {[] { UmengManager::buy("2", 300, 1); }, "UmengManager.buy(2, 300.0, 1)"},
        {[] { UmengManager::use("3", 0.5f, 2); }, "UmengManager.use(3, 0.5, 2)"},
        {[] { UmengManager::bonus(120, kUmengBonusTypeShopVideo); }, "UmengManager.bonus(120.0, 2)"},
        {[] { UmengManager::bonus("1", 500, 1, kUmengBonusTypePlayOnVideo); }, "UmengManager.bonus(1, 500.0, 1, 4)"},
        {[] { UmengManager::event("HallClickEvent"); }, "UmengManager.event(HallClickEvent)"},
        {[] { UmengManager::event("HallClickEvent", "label"); }, "UmengManager.event(HallClickEvent, label)"},
        {[] { UmengManager::event(kUmengEventShopClick, UmengParams{{"Item", "Item3"}}); },
         "UmengManager.event(ShopClickEvent, [Item], [Item3])"},
        {[] { UmengManager::event(kUmengEventShopPurchase, UmengParams{{"Begin", "Count"}}, 5); },
         "UmengManager.event(ShopPurchaseEvent, [Begin], [Count], 5)"},
    };
    for (const auto& c : cases) {
        platformtest::clearCalls();
        c.report();
        // The whole record is compared, so a report that made a second host call would fail here
        // too.
        EXPECT_EQ(platformtest::calls(), c.line);
    }
}

TEST_F(Analytics, ParametersGoInAscendingKeyOrderAndAnEmptyMapAsTwoEmptyArrays) {
    // The keys and values travel as two arrays matched by position, so sorting has to move both
    // together: b=2, a=1 becomes [a|b] and [1|2].
    UmengManager::event(kUmengEventSettingsClick, UmengParams{{"b", "2"}, {"a", "1"}});
    UmengManager::event(kUmengEventSettingsClick, UmengParams{});
    // A count of 0 is still sent and picks the signature with the extra number; it is not treated
    // as a missing count.
    UmengManager::event(kUmengEventSettingsClick, UmengParams{}, 0);
    EXPECT_EQ(platformtest::callLines(),
              (std::vector<std::string>{"UmengManager.event(SettingsClickEvent, [a|b], [1|2])",
                                        "UmengManager.event(SettingsClickEvent, [], [])",
                                        "UmengManager.event(SettingsClickEvent, [], [], 0)"}));
}

TEST_F(Analytics, AThrowingHostLosesOnlyThatReport) {
    platformtest::throwOnNextHostCall();
    UmengManager::startLevel("1");
    EXPECT_FALSE(testsupport::jvmEnv()->ExceptionCheck());
    UmengManager::finishLevel("1");
    EXPECT_EQ(platformtest::callLines(),
              (std::vector<std::string>{"UmengManager.startLevel(1)", "UmengManager.finishLevel(1)"}));
}

TEST_F(Analytics, TheHostsQuestionsAnswerOnItsOwnThread) {
    // The probe asks from a thread of its own and joins the answers with "|". No frame() runs
    // here: a question needs its answer at once, so these entries reply on the calling thread and
    // cannot wait for the render thread as the ad events do.
    EXPECT_EQ(JniHelper::callStaticStringMethod("testsupport/PlatformProbe", "analyticsGettersOnThread",
                                                "()Ljava/lang/String;"),
              "Level_Exit|GooglePlay");
}

// The second service takes no reports on this platform: its records only hold what they were given.
TEST_F(Analytics, TheSecondServicesRecordsKeepWhatTheyWereGiven) {
    // The type of the first argument decides the kind of record: TACoinConsume makes a spending
    // record and TACoinBonus a gift, each with its own scene getter. A bare integer would not say
    // which one is meant.
    TAEventCoins* spent = TAEventCoins::create(TACoinConsume(2), 50);
    TAEventCoins* given = TAEventCoins::create(TACoinBonus(3), 70);
    EXPECT_TRUE(spent->getIsConsumed());
    EXPECT_EQ(spent->getConsumeScene(), 2);
    EXPECT_FALSE(given->getIsConsumed());
    EXPECT_EQ(given->getBonusScene(), 3);
    EXPECT_EQ(given->getCoins(), 70);

    // The counters are independent: two uses of prop 2 leave prop 1 at 0. Both playOnDisplay()
    // calls count as a display and one of them as a free display. A negative amount is accepted
    // and subtracted, 40 - 10 = 30.
    TAEventLevel* level = TAEventLevel::create(TALevelType(1), 2, 30);
    level->useProp2();
    level->useProp2();
    level->playOnDisplay(true);
    level->playOnDisplay(false);
    level->playOn();
    level->addUsedCoins(40);
    level->addUsedCoins(-10);
    EXPECT_EQ(level->getUseProp2(), 2);
    EXPECT_EQ(level->getUseProp1(), 0);
    EXPECT_EQ(level->getPlayOnDisplay(), 2);
    EXPECT_EQ(level->getPlayOnFreeDisplay(), 1);
    EXPECT_EQ(level->getPlayOnNum(), 1);
    EXPECT_EQ(level->getUsedCoins(), 30);

    // A record made from an identifier alone starts with the level scene 1, and comparing it with
    // a null product answers false.
    TAEventPay* pay = TAEventPay::create("pack");
    EXPECT_EQ(pay->getLevelSceneID(), 1);
    EXPECT_FALSE(pay->isSameProduct(nullptr));
    // Both calls are made with filled records, so the empty call record shows that the service
    // passes nothing on, not that it had nothing to pass.
    TAManager::pay(pay);
    TAManager::levelStart(level);
    EXPECT_EQ(platformtest::calls(), "") << "nothing reaches the host";
}
