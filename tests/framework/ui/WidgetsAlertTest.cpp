// The dialog base: show and dismiss timelines, refusals, touch swallowing and the dialog stack.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLActionCommon.h"
#include "framework/ui/QLAlertBase.h"
#include "WidgetsTestSupport.h"

using namespace quillo2d;
using widgetstest::WidgetsTest;

namespace {

// A dialog with a 200 x 100 background that writes its life into a journal and says when it
// is freed.
class JournalAlert : public QLAlertBase {
public:
    // The journal and the flag are stored before init, so they are in place even if init fails and
    // the dialog is deleted. The callbacks keep the bare journal pointer, so the journal has to
    // live as long as the dialog can still call them.
    static JournalAlert* create(std::vector<std::string>* journal, bool* freed) {
        auto* alert = new JournalAlert();
        alert->m_journal = journal;
        alert->m_freed = freed;
        if (!alert->init()) {
            delete alert;
            return nullptr;
        }
        alert->autorelease();
        alert->willShowCallback = [journal](QLAlertBase*) { journal->push_back("willShow"); };
        alert->didShowCallback = [journal](QLAlertBase*) { journal->push_back("didShow"); };
        alert->willDismissCallback = [journal](QLAlertBase*) { journal->push_back("willDismiss"); };
        // The entry records whether the dialog still had a parent when the callback ran, which
        // lets the tests check that removal comes first.
        alert->didDismissCallback = [journal](QLAlertBase* dialog) {
            journal->push_back(dialog->getParent() ? "didDismiss:in parent" : "didDismiss:removed");
        };
        return alert;
    }
    // The flag is optional: tests that do not follow the dialog's end pass null.
    ~JournalAlert() override {
        if (m_freed) *m_freed = true;
    }
    // The dialog takes the size of its container from this node, hence the 200 x 100 in the
    // checks.
    engine::Node* getBGNode() override {
        engine::Node* bg = engine::Node::create();
        bg->setContentSize(engine::Size(200.0f, 100.0f));
        return bg;
    }

private:
    std::vector<std::string>* m_journal = nullptr;
    bool* m_freed = nullptr;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(WidgetsTest, AlertBuildsItsDimAndCentredContainer) {
    Journal journal;
    JournalAlert* alert = JournalAlert::create(&journal, nullptr);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getContainer()->getContentSize(), engine::Size(200.0f, 100.0f));
    EXPECT_EQ(alert->getContainer()->getPosition(), engine::Vec2(240.0f, 400.0f));
    // The dim layer starts fully transparent, and showing the dialog brings it to 178.
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0);
    EXPECT_EQ(alert->getMenu()->getParent(), alert->getContainer());
    EXPECT_EQ(alert->getMenu()->getLocalZOrder(), 10);
}

TEST_F(WidgetsTest, AlertPopShowsAfterHalfASecondAndLeavesItsParentAfterADismissalOfAThird) {
    Journal journal;
    bool freed = false;
    JournalAlert* alert = JournalAlert::create(&journal, &freed);
    alert->setAnimation(QLAlertBase::Pop);
    alert->showInNode(m_scene);
    // This first callback runs inside showInNode, before a single frame. By then the dialog is
    // already in the scene, with its menu off and its container scaled to 0.
    EXPECT_EQ(journal, Journal({"willShow"}));
    EXPECT_EQ(alert->getParent(), m_scene);
    EXPECT_EQ(alert->getLocalZOrder(), 2000);
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    EXPECT_FLOAT_EQ(alert->getContainer()->getScale(), 0.0f);

    // A back key during the show is refused.
    alert->dismiss();
    // Half a second is 30 frames at 60 a second. The checks at 28 and 32 frames stand on either
    // side of that end without depending on the exact frame.
    frames(28);
    EXPECT_EQ(journal, Journal({"willShow"}));
    EXPECT_TRUE(alert->isShowing());
    frames(4);
    // No "willDismiss" appears, so the refused dismissal was dropped and not kept for later.
    EXPECT_EQ(journal, Journal({"willShow", "didShow"}));
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 178);
    EXPECT_FLOAT_EQ(alert->getContainer()->getScale(), 1.0f);
    EXPECT_TRUE(alert->getMenu()->isEnabled());

    alert->dismiss();
    EXPECT_EQ(journal.back(), "willDismiss");
    // The menu goes off as soon as the dismissal starts, so its buttons cannot act while the
    // dialog leaves.
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    // The dialog is still in the scene after 16 frames and gone after 19, so the dismissal ends
    // between the two.
    frames(16);
    EXPECT_EQ(alert->getParent(), m_scene);
    frames(3);
    EXPECT_EQ(journal.back(), "didDismiss:removed");
    // Nothing else held it: it went with the end of that frame, after its callback had run.
    EXPECT_TRUE(freed);
}

