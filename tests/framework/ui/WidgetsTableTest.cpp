// The table view: row geometry, loading and reuse of cells, presses, and the scroll menu.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Touch.h"
#include "framework/ui/QLScrollMenu.h"
#include "framework/ui/QLTableLayer.h"
#include "framework/ui/QLTableLayerCell.h"
#include "WidgetsTestSupport.h"

using namespace quillo2d;
using widgetstest::WidgetsTest;

namespace {

const char* const kCellId = "row";

// Rows of one kind; heights from a list (the rest uniform) and a count of cells it had to make.
class Rows : public QLTableLayerDataSource, public QLTableLayerDelegate {
public:
    explicit Rows(int count) : m_count(count) {}
    int tableLayerNumberOfRows(QLTableLayer*) override { return m_count; }
    // A new cell is made only when the table has none to hand back, so `created` measures how well
    // cells are reused. The tag is written on both paths because a reused cell still carries the
    // number of the row it showed before; `visibleRows` checks that tag.
    QLTableLayerCell* tableLayerCellForRow(QLTableLayer* table, unsigned int row) override {
        QLTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
        if (!cell) {
            cell = QLTableLayerCell::create(kCellId);
            ++created;
        }
        cell->setTag(static_cast<int>(row));
        return cell;
    }
    // Rows past the end of `heights` answer `m_uniform`. With the list left empty, row 0 answers
    // `kQLTableLayerRowSameHeight` and the table uses its own row height, 44 in these tests.
    float tableLayerHeightForRow(QLTableLayer*, unsigned int row) override {
        return row < heights.size() ? heights[row] : m_uniform;
    }
    void tableLayerDidSelectRow(QLTableLayer*, int row) override { selected.push_back(row); }

    void setCount(int count) { m_count = count; }
    std::vector<float> heights;
    float m_uniform = kQLTableLayerRowSameHeight;
    int created = 0;
    std::vector<int> selected;

private:
    int m_count;
};

QLTableLayer* tableIn(engine::Node* parent, Rows* rows, float height = 300.0f) {
    QLTableLayer* table = QLTableLayer::create(engine::Size(200.0f, height), rows);
    table->setDelegate(rows);
    parent->addChild(table);
    return table;
}

// Rows in view, as the cells placed in the container say.
std::vector<int> visibleRows(QLTableLayer* table, unsigned int rows) {
    std::vector<int> shown;
    // `cellForRow` gives null for a row without a placed cell, so the rows collected are those in
    // view, in ascending order. The tag check catches a cell that was reused but not filled again
    // for its new row.
    for (unsigned int row = 0; row < rows; ++row)
        if (QLTableLayerCell* cell = table->cellForRow(static_cast<int>(row))) {
            EXPECT_EQ(cell->getTag(), static_cast<int>(row));
            EXPECT_EQ(cell->getParent(), table->getContainer());
            shown.push_back(static_cast<int>(row));
        }
    return shown;
}

} // namespace

// Three rows need 3 * 44 = 132 points, less than the view's 300, so the content is 301 high.
// Showing its top then takes an offset of 300 - 301 = -1.
TEST_F(WidgetsTest, TableThreeShortRowsSitAtTheTopOfAContentOnePointTallerThanTheView) {
    Rows rows(3);
    QLTableLayer* table = tableIn(m_scene, &rows);
    EXPECT_EQ(table->getScrollSize(), engine::Size(200.0f, 301.0f));
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -1.0f);
    EXPECT_EQ(visibleRows(table, 3), std::vector<int>({0, 1, 2}));
    // Content y grows upwards and a cell's position is its lower edge, so row 0 ends at 301 and
    // starts at 257.
    EXPECT_EQ(table->cellForRow(0)->getPosition(), engine::Vec2(0.0f, 301.0f - 44.0f));
    EXPECT_EQ(table->cellForRow(2)->getContentSize(), engine::Size(200.0f, 44.0f));

    // Without a data source the table is empty and still one point taller than its view.
    QLTableLayer* empty = QLTableLayer::create(engine::Size(200.0f, 300.0f));
    m_scene->addChild(empty);
    EXPECT_EQ(empty->getScrollSize().height, 301.0f);
    EXPECT_EQ(empty->getVisibleCellCount(), 0u);
}

