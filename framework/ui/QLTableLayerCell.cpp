/*
 * Keeps a row's selected state and shows it through the opacity of an optional background node.
 * The background stays a child of the cell throughout: selecting brings it to the opacity it had
 * when it was installed, deselecting brings it to 0. A state set while there is no background is
 * remembered and applied when one is installed.
 */
#include "framework/ui/QLTableLayerCell.h"

#include "engine/scene/ActionInterval.h"

namespace quillo2d {

namespace {
constexpr float kSelectFadeTime = 0.5f;
constexpr int kBackgroundZorder = -1;
} // namespace

QLTableLayerCell* QLTableLayerCell::create(const std::string& reuseIdentifier) {
    return engine::createAutoreleased<QLTableLayerCell>(reuseIdentifier);
}

QLTableLayerCell::QLTableLayerCell() = default;

QLTableLayerCell::~QLTableLayerCell() {
    engine::safeRelease(m_selectedBGNode);
}

bool QLTableLayerCell::init(const std::string& reuseIdentifier) {
    if (!engine::Node::init()) return false;
    m_reuseIdentifier = reuseIdentifier;
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setAnchorCountsForPosition(true);
    return true;
}

void QLTableLayerCell::setSelected(bool selected, bool animated) {
    m_isSelected = selected;
    if (!m_selectedBGNode) return;
    // A fade still running would go on changing the opacity after the new target is set.
    m_selectedBGNode->stopAllActions();
    uint8_t target = selected ? m_selectedBGOpacity : 0;
    if (animated)
        m_selectedBGNode->runAction(engine::FadeTo::create(kSelectFadeTime, target));
    else
        m_selectedBGNode->setOpacity(target);
}

void QLTableLayerCell::setSelectedBGNode(engine::Node* node) {
    if (node == m_selectedBGNode) return;
    if (m_selectedBGNode) {
        m_selectedBGNode->removeFromParentAndCleanup(true);
        engine::safeRelease(m_selectedBGNode);
    }
    if (!node) return;
    node->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    node->setAnchorCountsForPosition(true);
    node->setPosition(engine::Vec2(0.0f, 0.0f));
    // Must be read before the node is hidden below, or 0 would become the selected opacity. A node
    // installed at 128 returns to 128 on selection.
    m_selectedBGOpacity = node->getOpacity();
    if (!m_isSelected) node->setOpacity(0);
    addChild(node, kBackgroundZorder);
    engine::assignRetained(m_selectedBGNode, node);
}

void QLTableLayerCell::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (m_selectedBGNode) m_selectedBGNode->setContentSize(size);
}

} // namespace quillo2d
