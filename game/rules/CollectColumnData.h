#pragma once
// One foundation: one suit built up from the ace, face up.
#include <vector>

#include "game/rules/HintData.h"
#include "game/rules/PileData.h"

class CollectColumnData : public PileData {
public:
    static CollectColumnData* create(int column);
    // A copy for the hint search: new card objects.
    static CollectColumnData* create(int column, CollectColumnData* source);
    // The same copy, not autoreleased: the caller owns its one reference.
    static CollectColumnData* newCopy(int column, CollectColumnData* source);

    CardShape getCardShape() const;
    // upper may be laid on lower.
    static bool isNextCardValid(const CardData* lower, const CardData* upper);
    // The single card would land here: an ace on an empty foundation, else the next of its suit.
    bool takes(const CardData* card) const;
    bool autoMoveAI(CardList cards, int& column, int& index) const;
    void win(const CardList& cards, CardShape shape, std::vector<CardNum>& firstNums, std::vector<int>& targets);
    void backToOriginData() { m_cards.clear(); }

    bool isEasyPoolCard(const CardData* card) const { return takes(card); }
    bool isValidMagicCard(const CardData* card, int& column, int& index) const;

    HintData* getBottomHint() const;
    void appendBottomHint(HintList& out) const;
    void checkBottomHints(const HintList& hints, HintList& out) const;
    void checkBottomHintsEmpty(const HintList& hints, HintList& out) const;
    static bool checkBottomHintsHave(const CardData* card, const HintList& out);
    bool isBottomHintsValid(const HintList& candidates) const;
    bool tryBottomHint(HintData* candidate) const;

private:
    explicit CollectColumnData(int column) : PileData(column) {}
};
