#pragma once
// The waste (heap column 0): the turned stock cards, face up, the last turned on top.
#include "game/rules/HintData.h"
#include "game/rules/PileData.h"

class HeapLeftData : public PileData {
public:
    static HeapLeftData* create();

    // Waste cards lie face up.
    void moveInCards(const CardList& cards, int index) { moveInCardsFacing(cards, index, true); }
    void turn(const CardList& cards) { moveInCardsFacing(cards, getCount(), true); }
    int getTopForwardIndex() const { return getCount() - 1; }
    void backToOriginData() { m_cards.clear(); }

    HintData* getBottomHint() const;
    void appendBottomHint(HintList& out) const;

    void getShuffleHints(HintList& hints) const;
    void shuffle(HintData* hint);
    int getShufflePoolPopCardCount() const;
    void shufflePoolPopCard(const CardList& cards);

private:
    HeapLeftData() : PileData(kHeapColumnLeft) {}
};
