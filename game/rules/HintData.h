#pragma once
// A proposed move (a hint) or a move the table made for a prop: the moved cards, bottom first,
// with their source and destination. The world positions are the view's; the rules never read
// them.
#include "engine/base/Geometry.h"
#include "game/rules/CardData.h"
#include "game/rules/MoveColumnData.h"
#include "game/rules/RecycledStorage.h"

class HintData : public engine::Ref {
public:
    static HintData* create();
    RULES_RECYCLED_STORAGE(HintData)

    void clear();
    bool isClear() const;
    // Copies the cards (same objects) and the six position numbers, not the world positions.
    void copyFrom(const HintData* other);

    void setCards(const CardList& cards);
    CardList& getCards() { return m_cards; }
    const CardList& getCards() const { return m_cards; }

    const CardType& getPreCardType() const { return m_preCardType; }
    void setPreCardType(CardType type) { m_preCardType = type; }
    const int& getPreCardColumn() const { return m_preCardColumn; }
    void setPreCardColumn(int column) { m_preCardColumn = column; }
    const int& getPreCardIndex() const { return m_preCardIndex; }
    void setPreCardIndex(int index) { m_preCardIndex = index; }
    const engine::Point& getPreCardPosWorld() const { return m_preCardPosWorld; }
    void setPreCardPosWorld(const engine::Point& pos) { m_preCardPosWorld = pos; }
    const CardType& getLateCardType() const { return m_lateCardType; }
    void setLateCardType(CardType type) { m_lateCardType = type; }
    const int& getLateCardColumn() const { return m_lateCardColumn; }
    void setLateCardColumn(int column) { m_lateCardColumn = column; }
    const int& getLateCardIndex() const { return m_lateCardIndex; }
    void setLateCardIndex(int index) { m_lateCardIndex = index; }
    const engine::Point& getLateCardPosWorld() const { return m_lateCardPosWorld; }
    void setLateCardPosWorld(const engine::Point& pos) { m_lateCardPosWorld = pos; }

    void setPre(CardType type, int column, int index) {
        m_preCardType = type;
        m_preCardColumn = column;
        m_preCardIndex = index;
    }
    void setLate(CardType type, int column, int index) {
        m_lateCardType = type;
        m_lateCardColumn = column;
        m_lateCardIndex = index;
    }

    // Same number of cards matching pair by pair in suit and rank.
    bool isSameCards(const HintData* other) const;
    bool isSame(const HintData* other) const;
    bool isOpposite(const HintData* other) const;
    bool isPreSame(const HintData* other) const;
    // Some recorded move went from this hint's destination to its source; cards are not compared.
    bool isOppositeMoveColumns(const MoveColumnList& moveColumns) const;

    bool isRecycle() const {
        return m_preCardType == kCardTypeHeap && m_lateCardType == kCardTypeHeap &&
               m_preCardColumn == kHeapColumnLeft;
    }

private:
    CardList m_cards;
    CardType m_preCardType = kCardTypeNone;
    int m_preCardColumn = kNoPosition;
    int m_preCardIndex = kNoPosition;
    engine::Point m_preCardPosWorld;
    CardType m_lateCardType = kCardTypeNone;
    int m_lateCardColumn = kNoPosition;
    int m_lateCardIndex = kNoPosition;
    engine::Point m_lateCardPosWorld;
};

// A list of hints; the entries are shared, not copied.
typedef engine::Vector<HintData*> HintList;
