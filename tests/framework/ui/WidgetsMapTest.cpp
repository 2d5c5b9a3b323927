// The paged map: the loading window, the first screen, loading and unloading around the view
// while scrolling, the cache, holding the scroll at a missing page, and the configuration.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLImageHelper.h"
#include "framework/ui/QLMapLayer.h"
#include "WidgetsTestSupport.h"

using namespace quillo2d;
using widgetstest::WidgetsTest;

namespace {

// The page files are 100 x 100 as well, so with this as the page size page i spans heights 100 i
// to 100 (i + 1), and a content offset of -100 i fills the view with page i alone.
const engine::Size kView(100.0f, 100.0f);

// Writes page images into a scratch folder, builds maps over them and records the maps' callbacks
// in a journal, so a test can check which pages were loaded, shown or unloaded and in what order.
class MapTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        m_root = m_scratch.path();
    }
    void TearDown() override {
        // The image helper is shared between tests, so its decodes are let run out before the base
        // teardown; an answer still pending could otherwise arrive during the next test.
        framesUntil([]() { return QLImageHelper::sharedInstance()->getPendingCount() == 0; });
        WidgetsTest::TearDown();
    }
    // Page files of 100 x 100 pixels; the pages listed in missing are named but never written.
    std::vector<std::string> pageFiles(int count, std::vector<int> missing = {}) {
        std::vector<std::string> files;
        std::vector<unsigned char> rgba(100 * 100 * 4, 200);
        for (int i = 0; i < count; ++i) {
            std::string file = m_root + "page" + std::to_string(i) + ".png";
            bool skip = false;
            for (int m : missing) skip = skip || m == i;
            if (!skip) {
                engine::Image* image = new engine::Image();
                // EXPECT rather than ASSERT, because ASSERT returns without a value and this
                // function has to return one.
                EXPECT_TRUE(image->initWithRawData(rgba.data(), 100, 100, false));
                EXPECT_TRUE(image->saveToFile(file));
                image->release();
            }
            // A missing page keeps its place in the list, so a file's index is still its page
            // number.
            files.push_back(file);
        }
        return files;
    }
    // A map whose callbacks write "<callback>:<page>" into the journal.
    QLMapLayer* journalMap(const std::vector<std::string>& files, const engine::Size& page = kView) {
        QLMapLayer* map = QLMapLayer::create(files, 1.0f, kView, page, engine::Size());
        // The callbacks capture the fixture and ignore the map passed to them, so the journal
        // stays readable after the map is gone.
        map->willLoadPageCallback = [this](QLMapLayer*, int i) { m_journal.push_back("willLoad:" + std::to_string(i)); };
        map->willShowPageCallback = [this](QLMapLayer*, int i) { m_journal.push_back("willShow:" + std::to_string(i)); };
        map->didShowPageCallback = [this](QLMapLayer*, int i) { m_journal.push_back("didShow:" + std::to_string(i)); };
        map->didUnloadPageCallback = [this](QLMapLayer*, int i) { m_journal.push_back("unload:" + std::to_string(i)); };
        return map;
    }
    bool journalHas(const std::string& entry) const {
        for (const auto& e : m_journal)
            if (e == entry) return true;
        return false;
    }
    // Gives the pages the map reports as displayed, in ascending order. Each is also checked
    // against the page's own flag; a disagreement fails the test without stopping it.
    std::vector<int> displayed(QLMapLayer* map) const {
        std::vector<int> pages;
        for (int i = 0; i < map->getNumberOfPage(); ++i)
            if (map->isPageDisplayed(i)) {
                EXPECT_TRUE(map->getPage(i)->isDisplayed()) << i;
                pages.push_back(i);
            }
        return pages;
    }

    testsupport::ScratchFolder m_scratch{"map"};
    std::string m_root;
    std::vector<std::string> m_journal;
};

} // namespace

