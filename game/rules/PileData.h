#pragma once
// What every pile shares: its column number and its cards, bottom first, with the card-by-card
// operations the table moves cards with. Results are new lists holding the same card objects.
#include "game/rules/CardData.h"
#include "game/rules/HintData.h"

class PileData : public engine::Ref {
public:
    const int& getColumn() const { return m_column; }
    // The pile's own list, for reading; the pile owns every card in it.
    const CardList& getCardList() const { return m_cards; }
    int getCount() const { return static_cast<int>(m_cards.size()); }
    bool isEmpty() const { return m_cards.empty(); }
    CardData* getTopCard() const { return m_cards.empty() ? nullptr : m_cards.back(); }

    // The cards from index to the top, bottom first; empty when index is not a card of the pile.
    CardList getCards(int index) const;
    // The same cards appended to the given list.
    void appendCards(int index, CardList& out) const;
    // The top n cards, top first, removed; empty when n is not 1..count.
    CardList popCardsByCount(int n);
    // The cards from the top down to index, top first, removed.
    CardList popCardsByIndex(int index);
    // The cards from index to the top, bottom first, removed.
    CardList moveOutCards(int index);
    // Drops the cards from index to the top without handing them out.
    void dropCards(int index);
    // Appends the cards only when index is the pile's count; faces stay.
    void moveInCards(const CardList& cards, int index);

protected:
    explicit PileData(int column) : m_column(column) {}
    // Appends with every card turned to the given face.
    void moveInCardsFacing(const CardList& cards, int index, bool isForward);
    void appendCopies(const PileData* source);
public:
    // Makes this copy match the source again, writing into card objects that nothing else holds
    // and replacing those that something still holds, so a copy reused for another search looks
    // exactly like a new one.
    void syncCopies(const PileData* source);
protected:
    // Card i of this pile takes suit, rank and face of card i of the list; only for equal sizes.
    void setValidCardList(const CardList& cards);
    // Deals count blank face-down cards, listed in origin as well.
    void dealBlankCards(int count, CardList& origin);
    // A hint moving the top card alone from this pile; nothing for an empty pile.
    void appendTopCardHint(HintList& out, CardType type) const;
    // One hint per card, bottom first, from this pile to the given destination.
    void appendCardHints(HintList& out, CardType type, CardType lateType, int lateColumn, int lateIndex) const;
    // Puts the hint's one card at its source index, turned to the given face.
    void replaceCard(HintData* hint, bool isForward);
    static HintData* autoreleasedFirst(const HintList& list);

    int m_column;
    CardList m_cards;
};
