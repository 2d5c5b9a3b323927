/*
 * Runs the foundations as a group. Calls that name a foundation go through getColumn, which
 * screens the number, and on to that one pile. Yes-or-no questions about a card or candidates put
 * to the whole group ask the piles in order from 0 and stop at the first that agrees, so the
 * lowest number wins. doBottomHint plays a hint on the piles and backBottomHint takes it back;
 * hints played one after another must be taken back in reverse order, because their indexes fit
 * only the state each one left.
 */
#include "game/rules/CollectData.h"

#include <new>

CollectData* CollectData::create() {
    CollectData* collect = engine::autoreleased(new (std::nothrow) CollectData());
    if (!collect) return nullptr;
    collect->m_collectColumns.reserve(kCollectColumnCount);
    for (int i = 0; i < kCollectColumnCount; ++i) collect->m_collectColumns.pushBack(CollectColumnData::create(i));
    return collect;
}

CollectData* CollectData::create(CollectData* source) {
    return engine::autoreleased(newCopy(source));
}

// A null source gives a collection without foundations, for which getColumn answers null whatever
// the number.
CollectData* CollectData::newCopy(CollectData* source) {
    CollectData* collect = new (std::nothrow) CollectData();
    if (!collect || !source) return collect;
    collect->m_collectColumns.reserve(source->m_collectColumns.size());
    for (CollectColumnData* column : source->m_collectColumns) {
        CollectColumnData* copy = CollectColumnData::newCopy(column->getColumn(), column);
        collect->m_collectColumns.pushBack(copy);
        // The list holds its own reference, so giving up the one from newCopy leaves the list as
        // sole owner.
        copy->release();
    }
    return collect;
}

// Foundations are paired by position, so a different number of them on the two sides changes
// nothing.
void CollectData::syncCopy(const CollectData* source) {
    if (!source || source->m_collectColumns.size() != m_collectColumns.size()) return;
    for (size_t i = 0; i < m_collectColumns.size(); ++i) m_collectColumns[i]->syncCopies(source->m_collectColumns[i]);
}

CollectColumnData* CollectData::getColumn(int column) const {
    if (column < 0 || column >= static_cast<int>(m_collectColumns.size())) return nullptr;
    return m_collectColumns[column];
}

CardList CollectData::getCards(int column, int index) const {
    CollectColumnData* pile = getColumn(column);
    return pile ? pile->getCards(index) : CardList();
}

CardList CollectData::popCardsByCount(int column, int n) {
    CollectColumnData* pile = getColumn(column);
    return pile ? pile->popCardsByCount(n) : CardList();
}

CardList CollectData::popCardsByIndex(int column, int index) {
    CollectColumnData* pile = getColumn(column);
    return pile ? pile->popCardsByIndex(index) : CardList();
}

CardList CollectData::moveOutCards(int column, int index) {
    CollectColumnData* pile = getColumn(column);
    return pile ? pile->moveOutCards(index) : CardList();
}

void CollectData::moveInCards(const CardList& cards, int column, int index) {
    if (CollectColumnData* pile = getColumn(column)) pile->moveInCards(cards, index);
}

// Only a single card can go to a foundation, so a longer run is refused before any pile is asked.
bool CollectData::autoMoveAI(CardList cards, int& column, int& index) const {
    if (cards.size() != 1) return false;
    for (CollectColumnData* pile : m_collectColumns) {
        if (pile->autoMoveAI(cards, column, index)) return true;
    }
    return false;
}

