/*
 * Runs one tableau column: its deal, the turning of its top card, the rules for what may land on
 * it and its share of the hint search. The cards from the lowest face-up one to the top are
 * treated as the run that moves together. In the hint search a column first offers its cards as a
 * source, and another column then tests that offer and fills in the destination. Dealt cards are
 * shared with m_originCards, so identities written during play are still there on a restart. The
 * landing tests differ in how they treat a face-down top, so one cannot stand in for another.
 */
#include "game/rules/QueueColumnData.h"

#include <new>

#include "engine/base/Ref.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"

namespace {

HintData* newHint(const CardList& cards, CardType type, int column, int index) {
    HintData* hint = new HintData();
    hint->setCards(cards);
    hint->setPre(type, column, index);
    return hint;
}

// The list takes the one reference a new hint is born with.
void appendOwned(HintList& out, HintData* hint) {
    out.pushBack(hint);
    hint->release();
}

} // namespace

QueueColumnData* QueueColumnData::create(int column) {
    QueueColumnData* pile = engine::autoreleased(new (std::nothrow) QueueColumnData(column));
    if (!pile) return nullptr;
    pile->dealBlankCards(column + 1, pile->m_originCards);
    return pile;
}

QueueColumnData* QueueColumnData::create(int column, QueueColumnData* source) {
    return engine::autoreleased(newCopy(column, source));
}

QueueColumnData* QueueColumnData::newCopy(int column, QueueColumnData* source) {
    QueueColumnData* pile = new (std::nothrow) QueueColumnData(column);
    // A null source gives an empty column. m_originCards stays empty in a copy, so
    // backToOriginData() is only of use on a dealt column.
    if (pile && source) pile->appendCopies(source);
    return pile;
}

int QueueColumnData::getTopForwardIndex() const {
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        if (m_cards[i]->getIsForward()) return i;
    }
    // This fallback card lies face down, so a caller that needs a face-up card must test the face
    // itself, as isEasyPoolCard() does.
    return count - 1;
}

CardList QueueColumnData::turn(const CardList& ids) {
    CardList result;
    CardData* top = getTopCard();
    if (!top) return result;
    // Only a blank top takes the identity; a card that already has one keeps it, whatever ids
    // holds.
    if (ids.size() == 1 && top->isBlank()) top->copyIdentity(ids[0]);
    if (!top->getIsForward()) {
        top->setIsForward(true);
        // The result names the card only when this call turned it, so an empty list tells the
        // caller that no face changed.
        result.pushBack(top);
    }
    return result;
}

void QueueColumnData::undoTurn(int index) {
    // The card turned back is the one beneath index: 3 turns card 2 face down. Index 0 has nothing
    // beneath it, while an index equal to the count is valid and means the top card.
    if (index < 1 || index > getCount()) return;
    CardData* card = m_cards[index - 1];
    if (card->getIsForward()) card->setIsForward(false);
}

bool QueueColumnData::isNextCardValid(const CardData* lower, const CardData* upper) {
    if (!lower || !upper) return false;
    // Only the lower card's face is tested. A face-up red 8 takes a black 7, as 8 == 7 + 1.
    return lower->getIsForward() && upper->isOtherColour(lower) && lower->getNum() == upper->getNum() + 1;
}

bool QueueColumnData::acceptsRun(const CardData* card) const {
    if (!card) return false;
    const CardData* top = getTopCard();
    if (!top) return card->getNum() == kCardNumKing;
    return top->isOtherColour(card) && top->getNum() == card->getNum() + 1;
}

bool QueueColumnData::topTakes(const CardData* card) const {
    // The card is read without a null test, unlike in acceptsRun(), so callers first make sure
    // that there is one.
    const CardData* top = getTopCard();
    if (!top) return card->getNum() == kCardNumKing;
    return top->getIsForward() && top->isOtherColour(card) && top->getNum() == card->getNum() + 1;
}

bool QueueColumnData::autoMoveAI(CardList cards, int& column, int& index) const {
    // Only the first card is judged; the others are taken to follow it in order. column and index
    // are written on success alone, and index is then the count, the one position that
    // moveInCards() accepts.
    if (cards.empty() || !acceptsRun(cards[0])) return false;
    column = m_column;
    index = getCount();
    return true;
}

