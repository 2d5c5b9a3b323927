// A screen with unsafe strips: the host's insets are asked once per process, so this program
// has them alone. Every item of the top bar moves down by the top strip and every item of the
// bottom bar up by the bottom strip; both bars grow by their strip and the table between them
// shrinks.
#include <gtest/gtest.h>

#include "engine/jni/JniHelper.h"
#include "framework/ui/QLResolutionManager.h"
#include "game/screen/GameBottomNode.h"
#include "game/screen/GameTopNode.h"
#include "support/JvmFixture.h"
#include "GameScreenFixture.h"

namespace {

const float kR = 480 / 1620.0f;

class SafeStripsTest : public screentest::GameScreenTest {
protected:
    SafeStripsTest() : GameScreenTest(screentest::Device::Tall) {}
    static void SetUpTestSuite() {
        JNIEnv* env = testsupport::jvmEnv();
        ASSERT_NE(env, nullptr);
        jintArray insets = env->NewIntArray(4);
        const jint values[] = {45, 0, 0, 90}; // bottom, left, right, top in frame pixels
        env->SetIntArrayRegion(insets, 0, 4, values);
        engine::JniHelper::callStaticVoidMethod("Quillo2D/Utility/QLDeviceHelper", "script", "(ZZ[I)V", false, true,
                                                insets);
        env->DeleteLocalRef(insets);
    }
};

TEST_F(SafeStripsTest, BarsGrowByTheirStripsAndTheirItemsMoveWithThem) {
    float top = quillo2d::QLResolutionManager::getSafeTopEdge();
    float bottom = quillo2d::QLResolutionManager::getSafeBottomEdge();
    ASSERT_NEAR(top, 40.0f, 0.01f);
    ASSERT_NEAR(bottom, 20.0f, 0.01f);
    GameLayer* screen = startLevel(1);
    ASSERT_NE(screen, nullptr);
    GameTopNode* bar = screen->getGameTopNode();
    GameBottomNode* tools = screen->getGameBottomNode();
    float topHeight = 240 * kR + top;
    float bottomHeight = 311 * kR + bottom;
    EXPECT_NEAR(bar->getSize().height, topHeight, 0.5f);
    EXPECT_NEAR(tools->getSize().height, bottomHeight, 0.5f);
    EXPECT_NEAR(bar->getPositionY(), winSize().height - bar->getSize().height, 0.01f);
    EXPECT_NEAR(bar->getLevelLabel()->getPositionY(), bar->getSize().height - 136 * kR - top, 0.01f);
    EXPECT_NEAR(bar->getLevelTitle()->getPositionY(), bar->getSize().height - 60 * kR - top, 0.01f);
    EXPECT_NEAR(bar->getMenu()->getChildren().at(0)->getPositionY(), bar->getSize().height - 105.5f * kR - top, 0.01f);
    EXPECT_NEAR(tools->getMagicButton()->getPositionY(), 158 * kR + bottom, 0.01f);
    EXPECT_NEAR(tools->getTitle(0)->getPositionY(), 48 * kR + bottom, 0.01f);
    EXPECT_NEAR(screen->getTableLayerSize().height, winSize().height - bar->getSize().height - tools->getSize().height,
                0.01f);
    EXPECT_NE(shot("GameLayer_strips_en_phone"), "");
}

} // namespace
