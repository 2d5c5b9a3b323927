// Screen fitting and the per-screen values read back for the running screen.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "framework/core/QLDictionary.h"
#include "framework/core/QLString.h"
#include "framework/ui/QLDefNumber.h"
#include "framework/ui/QLDefValue.h"
#include "framework/ui/QLResNumber.h"
#include "framework/ui/QLResValue.h"
#include "framework/ui/QLResolutionManager.h"
#include "framework/ui/QLAppHelper.h"
#include "framework/ui/QLDeviceHelper.h"
#include "framework/ui/QLSystemAlert.h"
#include "UiTestSupport.h"

using namespace quillo2d;

namespace {
// One shared manager serves these tests, so bounds and entries set in one test would carry over to
// the next. Tests that change them put the standard ones back at their end.
QLResolutionManager* manager() { return QLResolutionManager::sharedInstance(); }
} // namespace

TEST(QLResolutionManager, FitsFramesToTypesScalesAndDesignSizes) {
    // A type is a family offset plus a column: 206 is column 6 of the 1080 family, and fitType is
    // the column alone. The scale is the family's width over 480, so a 900 wide frame that falls
    // to the 720 family gets 1.5, and one 1440 wide stays at 2.25. The design height follows the
    // frame's aspect: 480 * 3200 / 1440 = 1066.667. At 1080 x 2640 it would be 1173.3, and the
    // tallest column holds it at 1152.
    struct Case {
        float w, h;
        int type, fitType;
        float scale;
        int definition;
        float designW, designH;
    } cases[] = {
        {480, 854, 4, 4, 1.0f, 1, 480, 854},
        {720, 1280, 104, 4, 1.5f, 2, 480, 853.333f},
        {1080, 1920, 204, 4, 2.25f, 3, 480, 853.333f},
        {1080, 2340, 206, 6, 2.25f, 3, 480, 1040},
        {1440, 3200, 206, 6, 2.25f, 3, 480, 1066.667f},
        {1080, 2640, 207, 7, 2.25f, 3, 480, 1152},
        {1536, 2048, 201, 1, 2.25f, 3, 480, 640},
        {900, 1600, 104, 4, 1.5f, 2, 480, 853.333f}, // halfway between two widths: the earlier entry
        {2340, 1080, 206, 6, 2.25f, 3, 1040, 480},   // landscape twin
    };
    for (const auto& c : cases) {
        // This refits before the reads below, so each row is judged by its own frame.
        uitest::useFrame(c.w, c.h);
        std::string name = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
        EXPECT_EQ(manager()->getResolutionType(), c.type) << name;
        EXPECT_EQ(manager()->getFitResolutionType(), c.fitType) << name;
        EXPECT_FLOAT_EQ(manager()->getFitContentScale(), c.scale) << name;
        EXPECT_EQ(manager()->getDefinition(), c.definition) << name;
        engine::Size design = manager()->getDesignResolutionSize();
        // The table gives heights such as 853.333 to three decimals, hence the tolerance.
        EXPECT_NEAR(design.width, c.designW, 0.01) << name;
        EXPECT_NEAR(design.height, c.designH, 0.01) << name;
    }
}

TEST(QLResolutionManager, ClampsTheContinuousFrameAndTakesATestFrame) {
    uitest::useFrame(1080, 2640);
    // The tallest allowed aspect is 1152 / 480 = 2.4. At a width of 1080 that makes 2592, so the
    // 2640 of the frame is cut.
    engine::Size clamped = manager()->getContinuousFrameSize();
    EXPECT_FLOAT_EQ(clamped.width, 1080);
    EXPECT_NEAR(clamped.height, 2592, 0.01);

    uitest::useFrame(1080, 2340);
    // The test size takes the place of the view's frame, and the type read on the next line
    // already follows it, with no call to fitResolution here. A zero size removes it, and the
    // view's 1080 x 2340 counts again.
    manager()->enableTestFrameSize(engine::Size(720, 1280));
    EXPECT_EQ(manager()->getResolutionType(), 104);
    EXPECT_TRUE(manager()->getSystemFrameSize().equals(engine::Size(720, 1280)));
    manager()->enableTestFrameSize(engine::Size::ZERO);
    EXPECT_EQ(manager()->getResolutionType(), 206);
}