// True when no card lies face down, so an empty column passes as well. The order of the cards
// plays no part.
bool QueueColumnData::checkWin() const {
    for (const CardData* card : m_cards) {
        if (!card->getIsForward()) return false;
    }
    return true;
}

void QueueColumnData::backToOriginData() {
    m_cards = m_originCards;
    // The shared objects still carry the faces they had in play, so all are turned down before the
    // top is turned up. Their identities are left alone, which makes the restart the same deal.
    for (CardData* card : m_cards) card->setIsForward(false);
    if (CardData* top = getTopCard()) top->setIsForward(true);
}

// The pointers are not retained, so the result holds only as long as the column's cards stay
// unchanged.
QueueColumnData::EasyEnds QueueColumnData::getEasyEnds() const {
    if (m_cards.empty()) return {true, nullptr, nullptr};
    return {false, m_cards[getTopForwardIndex()], getTopCard()};
}

bool QueueColumnData::isEasyPoolCard(const EasyEnds& ends, const CardData* card) {
    if (!card) return false;
    // This case comes first because low and top are null for an empty column.
    if (ends.empty) return card->getNum() == kCardNumKing;
    if (!ends.low->getIsForward()) return false;
    // A card is easy when the run could go onto it or when it could go onto the run. For a run
    // from 9 down to 7, that is a 10 of the other colour than the 9, or a 6 of the other colour
    // than the 7.
    if (ends.low->isOtherColour(card) && ends.low->getNum() + 1 == card->getNum()) return true;
    return ends.top->isOtherColour(card) && ends.top->getNum() == card->getNum() + 1;
}

int QueueColumnData::getPoolPopCardCount() const {
    const CardData* top = getTopCard();
    // Only the top needs an identity now; a blank card further down can get one from turn() when
    // it becomes the top.
    return top && top->isBlank() ? 1 : 0;
}

int QueueColumnData::setLevelCfgCards(quillo2d::QLArray* ids) {
    // The list must match the column card for card. Otherwise nothing is changed and the answer is
    // 0, asking for no pool card.
    if (m_cards.empty() || !ids || ids->count() != getCount()) return 0;
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        const quillo2d::QLNumber* number = engine::refCast<quillo2d::QLNumber>(ids->objectAtIndex(i));
        // A 0 or an entry that is not a number leaves the card as dealt, blank and face down.
        if (!number || number->intValue() == 0) continue;
        m_cards[i]->setCardID(number->intValue());
        // A top entry outside the deck leaves the top blank, as a 0 does, so the deal still gives
        // it a pool card; turned up blank it would never receive one.
        if (i == count - 1 && !m_cards[i]->isBlank()) m_cards[i]->setIsForward(true);
    }
    // The answer is the number of pool cards that the top still needs.
    return getTopCard()->getIsForward() ? 0 : 1;
}

void QueueColumnData::setDealCards(CardData* card, int index) {
    if (!card || index < 0 || index >= getCount()) return;
    m_cards[index]->copyIdentity(card);
    m_cards[index]->setIsForward(true);
}

void QueueColumnData::setValidCards(const CardList& cards) { setValidCardList(cards); }

void QueueColumnData::getPopAndUnPopHints(HintList& pop, HintList& unPop) const {
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        CardData* card = m_cards[i];
        if (card->getIsForward()) continue;
        CardList cards;
        cards.pushBack(card);
        // Face-down cards are sorted by whether their identity has been drawn: blank ones go to
        // unPop, known ones to pop.
        appendOwned(card->isBlank() ? unPop : pop, newHint(cards, kCardTypeQueue, m_column, i));
    }
}

void QueueColumnData::getShuffleAndUnShuffleHints(HintList& shuffle, HintList& unShuffle) const {
    int forward = 0;
    for (const CardData* card : m_cards) forward += card->getIsForward() ? 1 : 0;
    if (forward == 0) return;
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        CardData* card = m_cards[i];
        CardList cards;
        cards.pushBack(card);
        HintData* hint = newHint(cards, kCardTypeQueue, m_column, i);
        hint->setLate(kCardTypeHeap, kHeapColumnRight, 0);
        // With a single face-up card, every card goes to shuffle; with more, the face-up ones go
        // to unShuffle. Two down and one up gives three shuffle hints, while one down and two up
        // gives one shuffle and two unShuffle hints.
        bool toShuffle = forward == 1 || !card->getIsForward();
        appendOwned(toShuffle ? shuffle : unShuffle, hint);
    }
}

