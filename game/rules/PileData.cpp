/*
 * Moves, copies and offers the cards of one pile, where index 0 is the bottom and the last index
 * the top. Lists handed out share the card objects by reference, so a card removed from the pile
 * lives on while a result list holds it. An index or count outside the pile gives an empty result
 * or changes nothing. Only the copying methods make separate card objects, which lets a copy
 * change without touching its source.
 */
#include "game/rules/PileData.h"

CardList PileData::getCards(int index) const {
    CardList result;
    appendCards(index, result);
    return result;
}

void PileData::appendCards(int index, CardList& out) const {
    int count = getCount();
    if (index < 0 || index >= count) return;
    out.reserve(out.size() + (count - index));
    for (int i = index; i < count; ++i) out.pushBack(m_cards[i]);
}

CardList PileData::popCardsByCount(int n) {
    CardList result;
    if (n <= 0 || n > getCount()) return result;
    result.reserve(n);
    // Taking from the back reverses the order: from A, B, C with C on top, n = 2 gives C, B and
    // leaves A.
    for (int i = 0; i < n; ++i) {
        result.pushBack(m_cards.back());
        m_cards.popBack();
    }
    return result;
}

CardList PileData::popCardsByIndex(int index) {
    if (index < 0 || index >= getCount()) return CardList();
    return popCardsByCount(getCount() - index);
}

CardList PileData::moveOutCards(int index) {
    // The list is taken before anything is removed, as it is both the result and the number of
    // cards to drop. From A, B, C, index 1 gives B, C, where popCardsByIndex() gives C, B.
    CardList result = getCards(index);
    for (size_t i = 0; i < result.size(); ++i) m_cards.popBack();
    return result;
}

void PileData::dropCards(int index) {
    if (index < 0) return;
    while (getCount() > index) m_cards.popBack();
}

void PileData::moveInCards(const CardList& cards, int index) {
    // Without the self check the loop would append to the list it is walking. A wrong index adds
    // nothing and is not reported.
    if (index != getCount() || &cards == &m_cards) return;
    m_cards.reserve(m_cards.size() + cards.size());
    for (CardData* card : cards) m_cards.pushBack(card);
}

void PileData::moveInCardsFacing(const CardList& cards, int index, bool isForward) {
    if (index != getCount() || &cards == &m_cards) return;
    m_cards.reserve(m_cards.size() + cards.size());
    for (CardData* card : cards) {
        // The face belongs to the shared card object, so other lists that hold the card see it
        // change too.
        card->setIsForward(isForward);
        m_cards.pushBack(card);
    }
}

void PileData::appendCopies(const PileData* source) {
    m_cards.reserve(source->m_cards.size());
    for (const CardData* card : source->m_cards) {
        CardData* copy = new CardData(0);
        copy->copyIdentity(card);
        copy->setIsForward(card->getIsForward());
        m_cards.pushBack(copy);
        // Giving up the reference from new leaves the pile as the only holder, the count of 1 that
        // syncCopies() looks for.
        copy->release();
    }
}

void PileData::dealBlankCards(int count, CardList& origin) {
    m_cards.reserve(count);
    origin.reserve(count);
    for (int i = 0; i < count; ++i) {
        CardData* card = new CardData(0);
        m_cards.pushBack(card);
        // The same object goes into both lists, so an identity written to the card later shows in
        // origin as well.
        origin.pushBack(card);
        card->release();
    }
}

void PileData::appendTopCardHint(HintList& out, CardType type) const {
    if (m_cards.empty()) return;
    HintData* hint = new HintData();
    hint->getCards().pushBack(m_cards.back());
    hint->setPre(type, m_column, getCount() - 1);
    out.pushBack(hint);
    hint->release();
}

void PileData::appendCardHints(HintList& out, CardType type, CardType lateType, int lateColumn, int lateIndex) const {
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        HintData* hint = new HintData();
        hint->getCards().pushBack(m_cards[i]);
        hint->setPre(type, m_column, i);
        hint->setLate(lateType, lateColumn, lateIndex);
        out.pushBack(hint);
        hint->release();
    }
}

void PileData::replaceCard(HintData* hint, bool isForward) {
    if (!hint || hint->getCards().size() != 1) return;
    int index = hint->getPreCardIndex();
    if (index < 0 || index >= getCount()) return;
    CardData* card = hint->getCards()[0];
    card->setIsForward(isForward);
    // The hint's own card object goes into the pile in place of the one there, so the two share it
    // from now on.
    m_cards.replace(static_cast<size_t>(index), card);
}

HintData* PileData::autoreleasedFirst(const HintList& list) {
    if (list.empty()) return nullptr;
    HintData* hint = list[0];
    // The list may be a caller's local that drops its reference on return; this extra,
    // autoreleased one keeps the hint alive beyond that.
    hint->retain();
    hint->autorelease();
    return hint;
}

void PileData::syncCopies(const PileData* source) {
    const CardList& cards = source->m_cards;
    while (m_cards.size() > cards.size()) m_cards.popBack();
    for (size_t i = 0; i < cards.size(); ++i) {
        const CardData* from = cards[i];
        CardData* into = i < m_cards.size() ? m_cards[i] : nullptr;
        // A count of 1 means that only this pile holds the card, so it can be rewritten in place.
        // With a higher count something else, such as a hint, still shows the card; a new one
        // takes its slot and the old one keeps its identity and face.
        if (into && into->getReferenceCount() == 1) {
            into->copyIdentity(from);
            into->setIsForward(from->getIsForward());
            continue;
        }
        CardData* copy = new CardData(0);
        copy->copyIdentity(from);
        copy->setIsForward(from->getIsForward());
        if (into) {
            m_cards.replace(i, copy);
        } else {
            m_cards.pushBack(copy);
        }
        copy->release();
    }
}

void PileData::setValidCardList(const CardList& cards) {
    if (m_cards.empty() || cards.size() != m_cards.size()) return;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        // Writes into the existing objects instead of swapping them, so other lists that share
        // them follow.
        m_cards[i]->copyIdentity(cards[i]);
        m_cards[i]->setIsForward(cards[i]->getIsForward());
    }
}
