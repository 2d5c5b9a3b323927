/*
 * Supplies the waste's hints and fills in its blank cards. getShufflePoolPopCardCount tells how
 * many identities are needed, and shufflePoolPopCard then expects exactly that many.
 */
#include "game/rules/HeapLeftData.h"

#include <new>

HeapLeftData* HeapLeftData::create() {
    return engine::autoreleased(new (std::nothrow) HeapLeftData());
}

void HeapLeftData::appendBottomHint(HintList& out) const { appendTopCardHint(out, kCardTypeHeap); }

HintData* HeapLeftData::getBottomHint() const {
    HintList list;
    appendBottomHint(list);
    return autoreleasedFirst(list);
}

void HeapLeftData::getShuffleHints(HintList& hints) const {
    appendCardHints(hints, kCardTypeHeap, kCardTypeHeap, kHeapColumnRight, 0);
}

void HeapLeftData::shuffle(HintData* hint) { replaceCard(hint, true); }

int HeapLeftData::getShufflePoolPopCardCount() const {
    int blanks = 0;
    for (const CardData* card : m_cards) blanks += card->isBlank() ? 1 : 0;
    return blanks;
}

// All or nothing: a list of the wrong length changes no card. Blanks are filled bottom up, so with
// blanks at 2 and 5 the first identity goes to 2.
void HeapLeftData::shufflePoolPopCard(const CardList& cards) {
    if (static_cast<int>(cards.size()) != getShufflePoolPopCardCount()) return;
    size_t next = 0;
    for (CardData* card : m_cards) {
        if (card->isBlank()) card->copyIdentity(cards[next++]);
    }
}