bool QueueColumnData::isValidMagicCard(const CardData* card, int& column, int& index) const {
    if (!card) return false;
    bool fits = false;
    if (m_cards.empty()) {
        fits = card->getNum() == kCardNumKing;
    } else {
        bool anyForward = false;
        for (const CardData* c : m_cards) anyForward = anyForward || c->getIsForward();
        const CardData* top = getTopCard();
        // One face-up card anywhere in the column is enough here; the top's own face is not
        // tested.
        fits = anyForward && top->isOtherColour(card) && top->getNum() == card->getNum() + 1;
    }
    if (!fits) return false;
    column = m_column;
    index = getCount();
    return true;
}

CardList QueueColumnData::moveOutMagicCards(int index) {
    CardList result;
    if (index < 0 || index >= getCount()) return result;
    result.pushBack(m_cards[index]);
    // The cards above the gap each move down one index, so positions noted earlier, as in a hint,
    // may no longer fit.
    m_cards.erase(static_cast<size_t>(index));
    return result;
}

void QueueColumnData::shuffle(HintData* hint) {
    // The card put in lies face up only when its place is the top of the column.
    if (hint) replaceCard(hint, hint->getPreCardIndex() == getCount() - 1);
}

int QueueColumnData::getTopHintIndex() const {
    if (m_cards.empty()) return kNoPosition;
    int index = getTopForwardIndex();
    // A king at the bottom of a column is never offered to another column.
    if (index == 0 && m_cards[0]->getNum() == kCardNumKing) return kNoPosition;
    return index;
}

void QueueColumnData::appendTopHint(HintList& out) const {
    int index = getTopHintIndex();
    if (index < 0) return;
    HintData* hint = new HintData();
    // The run is stored bottom first, so card 0 of the hint is the one that has to fit the
    // destination.
    appendCards(index, hint->getCards());
    hint->setPre(kCardTypeQueue, m_column, index);
    appendOwned(out, hint);
}

void QueueColumnData::appendBottomHint(HintList& out) const { appendTopCardHint(out, kCardTypeQueue); }

void QueueColumnData::appendMiddleHint(HintList& out) const {
    HintData* hint = new HintData();
    // Here the column is the destination, and the hint's card is the top that a source must fit.
    // An empty column still gives a hint, without cards, which tryMiddleHint() reads as a wish for
    // a king.
    if (CardData* top = getTopCard()) hint->getCards().pushBack(top);
    hint->setLate(kCardTypeQueue, m_column, getCount());
    appendOwned(out, hint);
}

HintData* QueueColumnData::getTopHint() const {
    HintList list;
    appendTopHint(list);
    return autoreleasedFirst(list);
}

HintData* QueueColumnData::getBottomHint() const {
    HintList list;
    appendBottomHint(list);
    return autoreleasedFirst(list);
}

HintData* QueueColumnData::getMiddleHint() const {
    HintList list;
    appendMiddleHint(list);
    return autoreleasedFirst(list);
}

void QueueColumnData::checkBottomHints(const HintList& hints, HintList& out) const {
    if (m_cards.empty()) {
        // An empty column has its own check because topTakes() alone would let each empty column
        // claim the same king.
        checkBottomHintsEmpty(hints, out);
        return;
    }
    for (const HintData* hint : hints) {
        if (hint->getCards().empty() || !topTakes(hint->getCards()[0])) continue;
        // A new hint is made so that the offered one keeps no destination and can be tested
        // against further columns.
        HintData* match = newHint(hint->getCards(), hint->getPreCardType(), hint->getPreCardColumn(),
                                  hint->getPreCardIndex());
        match->setLate(kCardTypeQueue, m_column, getCount());
        appendOwned(out, match);
    }
}

void QueueColumnData::checkBottomHintsEmpty(const HintList& hints, HintList& out) const {
    for (const HintData* hint : hints) {
        if (hint->getCards().empty() || hint->getCards()[0]->getNum() != kCardNumKing) continue;
        // When the same out list is passed from column to column, a king gets one tableau target:
        // with two empty columns, only the first one checked adds a hint. Hints to other pile
        // types do not count.
        if (checkBottomHintsHave(hint, out)) continue;
        HintData* match = newHint(hint->getCards(), hint->getPreCardType(), hint->getPreCardColumn(),
                                  hint->getPreCardIndex());
        match->setLate(kCardTypeQueue, m_column, 0);
        appendOwned(out, match);
    }
}

