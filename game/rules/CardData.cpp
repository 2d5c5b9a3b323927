/*
 * Converts between card ids and suit with rank, where each suit covers thirteen consecutive ids
 * from ace to king.
 */
#include "game/rules/CardData.h"

#include <new>

CardData* CardData::create(int id) {
    return engine::newAutoreleased<CardData>(id);
}

CardData::CardData(int id) { setCardID(id); }

void CardData::setCardID(int id) {
    // Unsigned, so that negative ids fall outside the deck as well.
    unsigned int offset = static_cast<unsigned int>(id) - 1u;
    if (offset < static_cast<unsigned int>(kCardDeckCount)) {
        // Id 27 has offset 26, which gives suit 3 and rank 1; getCardID turns that back into 27.
        m_shape = static_cast<CardShape>(offset / kCardRankCount) + 1;
        m_num = static_cast<CardNum>(offset % kCardRankCount) + 1;
    } else {
        m_shape = kCardShapeNone;
        m_num = kCardNumNone;
    }
}

int CardData::getCardID() const {
    // A card with only its suit or only its rank set also answers 0.
    if (m_shape < 1 || m_shape > kCardSuitCount || m_num < 1 || m_num > kCardRankCount) return 0;
    return (m_shape - 1) * kCardRankCount + m_num;
}
