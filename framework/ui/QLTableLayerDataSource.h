#pragma once
// What a table asks of its owner: how many rows, how high each is, and the cell that shows a
// row. The table does not own its data source.

namespace quillo2d {

class QLTableLayer;
class QLTableLayerCell;

// A row height answer that means "every row has the table's row height".
constexpr float kQLTableLayerRowSameHeight = -1.0f;

class QLTableLayerDataSource {
public:
    virtual ~QLTableLayerDataSource() = default;
    virtual int tableLayerNumberOfRows(QLTableLayer* table) = 0;
    // An autoreleased cell, normally first asked of dequeueReusableCellWithIdentifier; null
    // leaves the row empty.
    virtual QLTableLayerCell* tableLayerCellForRow(QLTableLayer* table, unsigned int row) = 0;
    // Asked for row 0 first: a negative answer there makes every row uniform.
    virtual float tableLayerHeightForRow(QLTableLayer*, unsigned int) { return kQLTableLayerRowSameHeight; }
};

} // namespace quillo2d
