/*
 * Applies the rule of a pile that starts with an ace and grows one rank at a time within a suit.
 * Moves, magic cards and hints for a started pile are tested with takes(), and a match names this
 * column and the next free index as its destination. Hints come in with their source filled in and
 * leave with this pile as their target. win() works differently: it fills the pile straight from a
 * list of cards.
 */
#include "game/rules/CollectColumnData.h"

#include <new>

CollectColumnData* CollectColumnData::create(int column) {
    return engine::autoreleased(new (std::nothrow) CollectColumnData(column));
}

CollectColumnData* CollectColumnData::create(int column, CollectColumnData* source) {
    return engine::autoreleased(newCopy(column, source));
}

// The caller owns the result, unlike that of create(); a null source adds no cards.
CollectColumnData* CollectColumnData::newCopy(int column, CollectColumnData* source) {
    CollectColumnData* pile = new (std::nothrow) CollectColumnData(column);
    if (pile && source) pile->appendCopies(source);
    return pile;
}

CardShape CollectColumnData::getCardShape() const {
    const CardData* top = getTopCard();
    return top ? top->getShape() : kCardShapeNone;
}

bool CollectColumnData::isNextCardValid(const CardData* lower, const CardData* upper) {
    if (!lower || !upper) return false;
    return lower->getShape() == upper->getShape() && upper->getNum() == lower->getNum() + 1;
}

// An empty pile accepts an ace of any suit, which then fixes the suit. On a 5 only the 6 of that
// suit fits, and on a king nothing does.
bool CollectColumnData::takes(const CardData* card) const {
    if (!card) return false;
    const CardData* top = getTopCard();
    if (!top) return card->getNum() == kCardNumAce;
    return top->getShape() == card->getShape() && card->getNum() == top->getNum() + 1;
}

// Only a single card can move here. The index is the slot it would fill, so a pile of four answers
// 4; on refusal both outputs keep their values.
bool CollectColumnData::autoMoveAI(CardList cards, int& column, int& index) const {
    if (cards.size() != 1 || !takes(cards[0])) return false;
    column = m_column;
    index = getCount();
    return true;
}

void CollectColumnData::win(const CardList& cards, CardShape shape, std::vector<CardNum>& firstNums,
                            std::vector<int>& targets) {
    // Both outputs are indexed by suit, so a short vector would be written past its end.
    if (shape < 1 || shape > kCardSuitCount || firstNums.size() < static_cast<size_t>(shape) ||
        targets.size() < static_cast<size_t>(shape)) {
        return;
    }
    // These are plain pointers, so the cards list must hold its cards until the pile retains them.
    std::vector<CardData*> gathered;
    for (CardData* card : cards) {
        if (card->getShape() == shape) gathered.push_back(card);
    }
    // The count doubles as the top rank because the pile runs from the ace without gaps: four
    // cards reach the 4, so filling begins at 5.
    CardNum first = getCount() + 1;
    for (CardNum rank = first; rank <= kCardNumKing; ++rank) {
        for (auto it = gathered.begin(); it != gathered.end(); ++it) {
            if ((*it)->getNum() != rank) continue;
            (*it)->setIsForward(true);
            m_cards.pushBack(*it);
            // Erasing invalidates the iterator, so the search must end here; a second card of the
            // same rank is left out.
            gathered.erase(it);
            break;
        }
    }
    // A full pile of thirteen gives 14, which is reported as no rank; the target column is written
    // even then.
    firstNums[shape - 1] = first > kCardNumKing ? kCardNumNone : first;
    targets[shape - 1] = m_column;
}

bool CollectColumnData::isValidMagicCard(const CardData* card, int& column, int& index) const {
    if (!takes(card)) return false;
    column = m_column;
    index = getCount();
    return true;
}

void CollectColumnData::appendBottomHint(HintList& out) const { appendTopCardHint(out, kCardTypeCollect); }

HintData* CollectColumnData::getBottomHint() const {
    HintList list;
    appendBottomHint(list);
    // The local list releases its hints on return, so the first one is handed out autoreleased.
    return autoreleasedFirst(list);
}

void CollectColumnData::checkBottomHints(const HintList& hints, HintList& out) const {
    if (m_cards.empty()) {
        checkBottomHintsEmpty(hints, out);
        return;
    }
    for (const HintData* hint : hints) {
        if (hint->getCards().size() != 1 || !takes(hint->getCards()[0])) continue;
        // A new hint is built because the incoming one is read-only here and may fit other piles
        // too.
        HintData* match = new HintData();
        match->setCards(hint->getCards());
        match->setPre(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex());
        match->setLate(kCardTypeCollect, m_column, getCount());
        out.pushBack(match);
        match->release();
    }
}

void CollectColumnData::checkBottomHintsEmpty(const HintList& hints, HintList& out) const {
    for (const HintData* hint : hints) {
        if (hint->getCards().size() != 1) continue;
        const CardData* card = hint->getCards()[0];
        // An ace fits every empty pile, so it is skipped when the shared output already sends the
        // same card to a collect pile. Two empty piles thus yield one hint for it.
        if (card->getNum() != kCardNumAce || checkBottomHintsHave(card, out)) continue;
        HintData* match = new HintData();
        match->setCards(hint->getCards());
        match->setPre(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex());
        match->setLate(kCardTypeCollect, m_column, 0);
        out.pushBack(match);
        match->release();
    }
}

bool CollectColumnData::checkBottomHintsHave(const CardData* card, const HintList& out) {
    for (const HintData* hint : out) {
        if (hint->getLateCardType() == kCardTypeCollect && hint->getCards().size() == 1 &&
            hint->getCards()[0]->isSameIdentity(card)) {
            return true;
        }
    }
    return false;
}

bool CollectColumnData::isBottomHintsValid(const HintList& candidates) const {
    for (const HintData* candidate : candidates) {
        if (candidate->getCards().size() == 1 && takes(candidate->getCards()[0])) return true;
    }
    return false;
}

// Writes the destination into the candidate itself, and leaves it unchanged when the card does not
// fit.
bool CollectColumnData::tryBottomHint(HintData* candidate) const {
    if (!candidate || candidate->getCards().size() != 1 || !takes(candidate->getCards()[0])) return false;
    candidate->setLate(kCardTypeCollect, m_column, getCount());
    return true;
}