TEST(QLResolutionManager, SparseFitMatchesExactSizesAndWarnsWithoutEntries) {
    uitest::useFrame(720, 1280);
    engine::LogCapture log;
    // Without continuous layout a frame is matched to the listed entries, and 720 x 1280 is one of
    // them. The call itself writes the warning.
    manager()->disableContinuousLayout(true);
    EXPECT_EQ(manager()->getResolutionType(), 104);
    EXPECT_TRUE(log.contains("Warning: We recommend use recommended continuousFitResolution instead of sparseFitResolution!"));

    engine::Vector<QLResolution*> none;
    // Setting the entries fits at once, which is why the warning can be read straight after. An
    // empty list leaves the sparse fit as it was; under continuous layout it falls to the 480P
    // family instead.
    manager()->setSupportResolutions(none);
    EXPECT_TRUE(log.contains("Warning: Fit Resolution Failed! No Resolution Available!"));
    EXPECT_EQ(manager()->getResolutionType(), 104) << "the previous fit stays";

    // The shared manager goes back to continuous layout with one 16:9 entry for each of three
    // definitions, as the tests after this one expect.
    engine::Vector<QLResolution*> standard;
    for (QLResolutionType t : {kQLResolution480x854, kQLResolution720x1280, kQLResolution1080x1920})
        standard.pushBack(QLResolution::create(t));
    manager()->enableContinuousLayout(kQLResolution480x640, kQLResolution480x1152, false);
    manager()->setSupportResolutions(standard);
    EXPECT_TRUE(manager()->isEnableContinuousLayout());
    EXPECT_EQ(manager()->getSupportResolutions().size(), 3u);
}

TEST(QLResolution, TablesAndOutsideIds) {
    // The number 150 lies between two families and is no known type. It gets column 4 rather than
    // 50, and its definition is 0.
    EXPECT_EQ(QLResolutionManager::getFitResolutionType(static_cast<QLResolutionType>(150)), 4);
    EXPECT_EQ(QLResolution::getDefinition(static_cast<QLResolutionType>(150)), 0);
    // A type or definition without a table entry falls back to the 480 x 854 figures: height 854
    // here, and width 480 for definition 9 below.
    EXPECT_FLOAT_EQ(QLResolution::getPortraitHeight(kQLResolutionNone), 854);
    EXPECT_FLOAT_EQ(QLResolution::getPortraitHeight(kQLResolution1620x3506), 3506);
    EXPECT_EQ(QLResolution::getDescription(kQLResolution480x854), "480x854");
    EXPECT_FLOAT_EQ(QLResolution::getPortraitWidth(kQLDefinition1080P), 1080);
    EXPECT_FLOAT_EQ(QLResolution::getPortraitWidth(static_cast<QLDefinitionType>(9)), 480);
    // The list of a definition starts at its first column, 100 + 1.
    EXPECT_EQ(QLResolution::getResolutions(kQLDefinition720P).front(), 101);
    EXPECT_TRUE(QLResolution::getResolutions(kQLDefinitionNone).empty());
    QLResolution a(kQLResolution480x854);
    EXPECT_TRUE(a == &a);
    // The cast gives the null a type, so the comparison that takes a pointer is the one called.
    EXPECT_FALSE(a == static_cast<const QLResolution*>(nullptr));
    a = static_cast<const QLResolution*>(nullptr);
    EXPECT_EQ(a.getResolutionType(), 4) << "a null pointer leaves the box unchanged";
}

TEST(QLResolutionManager, SafeEdgesAreZeroWithoutACutout) {
    // A tall frame alone does not imply a cutout: the edges stay 0 as long as no insets are known.
    uitest::useFrame(1080, 2340);
    EXPECT_FLOAT_EQ(QLResolutionManager::getSafeTopEdge(), 0);
    EXPECT_FLOAT_EQ(QLResolutionManager::getSafeBottomEdge(), 0);
    EXPECT_FLOAT_EQ(QLResolutionManager::getSafeLeftEdge(), 0);
    EXPECT_FLOAT_EQ(QLResolutionManager::getSafeRightEdge(), 0);
}

