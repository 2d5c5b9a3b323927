/*
 * Deals the stock blank and gives its cards identities later: from the level's numbers, as they
 * are turned, or all at once in preWin. The card objects stay the same throughout; only their
 * identity is written.
 */
#include "game/rules/HeapRightData.h"

#include <algorithm>
#include <new>

#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"

HeapRightData* HeapRightData::create() {
    HeapRightData* pile = engine::autoreleased(new (std::nothrow) HeapRightData());
    if (!pile) return nullptr;
    pile->dealBlankCards(kHeapDealCount, pile->m_originCards);
    return pile;
}

// Known cards use up no id: if the top card is known and the next two are blank, ids a and b go to
// the second and third. When ids run out, the remaining blanks are turned as they are.
CardList HeapRightData::turn(CardList ids, HeapTurnCount count) {
    int k = std::min(count, getCount());
    if (k <= 0) return CardList();
    // Reversed, so that the given order is used from the top card down by taking from the back.
    ids.reverse();
    int size = getCount();
    for (int i = size - 1; i >= size - k && !ids.empty(); --i) {
        CardData* card = m_cards[i];
        if (!card->isBlank()) continue;
        card->copyIdentity(ids.back());
        ids.popBack();
    }
    return popCardsByCount(k);
}

// Looks at the same cards turn would take, so the answer is the number of ids to bring.
int HeapRightData::getPoolPopCardCount(HeapTurnCount count) const {
    int size = getCount();
    int k = std::min(count, size);
    int blanks = 0;
    for (int i = size - 1; i >= size - k; --i) blanks += m_cards[i]->isBlank() ? 1 : 0;
    return blanks;
}

CardList HeapRightData::preWin(CardList& pool) {
    CardList blanks;
    for (CardData* card : m_cards) {
        if (!card->isBlank()) continue;
        if (!pool.empty()) {
            card->copyIdentity(pool.back());
            pool.popBack();
        }
        // Listed even when the pool has run dry, so the result can contain cards that are still
        // blank.
        blanks.pushBack(card);
    }
    return blanks;
}

void HeapRightData::backToOriginData() {
    m_cards = m_originCards;
    // The cards are shared with the origin list, so those that went through the waste still lie
    // face up.
    for (CardData* card : m_cards) card->setIsForward(false);
}

// Needs the full, untouched stock, because positions are matched by index. The queues' numbers
// come first in ids and are skipped; a zero leaves the card blank.
void HeapRightData::setLevelCfgCards(quillo2d::QLArray* ids) {
    if (!ids || ids->count() < kDealIdCount || getCount() != kHeapDealCount) return;
    for (int i = 0; i < kHeapDealCount; ++i) {
        const quillo2d::QLNumber* number =
            engine::refCast<quillo2d::QLNumber>(ids->objectAtIndex(kQueueDealCount + i));
        if (number && number->intValue() != 0) m_cards[i]->setCardID(number->intValue());
    }
}

void HeapRightData::getShuffleHints(HintList& hints) const {
    appendCardHints(hints, kCardTypeHeap, kCardTypeHeap, kHeapColumnRight, 0);
}

void HeapRightData::shuffle(HintData* hint) { replaceCard(hint, false); }
