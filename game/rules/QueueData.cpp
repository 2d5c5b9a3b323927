/*
 * Holds the tableau's columns and passes operations on to the column they name, while questions
 * about the whole tableau walk the columns from left to right. The rules of a single column live
 * in QueueColumnData; what is decided here is the order of the walk, which columns a hint query
 * has to look at, and whether an identity may be drawn from the pool. The hint search works on a
 * second instance made by newCopy: syncCopy lines it up with its source, and doBottomHint and
 * backBottomHint play moves on it and take them back.
 */
#include "game/rules/QueueData.h"

#include <cstdint>
#include <new>

#include "framework/core/QLArray.h"

namespace {

// A null hint answers false, so callers can pass the last hint on unchecked.
bool isFoundationToQueue(const HintData* hint) {
    return hint && hint->getPreCardType() == kCardTypeCollect && hint->getLateCardType() == kCardTypeQueue;
}

bool isQueueToQueue(const HintData* hint) {
    return hint && hint->getPreCardType() == kCardTypeQueue && hint->getLateCardType() == kCardTypeQueue;
}

// Gives each identity one of 52 bits, thirteen to a suit: shape 1, number 1 is bit 0; shape 2,
// number 3 is 1 * 13 + 2 = bit 15; shape 4, number 13 is bit 51. A blank card's zeros would make
// the shift negative, so hasIdentity has to be asked first.
uint64_t identityBit(CardShape shape, CardNum num) {
    return uint64_t(1) << ((shape - 1) * kCardRankCount + (num - 1));
}

bool hasIdentity(const CardData* card) {
    return card->getShape() >= 1 && card->getShape() <= kCardSuitCount && card->getNum() >= 1 &&
           card->getNum() <= kCardRankCount;
}

// A blocking card is stuck when a lower card of its suit and both next-rank cards of the other
// colour are all buried: nothing could ever free the cards under it.
bool isStuck(const CardData* blocking, uint64_t buried) {
    if (!hasIdentity(blocking)) return false;
    CardShape shape = blocking->getShape();
    CardNum num = blocking->getNum();
    // A king has no next rank: number 14 of shape 1 would land on bit 13, which is the ace of
    // shape 2.
    if (num >= kCardNumKing) return false;
    uint64_t lower = 0;
    // For number 5 this collects numbers 1 to 4 of the suit. For an ace the mask stays empty, so
    // the test below answers false and an ace is never stuck.
    for (CardNum r = kCardNumAce; r < num; ++r) lower |= identityBit(shape, r);
    if ((buried & lower) == 0) return false;
    for (CardShape other = 1; other <= kCardSuitCount; ++other) {
        // Shapes of equal parity share a colour, so two suits get past this line. For shape 1,
        // number 5 the cards tested are number 6 of shapes 2 and 4, and one of them not being
        // buried is enough for false.
        if (other % 2 == shape % 2) continue;
        if ((buried & identityBit(other, num + 1)) == 0) return false;
    }
    return true;
}

} // namespace

QueueData* QueueData::create() {
    QueueData* queue = engine::autoreleased(new (std::nothrow) QueueData());
    if (!queue) return nullptr;
    queue->m_queueColumns.reserve(kQueueColumnCount);
    // The column's number equals its position in the vector. setLevelCfgCards and findMiddleSource
    // read the number where getColumn uses the position, so the two have to agree.
    for (int i = 0; i < kQueueColumnCount; ++i) queue->m_queueColumns.pushBack(QueueColumnData::create(i));
    return queue;
}

QueueData* QueueData::create(QueueData* source) {
    return engine::autoreleased(newCopy(source));
}

// A null source gives a queue without columns, for which getColumn answers null whatever the
// number. Null itself comes back only when the allocation fails.
QueueData* QueueData::newCopy(QueueData* source) {
    QueueData* queue = new (std::nothrow) QueueData();
    if (!queue || !source) return queue;
    queue->m_queueColumns.reserve(source->m_queueColumns.size());
    for (QueueColumnData* column : source->m_queueColumns) {
        QueueColumnData* copy = QueueColumnData::newCopy(column->getColumn(), column);
        queue->m_queueColumns.pushBack(copy);
        // The vector holds its own reference, so the one newCopy handed over is given up here;
        // kept, it would make the column outlive the queue.
        copy->release();
    }
    return queue;
}

// Columns are paired by position, so a source with another number of columns is refused as a whole
// and nothing is synced in part.
void QueueData::syncCopy(const QueueData* source) {
    if (!source || source->m_queueColumns.size() != m_queueColumns.size()) return;
    for (size_t i = 0; i < m_queueColumns.size(); ++i) m_queueColumns[i]->syncCopies(source->m_queueColumns[i]);
}