// The window holds seven pages in these cases. At offset -510 the view covers heights 510 to 610,
// so pages 5 and 6; of the five places left, two go below and three above, which gives 3 to 9.
TEST_F(MapTest, LoadingWindowSpansTheCachePagesAroundThoseInView) {
    struct Case {
        const char* name;
        float pageHeight, viewHeight, offset;
        int first, last;
    } cases[] = {
        {"pages 5 and 6 in view", 100, 100, -510, 3, 9},
        {"page 6's bottom at the top edge", 100, 100, -500, 2, 8},
        {"bottom of the map", 600, 800, 0, 0, 6},
        {"top of the map", 100, 100, -2900, 23, 29},
    };
    // No page has a file here, because the window depends on page numbers and heights alone.
    std::vector<std::string> files(30, "none.png");
    for (const auto& c : cases) {
        QLMapLayer* map = QLMapLayer::create(files, 1.0f, engine::Size(100.0f, c.viewHeight),
                                             engine::Size(100.0f, c.pageHeight), engine::Size());
        // The container is moved directly instead of through setContentOffset, so the window
        // checked below comes from the explicit checkLoadPages call.
        map->getContainer()->setPosition(engine::Vec2(0.0f, c.offset));
        map->checkLoadPages();
        // At -500 the view ends at exactly 600, where page 6 begins. Touching does not count as
        // being in view, so the window is 2 to 8, three pages on each side of page 5. At the map's
        // ends the window is shifted, not cut, and still holds seven pages.
        EXPECT_EQ(map->getFirstIndex(), c.first) << c.name;
        EXPECT_EQ(map->getLastIndex(), c.last) << c.name;
    }
}

// Centring height y in a view 100 high asks for the offset 50 - y. For 450 that is -400; for 40 it
// would be 10, held at 0; for 990 it would be -940, held at 100 - 1000 = -900.
TEST_F(MapTest, FirstScreenCentresThePositionWithinTheMapsEnds) {
    std::vector<std::string> files(10, "none.png");
    struct Case {
        float y, offset;
    } cases[] = {{40, 0}, {50, 0}, {450, -400}, {990, -900}};
    for (const auto& c : cases) {
        QLMapLayer* map = QLMapLayer::create(files, 1.0f, kView, kView, engine::Size());
        map->initPages(engine::Vec2(50.0f, c.y));
        EXPECT_FLOAT_EQ(map->getContentOffset().y, c.offset) << c.y;
    }
}

TEST_F(MapTest, FirstScreenShowsItsPagesAtOnceAndOnlyThoseThatLoaded) {
    QLMapLayer* map = journalMap(pageFiles(10, {2}));
    // No frame runs between this call and the checks, so the first screen has to load its pages
    // within the call and not through the queued decodes that scrolling uses.
    map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
    EXPECT_EQ(map->getParent(), m_scene);
    EXPECT_EQ(displayed(map), std::vector<int>({0, 1, 3, 4, 5, 6}));
    // A page that fails to load is announced with willShow but gets no didShow, so the two
    // callbacks are not guaranteed to come in pairs.
    EXPECT_TRUE(journalHas("willShow:2"));
    EXPECT_FALSE(journalHas("didShow:2"));
    EXPECT_EQ(m_journal[0], "willLoad:0");
    EXPECT_EQ(m_journal[1], "willShow:0");
    EXPECT_EQ(m_journal[2], "didShow:0");
    engine::Sprite* page3 = map->getPage(3)->getSprite();
    ASSERT_NE(page3, nullptr);
    EXPECT_EQ(page3->getParent(), map->getContainer());
    // x is half the page width, and y is the height of the three pages below it, 3 * 100.
    EXPECT_EQ(page3->getPosition(), engine::Vec2(50.0f, 300.0f));
}

