#pragma once
// Told when a pressed row of a table is released; the table does not own its delegate.

namespace quillo2d {

class QLTableLayer;

class QLTableLayerDelegate {
public:
    virtual ~QLTableLayerDelegate() = default;
    virtual void tableLayerDidSelectRow(QLTableLayer* table, int row) = 0;
};

} // namespace quillo2d
