/*
 * Shows a data source's rows as cells, creating only those that meet the view. reloadData asks for
 * the row count and heights and sizes the container; refreshVisibleCells then compares the rows in
 * view with the cells on display, requests the new ones and puts the departed ones into a pool by
 * reuse identifier. Rows are measured downwards from the content's top while node positions grow
 * upwards, so the code converts with height - distance. A touch highlights the cell under it, and
 * the delegate hears of the row on release unless the press became a scroll.
 */
#include "framework/ui/QLTableLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Touch.h"

namespace quillo2d {

namespace {
constexpr float kDefaultRowHeight = 44.0f;
constexpr float kMinRowHeight = 1.0f;
// A press that travels further than this vertically becomes a scroll.
constexpr float kPressCancelDistance = 5.0f;
} // namespace

QLTableLayer::QLTableCellRowInfo* QLTableLayer::QLTableCellRowInfo::create(float start, float end) {
    return create(start, end, 0);
}

QLTableLayer::QLTableCellRowInfo* QLTableLayer::QLTableCellRowInfo::create(float start, float end, int row) {
    return engine::createAutoreleased<QLTableCellRowInfo>(start, end, row);
}

QLTableLayer* QLTableLayer::create(const engine::Size& viewSize) {
    return create(viewSize, nullptr);
}

QLTableLayer* QLTableLayer::create(const engine::Size& viewSize, QLTableLayerDataSource* dataSource) {
    return engine::createAutoreleased<QLTableLayer>(viewSize, dataSource);
}

QLTableLayer::QLTableLayer() = default;
QLTableLayer::~QLTableLayer() = default;

bool QLTableLayer::init(const engine::Size& size) {
    return init(size, nullptr);
}

bool QLTableLayer::init(const engine::Size& size, QLTableLayerDataSource* dataSource) {
    if (!QLScrollLayer::init(size, size)) return false;
    setDirection(DirectionVertical);
    m_rowHeight = kDefaultRowHeight;
    m_numberOfRows = 0;
    m_dataSource = dataSource;
    return true;
}

void QLTableLayer::onEnter() {
    QLClipLayer::onEnter();
    reloadData();
}

void QLTableLayer::setRowHeight(float height) {
    // getVisibleCellRowInfo divides by the row height, so zero and negative values become 1.
    m_rowHeight = height > 0.0f ? height : kMinRowHeight;
    // Outside a parent the reload waits for onEnter, which does it anyway.
    if (getParent()) reloadData();
}

void QLTableLayer::reloadData() {
    if (!m_container) return;
    unsigned int oldRows = m_numberOfRows;
    int rows = m_dataSource ? m_dataSource->tableLayerNumberOfRows(this) : 0;
    // A negative count is taken as no rows.
    m_numberOfRows = rows > 0 ? static_cast<unsigned int>(rows) : 0;
    m_rowInfos.clear();

    // Row 0 is asked only when it exists: a data source may index its rows with it.
    float total = m_rowHeight * static_cast<float>(m_numberOfRows);
    // A height of zero or more for row 0 selects individual heights for the whole table; a
    // negative one keeps m_rowHeight for every row and leaves m_rowInfos empty.
    if (m_dataSource && m_numberOfRows > 0 && m_dataSource->tableLayerHeightForRow(this, 0) >= 0.0f) {
        m_rowInfos.reserve(m_numberOfRows);
        float start = 0.0f;
        for (unsigned int row = 0; row < m_numberOfRows; ++row) {
            float end = start + m_dataSource->tableLayerHeightForRow(this, row);
            m_rowInfos.pushBack(QLTableCellRowInfo::create(start, end, static_cast<int>(row)));
            // Each row starts where the last one ended: heights of 40 and 60 give 0 to 40 and 40
            // to 100. The search in getVisibleCellRowInfo relies on these ends rising.
            start = end;
        }
        total = start;
    }

    // Always a point taller than the view, so that even a short list can be pulled.
    float viewHeight = m_boundSize.height;
    float height = std::max(total, viewHeight + 1.0f);
    m_container->setContentSize(engine::Size(m_boundSize.width, height));
    // The offset at which the content's top meets the view's top: a view of 300 with rows of 100
    // in all gives a height of 301 and an offset of -1.
    float lowest = viewHeight - height;
    // The first load starts at the top, and so does a table whose content has shrunk until its top
    // would hang below the view's. Otherwise the offset stays as it was.
    if (oldRows == 0 || m_container->getPositionY() < lowest) m_container->setPosition(engine::Vec2(0.0f, lowest));
    refreshVisibleCells(true);
}

engine::Vector<QLTableLayer::QLTableCellRowInfo*> QLTableLayer::getVisibleCellRowInfo() {
    engine::Vector<QLTableCellRowInfo*> visible;
    if (!m_container || m_numberOfRows == 0) return visible;
    float height = m_container->getContentSize().height;
    float viewHeight = m_boundSize.height;
    float y = m_container->getPositionY();
    // The view's lower edge in the container's coordinates.
    float viewBottom = -y;

    if (m_rowInfos.empty()) {
        // The numerator is how far the top has been scrolled away. With a height of 1000, an
        // offset of -700, a view of 200 and rows of 50 it is 100, so row 2 is first, and the loop
        // ends after row 6, whose top at 700 just touches the view's bottom. Pulling the content
        // down past its top makes it negative, hence the clamp.
        int first = static_cast<int>((height + y - viewHeight) / m_rowHeight);
        if (first < 0) first = 0;
        for (unsigned int row = static_cast<unsigned int>(first);
             row < m_numberOfRows && height - m_rowHeight * static_cast<float>(row) >= viewBottom; ++row) {
            visible.pushBack(QLTableCellRowInfo::create(
                m_rowHeight * static_cast<float>(row), m_rowHeight * static_cast<float>(row + 1),
                static_cast<int>(row)));
        }
        return visible;
    }

    // The view's top as a distance from the content's top.
    float topDistance = height - (viewHeight - y);
    size_t first = 0;
    if (topDistance > 0.0f) {
        const std::vector<QLTableCellRowInfo*>& infos = m_rowInfos.data();
        // Finds the first row that ends at or below the view's top: with rows ending at 40 and
        // 100, a distance of 50 gives the second.
        auto found = std::lower_bound(infos.begin(), infos.end(), topDistance,
                                      [](const QLTableCellRowInfo* info, float value) { return info->getEnd() < value; });
        if (found == infos.end() || (*found)->getStart() > topDistance) return visible;
        first = static_cast<size_t>(found - infos.begin());
    }
    for (size_t i = first; i < m_rowInfos.size(); ++i) {
        QLTableCellRowInfo* info = m_rowInfos.at(i);
        // Rows are in order from the top, so the first one that starts below the view ends the
        // search.
        if (height - info->getStart() < viewBottom) break;
        visible.pushBack(info);
    }
    return visible;
}

void QLTableLayer::refreshVisibleCells(bool reset) {
    if (!m_container) return;
    engine::Vector<QLTableCellRowInfo*> rows = getVisibleCellRowInfo();
    // Starts as every cell on display; rows still in view are taken out below, and what remains
    // has left.
    engine::IntMap<QLTableLayerCell*> leaving = m_visibleCells;
    m_visibleCells.clear();
    if (reset) m_reusableCells.clear();

    float height = m_container->getContentSize().height;
    for (QLTableCellRowInfo* info : rows) {
        QLTableLayerCell* kept = leaving.at(info->getRow());
        // A kept cell is neither requested nor placed again, so any change of heights needs a
        // refresh with reset set, as reloadData does.
        if (kept && !reset) {
            m_visibleCells.insert(info->getRow(), kept);
            leaving.erase(info->getRow());
            continue;
        }
        if (!m_dataSource) continue;
        QLTableLayerCell* cell = m_dataSource->tableLayerCellForRow(this, static_cast<unsigned int>(info->getRow()));
        if (!cell) continue;
        // Turns the distance from the top into a lower edge: in a content height of 301, a row
        // from 40 to 100 sits at 201.
        cell->setPosition(engine::Vec2(0.0f, height - info->getEnd()));
        cell->setContentSize(engine::Size(m_boundSize.width, std::fabs(info->getEnd() - info->getStart())));
        // A cell from the pool was detached when it left, while one handed back during a reload
        // may still be attached and must not be added twice.
        if (cell->getParent() != m_container) m_container->addChild(cell);
        m_visibleCells.insert(info->getRow(), cell);
    }

    // Cleared only after the data source has had its chance to dequeue. The pool then holds just
    // the cells leaving in this refresh, which can be reused from the next one on.
    m_reusableCells.clear();
    for (const auto& entry : leaving) {
        QLTableLayerCell* cell = entry.second;
        // A data source may hand the same cell back for another row; it stays on display then.
        bool shownAgain = false;
        for (const auto& visible : m_visibleCells)
            if (visible.second == cell) shownAgain = true;
        if (shownAgain) continue;
        QLArray* cells = m_reusableCells.at(cell->getReuseIdentifier());
        if (!cells) {
            cells = QLArray::create();
            m_reusableCells.insert(cell->getReuseIdentifier(), cells);
        }
        cells->add(cell);
        // The cell goes into the pool first, so the pool already holds it when the container lets
        // go.
        m_container->removeChild(cell, true);
    }
}

QLTableLayerCell* QLTableLayer::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    QLArray* cells = m_reusableCells.at(identifier);
    if (!cells || cells->empty()) return nullptr;
    auto* cell = engine::refCast<QLTableLayerCell>(cells->objectAtIndex(0));
    if (!cell) return nullptr;
    // Keeps the cell alive across its removal from the array; the autorelease then hands it to the
    // caller without ownership.
    cell->retain();
    cells->removeAtIndex(0);
    cell->autorelease();
    return cell;
}

