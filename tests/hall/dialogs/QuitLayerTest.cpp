/*
 * Checks how the quit dialog closes and how it ends the game, with a Java recorder standing in for
 * the host. A test opens the dialog on a shared scene, acts on it through taps or its handlers,
 * then reads the result from the dialog's parent, the user file on disk and the recorded host
 * calls. The recorder must be cleared after the stage is set up, so that the counts cover the
 * test's own actions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "HallFixture.h"
#include "app/records/DataManager.h"
#include "app/records/FileConfig.h"
#include "engine/base/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "hall/dialogs/QuitLayer.h"
#include "support/JvmFixture.h"
#include "support/ScratchFolder.h"

using namespace halltest;
using engine::JniHelper;

namespace {

const char* const kRecorder = "Quillo2D/Host/CallRecorder";
std::string calls() { return JniHelper::callStaticStringMethod(kRecorder, "joined", "()Ljava/lang/String;"); }
void clearCalls() { JniHelper::callStaticVoidMethod(kRecorder, "clear", "()V"); }

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class Quit : public HallTest {
protected:
    explicit Quit(Device device = Device::Phone) : HallTest(device) {}
    void SetUp() override {
        // Checked before the stage is built, since both the dialog's host calls and the recorder
        // need the virtual machine.
        ASSERT_NE(testsupport::jvmEnv(), nullptr);
        HallTest::SetUp();
        clearCalls();
    }
    QuitLayer* open() {
        if (!m_scene) m_scene = runScene();
        engine::Scene* scene = m_scene;
        QuitLayer* layer = QuitLayer::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        layer->showInNode(scene, quillo2d::QLAlertBase::Pop);
        seconds(1.0f);
        return layer;
    }
    engine::Scene* m_scene = nullptr;
};

} // namespace

TEST_F(Quit, KeyReleaseAndOutsideTouchCloseItLikeContinue) {
    struct Case {
        const char* how;
        std::function<void(QuitLayer*)> close;
    } cases[] = {
        {"key release", [](QuitLayer* layer) { layer->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr); }},
        {"touch outside", [](QuitLayer*) { tap(2, 2); }},
        {"continue", [](QuitLayer* layer) { layer->onClickContinueButton(); }},
    };
    // A new dialog is opened for each way of closing, on the same scene, so a leftover from one
    // round would disturb the next.
    for (const auto& c : cases) {
        QuitLayer* layer = open();
        ASSERT_NE(layer, nullptr) << c.how;
        // Keeps the dialog alive after it leaves the scene, so that its parent can still be read.
        layer->retain();
        c.close(layer);
        seconds(1.0f);
        EXPECT_EQ(layer->getParent(), nullptr) << c.how;
        layer->release();
    }
    QuitLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    tapNode(layer->getTitleBG());
    seconds(1.0f);
    EXPECT_NE(layer->getParent(), nullptr) << "a tap on the title plate keeps it open";
    // None of the three ways of closing may count as quitting.
    EXPECT_FALSE(QuitLayer::isExitingGame());
}

TEST_F(Quit, QuittingTwiceSavesOnceAndExitsOnce) {
    QuitLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(shot("QuitLayer_phone"), "");
    std::string userFile = FileConfig::getUserDataFilePath();
    // The file is deleted first, so finding it after the click proves that the click wrote it.
    std::remove(userFile.c_str());
    layer->onClickQuitButton();
    EXPECT_TRUE(QuitLayer::isExitingGame());
    EXPECT_TRUE(testsupport::fileExists(userFile)) << "saved on the first quit";
    // Deleted once more, so its absence below proves that neither the second click nor the direct
    // call saved again.
    std::remove(userFile.c_str());
    layer->onClickQuitButton();
    // The exit is a static function that can be reached without a dialog, so it has to ignore
    // repeated calls as the button does.
    QuitLayer::exitGame();
    EXPECT_FALSE(testsupport::fileExists(userFile)) << "a second quit saves nothing";
    EXPECT_EQ(occurrences(calls(), "QLAppHelper.exitGame"), 1u) << calls();
    seconds(1.0f);
    EXPECT_NE(layer->getParent(), nullptr) << "quitting does not dismiss the dialog";
}

namespace {
class TabletQuit : public Quit {
protected:
    TabletQuit() : Quit(Device::Tablet) {}
};
} // namespace

TEST_F(TabletQuit, FitsTheTablet) {
    QuitLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    engine::Node* bg = layer->getBGNode();
    ASSERT_NE(bg, nullptr);
    EXPECT_LT(bg->getContentSize().width, winSize().width);
    EXPECT_NE(shot("QuitLayer_tablet"), "");
}
