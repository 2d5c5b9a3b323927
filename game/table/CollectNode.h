#pragma once
// The four foundations on screen, above tableau columns 0 to 3 (mirrored in left-handed play).
// Pile-level operations take the foundation first; one outside 0-3 does nothing.
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "game/rules/CollectData.h"
#include "game/table/CollectColumnNode.h"

class CollectNode : public engine::Node {
public:
    static CollectNode* create(CollectData* data);
    using engine::Node::init;
    virtual bool init(CollectData* data);

    const engine::Vector<CollectColumnNode*>& getCollectColumnNodes() const { return m_collectColumnNodes; }
    CollectColumnNode* getColumnNode(int column) const;

    CardNodeList getCardNodes(int column, int from) const;
    engine::Vec2 getCardNodePosition(int column, int index, bool world) const;
    void createCardNodes(const CardList& cards, int column, int index);
    void removeCardNodesByCount(int column, int count);
    void removeCardNodesByIndex(int column, int index);
    void setCardNodesVisible(int column, int index, bool visible);
    void setCardNodesIsAni(int column, int index, bool isAni);
    bool getCardNodesIsAni() const;
    bool getCardNodesIsAni(int column) const;
    // Foundations are asked 0 to 3; the first that answers wins.
    bool isMoveBegin(const engine::Vec2& point, int& column, int& index) const;
    bool isMoveEnd(const engine::Vec2& point, CardNode* card, float columnHeight, int& column, int& index) const;
    void autoMoveCancel(int column, int index);
    void updateLeftHand();

private:
    engine::Vector<CollectColumnNode*> m_collectColumnNodes;
};
