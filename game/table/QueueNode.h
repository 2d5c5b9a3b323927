#pragma once
// The seven tableau columns on screen, with a placeholder under each. Pile-level operations take
// the column first and forward to that column; a column outside the tableau does nothing.
#include <vector>

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "game/rules/QueueData.h"
#include "game/table/QueueColumnNode.h"

class QueueNode : public engine::Node {
public:
    static QueueNode* create(QueueData* data);
    using engine::Node::init;
    virtual bool init(QueueData* data);

    const engine::Vector<QueueColumnNode*>& getQueueColumnNodes() const { return m_queueColumnNodes; }
    QueueColumnNode* getColumnNode(int column) const;

    void setValidCards(QueueData* data);
    CardNodeList getCardNodes(int column, int from) const;
    engine::Vec2 getCardNodePosition(int column, int index, bool world, bool extraFaceDown) const;
    void createCardNodes(const CardList& cards, int column, int index, bool extraFaceDown);
    void removeCardNodesByCount(int column, int count);
    void removeCardNodesByIndex(int column, int index);
    CardNode* eraseMagicCardNodeByIndex(int column, int index);
    void removeMagicCardNode(int column, CardNode* node);
    void setCardNodesVisible(int column, int index, bool visible);
    void setCardNodesIsAni(int column, int index, bool isAni);
    bool getCardNodesIsAni() const;
    bool getCardNodesIsAni(int column) const;

    // Columns are asked 0 to 6; the first that answers wins, in both hands.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    bool isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column, int& index) const;
    void autoMoveCancel(int column, int index);
    bool win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay);
    void shuffle(HintData* hint);

    // Seconds until the last dealt card is home.
    float deal();
    float turnInDeal();
    float turn(const CardList& cards, int column, int index);
    void undoTurn(int column, int index);
    void magicCardNodesAni(int column, int index);
    void updateLeftHand();

private:
    engine::Vector<QueueColumnNode*> m_queueColumnNodes;
};