TEST_F(MapTest, ScrollingLoadsPagesEnteringTheWindowAndUnloadsThoseLeavingIt) {
    QLMapLayer* map = journalMap(pageFiles(12));
    map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
    m_journal.clear();

    // View over pages 3 and 4: the window moves from 0..6 to 1..7.
    map->setContentOffset(engine::Vec2(0.0f, -350.0f), false);
    // No willShow for page 7 yet: a page entering the window by scrolling is decoded in the
    // background, while the page leaving is unloaded within the same call.
    EXPECT_EQ(m_journal, std::vector<std::string>({"unload:0", "willLoad:7"}));
    EXPECT_TRUE(map->getPage(7)->isLoading());
    EXPECT_TRUE(map->isPageCached(0));
    // Page 7 begins at 700 and the view ends at 450, so the finished decode makes the page loaded
    // without displaying it.
    ASSERT_TRUE(framesUntil([&]() { return map->getPage(7)->isLoaded(); }));
    // Too far above the view to be shown yet.
    EXPECT_FALSE(map->getPage(7)->isDisplayed());

    // Page 7 comes near the view: shown once a scroll finds the window short of a page.
    map->setContentOffset(engine::Vec2(0.0f, -600.0f), false);
    // The first two scrolls each move the window, to 3..9 and then to 4..10, and page 7 stays
    // hidden even though the view now reaches 701.
    map->setContentOffset(engine::Vec2(0.0f, -601.0f), false);
    EXPECT_FALSE(map->isPageDisplayed(7));
    // This scroll leaves the window at 4..10, and it is such a call, with nothing to load or
    // unload, that shows the page already waiting in it.
    map->setContentOffset(engine::Vec2(0.0f, -602.0f), false);
    EXPECT_TRUE(map->isPageDisplayed(7));
    EXPECT_TRUE(journalHas("willShow:7"));
    EXPECT_TRUE(journalHas("didShow:7"));
    EXPECT_EQ(map->getFirstIndex(), 4);
    EXPECT_FALSE(map->getPage(0)->isLoaded());
    EXPECT_EQ(map->getPage(0)->getSprite(), nullptr);
}

TEST_F(MapTest, APageBackWithinTheCacheShowsAgainWithoutADecode) {
    QLMapLayer* map = journalMap(pageFiles(12));
    map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
    // Kept to compare addresses later: the same sprite coming back proves that the page was taken
    // from the cache and not built again.
    engine::Sprite* sprite = map->getPage(0)->getSprite();
    map->setContentOffset(engine::Vec2(0.0f, -350.0f), false);
    // Page 7 has to finish first, so that the journal cleared next records the effects of the
    // scroll back and nothing of an older load.
    ASSERT_TRUE(framesUntil([&]() { return !map->getPage(7)->isLoading(); }));
    m_journal.clear();

    map->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    EXPECT_FALSE(map->getPage(0)->isLoading());
    EXPECT_TRUE(map->isPageDisplayed(0));
    EXPECT_EQ(map->getPage(0)->getSprite(), sprite);
    // Showing a page again takes it out of the cache, so a page is not both cached and displayed.
    EXPECT_FALSE(map->isPageCached(0));
    // The load and both show callbacks come within the one call. Page 0 is handled before page 7
    // here, and its unload came before page 7's load on the way up, so both journals run in
    // ascending page number.
    EXPECT_EQ(m_journal, std::vector<std::string>({"willLoad:0", "willShow:0", "didShow:0", "unload:7"}));
}

TEST_F(MapTest, AnImageArrivingAfterItsPageLeftTheWindowIsNotShown) {
    QLMapLayer* map = journalMap(pageFiles(12));
    map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
    map->setContentOffset(engine::Vec2(0.0f, -350.0f), false);
    ASSERT_TRUE(map->getPage(7)->isLoading());
    // Scrolling back before any frame has run takes page 7 out of the window while its decode is
    // still queued; the page must stop loading at once, not when the answer comes.
    map->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    EXPECT_FALSE(map->getPage(7)->isLoading());
    ASSERT_TRUE(framesUntil([]() { return QLImageHelper::sharedInstance()->getPendingCount() == 0; }));
    // Two more frames give an answer that has left the queue time to be delivered, so the checks
    // below do not pass just by being early.
    frames(2);
    EXPECT_FALSE(map->getPage(7)->isLoaded());
    EXPECT_FALSE(journalHas("willShow:7"));

    // An answer that still reaches an unloaded page is dropped.
    engine::Image* image = new engine::Image();
    std::vector<unsigned char> rgba(4, 255);
    image->initWithRawData(rgba.data(), 1, 1, false);
    map->getPage(7)->didLoadImage(image);
    // Gives up the test's own reference; the page must not depend on it.
    image->release();
    EXPECT_FALSE(map->getPage(7)->isLoaded());
}

