#pragma once
// The tableau: seven columns, 0 to 6 left to right. Operations name a column first; a column
// outside 0-6 answers an empty list, false or no change.
#include "game/rules/QueueColumnData.h"

typedef engine::Vector<QueueColumnData*> QueueColumnList;

class QueueData : public engine::Ref {
public:
    static QueueData* create();
    // A copy for the hint search: new card objects in every column.
    static QueueData* create(QueueData* source);
    // The same copy, not autoreleased: the caller owns its one reference.
    static QueueData* newCopy(QueueData* source);
    // Brings a copy made by newCopy back in line with its source.
    void syncCopy(const QueueData* source);

    const QueueColumnList& getQueueColumns() const { return m_queueColumns; }
    QueueColumnData* getColumn(int column) const;

    CardList getCards(int column, int index) const;
    CardList popCardsByCount(int column, int n);
    CardList popCardsByIndex(int column, int index);
    CardList moveOutCards(int column, int index);
    void moveInCards(const CardList& cards, int column, int index);

    int getTopForwardIndex(int column) const;
    CardList turn(const CardList& ids, int column);
    void undoTurn(int column, int index);
    bool autoMoveAI(CardList cards, int& column, int& index) const;
    bool checkWin() const;
    CardList win();
    void backToOriginData();

    // Identity drawing.
    bool isEasyPoolCard(const CardData* card) const;
    bool isEasyPoolCard(const CardData* card, int column) const;
    int getPoolPopCardCount(int column) const;
    // The deal guard: whether card may take the exposed position (column, index) (-1, -1 for the
    // stock), given the pool as it stands.
    bool isValidPoolCard(const CardData* card, const CardList& pool, int column, int index) const;

    // Deal set-up.
    int setLevelCfgCards(quillo2d::QLArray* ids);
    void setLevelCfgDealCards(const CardList& cards);
    void setDealCards(const CardList& cards);
    void setValidCards(const QueueColumnList& columns);

    // Props.
    void getPopAndUnPopHints(HintList& pop, HintList& unPop) const;
    void getShuffleAndUnShuffleHints(HintList& shuffle, HintList& unShuffle) const;
    bool isValidMagicCard(const CardData* card, int& column, int& index) const;
    CardList moveOutMagicCards(int column, int index);
    void shuffle(HintData* hint);

    // Hint queries and the search's moves on a copy.
    HintList getTopHints() const;
    HintList getBottomHints(const HintData* last) const;
    HintList getMiddleHints(const HintData* last) const;
    void checkBottomHints(const HintList& hints, HintList& out) const;
    bool isBottomHintsValid(const HintList& candidates, const HintData* last, const HintList& list, bool& flag) const;
    bool tryBottomHint(HintData* candidate, const HintData* last) const;
    // isBottomHintsValid with this tableau's own top hints as the candidates.
    bool isTopHintsValid(const HintData* last, const HintList& list, bool& flag) const;
    bool tryMiddleHint(HintData* candidate) const;
    // What tryMiddleHint finds for the middle hint of the destination column, without a hint.
    bool findMiddleSource(int destinationColumn, int& sourceColumn, int& sourceIndex) const;
    void doBottomHint(const HintData* hint);
    void backBottomHint(const HintData* hint);

private:
    QueueData() = default;

    QueueColumnList m_queueColumns;
};