TEST_F(WidgetsTest, AlertRefusesWithoutParentAndWhileAnimating) {
    Journal journal;
    JournalAlert* alert = JournalAlert::create(&journal, nullptr);
    // Without a parent the show is refused before its first callback, and the dialog does not
    // count as showing.
    alert->showInNode(nullptr, QLAlertBase::Pop);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(alert->isShowing());

    alert->showInNode(m_scene, QLAlertBase::Drop);
    // The drop is still running, so both the second show and the dismissal are ignored, even
    // though the latter asks for no animation. The journal therefore holds a single "willShow".
    alert->showInNode(m_scene, QLAlertBase::Pop);
    alert->dismiss(QLAlertBase::None);
    EXPECT_EQ(journal, Journal({"willShow"}));
    frames(40);
    EXPECT_EQ(journal, Journal({"willShow", "didShow"}));
    // The drop moves the container, so its resting place is checked again at the end.
    EXPECT_EQ(alert->getContainer()->getPosition(), engine::Vec2(240.0f, 400.0f));
}

TEST_F(WidgetsTest, AlertWithoutAnimationOrAnUnknownOneShowsAndGoesInsideTheCall) {
    // The value 7 stands for an animation the dialog does not know, and it must behave like 0, no
    // animation.
    for (int value : {0, 7}) {
        Journal journal;
        JournalAlert* alert = JournalAlert::create(&journal, nullptr);
        alert->setAnimation(static_cast<QLAlertBase::Animation>(value));
        alert->showInNode(m_scene);
        EXPECT_EQ(journal, Journal({"willShow", "didShow"})) << value;
        EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 178) << value;
        alert->dismiss();
        // The four callbacks have run in order without a frame in between.
        EXPECT_EQ(journal, Journal({"willShow", "didShow", "willDismiss", "didDismiss:removed"})) << value;
        // The dialog has lost its parent, but it was autoreleased and no frame has ended since, so
        // it can still be read here.
        EXPECT_EQ(alert->getParent(), nullptr) << value;
    }
}

TEST_F(WidgetsTest, AlertMenuDisabledBeforeTheShowStaysDisabled) {
    Journal journal;
    JournalAlert* alert = JournalAlert::create(&journal, nullptr);
    // The show turns the menu off while it runs. At the end it must return to the state it had
    // before, not simply be turned on.
    alert->getMenu()->setEnabled(false);
    alert->showInNode(m_scene, QLAlertBase::Pop);
    frames(40);
    EXPECT_FALSE(alert->getMenu()->isEnabled());
}

TEST_F(WidgetsTest, AlertSwallowsTouchesMeantForWhatLiesBelow) {
    listenBelow();
    frames(1);
    // This first touch shows that the listener below works, so the unchanged count further down
    // can only come from the dialog.
    touchBegan(1, 100, 100);
    touchEnded(1, 100, 100);
    EXPECT_EQ(m_heardBelow, 1);

    Journal journal;
    JournalAlert* alert = JournalAlert::create(&journal, nullptr);
    alert->showInNode(m_scene, QLAlertBase::None);
    frames(1);
    touchBegan(2, 100, 100);
    touchEnded(2, 100, 100);
    EXPECT_EQ(m_heardBelow, 1);

    // The dialog stays in the scene but lets touches through again, so the count rises to 2.
    alert->disableTouch();
    touchBegan(3, 100, 100);
    touchEnded(3, 100, 100);
    EXPECT_EQ(m_heardBelow, 2);
}

