// The hint list: simple matching of what each pile offers against every destination, a search on
// copies of the tableau and foundations for moves that pay off later, the reverse-move filter and
// the remembered lone recycle the loss test reads.
#include "game/rules/TableData.h"

namespace {
constexpr size_t kMaxShownHints = 3;
// Lines seldom run deeper than this; the search still works on longer ones.
constexpr size_t kSearchLineCapacity = 8;

bool isFoundationToQueue(const HintData* hint) {
    return hint->getPreCardType() == kCardTypeCollect && hint->getLateCardType() == kCardTypeQueue;
}

bool isQueueToQueue(const HintData* hint) {
    return hint->getPreCardType() == kCardTypeQueue && hint->getLateCardType() == kCardTypeQueue;
}
} // namespace

namespace {

// What a pile offers to move in the simple matching: its cards from index to the top. Matching
// works on these directly, so only the matches themselves become hints.
struct Offer {
    CardType type;
    const PileData* pile;
    int index;

    const CardData* first() const { return pile->getCardList()[index]; }
    int count() const { return pile->getCount() - index; }
};

void appendMatch(const Offer& offer, CardType lateType, int lateColumn, int lateIndex, HintList& out) {
    HintData* hint = new HintData();
    offer.pile->appendCards(offer.index, hint->getCards());
    hint->setPre(offer.type, offer.pile->getColumn(), offer.index);
    hint->setLate(lateType, lateColumn, lateIndex);
    out.pushBack(hint);
    hint->release();
}

// Destinations outside, offers inside, as CollectData::checkBottomHints runs them.
void matchFoundations(const CollectData* collect, const Offer* offers, int count, HintList& out) {
    for (const CollectColumnData* foundation : collect->getCollectColumns()) {
        bool empty = foundation->isEmpty();
        for (int i = 0; i < count; ++i) {
            const Offer& offer = offers[i];
            if (offer.count() != 1) continue;
            const CardData* card = offer.first();
            if (empty) {
                if (card->getNum() != kCardNumAce || CollectColumnData::checkBottomHintsHave(card, out)) continue;
                appendMatch(offer, kCardTypeCollect, foundation->getColumn(), 0, out);
            } else if (foundation->takes(card)) {
                appendMatch(offer, kCardTypeCollect, foundation->getColumn(), foundation->getCount(), out);
            }
        }
    }
}

// As QueueData::checkBottomHints runs them.
void matchColumns(const QueueData* queue, const Offer* offers, int count, HintList& out) {
    for (const QueueColumnData* column : queue->getQueueColumns()) {
        bool empty = column->isEmpty();
        for (int i = 0; i < count; ++i) {
            const Offer& offer = offers[i];
            if (offer.count() < 1) continue;
            const CardData* card = offer.first();
            if (empty) {
                if (card->getNum() != kCardNumKing || QueueColumnData::checkBottomHintsHave(card, out)) continue;
                appendMatch(offer, kCardTypeQueue, column->getColumn(), 0, out);
            } else if (column->topTakes(card)) {
                appendMatch(offer, kCardTypeQueue, column->getColumn(), column->getCount(), out);
            }
        }
    }
}

// The face-up tableau cards, column by column and bottom up within a column: the order in which
// QueueData::findMiddleSource visits them. Only the first card of each colour and rank (and the
// first king with cards beneath it) can ever be the answer, so only those are kept.
class FaceUpCards {
public:
    void collect(const QueueData* queue) {
        for (auto& parity : m_first) {
            for (Entry& entry : parity) entry.card = nullptr;
        }
        m_firstKing.card = nullptr;
        for (const QueueColumnData* column : queue->getQueueColumns()) {
            const CardList& cards = column->getCardList();
            for (size_t i = 0; i < cards.size(); ++i) {
                const CardData* card = cards[i];
                if (!card->getIsForward()) continue;
                Entry entry = {column->getColumn(), static_cast<int>(i), card};
                if (card->getNum() == kCardNumKing && i > 0 && !m_firstKing.card) m_firstKing = entry;
                int num = card->getNum();
                if (num < kCardNumNone || num > kCardNumKing) continue;
                Entry& first = m_first[parityOf(card)][num];
                if (!first.card) first = entry;
            }
        }
    }