TEST_F(MapTest, DraggingTowardsAPageThatIsNotThereStopsOnePointShortOfIt) {
    QLMapLayer* map = journalMap(pageFiles(10, {2}));
    map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
    frames(1);
    touchBegan(1, 50, 90);
    touchMoved(1, 50, 10);
    EXPECT_FLOAT_EQ(map->getContentOffset().y, -80.0f);
    // The finger has now travelled 150 points, but page 2 begins at 200 and the view's top may
    // reach 199 at most, which is an offset of -99.
    touchMoved(1, 50, -60);
    // Page 2's bottom one point above the view's top.
    EXPECT_FLOAT_EQ(map->getContentOffset().y, -99.0f);
    touchMoved(1, 50, -90);
    EXPECT_FLOAT_EQ(map->getContentOffset().y, -99.0f);
    // The map follows each step of the finger and not its distance from the start: 40 points back
    // from the held -99 gives -59 at once, without first making up the travel lost at the stop.
    touchMoved(1, 50, -50);
    EXPECT_FLOAT_EQ(map->getContentOffset().y, -59.0f);
    touchEnded(1, 50, -50);
    // Ends any coasting begun by the release, so the map is at rest when the test ends.
    map->stopScrollDecelerating();
}

TEST_F(MapTest, ConfigurationFileGivesPagesSizesAndWindow) {
    std::vector<std::string> files = pageFiles(3);
    struct Case {
        const char* name;
        std::string body; // inside the root dictionary; empty name for an unreadable file
        int pages;
        int cache;
        float pageHeight;
    } cases[] = {
        {"no images", "<key>NumOfCache</key><integer>5</integer>", 0, 5, widgetstest::kHeight},
        {"images, non-strings skipped",
         "<key>Images</key><array><string>" + files[0] + "</string><integer>3</integer><string>" + files[1] +
             "</string></array><key>PageSize</key><dict><key>D480P</key><string>{100,200}</string></dict>",
         2, 7, 200.0f},
        {"cache that is not a number", "<key>NumOfCache</key><string>many</string>", 0, 7, widgetstest::kHeight},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so each create has to read it afresh.
        std::string path = m_root + "map.plist";
        uitest::writeFile(path, uitest::stringTable(c.body));
        QLMapLayer* map = QLMapLayer::create(path);
        ASSERT_NE(map, nullptr) << c.name;
        EXPECT_EQ(map->getNumberOfPage(), c.pages) << c.name;
        // Without a usable number the cache falls back to 7; a string in its place counts as
        // absent. Without a page size the pages take the window's height.
        EXPECT_EQ(map->getNumberOfCache(), c.cache) << c.name;
        EXPECT_FLOAT_EQ(map->getPageSize().height, c.pageHeight) << c.name;
        EXPECT_EQ(map->getBoundSize(), director()->getWinSize()) << c.name;
    }
    // A missing file still gives a map, with no pages and the window's size as page size, so
    // callers need not expect null.
    QLMapLayer* unreadable = QLMapLayer::create(m_root + "absent.plist");
    ASSERT_NE(unreadable, nullptr);
    EXPECT_EQ(unreadable->getNumberOfPage(), 0);
    EXPECT_EQ(unreadable->getPageSize(), director()->getWinSize());
}

TEST_F(MapTest, AMapFreedWhileItsPagesDecodeIsNotCalledBack) {
    {
        QLMapLayer* map = journalMap(pageFiles(12));
        map->showInNode(m_scene, engine::Vec2(50.0f, 50.0f));
        map->setContentOffset(engine::Vec2(0.0f, -350.0f), false);
        ASSERT_TRUE(map->getPage(7)->isLoading());
        // The map may be destroyed from here on, so its pointer is not used again and the inner
        // scope ends with it.
        map->removeFromParent();
    }
    frames(1);
    ASSERT_TRUE(framesUntil([]() { return QLImageHelper::sharedInstance()->getPendingCount() == 0; }));
    // The journal belongs to the fixture, so a late callback would show up here as an entry.
    EXPECT_FALSE(journalHas("willShow:7"));
}
