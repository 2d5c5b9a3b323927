#pragma once
// A vertical list on the scroll layer: the data source tells how many rows there are, how high
// each is and which cell shows a row. Cells exist only for the rows in view; a cell that scrolls
// away may be dequeued during the next refresh only. A pressed row is highlighted while held and
// reported to the delegate when released.
#include <string>

#include "engine/base/Map.h"
#include "engine/base/Vector.h"
#include "framework/core/QLArray.h"
#include "framework/ui/QLScrollLayer.h"
#include "framework/ui/QLTableLayerCell.h"
#include "framework/ui/QLTableLayerDataSource.h"
#include "framework/ui/QLTableLayerDelegate.h"

namespace quillo2d {

class QLTableLayer : public QLScrollLayer {
public:
    // Where a row lies, as distances from the top of the content: from start down to end.
    class QLTableCellRowInfo : public engine::Ref {
    public:
        static QLTableCellRowInfo* create(float start, float end);
        static QLTableCellRowInfo* create(float start, float end, int row);
        bool init(float start, float end, int row) {
            m_start = start;
            m_end = end;
            m_row = row;
            return true;
        }
        float getStart() const { return m_start; }
        float getEnd() const { return m_end; }
        int getRow() const { return m_row; }

    private:
        float m_start = 0.0f;
        float m_end = 0.0f;
        int m_row = 0;
    };

    static QLTableLayer* create(const engine::Size& viewSize);
    static QLTableLayer* create(const engine::Size& viewSize, QLTableLayerDataSource* dataSource);
    QLTableLayer();
    ~QLTableLayer() override;

    bool init(const engine::Size& size) override;
    virtual bool init(const engine::Size& size, QLTableLayerDataSource* dataSource);
    virtual void setDataSource(QLTableLayerDataSource* dataSource) { m_dataSource = dataSource; }
    virtual QLTableLayerDataSource* getDataSource() { return m_dataSource; }
    virtual void setDelegate(QLTableLayerDelegate* delegate) { m_delegate = delegate; }
    virtual QLTableLayerDelegate* getDelegate() { return m_delegate; }
    virtual void setRowHeight(float height);
    virtual float getRowHeight() { return m_rowHeight; }
    virtual void reloadData();
    virtual QLTableLayerCell* dequeueReusableCellWithIdentifier(const std::string& identifier);
    virtual QLTableLayerCell* cellForRow(int row);
    virtual void refreshVisibleCells(bool reset);
    // Row infos of the rows in view, in row order.
    virtual engine::Vector<QLTableCellRowInfo*> getVisibleCellRowInfo();

    unsigned int getNumberOfRows() const { return m_numberOfRows; }
    int getPressedRow() const { return m_pressedRow; }
    size_t getVisibleCellCount() const { return m_visibleCells.size(); }

    void onEnter() override;
    void containerDidScroll() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    void releasePressedRow();

    float m_rowHeight = 44.0f;
    unsigned int m_numberOfRows = 0;
    QLTableLayerDataSource* m_dataSource = nullptr; // not owned
    QLTableLayerDelegate* m_delegate = nullptr;     // not owned
    engine::IntMap<QLTableLayerCell*> m_visibleCells;
    engine::StringMap<QLArray*> m_reusableCells;
    engine::Vector<QLTableCellRowInfo*> m_rowInfos;
    int m_pressedRow = -1;
    bool m_pressedRowWasSelected = false;
};

} // namespace quillo2d