TEST(QLResNumber, ChoosesTheRunningColumnOrTheNearestOther) {
    const auto R = kQLResolution1620x2880;
    uitest::useFrame(1080, 1920); // column 4
    EXPECT_EQ(QLResNumber(100, kQLResolution480x854).intValue(), 100);
    // The number is brought from a width of 1620 to one of 480: 100 * 480 / 1620 = 29.63, and the
    // int value drops the fraction.
    EXPECT_EQ(QLResNumber(100, R).intValue(), 29);
    {
        // The running height of 854 is 54 away from 800 and 106 away from 960. The second holder
        // is filled in the opposite order, to show that distance decides and not the order of the
        // calls.
        QLResNumber n(60, kQLResolution480x800);
        n.setNumber(80, kQLResolution480x960);
        EXPECT_EQ(n.intValue(), 60) << "854 is nearer to 800 than to 960";
        QLResNumber m(80, kQLResolution480x960);
        m.setNumber(60, kQLResolution480x800);
        EXPECT_EQ(m.intValue(), 60);
    }
    uitest::useFrame(1080, 2340); // column 6
    EXPECT_EQ(QLResNumber(100, kQLResolution480x854).intValue(), 100);
    // 311 * 480 / 1620 = 92.15, read as 92. Once a value for the running column is set it wins,
    // and being given at a width of 480 it is read unscaled.
    QLResNumber worked(311, R);
    EXPECT_EQ(worked.intValue(), 92);
    worked.setNumber(20, kQLResolution480x1039);
    EXPECT_EQ(worked.intValue(), 20);
    EXPECT_EQ(QLResNumber::createIntValue(311, R), 92);
    // A flag has to survive the scaling: 1 * 480 / 1620 is about 0.3, which would be false if it
    // were cut to an int first.
    EXPECT_TRUE(QLResNumber::createBoolValue(true, R));

    // The running height is 720, and both 640 and 800 are 80 away from it.
    uitest::useFrame(480, 720); // column 2: columns 1 and 3 lie at the same distance
    QLResNumber tie(10, kQLResolution480x640);
    tie.setNumber(30, kQLResolution480x800);
    EXPECT_EQ(tie.intValue(), 30) << "a tie goes to the later value";
}

TEST(QLResNumber, WarnsOnEveryReadWithoutAValue) {
    uitest::useFrame(1080, 1920);
    engine::LogCapture log;
    QLResNumber empty;
    // Two reads must give two warnings, so the warning is not limited to the first one.
    EXPECT_EQ(empty.intValue(), 0);
    EXPECT_EQ(empty.floatValue(), 0.0f);
    EXPECT_EQ(log.count("WARNING: QLResNumber can't find number for this resolution!"), 2u);
    QLResNumber cleared(100, kQLResolution480x854);
    // Clearing forgets that a value was set but not the number, so this read warns like an empty
    // holder and yet returns 100.
    cleared.clear();
    EXPECT_EQ(cleared.intValue(), 100) << "the old number is still held";
    EXPECT_EQ(log.count("WARNING: QLResNumber can't find number for this resolution!"), 3u);
}

TEST(QLResValue, ScalesPointsSizesAndRectsButNotTexts) {
    uitest::useFrame(1080, 1920);
    const auto R = kQLResolution1620x2880;
    // Both parts shrink by the same factor, 480 / 1620: 1620 becomes 480 and 810 becomes 240. The
    // height 324 below becomes 96 in the same way.
    engine::Vec2 p = QLResVec2::createVec2Value(engine::Vec2(1620, 810), R);
    EXPECT_FLOAT_EQ(p.x, 480);
    EXPECT_FLOAT_EQ(p.y, 240);
    EXPECT_FLOAT_EQ(QLResSize::createSizeValue(engine::Size(162, 324), R).height, 96);
    EXPECT_FLOAT_EQ(QLResRect::createRectValue(engine::Rect(0, 0, 1620, 1620), R).size.width, 480);
    // A text made of digits is still a text and comes back unchanged.
    EXPECT_EQ(QLResString::createStringValue("1620", R), "1620");
    engine::LogCapture log;
    QLResString empty;
    // An empty holder returns an empty text object, so a caller can use it without a null check.
    // QLLanguageFitString returns null in the same case.
    ASSERT_NE(empty.getString(), nullptr);
    EXPECT_TRUE(empty.getString()->empty());
    EXPECT_TRUE(log.contains("WARNING: QLResString can't find string for this resolution!"));
}