bool QueueColumnData::checkBottomHintsHave(const HintData* hint, const HintList& out) {
    if (!hint || hint->getCards().empty()) return false;
    return checkBottomHintsHave(hint->getCards()[0], out);
}

bool QueueColumnData::checkBottomHintsHave(const CardData* first, const HintList& out) {
    for (const HintData* other : out) {
        if (other->getLateCardType() == kCardTypeQueue && !other->getCards().empty() &&
            other->getCards()[0]->isSameIdentity(first)) {
            return true;
        }
    }
    return false;
}

bool QueueColumnData::isBottomHintsValid(const HintList& candidates, const HintList& list, bool& flag) const {
    for (const HintData* candidate : candidates) {
        if (candidate->getCards().empty() || !topTakes(candidate->getCards()[0])) continue;
        for (const HintData* hint : list) {
            // The return value says that a candidate fits, and flag says that its source is in the
            // list too. flag is only ever set to true, so the caller must clear it beforehand. The
            // search ends at the first candidate that fits, listed or not.
            if (hint->isPreSame(candidate)) {
                flag = true;
                break;
            }
        }
        return true;
    }
    return false;
}

bool QueueColumnData::isTopHintsValid(const engine::Vector<QueueColumnData*>& columns, const HintList& list,
                                      bool& flag) const {
    for (const QueueColumnData* column : columns) {
        int index = column->getTopHintIndex();
        if (index < 0 || !topTakes(column->m_cards[index])) continue;
        int count = column->getCount() - index;
        for (const HintData* hint : list) {
            // Position and length are compared first, so that identities are read only for a hint
            // from the same place and the loop below stays within both runs.
            if (hint->getPreCardType() != kCardTypeQueue || hint->getPreCardColumn() != column->m_column ||
                hint->getPreCardIndex() != index || static_cast<int>(hint->getCards().size()) != count) {
                continue;
            }
            bool same = true;
            for (int i = 0; i < count && same; ++i) same = hint->getCards()[i]->isSameIdentity(column->m_cards[index + i]);
            if (same) {
                flag = true;
                break;
            }
        }
        return true;
    }
    return false;
}

bool QueueColumnData::tryBottomHint(HintData* candidate) const {
    if (!candidate || candidate->getCards().empty()) return false;
    if (!topTakes(candidate->getCards()[0])) return false;
    // Writes into the caller's own hint, which stays untouched when the card does not fit.
    candidate->setLate(kCardTypeQueue, m_column, getCount());
    return true;
}

bool QueueColumnData::findMiddleSource(const CardData* destinationTop, int& index) const {
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        const CardData* card = m_cards[i];
        if (!card->getIsForward()) continue;
        // The match may lie inside the run and so split it: with black 9, red 8, black 7 and a
        // black 9 as destination, the index is that of the red 8. For an empty destination, i > 0
        // leaves out a king at the bottom, whose move would only empty this column instead.
        bool fits = destinationTop ? destinationTop->getIsForward() && destinationTop->isOtherColour(card) &&
                                         destinationTop->getNum() == card->getNum() + 1
                                   : card->getNum() == kCardNumKing && i > 0;
        if (fits) {
            index = i;
            return true;
        }
    }
    return false;
}

bool QueueColumnData::tryMiddleHint(HintData* candidate) const {
    if (!candidate || m_cards.empty()) return false;
    const CardList& wanted = candidate->getCards();
    int index = kNoPosition;
    // The candidate's last card is the destination's top, and no card means an empty destination.
    // A failure returns before any change, so the same candidate can be tried on the next column.
    if (!findMiddleSource(wanted.empty() ? nullptr : wanted.back(), index)) return false;
    // wanted refers to this same list, so it must not be read for the destination's top after
    // this. The source run now takes that card's place, while the hint's destination stays as it
    // was.
    candidate->getCards().clear();
    appendCards(index, candidate->getCards());
    candidate->setPre(kCardTypeQueue, m_column, index);
    return true;
}
