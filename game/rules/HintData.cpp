/*
 * Stores a move and compares it with others, to tell repeated and reversed moves apart from new
 * ones. The comparisons build on isSameCards, which goes by identity rather than by object, so a
 * hint made on copied cards still matches one made on the originals.
 */
#include "game/rules/HintData.h"

#include <new>

HintData* HintData::create() {
    return engine::newAutoreleased<HintData>();
}

void HintData::clear() {
    m_cards.clear();
    m_preCardType = kCardTypeNone;
    m_preCardColumn = kNoPosition;
    m_preCardIndex = kNoPosition;
    m_preCardPosWorld = engine::Point();
    m_lateCardType = kCardTypeNone;
    m_lateCardColumn = kNoPosition;
    m_lateCardIndex = kNoPosition;
    m_lateCardPosWorld = engine::Point();
}

// World positions are not looked at, so a hint with only those set still counts as clear.
bool HintData::isClear() const {
    return m_cards.empty() && m_preCardType == kCardTypeNone && m_lateCardType == kCardTypeNone &&
           m_preCardColumn == kNoPosition && m_lateCardColumn == kNoPosition &&
           m_preCardIndex == kNoPosition && m_lateCardIndex == kNoPosition;
}

void HintData::copyFrom(const HintData* other) {
    setCards(other->m_cards);
    setPre(other->m_preCardType, other->m_preCardColumn, other->m_preCardIndex);
    setLate(other->m_lateCardType, other->m_lateCardColumn, other->m_lateCardIndex);
}

void HintData::setCards(const CardList& cards) {
    // getCards hands out the list itself, so a caller may pass a hint its own cards.
    if (&cards == &m_cards) return;
    m_cards = cards;
}

// Answers false for null. The comparisons below call it first and rely on that before they read
// other.
bool HintData::isSameCards(const HintData* other) const {
    if (!other || m_cards.size() != other->m_cards.size()) return false;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (!m_cards[i]->isSameIdentity(other->m_cards[i])) return false;
    }
    return true;
}

bool HintData::isSame(const HintData* other) const {
    return isSameCards(other) && m_preCardType == other->m_preCardType &&
           m_preCardColumn == other->m_preCardColumn && m_preCardIndex == other->m_preCardIndex &&
           m_lateCardType == other->m_lateCardType && m_lateCardColumn == other->m_lateCardColumn &&
           m_lateCardIndex == other->m_lateCardIndex;
}

// Moving a card from queue 3, index 5 to foundation 1, index 2 is the opposite of moving it from
// foundation 1, index 2 to queue 3, index 5.
bool HintData::isOpposite(const HintData* other) const {
    return isSameCards(other) && m_preCardType == other->m_lateCardType &&
           m_preCardColumn == other->m_lateCardColumn && m_preCardIndex == other->m_lateCardIndex &&
           m_lateCardType == other->m_preCardType && m_lateCardColumn == other->m_preCardColumn &&
           m_lateCardIndex == other->m_preCardIndex;
}

// Leaves the destination out, so two hints that take the same cards from one place to different
// piles match.
bool HintData::isPreSame(const HintData* other) const {
    return isSameCards(other) && m_preCardType == other->m_preCardType &&
           m_preCardColumn == other->m_preCardColumn && m_preCardIndex == other->m_preCardIndex;
}

// Searches the whole record, not just the latest move; an empty record gives false.
bool HintData::isOppositeMoveColumns(const MoveColumnList& moveColumns) const {
    for (const MoveColumnData* move : moveColumns) {
        if (move->getLateCardType() == m_preCardType && move->getLateCardColumn() == m_preCardColumn &&
            move->getLateCardIndex() == m_preCardIndex && move->getPreCardType() == m_lateCardType &&
            move->getPreCardColumn() == m_lateCardColumn && move->getPreCardIndex() == m_lateCardIndex) {
            return true;
        }
    }
    return false;
}