TEST(QLDefNumber, FallsBackToTheLargestDefinitionPresent) {
    uitest::useFrame(1080, 1920); // 1080P
    // Only a 1620P value is present. In pixels of the running 1080P it is 2 * 1080 / 1620 =
    // 1.3333, and in points 2 * 480 / 1620 = 0.5926.
    QLDefNumber n(2.0f, kQLDefinition1620P);
    EXPECT_NEAR(n.floatValueInPixel(), 1.3333f, 1e-4);
    EXPECT_NEAR(n.floatValue(), 0.5926f, 1e-4);
    // A value for the running definition replaces the fallback and is its own pixel value, so 3 is
    // read back exactly.
    n.setNumber(3, kQLDefinition1080P);
    EXPECT_EQ(n.intValueInPixel(), 3);
    EXPECT_NEAR(n.floatValue(), 3 * 480.0f / 1080, 1e-5);

    // Configuration values beyond an int follow the number's rule: saturated, NaN as 0.
    const int kMax = std::numeric_limits<int>::max();
    // Scaled to points this is still about 4.4e11, beyond an int. Converting such a float directly
    // is undefined in C++, so it has to be limited first.
    EXPECT_EQ(QLDefNumber(1e12f, kQLDefinition1080P).intValue(), kMax);
    EXPECT_EQ(QLDefNumber(-1e12f, kQLDefinition1620P).intValueInPixel(), std::numeric_limits<int>::min());
    EXPECT_EQ(QLDefNumber(std::nanf(""), kQLDefinition1080P).intValue(), 0);
    // A float cannot hold 2147483647 and rounds it up to 2147483648, one past the range. A number
    // kept as a float must therefore be limited again to come back as kMax.
    EXPECT_EQ(QLDefNumber::createIntValue(kMax, kQLDefinition480P), kMax);

    engine::LogCapture log;
    QLDefNumber empty;
    EXPECT_EQ(empty.intValue(), 0);
    EXPECT_TRUE(log.contains("WARNING: QLDefNumber can't find number for this definition!"));

    QLDictionary* d = QLDictionary::create();
    // Numbers may arrive as text. D720P is the larger of the two definitions present, so it is the
    // one converted: 720 * 1080 / 720 = 1080. Had D480P been taken, the result would be 0.
    d->setObjectForKey(QLString::create("720"), "D720P");
    d->setObjectForKey(QLDictionary::create(), "D480P"); // neither number nor text: 0
    QLDefNumber fromDictionary(d);
    EXPECT_NEAR(fromDictionary.floatValueInPixel(), 1080.0f, 1e-3) << "720 given for 720P, read in 1080P pixels";
}

TEST(QLDefValue, ReadsPairsFromDefinitionKeys) {
    uitest::useFrame(1080, 1920); // 1080P
    QLDictionary* d = QLDictionary::create();
    // The pair is scaled from 720P to points: 720 * 480 / 720 = 480 and 1280 * 480 / 720 =
    // 853.333.
    d->setObjectForKey(QLString::create("{720,1280}"), "D720P");
    engine::Size s = QLDefSize(d).getSize();
    EXPECT_NEAR(s.width, 480, 1e-3);
    EXPECT_NEAR(s.height, 853.333, 1e-3);

    QLDictionary* points = QLDictionary::create();
    // The y value tells which entry was read: the running 1080P gives 540 * 480 / 1080 = 240,
    // while the larger 1620P entry would give 480. The unusable D480P entry must not disturb the
    // choice.
    points->setObjectForKey(QLString::create("{1080,540}"), "D1080P");
    points->setObjectForKey(QLString::create("{1620,1620}"), "D1620P");
    points->setObjectForKey(QLDictionary::create(), "D480P");
    engine::Vec2 p = QLDefVec2(points).getVec2();
    EXPECT_FLOAT_EQ(p.x, 480) << "the running definition's value";
    EXPECT_FLOAT_EQ(p.y, 240);

    engine::LogCapture log;
    // An empty holder answers with a zero rectangle and a warning.
    EXPECT_TRUE(QLDefRect().getRect().equals(engine::Rect::ZERO));
    EXPECT_TRUE(log.contains("WARNING: QLDefRect can't find rect for this definition!"));
}

TEST(NativeHelpers, AnswerTheirDefaultsWithoutAHost) {
    EXPECT_EQ(QLAppHelper::appVersion(), "");
    EXPECT_FALSE(QLAppHelper::isSupportInAppReview());
    EXPECT_FALSE(QLDeviceHelper::isAndroidCutoutEnabled());
    EXPECT_EQ(QLDeviceHelper::getPlatform(), 100);
    EXPECT_EQ(QLDeviceHelper::getMarketName(), "GooglePlay");
    EXPECT_EQ(Quillo2DVersion(), "Quillo2D 1.1.4");
    QLSystemAlert* alert = QLSystemAlert::create("t", "m");
    // The only button sits at index 0, so index 1 is just past the end. That and a negative index
    // both give null.
    alert->addButton("OK", nullptr);
    EXPECT_EQ(alert->getButton(1), nullptr);
    EXPECT_EQ(alert->getButton(-1), nullptr);
    // The count is compared with its value before the show, so the check does not depend on it
    // starting at zero.
    size_t before = QLSystemAlertHelper_Android::pendingAlertCount();
    alert->show();
    EXPECT_EQ(QLSystemAlertHelper_Android::pendingAlertCount(), before) << "no host method: nothing is shown";
}