// In the first case the -1 of row 0 makes the table ignore the two 100s: ten rows of 44 give 440,
// and row 1 starts below row 0 at 396. In the second, 100 + 50 + 25 and seven rows of 44 give 483,
// with the top of row 1 at 483 - 100 = 383.
TEST_F(WidgetsTest, TableRowHeightsFromTheDataSourceUnlessRowZeroAsksForUniformRows) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        float contentHeight;
        float rowOneTop; // content y of row 1's top
    } cases[] = {
        {"uniform when row 0 answers -1", {-1.0f, 100.0f, 100.0f}, 44.0f * 10, 44.0f * 10 - 44.0f},
        {"heights of their own", {100.0f, 50.0f, 25.0f}, 100.0f + 50.0f + 25.0f + 7 * 44.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Rows rows(10);
        rows.heights = c.heights;
        // Rows 3 to 9 lie past the listed heights; they must answer a real height here, not the
        // marker for uniform rows.
        rows.m_uniform = 44.0f;
        QLTableLayer* table = tableIn(m_scene, &rows);
        EXPECT_FLOAT_EQ(table->getScrollSize().height, c.contentHeight) << c.name;
        QLTableLayerCell* one = table->cellForRow(1);
        ASSERT_NE(one, nullptr) << c.name;
        float top = one->getPositionY() + one->getContentSize().height;
        // A `rowOneTop` of 0 stands for "below a row 0 that is 100 high", worked out from the
        // content height.
        float expected = c.rowOneTop > 0.0f ? c.rowOneTop : c.contentHeight - 100.0f;
        EXPECT_FLOAT_EQ(top, expected) << c.name;
        // `rows` ends with this pass of the loop, so the table that calls it has to leave the
        // scene first.
        table->removeFromParent();
    }
    QLTableLayer* table = QLTableLayer::create(engine::Size(200.0f, 300.0f));
    // A height of zero or less is raised to one point.
    for (float height : {0.0f, -5.0f}) {
        table->setRowHeight(height);
        EXPECT_FLOAT_EQ(table->getRowHeight(), 1.0f) << height;
    }
}

// Loading must cost cells for the rows in view, not for the row count: 300 / 44 is about 6.8,
// hence seven cells out of ten thousand rows.
TEST_F(WidgetsTest, TableOfTenThousandRowsReusesItsCellsWhileScrolling) {
    const int count = 10000;
    Rows rows(count);
    QLTableLayer* table = tableIn(m_scene, &rows);
    float height = table->getScrollSize().height;
    EXPECT_FLOAT_EQ(height, 44.0f * count);
    // 300 points show rows 0..6 (row 6 in part).
    EXPECT_EQ(visibleRows(table, 10), std::vector<int>({0, 1, 2, 3, 4, 5, 6}));

    int madeAtLoad = rows.created;
    // A row at a time: each row entering takes the cell that left at the refresh before.
    for (float y = 300.0f - height; y < -300.0f; y += 44.0f) table->setContentOffset(engine::Vec2(0.0f, y), false);
    // The one extra cell is for the first step, when a row enters before any cell has been given
    // back. A 300 point window can touch at most eight rows of 44, which bounds the visible count
    // as well.
    EXPECT_LE(rows.created, madeAtLoad + 1);
    EXPECT_LE(table->getVisibleCellCount(), 8u);

    // At offset -1 the view covers content y 1 to 301. Row 9999 lies at 0..44 and row 9993 at
    // 264..308, so seven rows show; row 9992 begins at 308, just out of view.
    table->setContentOffset(engine::Vec2(0.0f, -1.0f), false);
    std::vector<int> shown;
    for (int row = count - 8; row < count; ++row)
        if (table->cellForRow(row)) shown.push_back(row);
    EXPECT_EQ(shown, std::vector<int>({9993, 9994, 9995, 9996, 9997, 9998, 9999}));
    EXPECT_FLOAT_EQ(table->cellForRow(9999)->getPositionY(), 0.0f);
}

// With 98 rows the content is 4312 high and the lowest offset -4012, so -3900 is still in range
// and stays. With 50 rows the lowest is 300 - 2200 = -1900; -3900 now lies beyond it and the table
// goes back to row 0.
TEST_F(WidgetsTest, TableReloadKeepsAValidOffsetAndOtherwiseShowsTheTop) {
    Rows rows(100);
    QLTableLayer* table = tableIn(m_scene, &rows);
    // Near the end: the lowest offset is 300 - 4400.
    table->setContentOffset(engine::Vec2(0.0f, -3900.0f), false);
    rows.setCount(98);
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -3900.0f);
    rows.setCount(50);
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 300.0f - 50 * 44.0f);
    EXPECT_NE(table->cellForRow(0), nullptr);
}

