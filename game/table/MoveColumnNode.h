#pragma once
// One carried run: free card nodes overlapping like face-up tableau cards, its origin the top
// centre of its first card. It follows the finger during a drag or flies across the table.
#include "engine/scene/Node.h"
#include "game/rules/CardData.h"
#include "game/table/CardNode.h"

class MoveColumnNode : public engine::Node {
public:
    static MoveColumnNode* create();
    bool init() override;

    void createCards(const CardList& cards);
    const CardNodeList& getCardNodes() const { return m_cardNodes; }
    int getCardsCount() const { return static_cast<int>(m_cardNodes.size()); }
    // Null for an empty run.
    CardNode* frontCard() const;
    bool isSameCards(const CardList& cards) const;
    void turnForword();
    void turnUnForword();

private:
    CardNodeList m_cardNodes;
};
