/*
 * Plays the game's moves on the pool, tableau, stock, waste and foundations and keeps their
 * history. A move or click begins by noting its source in the history's temporary record; moveEnd
 * or clickEnd then moves the cards, completes the record, pushes it and has the hints worked out
 * again. With no source noted, moveEnd, autoMoveAI and clickEnd move nothing. undo pops a record
 * and plays it backwards, and checkLose judges by the hint list and the flag clickEnd sets.
 */
#include "game/rules/TableData.h"

#include <new>

#include "app/records/DataManager.h"
#include "engine/base/Log.h"

namespace {
constexpr int kEasyPercentDefault = 100;

// The waste has the same pile type as the stock, so the column has to be tested too.
bool isStockClick(const MoveColumnData* record) {
    return record->getPreCardType() == kCardTypeHeap && record->getPreCardColumn() == kHeapColumnRight;
}
} // namespace

TableData* TableData::create() {
    return engine::newAutoreleased<TableData>();
}

TableData::TableData() { initTable(); }

TableData::~TableData() { releaseAll(); }

void TableData::releaseAll() {
    engine::safeRelease(m_pool);
    engine::safeRelease(m_queue);
    engine::safeRelease(m_heap);
    engine::safeRelease(m_collect);
    engine::safeRelease(m_move);
    engine::safeRelease(m_recycleHint);
    engine::safeRelease(m_searchQueue);
    engine::safeRelease(m_searchCollect);
    m_hintList.clear();
}

// Replaces every pile with a new object, so pointers fetched from the table earlier no longer
// belong to it. backToOriginData is the reset that keeps the objects.
void TableData::initTable() {
    releaseAll();
    m_easyPercent = kEasyPercentDefault;
    m_gameStatus = kGameStatusNone;
    engine::assignRetained(m_pool, PoolData::create());
    engine::assignRetained(m_queue, QueueData::create());
    engine::assignRetained(m_heap, HeapData::create());
    engine::assignRetained(m_collect, CollectData::create());
    engine::assignRetained(m_move, MoveData::create());
    engine::assignRetained(m_recycleHint, HintData::create());
    m_loseFlag = false;
    m_verifyCount = 0;
    m_needValidTable = false;
}

CardList TableData::getCards(CardType type, int column, int index) const {
    switch (type) {
    case kCardTypeQueue: return m_queue->getCards(column, index);
    case kCardTypeHeap: return m_heap->getCards(column, index);
    case kCardTypeCollect: return m_collect->getCards(column, index);
    default: return CardList();
    }
}

// The cards are in no pile until moveInCards lays them down, so moveEnd and undo check the
// receiving pile before they call this.
CardList TableData::moveOutCards(CardType type, int column, int index) {
    switch (type) {
    case kCardTypeQueue: return m_queue->moveOutCards(column, index);
    case kCardTypeHeap: return m_heap->moveOutCards(column, index);
    case kCardTypeCollect: return m_collect->moveOutCards(column, index);
    default: return CardList();
    }
}

void TableData::moveInCards(const CardList& cards, CardType type, int column, int index) {
    switch (type) {
    case kCardTypeQueue: m_queue->moveInCards(cards, column, index); break;
    case kCardTypeHeap: m_heap->moveInCards(cards, column, index); break;
    case kCardTypeCollect: m_collect->moveInCards(cards, column, index); break;
    default: break;
    }
}

namespace {

// The pile a position names, or null.
const PileData* pileAt(const TableData* table, CardType type, int column) {
    switch (type) {
    case kCardTypeQueue: return table->getQueue()->getColumn(column);
    case kCardTypeHeap:
        if (column == kHeapColumnLeft) return table->getHeap()->getHeapLeft();
        if (column == kHeapColumnRight) return table->getHeap()->getHeapRight();
        return nullptr;
    case kCardTypeCollect: return table->getCollect()->getColumn(column);
    default: return nullptr;
    }
}

} // namespace

// The cards are only read and stay in their pile until moveEnd, so a cancel has nothing to put
// back.
CardList TableData::moveBegin(CardType type, int column, int index) {
    MoveColumnData* tmp = m_move->getTmp();
    tmp->clear();
    tmp->setPre(type, column, index);
    return getCards(type, column, index);
}

CardList TableData::moveCancel(CardType type, int column, int index) {
    m_move->getTmp()->clear();
    return getCards(type, column, index);
}