// Each case presses row 1, moves by (dx, dy) and releases. Six points of vertical travel drop the
// press without a report, while 30 points sideways still count as a tap. A row that was selected
// before the press stays selected after it.
TEST_F(WidgetsTest, TablePressHighlightsTheRowAndASmallVerticalTravelCancelsIt) {
    struct Case {
        const char* name;
        float dx, dy;
        bool selectedBefore;
        std::vector<int> reported;
        bool selectedAfter;
    } cases[] = {
        {"a tap", 0, 0, false, {1}, false},
        {"6 points up", 0, 6, false, {}, false},
        {"sideways", 30, 0, false, {1}, false},
        {"selected before", 0, 0, true, {1}, true},
    };
    for (const auto& c : cases) {
        Rows rows(20);
        QLTableLayer* table = tableIn(m_scene, &rows);
        frames(1);
        QLTableLayerCell* cell = table->cellForRow(1);
        ASSERT_NE(cell, nullptr) << c.name;
        // The test supplies the highlight node itself so that it can read the opacity once the
        // fade has run.
        engine::Node* highlight = engine::Node::create();
        cell->setSelectedBGNode(highlight);
        cell->setSelected(c.selectedBefore, false);
        // Row 1 spans 212..256 of the view (300 high, its top row at the top).
        touchBegan(1, 100, 230);
        EXPECT_EQ(table->getPressedRow(), 1) << c.name;
        EXPECT_TRUE(cell->getIsSelected()) << c.name;
        touchMoved(1, 100 + c.dx, 230 + c.dy);
        touchEnded(1, 100 + c.dx, 230 + c.dy);
        // The release would coast the list on; the highlight's fade is what is watched here.
        table->stopScrollDecelerating();
        EXPECT_EQ(rows.selected, c.reported) << c.name;
        EXPECT_EQ(cell->getIsSelected(), c.selectedAfter) << c.name;
        EXPECT_EQ(table->getPressedRow(), -1) << c.name;
        // 40 frames are about 0.67 s of scene time, enough for the highlight to fade out
        // completely.
        frames(40);
        EXPECT_EQ(highlight->getOpacity(), c.selectedAfter ? 255 : 0) << c.name;
        // The table goes before the `rows` and `cell` of this case do, and the next case finds the
        // scene without it.
        table->removeFromParent();
        frames(1);
    }
}

TEST_F(WidgetsTest, ScrollMenuTurnsAMovedPressIntoAScrollAndIgnoresTouchesOutsideItsClip) {
    Rows rows(20);
    QLScrollLayer* scroll = QLScrollLayer::create(engine::Size(200.0f, 300.0f), engine::Size(200.0f, 1000.0f));
    m_scene->addChild(scroll);
    QLScrollMenu* menu = QLScrollMenu::create();
    scroll->addChild(menu);
    int activated = 0;
    // All buttons share one counter, so `isSelected` is what tells which button a touch has
    // reached.
    auto button = [&](float y) {
        engine::MenuItem* item = engine::MenuItem::create([&activated](engine::Ref*) { ++activated; });
        item->setContentSize(engine::Size(100.0f, 40.0f));
        item->setPosition(engine::Vec2(100.0f, y));
        menu->addChild(item);
        return item;
    };
    engine::MenuItem* inView = button(100.0f);
    engine::MenuItem* hidden = button(500.0f); // above the 300-high frame
    frames(1);

    touchBegan(1, 100, 100);
    EXPECT_TRUE(inView->isSelected());
    touchEnded(1, 100, 100);
    EXPECT_EQ(activated, 1);

    // Moving 5 points lets go of the button; the scroll layer under it takes the drag.
    touchBegan(2, 100, 100);
    touchMoved(2, 100, 95);
    EXPECT_FALSE(inView->isSelected());
    touchMoved(2, 100, 60);
    touchEnded(2, 100, 60);
    EXPECT_EQ(activated, 1);
    // The finger went down from y 100 to 60 and the content followed it, which makes the offset
    // negative.
    EXPECT_LT(scroll->getContentOffset().y, 0.0f);
    // Two seconds of frames let the scroll come to rest, so no leftover motion disturbs the offset
    // set next.
    frames(120);

    // The hidden button lies where the frame does not reach: at y 500 on screen, the content
    // back at offset 0.
    scroll->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    touchBegan(3, 100, 500);
    EXPECT_FALSE(hidden->isSelected());
    touchEnded(3, 100, 500);
    EXPECT_EQ(activated, 1);
    // A touch outside the frame must not leave the menu stuck: the next press on the visible
    // button still activates it.
    touchBegan(4, 100, 100);
    touchEnded(4, 100, 100);
    EXPECT_EQ(activated, 2);
}