    // What QueueData::findMiddleSource answers for this destination column.
    bool findSource(const QueueColumnData* destination, int& sourceColumn, int& sourceIndex) const {
        const CardData* top = destination->getTopCard();
        const Entry* found = nullptr;
        if (!top) {
            found = &m_firstKing;
        } else {
            if (!top->getIsForward() || top->getNum() <= kCardNumAce || top->getNum() > kCardNumKing + 1) return false;
            found = &m_first[1 - parityOf(top)][top->getNum() - 1];
        }
        if (!found->card) return false;
        sourceColumn = found->column;
        sourceIndex = found->index;
        return true;
    }

private:
    struct Entry {
        int column;
        int index;
        const CardData* card;
    };
    // The colour test's parity (suits 1 and 3 against 2 and 4), as CardData::isOtherColour reads it.
    static int parityOf(const CardData* card) { return card->getShape() % 2 != 0 ? 1 : 0; }

    Entry m_first[2][kCardNumKing + 1];
    Entry m_firstKing;
};

} // namespace

void TableData::hint() {
    // Emptied entry by entry, so that the list keeps its storage for the rebuild.
    while (!m_hintList.empty()) m_hintList.popBack();

    Offer offers[kQueueColumnCount];
    int count = 0;
    for (const QueueColumnData* column : m_queue->getQueueColumns()) {
        int index = column->getTopHintIndex();
        if (index >= 0) offers[count++] = {kCardTypeQueue, column, index};
    }
    matchFoundations(m_collect, offers, count, m_hintList);
    matchColumns(m_queue, offers, count, m_hintList);

    const HeapLeftData* waste = m_heap->getHeapLeft();
    if (!waste->isEmpty()) {
        Offer wasteTop = {kCardTypeHeap, waste, waste->getCount() - 1};
        matchFoundations(m_collect, &wasteTop, 1, m_hintList);
        matchColumns(m_queue, &wasteTop, 1, m_hintList);
    }

    count = 0;
    for (const QueueColumnData* column : m_queue->getQueueColumns()) {
        if (!column->isEmpty()) offers[count++] = {kCardTypeQueue, column, column->getCount() - 1};
    }
    matchFoundations(m_collect, offers, count, m_hintList);

    if (m_searchQueue) {
        m_searchQueue->syncCopy(m_queue);
    } else {
        m_searchQueue = QueueData::newCopy(m_queue);
    }
    if (m_searchCollect) {
        m_searchCollect->syncCopy(m_collect);
    } else {
        m_searchCollect = CollectData::newCopy(m_collect);
    }
    if (m_searchLine.capacity() < kSearchLineCapacity) m_searchLine.reserve(kSearchLineCapacity);
    m_searchHeapHintsReady = false;
    tryHintLevel(m_searchLine, m_searchQueue, m_searchCollect, nullptr);
    m_searchHeapHints.clear();

    const MoveColumnList& history = m_move->getMoveColumns();
    for (size_t i = m_hintList.size(); i-- > 0;) {
        if (m_hintList[i]->isOppositeMoveColumns(history)) m_hintList.erase(i);
    }

    if (!m_hintList.empty()) {
        m_recycleHint->clear();
        return;
    }
    m_heap->turnHint(m_hintList);
    if (!m_hintList.empty() && m_hintList[0]->isRecycle() && m_recycleHint->isClear()) {
        m_recycleHint->copyFrom(m_hintList[0]);
    }
}

HintList TableData::getHints() const {
    HintList hints(kMaxShownHints);
    for (HintData* candidate : m_hintList) {
        if (hints.size() >= kMaxShownHints) break;
        bool seen = false;
        for (const HintData* taken : hints) {
            if (taken->isSameCards(candidate)) {
                seen = true;
                break;
            }
        }
        if (!seen) hints.pushBack(candidate);
    }
    return hints;
}

bool TableData::isTryHintValid(const HintList& line, const HintData* candidate) const {
    if (!candidate) return false;
    for (const HintData* hint : m_hintList) {
        if (hint->isSame(candidate)) return false;
    }
    for (const HintData* hint : line) {
        if (hint->isSame(candidate) || hint->isOpposite(candidate)) return false;
    }
    return true;
}

// Each level sees the line as it was called with; its own candidate is on the line only while
// the level below runs. Everything played on the copies is taken back before moving on.
bool TableData::tryHint(HintList line, QueueData* queue, CollectData* collect, HintList heapHints) {
    return tryHintLevel(line, queue, collect, &heapHints);
}

const HintList& TableData::searchHeapHints() {
    if (!m_searchHeapHintsReady) {
        m_searchHeapHints.clear();
        m_heap->appendBottomHints(m_searchHeapHints);
        m_searchHeapHintsReady = true;
    }
    return m_searchHeapHints;
}

