#pragma once
// One tableau column: its cards, bottom first, and originCards, the same card objects as dealt,
// which therefore replay every identity drawn since.
#include "game/rules/HintData.h"
#include "game/rules/PileData.h"

namespace quillo2d {
class QLArray;
}

class QueueColumnData : public PileData {
public:
    // Column n is dealt n + 1 blank cards, face down.
    static QueueColumnData* create(int column);
    // A copy for the hint search: new card objects, no originCards.
    static QueueColumnData* create(int column, QueueColumnData* source);
    // The same copy, not autoreleased: the caller owns its one reference.
    static QueueColumnData* newCopy(int column, QueueColumnData* source);

    const CardList& getOriginCards() const { return m_originCards; }

    // The lowest face-up card; without one the top card (-1 for an empty column).
    int getTopForwardIndex() const;
    CardList turn(const CardList& ids);
    void undoTurn(int index);

    // upper may be laid on lower.
    static bool isNextCardValid(const CardData* lower, const CardData* upper);
    bool autoMoveAI(CardList cards, int& column, int& index) const;
    // Whether the run led by card would land here (the top's face is not looked at).
    bool acceptsRun(const CardData* card) const;
    bool checkWin() const;
    void backToOriginData();

    // Identity drawing. The easy test reads two cards of the column, kept here so that a draw
    // testing many pool cards reads them once.
    struct EasyEnds {
        bool empty;
        const CardData* low; // the lowest face-up card, or the top when none lies face up
        const CardData* top;
    };
    EasyEnds getEasyEnds() const;
    static bool isEasyPoolCard(const EasyEnds& ends, const CardData* card);
    bool isEasyPoolCard(const CardData* card) const { return isEasyPoolCard(getEasyEnds(), card); }
    int getPoolPopCardCount() const;

    // Deal set-up.
    int setLevelCfgCards(quillo2d::QLArray* ids);
    void setDealCards(CardData* card, int index);
    void setValidCards(const CardList& cards);

    // Props.
    void getPopAndUnPopHints(HintList& pop, HintList& unPop) const;
    void getShuffleAndUnShuffleHints(HintList& shuffle, HintList& unShuffle) const;
    bool isValidMagicCard(const CardData* card, int& column, int& index) const;
    CardList moveOutMagicCards(int index);
    void shuffle(HintData* hint);

    // Hint queries; the single-hint ones answer an autoreleased hint or null.
    HintData* getTopHint() const;
    HintData* getBottomHint() const;
    HintData* getMiddleHint() const;
    void appendTopHint(HintList& out) const;
    void appendBottomHint(HintList& out) const;
    void appendMiddleHint(HintList& out) const;
    void checkBottomHints(const HintList& hints, HintList& out) const;
    void checkBottomHintsEmpty(const HintList& hints, HintList& out) const;
    static bool checkBottomHintsHave(const HintData* hint, const HintList& out);
    bool isBottomHintsValid(const HintList& candidates, const HintList& list, bool& flag) const;
    // isBottomHintsValid with the tableau's top hints as candidates, without making them.
    bool isTopHintsValid(const engine::Vector<QueueColumnData*>& columns, const HintList& list, bool& flag) const;
    // Where this column's top hint starts, or -1 when it has none.
    int getTopHintIndex() const;
    bool tryBottomHint(HintData* candidate) const;
    bool tryMiddleHint(HintData* candidate) const;

    // The rule the hint tests share: an empty column takes a king; otherwise the top card lies
    // face up, of the other colour and one rank above.
    bool topTakes(const CardData* card) const;
    static bool checkBottomHintsHave(const CardData* first, const HintList& out);
    // The lowest face-up card that may go onto the given destination top (null: an empty
    // destination, which takes a king that has cards beneath it).
    bool findMiddleSource(const CardData* destinationTop, int& index) const;

private:
    explicit QueueColumnData(int column) : PileData(column) {}

    CardList m_originCards;
};
