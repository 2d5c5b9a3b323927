#pragma once
// The stock and the waste on screen, its origin at the table's upper right corner. Column 0 is
// the waste, column 1 the stock; any other column does nothing.
#include <vector>

#include "engine/scene/Node.h"
#include "game/rules/HeapData.h"
#include "game/table/HeapLeftNode.h"
#include "game/table/HeapRightNode.h"

class HeapNode : public engine::Node {
public:
    static HeapNode* create(HeapData* data);
    using engine::Node::init;
    virtual bool init(HeapData* data);

    HeapLeftNode* getHeapLeftNode() const { return m_heapLeftNode; }
    HeapRightNode* getHeapRightNode() const { return m_heapRightNode; }

    void setValidCards(HeapData* data);
    CardNodeList getCardNodes(int column, int from) const;
    engine::Vec2 getCardNodePosition(int column, int index, bool world) const;
    void createCardNodes(const CardList& cards, int column, int index);
    void removeCardNodesByCount(int column, int count);
    void removeCardNodesByIndex(int column, int index);
    void setCardNodesVisible(int column, int index, bool visible);
    void setCardNodesIsAni(int column, int index, bool isAni);
    bool getCardNodesIsAni() const;
    bool getCardNodesIsAni(int column) const;
    // Refused while either side animates; with both sides empty nothing is a target.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    // The waste only: the stock does not shake.
    void autoMoveCancel(int column, int index);
    bool win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay);
    void shuffle(HintData* hint);

    // Each answers how long the controller waits, in seconds.
    float deal();
    float turn(const CardList& cards);
    float turnBack(const CardList& cards);
    void undoTurn(const CardList& cards);
    void undoTurnBack(const CardList& cards);
    void leftMoveEndAni();
    void preWin(const CardList& cards);
    void updateLeftHand();

private:
    void placePiles();

    // Children; held by the scene.
    HeapLeftNode* m_heapLeftNode = nullptr;
    HeapRightNode* m_heapRightNode = nullptr;
};
