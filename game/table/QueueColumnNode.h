#pragma once
// One tableau column on screen: its card nodes, bottom first, face-down ones forming the bottom
// block, with the column's deal, flips, hit tests and refusal shake. It shows what the table
// controller has already applied to the model; it decides no rule.
#include <vector>

#include "engine/scene/Node.h"
#include "game/rules/CardData.h"
#include "game/rules/HintData.h"
#include "game/rules/QueueColumnData.h"
#include "game/table/CardNode.h"

class QueueColumnNode : public engine::Node {
public:
    static QueueColumnNode* create(QueueColumnData* data, int column);
    using engine::Node::init;
    virtual bool init(QueueColumnData* data, int column);

    int getColumn() const { return m_column; }
    CardNodeList getCardNodes(int from) const;
    int getCardNodeCount() const { return static_cast<int>(m_cardNodes.size()); }
    // extraFaceDown lays the place out as if the card below it were already face down again.
    engine::Vec2 getCardNodePosition(int index, bool world, bool extraFaceDown) const;
    void createCardNodes(const CardList& cards, int index, bool extraFaceDown);
    void removeCardNodesByCount(int count);
    void removeCardNodesByIndex(int index);
    void setCardNodesVisible(int index, bool visible);
    void setCardNodesIsAni(int index, bool isAni);
    bool getCardNodesIsAni() const;

    // point: world coordinates.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    bool isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column, int& index) const;
    void autoMoveCancel(int index);
    static bool isNextCardValid(CardNode* lower, CardNode* upper);

    // tops: the rank on top of each suit's foundation, indexed by suit - 1.
    bool win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay);
    void autoRemoveCardNode(engine::Ref* object);
    void shuffle(HintData* hint);
    void setValidCards(QueueColumnData* data);

    // order: every card node of the tableau in deal order.
    void deal(const CardNodeList& order, float step, float flight);
    void playDealEffect();
    void turnInDeal(float flipWait, float stepPerColumn);
    // Seconds to wait before the next step: 0 when nothing was done.
    float turn(const CardList& cards, int index);
    // index: where the run put back now begins; the card below it turns face down.
    void undoTurn(int index);

    // The node leaves the list but stays on screen until removeMagicCardNode.
    CardNode* eraseMagicCardNodeByIndex(int index);
    void removeMagicCardNode(CardNode* node);
    void magicCardNodesAni(int index);

private:
    int faceDownCount() const;
    void removeNode(CardNode* node);

    int m_column = -1;
    CardNodeList m_cardNodes;
};
