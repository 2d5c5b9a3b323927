#pragma once
// The layer of carried runs above every pile: the run in the player's hand (the newest) and the
// runs flying to their targets. Positions given to it are world coordinates.
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "game/rules/CardData.h"
#include "game/table/MoveColumnNode.h"

class MoveNode : public engine::Node {
public:
    static MoveNode* create();
    bool init() override;

    MoveColumnNode* createMoveColumnNode(const engine::Vec2& worldPosition, const CardList& cards);
    // The newest run leaves; nothing without one.
    void removeMoveColumnNode();
    // Oldest first.
    const engine::Vector<MoveColumnNode*>& getMoveColumnNodes() const { return m_moveColumnNodes; }
    // Flies every run holding these cards to the target in steps x 0.1 s and removes it; answers
    // that time.
    float moveAni(const CardList& cards, const engine::Vec2& worldTarget, int steps);
    void autoRemoveMoveColumnNode(engine::Ref* object);

private:
    engine::Vector<MoveColumnNode*> m_moveColumnNodes;
};