bool TableData::tryHintLevel(HintList& line, QueueData* queue, CollectData* collect, const HintList* heapHints) {
    const MoveColumnList& history = m_move->getMoveColumns();
    HintData* first = line.empty() ? nullptr : line.front();
    HintData* last = line.empty() ? nullptr : line.back();

    if (last && isFoundationToQueue(last)) {
        bool flag = false;
        bool valid = queue->isTopHintsValid(last, m_hintList, flag);
        if (!valid) {
            flag = false;
            valid = queue->isBottomHintsValid(heapHints ? *heapHints : searchHeapHints(), last, m_hintList, flag);
        }
        if (valid) {
            if (!flag && !first->isOppositeMoveColumns(history)) m_hintList.pushBack(first);
            return true;
        }
    }

    if (last && isQueueToQueue(last)) {
        if (collect->isBottomHintsValid(queue->getBottomHints(last))) {
            if (!first->isOppositeMoveColumns(history)) m_hintList.pushBack(first);
            return true;
        }
    }

    // Foundation cards down, as collect->getBottomHints(last) and queue->tryBottomHint(.., last)
    // give them; a candidate becomes a hint only once it has a destination.
    bool anyFoundation = !last;
    bool foundationToQueue = last && isFoundationToQueue(last);
    if (anyFoundation || foundationToQueue) {
        HintList downs;
        for (const CollectColumnData* foundation : collect->getCollectColumns()) {
            if (foundation->isEmpty()) continue;
            if (foundationToQueue && foundation->getColumn() == last->getPreCardColumn()) continue;
            const CardData* card = foundation->getTopCard();
            const QueueColumnData* target = nullptr;
            if (anyFoundation) {
                for (const QueueColumnData* column : queue->getQueueColumns()) {
                    if (column->topTakes(card)) {
                        target = column;
                        break;
                    }
                }
            } else {
                const QueueColumnData* column = queue->getColumn(last->getLateCardColumn());
                if (column && column->topTakes(card)) target = column;
            }
            if (!target) continue;
            HintData* candidate = new HintData();
            candidate->getCards().pushBack(foundation->getTopCard());
            candidate->setPre(kCardTypeCollect, foundation->getColumn(), foundation->getCount() - 1);
            candidate->setLate(kCardTypeQueue, target->getColumn(), target->getCount());
            if (downs.empty()) downs.reserve(kCollectColumnCount);
            downs.pushBack(candidate);
            candidate->release();
        }
        for (HintData* candidate : downs) {
            if (!isTryHintValid(line, candidate)) continue;
            line.pushBack(candidate);
            queue->doBottomHint(candidate);
            collect->doBottomHint(candidate);
            bool found = tryHintLevel(line, queue, collect, heapHints);
            queue->backBottomHint(candidate);
            collect->backBottomHint(candidate);
            line.popBack();
            if (found && !line.empty()) return true;
        }
    }

    // Part of a run onto a column, as queue->getMiddleHints(last) and tryMiddleHint give them.
    if (anyFoundation || foundationToQueue) {
        HintList middles;
        int from = anyFoundation ? 0 : last->getLateCardColumn();
        int to = anyFoundation ? kQueueColumnCount : from + 1;
        // Every destination at the top level looks for the same kind of source, so the face-up
        // cards are listed once, in the order the per-column walk visits them.
        FaceUpCards faceUp;
        if (anyFoundation) faceUp.collect(queue);
        for (int destination = from; destination < to; ++destination) {
            const QueueColumnData* column = queue->getColumn(destination);
            int sourceColumn = kNoPosition;
            int sourceIndex = kNoPosition;
            if (!column) continue;
            bool found = anyFoundation ? faceUp.findSource(column, sourceColumn, sourceIndex)
                                       : queue->findMiddleSource(destination, sourceColumn, sourceIndex);
            if (!found) continue;
            HintData* candidate = new HintData();
            queue->getColumn(sourceColumn)->appendCards(sourceIndex, candidate->getCards());
            candidate->setPre(kCardTypeQueue, sourceColumn, sourceIndex);
            candidate->setLate(kCardTypeQueue, destination, column->getCount());
            if (middles.empty()) middles.reserve(kQueueColumnCount);
            middles.pushBack(candidate);
            candidate->release();
        }
        for (HintData* candidate : middles) {
            if (!isTryHintValid(line, candidate)) continue;
            line.pushBack(candidate);
            queue->doBottomHint(candidate);
            bool found = tryHintLevel(line, queue, collect, heapHints);
            queue->backBottomHint(candidate);
            line.popBack();
            if (found && !line.empty()) return true;
        }
    }
    return false;
}
