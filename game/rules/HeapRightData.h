#pragma once
// The stock (heap column 1): 24 cards dealt face down, top card last, with originCards for the
// replay. Blank cards among those turned receive their identities as they are turned.
#include "game/rules/HintData.h"
#include "game/rules/PileData.h"

namespace quillo2d {
class QLArray;
}

class HeapRightData : public PileData {
public:
    static HeapRightData* create();

    const CardList& getOriginCards() const { return m_originCards; }

    // Stock cards lie face down.
    void moveInCards(const CardList& cards, int index) { moveInCardsFacing(cards, index, false); }
    // Takes min(count, stock count) cards off, top first; blanks among them take the ids in order.
    CardList turn(CardList ids, HeapTurnCount count);
    int getPoolPopCardCount(HeapTurnCount count) const;
    // Fills the blank cards, bottom up, from the back of pool; answers the cards that were blank.
    CardList preWin(CardList& pool);
    void backToOriginData();

    void setLevelCfgCards(quillo2d::QLArray* ids);
    void setValidCards(const CardList& cards) { setValidCardList(cards); }

    void getShuffleHints(HintList& hints) const;
    void shuffle(HintData* hint);

private:
    HeapRightData() : PileData(kHeapColumnRight) {}

    CardList m_originCards;
};