// A cleared position, kNoPosition, is -1 and so ends here as null too. The methods that take a
// column number build their empty answers on that null.
QueueColumnData* QueueData::getColumn(int column) const {
    if (column < 0 || column >= static_cast<int>(m_queueColumns.size())) return nullptr;
    return m_queueColumns[column];
}

CardList QueueData::getCards(int column, int index) const {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->getCards(index) : CardList();
}

CardList QueueData::popCardsByCount(int column, int n) {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->popCardsByCount(n) : CardList();
}

CardList QueueData::popCardsByIndex(int column, int index) {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->popCardsByIndex(index) : CardList();
}

CardList QueueData::moveOutCards(int column, int index) {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->moveOutCards(index) : CardList();
}

void QueueData::moveInCards(const CardList& cards, int column, int index) {
    if (QueueColumnData* pile = getColumn(column)) pile->moveInCards(cards, index);
}

int QueueData::getTopForwardIndex(int column) const {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->getTopForwardIndex() : kNoPosition;
}

CardList QueueData::turn(const CardList& ids, int column) {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->turn(ids) : CardList();
}

void QueueData::undoTurn(int column, int index) {
    if (QueueColumnData* pile = getColumn(column)) pile->undoTurn(index);
}

// The leftmost column that accepts the cards decides, and the columns after it are not asked. The
// position is meaningful only when the answer is true.
bool QueueData::autoMoveAI(CardList cards, int& column, int& index) const {
    for (QueueColumnData* pile : m_queueColumns) {
        if (pile->autoMoveAI(cards, column, index)) return true;
    }
    return false;
}

bool QueueData::checkWin() const {
    for (QueueColumnData* pile : m_queueColumns) {
        if (!pile->checkWin()) return false;
    }
    return true;
}

// Takes the cards out of the columns from index 0 up, so the list runs column by column from the
// left.
CardList QueueData::win() {
    CardList cards;
    for (QueueColumnData* pile : m_queueColumns) cards.pushBack(pile->moveOutCards(0));
    return cards;
}

void QueueData::backToOriginData() {
    for (QueueColumnData* pile : m_queueColumns) pile->backToOriginData();
}

bool QueueData::isEasyPoolCard(const CardData* card) const {
    for (QueueColumnData* pile : m_queueColumns) {
        if (pile->isEasyPoolCard(card)) return true;
    }
    return false;
}

bool QueueData::isEasyPoolCard(const CardData* card, int column) const {
    QueueColumnData* pile = getColumn(column);
    return pile && pile->isEasyPoolCard(card);
}

int QueueData::getPoolPopCardCount(int column) const {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->getPoolPopCardCount() : 0;
}

// Collects the face-up cards that lie on others and the identities that may end up buried, and
// accepts the candidate as soon as one blocking card is not stuck. Neither the pool nor a column
// is changed, so the answer holds only for the state at the time of the call.
bool QueueData::isValidPoolCard(const CardData* card, const CardList& pool, int column, int index) const {
    if (!card) return false;
    // One slot for the candidate and one for each column, 1 + 7 = 8: the walk below stops at a
    // column's first face-up card, so a column adds at most one.
    const CardData* blocking[1 + kQueueColumnCount];
    int blockingCount = 0;
    // A card at index 0 covers nothing and a stock draw has no position, so in both cases the
    // candidate blocks nothing.
    if (column != kNoPosition && index != kNoPosition && index != 0) blocking[blockingCount++] = card;

    int blanks = 0;
    uint64_t hidden = 0;
    int hiddenCount = 0;
    for (QueueColumnData* pile : m_queueColumns) {
        const CardList& cards = pile->getCardList();
        int count = static_cast<int>(cards.size());
        for (int i = 0; i < count; ++i) {
            const CardData* c = cards[i];
            // The position the candidate is meant for counts neither as a blank nor as hidden,
            // because it is about to be filled.
            bool exposed = pile->getColumn() == column && i == index;
            if (c->isBlank() && !exposed) ++blanks;
            if (!c->getIsForward()) {
                if (!exposed && hasIdentity(c)) {
                    hidden |= identityBit(c->getShape(), c->getNum());
                    ++hiddenCount;
                }
                continue;
            }
            // A face-up card at index 0 has nothing under it. Above the first face-up card the
            // walk need not go on, since that card is the one lying directly on the face-down
            // ones.
            if (i >= 1) blocking[blockingCount++] = c;
            break;
        }
    }

    // Fewer blanks than the pool holds even without the candidate: accepted below whatever the
    // pool holds, so the pool need not be read.
    if (blanks < static_cast<int>(pool.size()) - 1) return true;

    // The pool without the candidate (its first occurrence as an object).
    uint64_t buried = 0;
    int poolLeft = 0;
    int buriedCount = 0;
    bool skipped = false;
    for (const CardData* c : pool) {
        // If the candidate is not in the pool, nothing is skipped: with 10 cards poolLeft is then
        // 10, where the early test above reckoned with 9.
        if (!skipped && c == card) {
            skipped = true;
            continue;
        }
        ++poolLeft;
        ++buriedCount;
        if (hasIdentity(c)) buried |= identityBit(c->getShape(), c->getNum());
    }

    // More identities remain than blank tableau positions: some will go to the stock or waste.
    if (blanks < poolLeft) return true;
    // From here on the blanks have room for the whole rest of the pool, so the worst case is
    // assumed: with 5 blanks and 5 cards left, all 5 count as buried beside the known face-down
    // ones.
    buried |= hidden;
    buriedCount += hiddenCount;
    if (blockingCount == 0) return false;
    if (buriedCount == 0) return true;
    // One blocking card that could still be moved is enough. The candidate is refused when every
    // one is stuck, itself included if it blocks.
    for (int b = 0; b < blockingCount; ++b) {
        if (!isStuck(blocking[b], buried)) return true;
    }
    return false;
}

