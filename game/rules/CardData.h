#pragma once
// One card: suit, rank and face. A blank card (suit and rank 0) stands for a dealt position whose
// identity is drawn only when it is exposed; the drawn identity is written into the same object.
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "game/rules/RecycledStorage.h"
#include "game/rules/RulesTypes.h"

class CardData : public engine::Ref {
public:
    // Any id outside 1-52 gives a blank card; a new card lies face down.
    static CardData* create(int id);
    explicit CardData(int id);
    RULES_RECYCLED_STORAGE(CardData)

    const CardShape& getShape() const { return m_shape; }
    void setShape(CardShape shape) { m_shape = shape; }
    const CardNum& getNum() const { return m_num; }
    void setNum(CardNum num) { m_num = num; }
    const bool& getIsForward() const { return m_isForward; }
    void setIsForward(bool isForward) { m_isForward = isForward; }

    // The face stays as it is.
    void setCardID(int id);
    // (suit - 1) x 13 + rank, 0 for a blank card.
    int getCardID() const;

    bool isBlank() const { return m_shape == kCardShapeNone && m_num == kCardNumNone; }
    bool isSameIdentity(const CardData* other) const {
        return other && m_shape == other->m_shape && m_num == other->m_num;
    }
    // Colour is the suit's parity.
    bool isOtherColour(const CardData* other) const { return (m_shape % 2) != (other->m_shape % 2); }
    void copyIdentity(const CardData* other) {
        m_shape = other->m_shape;
        m_num = other->m_num;
    }

private:
    CardShape m_shape = kCardShapeNone;
    CardNum m_num = kCardNumNone;
    bool m_isForward = false;
};

// A card list: bottom card first, every card retained while listed; a copy holds the same cards.
typedef engine::Vector<CardData*> CardList;
