#pragma once
// The stock and the waste together: turning, recycling and their undo, addressed by heap column
// (1 the stock, 0 the waste; any other column answers an empty list and changes nothing).
#include "game/rules/HeapLeftData.h"
#include "game/rules/HeapRightData.h"

class HeapData : public engine::Ref {
public:
    static HeapData* create();
    HeapData();
    ~HeapData() override;

    HeapLeftData* getHeapLeft() const { return m_heapLeft; }
    HeapRightData* getHeapRight() const { return m_heapRight; }

    CardList getCards(int column, int index) const;
    CardList popCardsByCount(int column, int n);
    CardList popCardsByIndex(int column, int index);
    CardList moveOutCards(int column, int index);
    void moveInCards(const CardList& cards, int column, int index);

    CardList turn(const CardList& ids, HeapTurnCount count);
    CardList turnBack();
    CardList undoTurn(int preIndex, int lateIndex);
    CardList undoTurnBack();

    CardList win();
    CardList preWin(CardList pool);
    void backToOriginData();

    int getPoolPopCardCount(HeapTurnCount count) const { return m_heapRight->getPoolPopCardCount(count); }
    void setLevelCfgCards(quillo2d::QLArray* ids) { m_heapRight->setLevelCfgCards(ids); }
    void setValidCards(HeapRightData* other);

    void getShuffleHints(HintList& hints) const;
    void shuffle(HintData* hint);
    int getShufflePoolPopCardCount() const { return m_heapLeft->getShufflePoolPopCardCount(); }
    void shufflePoolPopCard(const CardList& cards) { m_heapLeft->shufflePoolPopCard(cards); }

    HintList getBottomHints() const;
    void appendBottomHints(HintList& out) const { m_heapLeft->appendBottomHint(out); }
    // The stock turn when the stock has cards, else the recycle when the waste has cards.
    void turnHint(HintList& hints) const;

private:
    PileData* pileAt(int column) const;

    HeapLeftData* m_heapLeft = nullptr;
    HeapRightData* m_heapRight = nullptr;
};
