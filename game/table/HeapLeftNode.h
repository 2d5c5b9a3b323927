#pragma once
// The waste on screen: its top three cards fanned to the left of the top card, the cards turned
// onto it from the stock, the recycle back onto the stock and the undo of both.
#include <vector>

#include "engine/scene/Node.h"
#include "game/rules/HeapLeftData.h"
#include "game/rules/HintData.h"
#include "game/table/CardNode.h"

class HeapLeftNode : public engine::Node {
public:
    static HeapLeftNode* create(HeapLeftData* data);
    using engine::Node::init;
    virtual bool init(HeapLeftData* data);

    int getColumn() const { return m_column; }
    CardNodeList getCardNodes(int from) const;
    int getCardNodeCount() const { return static_cast<int>(m_cardNodes.size()); }
    // The fan spot of the place for the present number of nodes.
    engine::Vec2 getCardNodePosition(int index, bool world) const;
    void createCardNodes(const CardList& cards, int index);
    void removeCardNodesByCount(int count);
    void removeCardNodesByIndex(int index);
    void setCardNodesVisible(int index, bool visible);
    void setCardNodesIsAni(int index, bool isAni);
    bool getCardNodesIsAni() const;
    // Only the top card can be lifted.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    void autoMoveCancel(int index);

    bool win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay);
    void autoRemoveCardNode(engine::Ref* object);
    void shuffle(HintData* hint);

    // step: the wait between cards; duration: one card's move.
    void turn(const CardList& cards, float step, float duration);
    void turnBack(float step, float duration);
    void undoTurn(const CardList& cards, float step, float duration);
    void undoTurnBack(const CardList& cards, float step, float duration);
    // Re-fans after the top card left or came back.
    void moveEndAni();

private:
    engine::Vec2 fanSpot(int index, int count) const;
    void removeTopNodes(int count);
    void removeNode(CardNode* node);
    // Removes the top three leaving cards as a recycle or an undo does: the top at once, the
    // others after sliding onto the top slot.
    void leaveFromTop(int count, float step, float duration);

    int m_column = kHeapColumnLeft;
    CardNodeList m_cardNodes;
};
