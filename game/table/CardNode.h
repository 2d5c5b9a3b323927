#pragma once
// One playing card on screen: a ground picture with the suit symbol, the large picture and the
// rank on it, the pile place it stands for, and the animating flag that makes the piles refuse
// touches on it while it moves. Its origin is the top centre of the card.
#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "game/rules/CardData.h"
#include "game/rules/RulesTypes.h"

namespace engine {
class Sprite;
}

class CardNode : public engine::Node {
public:
    // A null card gives a blank face-down card.
    static CardNode* create(CardData* card, CardType type, bool isAni, int column, int index);
    CardNode();
    ~CardNode() override;
    using engine::Node::init;
    virtual bool init(CardData* card, CardType type, bool isAni, int column, int index);
    void setCard(CardData* card, CardType type, bool isAni, int column, int index);

    // The card's size in design units at the running screen, smaller on tablets.
    static engine::Size getSize();

    CardShape getShape() const { return m_shape; }
    CardNum getNum() const { return m_num; }
    CardType getType() const { return m_type; }
    int getColumn() const { return m_column; }
    int getIndex() const { return m_index; }
    bool getIsForward() const { return m_isForward; }
    bool getIsAni() const { return m_isAni; }
    // Face up on screen: a blank shows its back whatever its face-up flag says.
    bool isFaceShown() const;

    void setIsAni(bool isAni) { m_isAni = isAni; }
    void setIsForward(bool isForward);
    void setShapeAndNum(CardShape shape, CardNum num);
    void setCardID(int id);
    int getCardID() const;

    void setDiSprite();
    void setShapeSprite();
    void setNumSprite();

    // Flips: the tableau card turns over its centre line, the stock card over its edge onto
    // the waste and back.
    void queueTurn();
    void queueUndoTurn();
    void heapTurn();
    void heapTurnBack();
    // Re-mirrors a stock card's ground for the current hand; other cards stay.
    void updateLeftHand();

    engine::Sprite* getDiSprite() const { return m_diSprite; }
    engine::Sprite* getShapeSprite() const { return m_shapeSprite; }
    engine::Sprite* getSmallShapeSprite() const { return m_smallShapeSprite; }
    engine::Sprite* getNumSprite() const { return m_numSprite; }

private:
    bool isStockCard() const { return m_type == kCardTypeHeap && m_column == kHeapColumnRight; }
    void placeStockGround();
    // A suit or rank outside the deck never reaches a frame name.
    bool hasValidFace() const;

    int m_column = -1;
    int m_index = -1;
    CardShape m_shape = kCardShapeNone;
    CardNum m_num = kCardNumNone;
    CardType m_type = kCardTypeNone;
    bool m_isForward = false;
    bool m_isAni = false;
    // Children of the card (the ground) and of the ground (the rest); held by the scene.
    engine::Sprite* m_diSprite = nullptr;
    engine::Sprite* m_shapeSprite = nullptr;
    engine::Sprite* m_smallShapeSprite = nullptr;
    engine::Sprite* m_numSprite = nullptr;
};

// Card nodes, bottom card first; the list holds a reference to each.
typedef engine::Vector<CardNode*> CardNodeList;