// The list must hold all 52 deal ids, though only the first 28 are read here. The result is the
// sum of what the columns report, or 0 when the list is refused.
int QueueData::setLevelCfgCards(quillo2d::QLArray* ids) {
    if (!ids || ids->count() < kDealIdCount || m_queueColumns.empty()) return 0;
    int facedDown = 0;
    for (QueueColumnData* pile : m_queueColumns) {
        int k = pile->getColumn();
        // Column k comes after 1 + 2 + ... + k earlier ids: column 3 starts at 3 * 4 / 2 = 6 and
        // reads 6 to 9, column 6 starts at 21 and ends at 27.
        long first = static_cast<long>(k) * (k + 1) / 2;
        quillo2d::QLArray* part = quillo2d::QLArray::create(k + 1);
        for (long i = first; i < first + k + 1; ++i) {
            if (engine::Ref* entry = ids->objectAtIndex(i)) part->add(entry);
        }
        facedDown += pile->setLevelCfgCards(part);
    }
    return facedDown;
}

// The cards go in order to the columns that need exactly one, and a column passed over uses none
// up: if only columns 0 and 2 need one, cards[1] goes to column 2. Cards left over are ignored.
void QueueData::setLevelCfgDealCards(const CardList& cards) {
    size_t next = 0;
    for (QueueColumnData* pile : m_queueColumns) {
        if (next >= cards.size()) return;
        if (pile->getPoolPopCardCount() != 1) continue;
        pile->setDealCards(cards[next++], pile->getColumn());
    }
}

// Card j belongs to column j, and any count other than seven changes nothing, so a deal is not
// half applied.
void QueueData::setDealCards(const CardList& cards) {
    if (cards.size() != kQueueColumnCount || m_queueColumns.size() != kQueueColumnCount) return;
    for (int j = 0; j < kQueueColumnCount; ++j) m_queueColumns[j]->setDealCards(cards[j], j);
}

void QueueData::setValidCards(const QueueColumnList& columns) {
    if (columns.empty() || columns.size() != m_queueColumns.size()) return;
    for (size_t i = 0; i < columns.size(); ++i) m_queueColumns[i]->setValidCards(columns[i]->getCardList());
}

void QueueData::getPopAndUnPopHints(HintList& pop, HintList& unPop) const {
    for (QueueColumnData* pile : m_queueColumns) pile->getPopAndUnPopHints(pop, unPop);
}

void QueueData::getShuffleAndUnShuffleHints(HintList& shuffle, HintList& unShuffle) const {
    for (QueueColumnData* pile : m_queueColumns) pile->getShuffleAndUnShuffleHints(shuffle, unShuffle);
}

bool QueueData::isValidMagicCard(const CardData* card, int& column, int& index) const {
    for (QueueColumnData* pile : m_queueColumns) {
        if (pile->isValidMagicCard(card, column, index)) return true;
    }
    return false;
}

CardList QueueData::moveOutMagicCards(int column, int index) {
    QueueColumnData* pile = getColumn(column);
    return pile ? pile->moveOutMagicCards(index) : CardList();
}

void QueueData::shuffle(HintData* hint) {
    if (!hint) return;
    if (QueueColumnData* pile = getColumn(hint->getPreCardColumn())) pile->shuffle(hint);
}

HintList QueueData::getTopHints() const {
    HintList hints(kQueueColumnCount);
    for (QueueColumnData* pile : m_queueColumns) pile->appendTopHint(hints);
    return hints;
}