TEST_F(WidgetsTest, AlertStackSlidesTheParentOutAndBackAndPopWithoutParentSlidesRight) {
    Journal parentJournal, childJournal;
    bool parentFreed = false;
    JournalAlert* parent = JournalAlert::create(&parentJournal, &parentFreed);
    JournalAlert* child = JournalAlert::create(&childJournal, nullptr);
    // Held here so that it can be looked at after it has left its parent.
    child->retain();

    // Not in a parent yet: nothing to push from.
    parent->pushAlert(child);
    EXPECT_TRUE(childJournal.empty());

    parent->showInNode(m_scene, QLAlertBase::None);
    // The child joins the same scene as its parent and starts beyond the right edge, to slide in
    // while the parent slides out.
    parent->pushAlert(child);
    EXPECT_EQ(child->getParent(), m_scene);
    EXPECT_EQ(child->getParentAlert(), parent);
    EXPECT_GT(child->getContainer()->getPositionX(), widgetstest::kWidth);
    frames(40);
    // The parent has left the scene and finished its dismissal, yet it is not freed after 40
    // frames: the child must keep it alive so that a pop can bring it back.
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(parentJournal.back(), "didDismiss:removed");
    EXPECT_EQ(childJournal.back(), "didShow");
    EXPECT_FLOAT_EQ(child->getContainer()->getPositionX(), 240.0f);
    EXPECT_FALSE(parentFreed);

    // The pop runs the slide the other way: the parent returns to the middle and the child leaves
    // the scene.
    child->popAlert();
    frames(40);
    EXPECT_EQ(parent->getParent(), m_scene);
    EXPECT_FLOAT_EQ(parent->getContainer()->getPositionX(), 240.0f);
    EXPECT_EQ(child->getParent(), nullptr);
    // The pushed-away dialog kept its actions: it could show again.
    EXPECT_EQ(parentJournal.back(), "didShow");

    // Without a dialog below, a pop still slides the dialog out to the right.
    Journal loneJournal;
    JournalAlert* lone = JournalAlert::create(&loneJournal, nullptr);
    lone->retain();
    lone->showInNode(m_scene, QLAlertBase::None);
    lone->popAlert();
    // After 20 frames the dialog is looked at while it is right of the middle, and after 20 more
    // it has been removed. The extra retain keeps it readable in both places.
    frames(20);
    EXPECT_GT(lone->getContainer()->getPositionX(), 240.0f);
    frames(20);
    EXPECT_EQ(lone->getParent(), nullptr);
    // These balance the two retains above.
    lone->release();
    child->release();
}

TEST_F(WidgetsTest, CannedScalesSwellAndSettleAtTheirTimes) {
    struct Case {
        const char* name;
        // Made when run: an autoreleased action would not outlive the first frame's drain.
        std::function<engine::ActionInterval*()> make;
        // The first scale overshoots by a tenth, 2.0 to 2.2, and settles back. The second goes
        // above its target and then below it before it rests.
        std::vector<std::pair<int, float>> scaleAfterFrames; // cumulative frames, scale
    } cases[] = {
        {"scale up", [] { return QLActionCommon::scaleUp(2.0f); }, {{12, 2.2f}, {24, 2.0f}}},
        {"pop up", [] { return QLActionCommon::popUp(1.0f); }, {{12, 1.1f}, {21, 0.9f}, {30, 1.0f}}},
    };
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        m_scene->addChild(node);
        node->runAction(c.make());
        int done = 0;
        for (const auto& step : c.scaleAfterFrames) {
            // The frame counts are totals from the start, so only the difference is run: for 12
            // and then 24 that is 12 frames each time.
            frames(step.first - done);
            done = step.first;
            EXPECT_NEAR(node->getScaleX(), step.second, 1e-3) << c.name << " after " << done << " frames";
        }
        // A finished action must be taken off the node, which holds for these two but not for the
        // endless one below.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
    // The standby breath never ends: squashed after its first 1.35 s, back after 1 s more.
    engine::Node* button = engine::Node::create();
    m_scene->addChild(button);
    button->runAction(QLActionCommon::buttonStandby());
    // At 60 frames a second 141 frames are 2.35 s, the 1.35 s and the 1 s together, so the button
    // should be back near its full width.
    frames(141);
    EXPECT_NEAR(button->getScaleX(), 1.0f, 0.01f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}
