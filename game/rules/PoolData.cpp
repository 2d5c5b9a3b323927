/*
 * Keeps the cards that have not been drawn yet, with the top at the end of the list. Three methods
 * fill it, from a configured list, from given cards or as a shuffled deck, and each appends to
 * what is already there. The pop methods take cards from the top, at an index or by identity, and
 * hand them over in a list that keeps them alive. A request that cannot be met gives an empty
 * list.
 */
#include "game/rules/PoolData.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "framework/core/QLNumber.h"

namespace {
constexpr int kShuffleSwapCount = 1000;
}

PoolData* PoolData::create() {
    return engine::autoreleased(new (std::nothrow) PoolData());
}

void PoolData::logCount() const { engine::log("PoolData cardCount %d", getCount()); }

void PoolData::setLevelCfgCards(quillo2d::QLArray* ids) {
    if (!ids || ids->count() < kDealIdCount) return;
    // Entries before kDealIdCount are not read here, and a list of exactly that length adds
    // nothing.
    for (long i = kDealIdCount; i < ids->count(); ++i) {
        const quillo2d::QLNumber* number = engine::refCast<quillo2d::QLNumber>(ids->objectAtIndex(i));
        // An entry that is not a number is skipped, so the pool can end up smaller than the list's
        // tail.
        if (!number) continue;
        CardData* card = new CardData(number->intValue());
        m_cards.pushBack(card);
        card->release();
    }
}

void PoolData::setValidCards(const CardList& cards) {
    if (&cards == &m_cards) return;
    m_cards.reserve(m_cards.size() + cards.size());
    for (CardData* card : cards) m_cards.pushBack(card);
}

CardList PoolData::getSingleCards(int i) const {
    CardList result;
    if (i >= 0 && i < getCount()) result.pushBack(m_cards[i]);
    return result;
}

CardList PoolData::popCards(int n) {
    CardList result;
    // Asking for more cards than there are takes none at all, not the ones that are left.
    if (n < 0 || n > getCount()) return result;
    result.reserve(n);
    for (int k = 0; k < n; ++k) {
        result.pushBack(m_cards.back());
        m_cards.popBack();
    }
    logCount();
    return result;
}

CardList PoolData::popAllCards() {
    if (m_cards.empty()) return CardList();
    return popCards(getCount());
}

CardList PoolData::popSingleCards(int i) {
    CardList result;
    if (i < 0 || i >= getCount()) return result;
    result.pushBack(m_cards[i]);
    m_cards.erase(static_cast<size_t>(i));
    logCount();
    return result;
}

CardList PoolData::popSingleCards(CardData* card) {
    CardList result;
    if (!card) return result;
    int count = getCount();
    for (int i = 0; i < count; ++i) {
        // Compares identities, not objects, so the card passed in may be a separate copy. A second
        // card of the same identity would stay in the pool.
        if (m_cards[i]->isSameIdentity(card)) {
            result.pushBack(m_cards[i]);
            m_cards.erase(static_cast<size_t>(i));
            break;
        }
    }
    logCount();
    return result;
}

void PoolData::randomCards() {
    m_cards.reserve(m_cards.size() + kCardDeckCount);
    // Ids start at 1 because 0 makes a blank card.
    for (int id = 1; id <= kCardDeckCount; ++id) {
        CardData* card = new CardData(id);
        m_cards.pushBack(card);
        card->release();
    }
    // One distribution for all the draws: it keeps no state between draws, so each is the same
    // uniform draw a fresh one would make.
    std::uniform_int_distribution<int> position(0, kCardDeckCount - 1);
    std::mt19937& generator = engine::sharedRandomEngine();
    for (int k = 0; k < kShuffleSwapCount; ++k) {
        // Both positions lie in 0 to kCardDeckCount - 1, which is exactly the new deck when the
        // pool was empty before the call. Drawing the same position twice leaves the order as it
        // is.
        int i = position(generator);
        int j = position(generator);
        m_cards.swap(static_cast<size_t>(i), static_cast<size_t>(j));
    }
}