// A drop that could not land (no move under way, nothing to carry, a destination index other
// than the destination's count, or the source pile itself) is taken as a cancel: taking the cards
// out first would lose them from the model.
CardList TableData::moveEnd(CardType type, int column, int index, CardList& turned) {
    MoveColumnData* tmp = m_move->getTmp();
    CardType preType = tmp->getPreCardType();
    int preColumn = tmp->getPreCardColumn();
    int preIndex = tmp->getPreCardIndex();
    if (preType == kCardTypeNone) return CardList();
    const PileData* source = pileAt(this, preType, preColumn);
    const PileData* destination = pileAt(this, type, column);
    if (!source || !destination || source == destination || index != destination->getCount() ||
        preIndex < 0 || preIndex >= source->getCount()) {
        tmp->clear();
        return getCards(preType, preColumn, preIndex);
    }

    CardList cards = moveOutCards(preType, preColumn, preIndex);
    if (preType == kCardTypeQueue) {
        // The card under the run, at preIndex - 1, is turned before the record is pushed, because
        // undo needs the flag to know whether to turn it back. For a source outside the tableau,
        // turned is left as it was passed in.
        turned = queueTurn(preColumn, preIndex - 1);
        tmp->setIsQueueTurn(!turned.empty());
    }
    moveInCards(cards, type, column, index);
    // The record is pushed as it stands, so the destination has to be set before the push and the
    // clear has to wait until after it.
    tmp->setLate(type, column, index);
    m_move->pushMoveColumn();
    tmp->clear();
    engine::log("moveEnd hint");
    hint();
    return cards;
}

// The foundations are asked before the tableau, so a run that fits both goes to a foundation. On
// false the outputs are untouched and the move begun stays open, for the caller to end or cancel.
bool TableData::autoMoveAI(CardList& cards, CardList& turned, CardType& type, int& column, int& index) {
    MoveColumnData* tmp = m_move->getTmp();
    if (tmp->getPreCardType() == kCardTypeNone) return false;
    CardList run = getCards(tmp->getPreCardType(), tmp->getPreCardColumn(), tmp->getPreCardIndex());
    if (run.empty()) return false;
    int toColumn = kNoPosition;
    int toIndex = kNoPosition;
    CardType toType = kCardTypeNone;
    if (m_collect->autoMoveAI(run, toColumn, toIndex)) {
        toType = kCardTypeCollect;
    } else if (m_queue->autoMoveAI(run, toColumn, toIndex)) {
        toType = kCardTypeQueue;
    } else {
        return false;
    }
    // moveEnd would treat a drop on the source pile as a cancel, so it is refused here before it
    // can be reported as a move.
    if (pileAt(this, toType, toColumn) == pileAt(this, tmp->getPreCardType(), tmp->getPreCardColumn())) return false;
    type = toType;
    column = toColumn;
    index = toIndex;
    cards = moveEnd(toType, toColumn, toIndex, turned);
    return true;
}

void TableData::clickBegin(CardType type, int column, int index) {
    MoveColumnData* tmp = m_move->getTmp();
    tmp->clear();
    tmp->setPre(type, column, index);
}

void TableData::clickCancel() { m_move->getTmp()->clear(); }

// Only a click begun on the stock is completed; anything else is dropped without a record, so the
// history never holds a move that undo could not take back.
CardList TableData::clickEnd() {
    MoveColumnData* tmp = m_move->getTmp();
    if (!isStockClick(tmp)) {
        tmp->clear();
        return CardList();
    }
    int preIndex = tmp->getPreCardIndex();
    CardList cards;
    int lateIndex = 0;
    // A negative index means a click with no stock card under it, which turns the waste back into
    // the stock. undo tells the two kinds of click apart by the same sign.
    if (preIndex < 0) {
        cards = m_heap->turnBack();
        lateIndex = static_cast<int>(cards.size());
    } else {
        cards = heapTurn();
        // The stock index of the lowest card drawn: a click at index 10 that turns three cards
        // gives 10 + 1 - 3 = 8, for the cards 8 to 10.
        lateIndex = preIndex + 1 - static_cast<int>(cards.size());
    }
    engine::log("clickEnd hint");
    // Read before hint() runs, so that it tells whether a recycle was remembered before this
    // click.
    bool recycleRemembered = !m_recycleHint->isClear();
    hint();
    // When a recycle was already remembered and is again the one hint left, the flag is raised and
    // checkLose can answer true although the hint list is not empty.
    if (recycleRemembered && m_hintList.size() == 1 && m_hintList[0]->isRecycle()) m_loseFlag = true;
    tmp->setLate(tmp->getPreCardType(), tmp->getPreCardColumn(), lateIndex);
    m_move->pushMoveColumn();
    tmp->clear();
    return cards;
}

