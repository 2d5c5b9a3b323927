#pragma once
// One foundation on screen: its cards stacked on a placeholder, only the top one showing, with
// the hit tests for lifting its top card and for a card dropped onto it.
#include "engine/scene/Node.h"
#include "game/rules/CollectColumnData.h"
#include "game/table/CardNode.h"

class CollectColumnNode : public engine::Node {
public:
    static CollectColumnNode* create(CollectColumnData* data, int column);
    using engine::Node::init;
    virtual bool init(CollectColumnData* data, int column);

    int getColumn() const { return m_column; }
    CardNodeList getCardNodes(int from) const;
    int getCardNodeCount() const { return static_cast<int>(m_cardNodes.size()); }
    // Every place is the foundation's origin.
    engine::Vec2 getCardNodePosition(int index, bool world) const;
    void createCardNodes(const CardList& cards, int index);
    void removeCardNodesByCount(int count);
    void removeCardNodesByIndex(int index);
    void setCardNodesVisible(int index, bool visible);
    void setCardNodesIsAni(int index, bool isAni);
    bool getCardNodesIsAni() const;
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    // columnHeight is the tableau's concern; a foundation does not read it.
    bool isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column, int& index) const;
    void autoMoveCancel(int index);
    static bool isNextCardValid(CardNode* lower, CardNode* upper);

private:
    void removeNode(CardNode* node);

    int m_column = -1;
    CardNodeList m_cardNodes;
};
