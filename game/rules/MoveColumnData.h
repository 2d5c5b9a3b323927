/*
 * Holds two positions, each a pile type, a column and an index, plus one flag, as plain values
 * with no pointer to a card. The setters store what they are given without a range check, so valid
 * positions are the caller's duty. A new record has both positions unset, the state that clear()
 * restores.
 */
#pragma once
// One record of the move history: where the cards came from, where they went and whether the
// move turned a tableau card face up. The table keeps one as the move under way.
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "game/rules/RecycledStorage.h"
#include "game/rules/RulesTypes.h"

class MoveColumnData : public engine::Ref {
public:
    static MoveColumnData* create();
    static MoveColumnData* create(MoveColumnData* other);
    RULES_RECYCLED_STORAGE(MoveColumnData)

    void clear();
    // Reads the source without a null test; create(other) makes that test before it calls this.
    void copyFrom(const MoveColumnData* other);

    // The getters return references into the record, so a reference that is kept shows later
    // changes, such as those of copyFrom(). Copy the value to keep it.
    const CardType& getPreCardType() const { return m_preCardType; }
    void setPreCardType(CardType type) { m_preCardType = type; }
    const int& getPreCardColumn() const { return m_preCardColumn; }
    void setPreCardColumn(int column) { m_preCardColumn = column; }
    const int& getPreCardIndex() const { return m_preCardIndex; }
    void setPreCardIndex(int index) { m_preCardIndex = index; }
    const CardType& getLateCardType() const { return m_lateCardType; }
    void setLateCardType(CardType type) { m_lateCardType = type; }
    const int& getLateCardColumn() const { return m_lateCardColumn; }
    void setLateCardColumn(int column) { m_lateCardColumn = column; }
    const int& getLateCardIndex() const { return m_lateCardIndex; }
    void setLateCardIndex(int index) { m_lateCardIndex = index; }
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
    const bool& getIsQueueTurn() const { return m_isQueueTurn; }
    void setIsQueueTurn(bool isQueueTurn) { m_isQueueTurn = isQueueTurn; }

private:
    CardType m_preCardType = kCardTypeNone;
    int m_preCardColumn = kNoPosition;
    int m_preCardIndex = kNoPosition;
    CardType m_lateCardType = kCardTypeNone;
    int m_lateCardColumn = kNoPosition;
    int m_lateCardIndex = kNoPosition;
    bool m_isQueueTurn = false;
};

// The list holds references of its own, which is why MoveData can release a record right after
// adding it.
typedef engine::Vector<MoveColumnData*> MoveColumnList;
