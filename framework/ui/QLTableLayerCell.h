#pragma once
// The base of a table's rows: a node with a reuse identifier, placed by its lower-left corner,
// and an optional background that fades in while the row is selected.
#include <string>

#include "engine/scene/Node.h"

namespace quillo2d {

class QLTableLayerCell : public engine::Node {
public:
    static QLTableLayerCell* create(const std::string& reuseIdentifier);
    QLTableLayerCell();
    ~QLTableLayerCell() override;

    virtual bool init(const std::string& reuseIdentifier);
    virtual void setSelected(bool selected, bool animated);

    const std::string& getReuseIdentifier() const { return m_reuseIdentifier; }
    std::string getReuseIdentifierCopy() const { return m_reuseIdentifier; }
    bool getIsSelected() const { return m_isSelected; }
    engine::Node* getSelectedBGNode() const { return m_selectedBGNode; }
    void setSelectedBGNode(engine::Node* node);

    // The background takes the cell's size with it.
    void setContentSize(const engine::Size& size) override;

protected:
    std::string m_reuseIdentifier;
    engine::Node* m_selectedBGNode = nullptr; // retained
    uint8_t m_selectedBGOpacity = 255;
    bool m_isSelected = false;
};

} // namespace quillo2d
