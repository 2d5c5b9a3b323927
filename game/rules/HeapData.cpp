/*
 * Moves cards between stock and waste and passes the remaining calls to the pile concerned. Cards
 * leave a pile top first and are laid down in that order, so each transfer reverses them; that is
 * why an undo, which reverses them again, restores the exact order. The undo methods depend on the
 * piles being as the turn or recycle left them, and answer an empty list when the counts show
 * otherwise.
 */
#include "game/rules/HeapData.h"

#include <new>

HeapData* HeapData::create() {
    return engine::newAutoreleased<HeapData>();
}

HeapData::HeapData() {
    engine::assignRetained(m_heapLeft, HeapLeftData::create());
    engine::assignRetained(m_heapRight, HeapRightData::create());
}

HeapData::~HeapData() {
    engine::safeRelease(m_heapLeft);
    engine::safeRelease(m_heapRight);
}

PileData* HeapData::pileAt(int column) const {
    if (column == kHeapColumnLeft) return m_heapLeft;
    if (column == kHeapColumnRight) return m_heapRight;
    return nullptr;
}

CardList HeapData::getCards(int column, int index) const {
    PileData* pile = pileAt(column);
    return pile ? pile->getCards(index) : CardList();
}

CardList HeapData::popCardsByCount(int column, int n) {
    PileData* pile = pileAt(column);
    return pile ? pile->popCardsByCount(n) : CardList();
}

CardList HeapData::popCardsByIndex(int column, int index) {
    PileData* pile = pileAt(column);
    return pile ? pile->popCardsByIndex(index) : CardList();
}

CardList HeapData::moveOutCards(int column, int index) {
    PileData* pile = pileAt(column);
    return pile ? pile->moveOutCards(index) : CardList();
}

// Names the piles directly because each has its own moveInCards: the waste lays cards face up, the
// stock face down.
void HeapData::moveInCards(const CardList& cards, int column, int index) {
    if (column == kHeapColumnLeft) m_heapLeft->moveInCards(cards, index);
    if (column == kHeapColumnRight) m_heapRight->moveInCards(cards, index);
}

// The stock gives blank cards their identities before they leave it, so the waste receives only
// what the stock hands over, in turning order.
CardList HeapData::turn(const CardList& ids, HeapTurnCount count) {
    CardList cards = m_heapRight->turn(ids, count);
    m_heapLeft->turn(cards);
    return cards;
}

// The waste goes back top card first, so the card turned first in the pass is the new stock top.
// Only onto an empty stock: anything else would bury the stock under the waste.
CardList HeapData::turnBack() {
    if (!m_heapRight->isEmpty()) return CardList();
    CardList cards = m_heapLeft->popCardsByCount(m_heapLeft->getCount());
    m_heapRight->moveInCards(cards, 0);
    return cards;
}

// Checked before anything leaves the waste, so a record that does not fit the piles moves nothing
// rather than dropping cards.
CardList HeapData::undoTurn(int preIndex, int lateIndex) {
    // A turn of three from 24 cards has preIndex 23 and lateIndex 21, so n is 3, and the stock
    // must now hold 21 cards for them to go back on top.
    int n = preIndex - lateIndex + 1;
    if (preIndex - lateIndex < 0 || n > m_heapLeft->getCount() || lateIndex != m_heapRight->getCount()) {
        return CardList();
    }
    CardList cards = m_heapLeft->popCardsByCount(n);
    m_heapRight->moveInCards(cards, lateIndex);
    return cards;
}

// Mirror of turnBack: the waste must still be empty, and the stock's top card becomes the bottom
// of the waste again.
CardList HeapData::undoTurnBack() {
    if (!m_heapLeft->isEmpty()) return CardList();
    CardList cards = m_heapRight->popCardsByCount(m_heapRight->getCount());
    m_heapLeft->moveInCards(cards, 0);
    return cards;
}

CardList HeapData::win() {
    CardList cards = m_heapLeft->moveOutCards(0);
    cards.pushBack(m_heapRight->moveOutCards(0));
    return cards;
}

// The stock takes cards out of the list it is given; pool is a copy here, so the caller's list
// keeps its cards.
CardList HeapData::preWin(CardList pool) { return m_heapRight->preWin(pool); }

void HeapData::backToOriginData() {
    m_heapLeft->backToOriginData();
    m_heapRight->backToOriginData();
}

void HeapData::setValidCards(HeapRightData* other) {
    if (other) m_heapRight->setValidCards(other->getCardList());
}

void HeapData::getShuffleHints(HintList& hints) const {
    m_heapLeft->getShuffleHints(hints);
    m_heapRight->getShuffleHints(hints);
}

void HeapData::shuffle(HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardColumn() == kHeapColumnRight) m_heapRight->shuffle(hint);
    if (hint->getPreCardColumn() == kHeapColumnLeft) m_heapLeft->shuffle(hint);
}

// Only the waste offers a card for play; stock cards must be turned first.
HintList HeapData::getBottomHints() const {
    HintList hints;
    m_heapLeft->appendBottomHint(hints);
    return hints;
}

// Adds at most one hint, and none when both piles are empty.
void HeapData::turnHint(HintList& hints) const {
    HintData* hint = nullptr;
    if (!m_heapRight->isEmpty()) {
        hint = new HintData();
        // The hint shows just the top card, however many a turn would take.
        hint->getCards().pushBack(m_heapRight->getTopCard());
        hint->setPre(kCardTypeHeap, kHeapColumnRight, m_heapRight->getCount() - 1);
        hint->setLate(kCardTypeHeap, kHeapColumnLeft, m_heapLeft->getCount() - 1);
    } else if (!m_heapLeft->isEmpty()) {
        hint = new HintData();
        // A recycle moves the whole waste, so the hint carries all its cards from index 0; its
        // waste source is what isRecycle looks for.
        hint->setCards(m_heapLeft->getCardList());
        hint->setPre(kCardTypeHeap, kHeapColumnLeft, 0);
        hint->setLate(kCardTypeHeap, kHeapColumnRight, 0);
    }
    if (!hint) return;
    hints.pushBack(hint);
    // The list keeps its own reference; this gives up the one from new.
    hint->release();
}
