#pragma once
// The four foundations, 0 to 3. Operations name a foundation first; one outside 0-3 answers an
// empty list, false or no change.
#include <vector>

#include "game/rules/CollectColumnData.h"

typedef engine::Vector<CollectColumnData*> CollectColumnList;

class CollectData : public engine::Ref {
public:
    static CollectData* create();
    // A copy for the hint search: new card objects.
    static CollectData* create(CollectData* source);
    // The same copy, not autoreleased: the caller owns its one reference.
    static CollectData* newCopy(CollectData* source);
    // Brings a copy made by newCopy back in line with its source.
    void syncCopy(const CollectData* source);

    const CollectColumnList& getCollectColumns() const { return m_collectColumns; }
    CollectColumnData* getColumn(int column) const;

    CardList getCards(int column, int index) const;
    CardList popCardsByCount(int column, int n);
    CardList popCardsByIndex(int column, int index);
    CardList moveOutCards(int column, int index);
    void moveInCards(const CardList& cards, int column, int index);

    bool autoMoveAI(CardList cards, int& column, int& index) const;
    // Moves every card of the list onto its suit's foundation; firstNums and targets are indexed
    // by suit - 1 and must hold four entries, else nothing is moved.
    void win(const CardList& cards, std::vector<CardNum>& firstNums, std::vector<int>& targets);
    void backToOriginData();

    bool isEasyPoolCard(const CardData* card) const;
    bool isValidMagicCard(const CardData* card, int& column, int& index) const;

    HintList getBottomHints(const HintData* last) const;
    void checkBottomHints(const HintList& hints, HintList& out) const;
    bool isBottomHintsValid(const HintList& candidates) const;
    bool isBottomHintsValidHeap(const HintList& candidates, const HintData* hint) const;
    bool tryBottomHint(HintData* candidate) const;
    void doBottomHint(const HintData* hint);
    void backBottomHint(const HintData* hint);

private:
    CollectData() = default;

    CollectColumnList m_collectColumns;
};