namespace {
// The list keeps the order given, which matters because the first of two equally near entries is
// the one chosen.
engine::Vector<QLResolution*> resolutionList(std::initializer_list<QLResolutionType> types) {
    engine::Vector<QLResolution*> list;
    for (QLResolutionType t : types) list.pushBack(QLResolution::create(t));
    return list;
}

// The bounds are set first and the entries last, because setting the entries fits again and must
// see the wide bounds of columns 1 to 7.
void restoreStandardFit() {
    manager()->enableContinuousLayout(kQLResolution480x640, kQLResolution480x1152, false);
    manager()->setSupportResolutions(resolutionList({kQLResolution480x854, kQLResolution720x1280, kQLResolution1080x1920}));
}
} // namespace

TEST(QLResolutionManager, SparseFitGroupsNearAspectsAndBreaksTiesByWidth) {
    // A frame is compared by aspect first and by width second. 1080 x 2340 has an aspect of about
    // 2.17, near the 2.16 of the tall entries and far from 1.78. For 600 x 1067 the widths 480 and
    // 720 are both 120 away, and for 800 x 1422 the width 720 is 80 away against 280 for 1080.
    struct Case {
        float w, h;
        int type;
        const char* why;
    } cases[] = {
        {1080, 1920, 204, "exact size"},
        {1080, 2340, 206, "the two tall entries beat the 16:9 ones; the wider of them is nearer"},
        {600, 1067, 4, "equally far from 480 and 720: the first candidate stays"},
        {800, 1422, 104, "nearest width among the 16:9 entries"},
        {2340, 1080, 206, "a landscape view compares turned sizes"},
    };
    uitest::useFrame(1080, 1920);
    manager()->disableContinuousLayout(false);
    // Three entries are 16:9 and two are tall, so both groups offer a choice of widths.
    manager()->setSupportResolutions(resolutionList({kQLResolution480x854, kQLResolution720x1280, kQLResolution1080x1920,
                                                     kQLResolution480x1039, kQLResolution1080x2338}));
    for (const auto& c : cases) {
        uitest::useFrame(c.w, c.h);
        EXPECT_EQ(manager()->getResolutionType(), c.type) << c.w << "x" << c.h << ": " << c.why;
    }
    restoreStandardFit();
}

TEST(QLResolutionManager, ContinuousFitKeepsToItsBoundsAndItsBaseType) {
    uitest::useFrame(1080, 2340);
    // Only the columns of the two bounds count, not their differing definitions. The frame would
    // fit column 6, so it is held at column 5: type 205 with a design size of 480 x 960.
    manager()->enableContinuousLayout(kQLResolution1080x1800, kQLResolution720x1440, true); // columns 3 to 5
    EXPECT_EQ(manager()->getMinContinuousResolution(), 3);
    EXPECT_EQ(manager()->getMaxContinuousResolution(), 5);
    EXPECT_EQ(manager()->getResolutionType(), 205);
    EXPECT_TRUE(manager()->getDesignResolutionSize().equals(engine::Size(480, 960)));

    manager()->enableContinuousLayout(kQLResolution480x640, kQLResolution480x1152, true);
    // The entries supply the family. With none left the column is still 6, from the frame's
    // aspect, but the scale is 1 although the frame is 1080 wide.
    manager()->setSupportResolutions(engine::Vector<QLResolution*>());
    EXPECT_EQ(manager()->getResolutionType(), 6) << "no entries: the 480P family";
    EXPECT_FLOAT_EQ(manager()->getFitContentScale(), 1.0f);

    // Without a frame there is no aspect to compare: the base type stands.
    restoreStandardFit();
    // The standard entries are back before the frame is taken away, so the result comes from the
    // missing frame alone.
    uitest::useFrame(0, 0);
    EXPECT_EQ(manager()->getResolutionType(), 4);
    EXPECT_TRUE(manager()->getDesignResolutionSize().equals(engine::Size(480, 854)));
    restoreStandardFit();
}