// Works in two passes, so that a started foundation keeps its suit and the others share out what
// is left. With suit 3 on foundation 1, suit 1 on foundation 3 and the other two empty, foundation
// 0 gets suit 2 and foundation 2 gets suit 4.
void CollectData::win(const CardList& cards, std::vector<CardNum>& firstNums, std::vector<int>& targets) {
    if (firstNums.size() < kCollectColumnCount || targets.size() < kCollectColumnCount ||
        m_collectColumns.size() != kCollectColumnCount) {
        return;
    }
    // Suits count from 1, hence the extra entry: a suit is its own index and entry 0 stays unused.
    bool assigned[kCardSuitCount + 1] = {};
    bool filled[kCollectColumnCount] = {};
    for (int i = 0; i < kCollectColumnCount; ++i) {
        CardShape shape = m_collectColumns[i]->getCardShape();
        // A shape outside the suit range means the pile has no suit yet; it waits for the second
        // pass.
        if (shape < 1 || shape > kCardSuitCount) continue;
        m_collectColumns[i]->win(cards, shape, firstNums, targets);
        filled[i] = true;
        assigned[shape] = true;
    }
    // Never goes back down, since the suits below it are already assigned.
    CardShape nextShape = 1;
    for (int i = 0; i < kCollectColumnCount; ++i) {
        if (filled[i]) continue;
        while (nextShape <= kCardSuitCount && assigned[nextShape]) ++nextShape;
        if (nextShape > kCardSuitCount) break;
        assigned[nextShape] = true;
        m_collectColumns[i]->win(cards, nextShape, firstNums, targets);
    }
}

void CollectData::backToOriginData() {
    for (CollectColumnData* pile : m_collectColumns) pile->backToOriginData();
}

bool CollectData::isEasyPoolCard(const CardData* card) const {
    for (CollectColumnData* pile : m_collectColumns) {
        if (pile->isEasyPoolCard(card)) return true;
    }
    return false;
}

bool CollectData::isValidMagicCard(const CardData* card, int& column, int& index) const {
    for (CollectColumnData* pile : m_collectColumns) {
        if (pile->isValidMagicCard(card, column, index)) return true;
    }
    return false;
}

// With no previous move every foundation may offer a card. After a move from a foundation to a
// queue, only the others may: if the card came from foundation 2, the hints come from 0, 1 and 3.
// Any other previous move gives an empty list.
HintList CollectData::getBottomHints(const HintData* last) const {
    HintList hints;
    if (!last) {
        for (CollectColumnData* pile : m_collectColumns) pile->appendBottomHint(hints);
    } else if (last->getPreCardType() == kCardTypeCollect && last->getLateCardType() == kCardTypeQueue) {
        for (CollectColumnData* pile : m_collectColumns) {
            if (pile->getColumn() != last->getPreCardColumn()) pile->appendBottomHint(hints);
        }
    }
    return hints;
}

void CollectData::checkBottomHints(const HintList& hints, HintList& out) const {
    for (CollectColumnData* pile : m_collectColumns) pile->checkBottomHints(hints, out);
}

bool CollectData::isBottomHintsValid(const HintList& candidates) const {
    for (CollectColumnData* pile : m_collectColumns) {
        if (pile->isBottomHintsValid(candidates)) return true;
    }
    return false;
}

// Asks only the foundation the hint laid its cards on, and only for a move from a queue to a
// foundation.
bool CollectData::isBottomHintsValidHeap(const HintList& candidates, const HintData* hint) const {
    if (!hint || hint->getPreCardType() != kCardTypeQueue || hint->getLateCardType() != kCardTypeCollect) {
        return false;
    }
    CollectColumnData* pile = getColumn(hint->getLateCardColumn());
    return pile && pile->isBottomHintsValid(candidates);
}

bool CollectData::tryBottomHint(HintData* candidate) const {
    for (CollectColumnData* pile : m_collectColumns) {
        if (pile->tryBottomHint(candidate)) return true;
    }
    return false;
}

// The two ends are handled separately, so a hint with only one end on a foundation changes only
// that end here; the other end is left to whoever owns that pile.
void CollectData::doBottomHint(const HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardType() == kCardTypeCollect) {
        if (CollectColumnData* pile = getColumn(hint->getPreCardColumn())) pile->dropCards(hint->getPreCardIndex());
    }
    if (hint->getLateCardType() == kCardTypeCollect) {
        moveInCards(hint->getCards(), hint->getLateCardColumn(), hint->getLateCardIndex());
    }
}

// The cards come back from the hint's own list, since doBottomHint keeps nothing of what it
// dropped. The hint must therefore still hold the same cards and indexes as when it was played.
void CollectData::backBottomHint(const HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardType() == kCardTypeCollect) {
        moveInCards(hint->getCards(), hint->getPreCardColumn(), hint->getPreCardIndex());
    }
    if (hint->getLateCardType() == kCardTypeCollect) {
        if (CollectColumnData* pile = getColumn(hint->getLateCardColumn())) pile->dropCards(hint->getLateCardIndex());
    }
}
