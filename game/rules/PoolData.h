#pragma once
// The identities not yet placed on the table, face down; the last card is the top. Each drawing
// of a blank card's identity takes one card out.
#include "game/rules/CardData.h"

namespace quillo2d {
class QLArray;
}

class PoolData : public engine::Ref {
public:
    static PoolData* create();

    // Entries from 52 on, when the list is a configured deal.
    void setLevelCfgCards(quillo2d::QLArray* ids);
    void setValidCards(const CardList& cards);
    // The pool's own list, for reading.
    const CardList& getCardList() const { return m_cards; }
    int getCount() const { return static_cast<int>(m_cards.size()); }

    CardList getCards() const { return m_cards; }
    CardList getSingleCards(int i) const;
    // The top n cards, top first.
    CardList popCards(int n);
    CardList popAllCards();
    CardList popSingleCards(int i);
    // The first card of the same identity.
    CardList popSingleCards(CardData* card);
    void randomCards();

private:
    PoolData() = default;
    void logCount() const;

    CardList m_cards;
};