// Read afresh on each call, so a changed setting counts from the next turn. Missing settings or
// any value other than three mean one card.
HeapTurnCount TableData::currentHeapTurnCount() const {
    AppSettings* settings = DataManager::sharedAppSettings();
    if (settings && settings->getHeapTurnCount() == kHeapTurnCountThree) return kHeapTurnCountThree;
    return kHeapTurnCountOne;
}

// Pool cards are drawn only for the blanks among the cards about to turn; with none, an empty list
// goes to the heap and the pool is left alone.
CardList TableData::heapTurn() {
    HeapTurnCount count = currentHeapTurnCount();
    int blanks = m_heap->getPoolPopCardCount(count);
    CardList drawn;
    if (blanks >= 1) drawn = popCardsHeap(blanks);
    return m_heap->turn(drawn, count);
}

CardList TableData::heapTurnBack() { return m_heap->turnBack(); }

// The index serves only the draw from the pool, made when the column needs exactly one identity.
// The column finds the card to turn by itself.
CardList TableData::queueTurn(int column, int index) {
    CardList drawn;
    if (m_queue->getPoolPopCardCount(column) == 1) drawn = popCards(column, index);
    return m_queue->turn(drawn, column);
}

CardList TableData::undo() {
    if (m_move->getMoveColumns().empty()) return CardList();
    // The popped record lands in the temporary one, which is why it is read from there afterwards.
    m_move->popMoveColumn();
    const MoveColumnData* record = m_move->getTmp();
    CardType lateType = record->getLateCardType();
    CardType preType = record->getPreCardType();
    CardList cards;
    if (lateType == kCardTypeQueue || lateType == kCardTypeCollect) {
        // Only when the cards can land on their source again; otherwise they would leave the model.
        const PileData* source = pileAt(this, preType, record->getPreCardColumn());
        // A run taken from index 4 left four cards behind, so the source must count exactly 4
        // again before the run can go back.
        if (!source || source->getCount() != record->getPreCardIndex()) return cards;
        cards = moveOutCards(lateType, record->getLateCardColumn(), record->getLateCardIndex());
        moveInCards(cards, preType, record->getPreCardColumn(), record->getPreCardIndex());
        // The run is put back first, and undoTurn is then given the index where it starts.
        if (preType == kCardTypeQueue && record->getIsQueueTurn()) {
            m_queue->undoTurn(record->getPreCardColumn(), record->getPreCardIndex());
        }
    } else if (lateType == kCardTypeHeap && isStockClick(record)) {
        if (record->getPreCardIndex() < 0) {
            cards = m_heap->undoTurnBack();
        } else {
            cards = m_heap->undoTurn(record->getPreCardIndex(), record->getLateCardIndex());
        }
    }
    return cards;
}

bool TableData::checkWin() const { return m_queue->checkWin(); }

// An empty hint list loses whatever the flag says, so loseContinue lifts only the loss that comes
// from recycling.
bool TableData::checkLose() const { return m_hintList.empty() || (!m_recycleHint->isClear() && m_loseFlag); }

void TableData::loseContinue() { m_loseFlag = false; }

// Empties the pool and hands its cards to the heap. The method is const only because the piles are
// reached through pointers.
CardList TableData::preWin() const {
    CardList pool = m_pool->popAllCards();
    return m_heap->preWin(pool);
}

// The outputs are checked before any pile is emptied, so a short vector moves nothing.
void TableData::win(CardList& cards, std::vector<CardNum>& firstNums, std::vector<int>& targets) const {
    if (firstNums.size() < kCollectColumnCount || targets.size() < kCollectColumnCount) return;
    // The order fixes the list: tableau cards first, then stock and waste, before the foundations
    // receive it.
    cards.pushBack(m_queue->win());
    cards.pushBack(m_heap->win());
    m_collect->win(cards, firstNums, targets);
}

// The pile objects, the pool and m_easyPercent stay as they are. The hints and the lose flag are
// cleared along with the history, since they describe the position being left.
void TableData::backToOriginData() {
    m_queue->backToOriginData();
    m_heap->backToOriginData();
    m_collect->backToOriginData();
    m_move->backToOriginData();
    m_gameStatus = kGameStatusNone;
    m_hintList.clear();
    m_recycleHint->clear();
    m_loseFlag = false;
    m_verifyCount = 0;
}
