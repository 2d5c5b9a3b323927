/*
 * Drives text fields on a running scene, both by direct calls and by taps sent through the view.
 * The fixture builds a view and a scene and steps one frame for each test, then destroys the
 * director. One test covers content, where a refused text or font leaves the former one in place.
 * The other covers focus, which is held by at most one field at a time, moves with taps and
 * decides whether typed text is accepted.
 */
#include <gtest/gtest.h>

#include "engine/media/EditBox.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrameDt = 1.0f / 60.0f;
constexpr float kWidth = 480.0f;
constexpr float kHeight = 800.0f;
const std::string kDataDir = std::string(KLONDIKE_TEST_DATA_DIR) + "/media/";

class TextField : public ::testing::Test {
protected:
    // The search path goes in first because the fields name their pictures without a folder. The
    // director gets its view before the scene runs, and one frame is stepped so that the tests
    // start on a stage already in motion.
    void SetUp() override {
        FileUtils::getInstance()->addSearchPath(kDataDir, true);
        GLView* view = GLView::createWithFrameSize("fields", Size(kWidth, kHeight));
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
        Director::getInstance()->setOpenGLView(view);
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        Director::getInstance()->mainLoop(kFrameDt);
    }

    void TearDown() override { Director::destroyInstance(); }

    // In design units.
    static void tap(const Vec2& at) {
        // Static, so each tap gets an id of its own across the tests; the began and ended events
        // share it as one touch.
        static intptr_t id = 0;
        GLView* view = Director::getInstance()->getOpenGLView();
        view->handleTouchBeganAt(++id, at);
        view->handleTouchEndedAt(id, at);
    }

    Scene* m_scene = nullptr;
};

TEST_F(TextField, HoldsTextFontAndColour) {
    EditBox* box = EditBox::create(Size(50, 25), "spark.png");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(50, 25)); // stretched to the field
    box->setFont("Arial", 14);
    box->setFontColor(Color3B(255, 0, 0));
    box->setText("100");
    EXPECT_EQ(box->getText(), "100");
    ASSERT_NE(box->getLabel(), nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "100");
    EXPECT_EQ(box->getLabel()->getTextColor(), Color4B(255, 0, 0, 255));

    LogCapture capture;
    // The byte 0xff never occurs in UTF-8, so the whole text is refused and "100" stays.
    box->setText("\xff\xfe");
    EXPECT_EQ(box->getText(), "100");
    box->setFont("", 14);
    EXPECT_EQ(box->getFontName(), "Arial");
    EXPECT_TRUE(capture.contains("not UTF-8"));
    // A font file that cannot be opened leaves the field showing its text in the font it had.
    box->setFont("missing.ttf", 30);
    EXPECT_TRUE(capture.contains("cannot open font missing.ttf"));
    EXPECT_EQ(box->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(box->getFontSize(), 14.0f);
    ASSERT_NE(box->getLabel(), nullptr);
    EXPECT_EQ(box->getLabel()->getString(), "100");
    EXPECT_EQ(box->getLabel()->getParent(), box);

    EditBox* bare = EditBox::create(Size(50, 25), "missing.png");
    ASSERT_NE(bare, nullptr); // a field without a background still takes text
    EXPECT_EQ(bare->getBackground(), nullptr);
    EXPECT_TRUE(capture.contains("no background picture missing.png"));
}

TEST_F(TextField, TakesTypedTextOnlyWhileFocused) {
    EditBox* first = EditBox::create(Size(100, 40), "spark.png");
    EditBox* second = EditBox::create(Size(100, 40), "spark.png");
    ASSERT_TRUE(first && second);
    first->setPosition(Vec2(100, 700));
    second->setPosition(Vec2(300, 700));
    m_scene->addChild(first);
    m_scene->addChild(second);
    first->setText("1");

    first->insertText("x"); // not focused yet
    EXPECT_EQ(first->getText(), "1");

    tap(Vec2(100, 700));
    EXPECT_TRUE(first->isFocused());
    EXPECT_EQ(EditBox::getFocusedEditBox(), first);
    first->insertText("0\xe5\xb1\x80"); // a digit and a three-byte character
    EXPECT_EQ(first->getText(), "10\xe5\xb1\x80");
    // Deletes a whole character, not a byte: the text goes from five bytes back to the two of
    // "10".
    first->deleteBackward();
    EXPECT_EQ(first->getText(), "10");

    tap(Vec2(300, 700));
    EXPECT_FALSE(first->isFocused());
    EXPECT_TRUE(second->isFocused());
    // The fields sit at y = 700 and are 40 high, so a tap at y = 100 misses both and clears the
    // focus.
    tap(Vec2(240, 100)); // outside both
    EXPECT_EQ(EditBox::getFocusedEditBox(), nullptr);

    tap(Vec2(300, 700));
    second->removeFromParent();
    EXPECT_EQ(EditBox::getFocusedEditBox(), nullptr); // a field leaving the stage lets the focus go
}

} // namespace
