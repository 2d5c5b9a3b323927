#pragma once
// The stock on screen: face-down cards stacked on its placeholder, dealt in from beyond the
// window's edge, flipped over their edge onto the waste and turned back.
#include <vector>

#include "engine/scene/Node.h"
#include "game/rules/HeapRightData.h"
#include "game/rules/HintData.h"
#include "game/table/CardNode.h"

class HeapRightNode : public engine::Node {
public:
    static HeapRightNode* create(HeapRightData* data);
    using engine::Node::init;
    virtual bool init(HeapRightData* data);

    int getColumn() const { return m_column; }
    CardNodeList getCardNodes(int from) const;
    int getCardNodeCount() const { return static_cast<int>(m_cardNodes.size()); }
    engine::Vec2 getCardNodePosition(int index, bool world) const;
    void createCardNodes(const CardList& cards, int index);
    void removeCardNodesByCount(int count);
    void removeCardNodesByIndex(int index);
    void setCardNodesVisible(int index, bool visible);
    void setCardNodesIsAni(int index, bool isAni);
    bool getCardNodesIsAni() const;
    // An empty stock answers index -1: the press recycles the waste.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;

    bool win(CardData* card, const std::vector<CardNum>& tops, engine::Vec2& outPos, float& outDelay);
    void autoRemoveCardNode(engine::Ref* object);
    void shuffle(HintData* hint);
    void setValidCards(HeapRightData* data);
    void updateLeftHand();

    float deal();
    void playDealEffect();
    void turn(const CardList& cards, float step, float duration);
    void turnBack(const CardList& cards, float step, float duration);
    void undoTurn(const CardList& cards, float step, float duration);
    void undoTurnBack(const CardList& cards, float step, float duration);
    // cards: the model's blank stock cards with their new identities, bottom first.
    void preWin(const CardList& cards);

private:
    void removeNode(CardNode* node);
    // The top n nodes flip onto the waste one step apart and leave the stock after duration.
    void flipTopOntoWaste(const CardList& cards, float step, float duration, bool relabelBlanks);
    // New nodes at the top, flipped back from the waste one step apart.
    void arriveFromWaste(const CardList& cards, int index, float step, float duration);

    int m_column = kHeapColumnRight;
    CardNodeList m_cardNodes;
};