// Knows only the rows on display; callers have to expect null for the rest.
QLTableLayerCell* QLTableLayer::cellForRow(int row) {
    return m_visibleCells.at(row);
}

void QLTableLayer::containerDidScroll() {
    refreshVisibleCells(false);
}

// --- touches -----------------------------------------------------------------------------------

bool QLTableLayer::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!QLScrollLayer::onTouchBegan(touch, event)) return false;
    for (const auto& entry : m_visibleCells) {
        QLTableLayerCell* cell = entry.second;
        engine::Vec2 local = cell->convertToNodeSpace(touch->getLocation());
        const engine::Size& size = cell->getContentSize();
        if (!engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) continue;
        m_pressedRow = entry.first;
        // Remembered so that releasing the press clears only a highlight the press itself has set.
        m_pressedRowWasSelected = cell->getIsSelected();
        cell->setSelected(true, true);
        break;
    }
    return true;
}

void QLTableLayer::releasePressedRow() {
    // Looked up by row rather than kept as a pointer, because the cell may have been scrolled away
    // or replaced since the press.
    QLTableLayerCell* cell = cellForRow(m_pressedRow);
    if (cell && !m_pressedRowWasSelected) cell->setSelected(false, true);
    m_pressedRow = -1;
}

void QLTableLayer::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // Only vertical travel counts, and exactly 5 points is still a press. releasePressedRow sets
    // the row to -1, so the delegate hears nothing when this drag ends.
    if (m_pressedRow >= 0 && std::fabs(touch->getLocation().y - m_beginLocation.y) > kPressCancelDistance)
        releasePressedRow();
    QLScrollLayer::onTouchMoved(touch, event);
}

void QLTableLayer::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The delegate may reload or drop the table: it lives to the end of this touch.
    retain();
    if (m_pressedRow >= 0) {
        // The row is still marked as pressed during this call, and its highlight is released
        // afterwards.
        if (m_delegate) m_delegate->tableLayerDidSelectRow(this, m_pressedRow);
        releasePressedRow();
    }
    QLScrollLayer::onTouchEnded(touch, event);
    release();
}

void QLTableLayer::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

} // namespace quillo2d