// Without a last hint each column is asked. After a move within the tableau only the column the
// cards left is asked, and after any other move the list stays empty.
HintList QueueData::getBottomHints(const HintData* last) const {
    HintList hints;
    if (!last) {
        hints.reserve(kQueueColumnCount);
        for (QueueColumnData* pile : m_queueColumns) pile->appendBottomHint(hints);
    } else if (isQueueToQueue(last)) {
        if (QueueColumnData* pile = getColumn(last->getPreCardColumn())) pile->appendBottomHint(hints);
    }
    return hints;
}

// Here the narrowing follows the receiving side: after a move from foundation to tableau only the
// column that took the card is asked.
HintList QueueData::getMiddleHints(const HintData* last) const {
    HintList hints;
    if (!last) {
        hints.reserve(kQueueColumnCount);
        for (QueueColumnData* pile : m_queueColumns) pile->appendMiddleHint(hints);
    } else if (isFoundationToQueue(last)) {
        if (QueueColumnData* pile = getColumn(last->getLateCardColumn())) pile->appendMiddleHint(hints);
    }
    return hints;
}

void QueueData::checkBottomHints(const HintList& hints, HintList& out) const {
    for (QueueColumnData* pile : m_queueColumns) pile->checkBottomHints(hints, out);
}

bool QueueData::isBottomHintsValid(const HintList& candidates, const HintData* last, const HintList& list,
                                   bool& flag) const {
    if (!isFoundationToQueue(last)) return false;
    QueueColumnData* pile = getColumn(last->getLateCardColumn());
    return pile && pile->isBottomHintsValid(candidates, list, flag);
}

bool QueueData::isTopHintsValid(const HintData* last, const HintList& list, bool& flag) const {
    if (!isFoundationToQueue(last)) return false;
    QueueColumnData* pile = getColumn(last->getLateCardColumn());
    return pile && pile->isTopHintsValid(m_queueColumns, list, flag);
}

// Unlike isBottomHintsValid, a null last is no refusal here: the columns are then tried from the
// left until one succeeds.
bool QueueData::tryBottomHint(HintData* candidate, const HintData* last) const {
    if (!last) {
        for (QueueColumnData* pile : m_queueColumns) {
            if (pile->tryBottomHint(candidate)) return true;
        }
        return false;
    }
    if (!isFoundationToQueue(last)) return false;
    QueueColumnData* pile = getColumn(last->getLateCardColumn());
    return pile && pile->tryBottomHint(candidate);
}

bool QueueData::tryMiddleHint(HintData* candidate) const {
    for (QueueColumnData* pile : m_queueColumns) {
        if (pile->tryMiddleHint(candidate)) return true;
    }
    return false;
}

// A null top gets past the guard and is handed on for the source columns to judge. Both outputs
// should be read only after true, since sourceIndex is passed to each column tried.
bool QueueData::findMiddleSource(int destinationColumn, int& sourceColumn, int& sourceIndex) const {
    QueueColumnData* destination = getColumn(destinationColumn);
    if (!destination) return false;
    const CardData* top = destination->getTopCard();
    // A face-down top, or an ace, takes nothing: no column need be walked.
    if (top && (!top->getIsForward() || top->getNum() <= kCardNumAce)) return false;
    for (QueueColumnData* pile : m_queueColumns) {
        if (pile->isEmpty() || !pile->findMiddleSource(top, sourceIndex)) continue;
        sourceColumn = pile->getColumn();
        return true;
    }
    return false;
}

// The moved cards come from the hint itself, so the source column only has to drop them. An end
// outside the tableau is skipped, so a card from a foundation is only added here.
void QueueData::doBottomHint(const HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardType() == kCardTypeQueue) {
        if (QueueColumnData* pile = getColumn(hint->getPreCardColumn())) pile->dropCards(hint->getPreCardIndex());
    }
    if (hint->getLateCardType() == kCardTypeQueue) {
        moveInCards(hint->getCards(), hint->getLateCardColumn(), hint->getLateCardIndex());
    }
}

// Mirrors doBottomHint with the same hint. Its indexes fit the columns as that call left them, so
// moves played one after another have to be taken back newest first.
void QueueData::backBottomHint(const HintData* hint) {
    if (!hint) return;
    if (hint->getPreCardType() == kCardTypeQueue) {
        moveInCards(hint->getCards(), hint->getPreCardColumn(), hint->getPreCardIndex());
    }
    if (hint->getLateCardType() == kCardTypeQueue) {
        if (QueueColumnData* pile = getColumn(hint->getLateCardColumn())) pile->dropCards(hint->getLateCardIndex());
    }
}
