// The hint list: simple matching of what each pile offers against every destination, a search on
// copies of the tableau and foundations for moves that pay off later, the reverse-move filter and
// the remembered lone recycle the loss test reads.
#include "game/rules/TableData.h"

namespace {
constexpr size_t kMaxShownHints = 3;

bool isFoundationToQueue(const HintData* hint) {
    return hint->getPreCardType() == kCardTypeCollect && hint->getLateCardType() == kCardTypeQueue;
}

bool isQueueToQueue(const HintData* hint) {
    return hint->getPreCardType() == kCardTypeQueue && hint->getLateCardType() == kCardTypeQueue;
}
} // namespace

void TableData::hint() {
    // Emptied entry by entry, so that the list keeps its storage for the rebuild.
    while (!m_hintList.empty()) m_hintList.popBack();

    HintList tops = m_queue->getTopHints();
    m_collect->checkBottomHints(tops, m_hintList);
    m_queue->checkBottomHints(tops, m_hintList);

    HintList heapHints = m_heap->getBottomHints();
    m_collect->checkBottomHints(heapHints, m_hintList);
    m_queue->checkBottomHints(heapHints, m_hintList);

    HintList bottoms = m_queue->getBottomHints(nullptr);
    m_collect->checkBottomHints(bottoms, m_hintList);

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
    HintList line;
    tryHintLevel(line, m_searchQueue, m_searchCollect, heapHints);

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
    HintList hints;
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
    return tryHintLevel(line, queue, collect, heapHints);
}

bool TableData::tryHintLevel(HintList& line, QueueData* queue, CollectData* collect, const HintList& heapHints) {
    const MoveColumnList& history = m_move->getMoveColumns();
    HintData* first = line.empty() ? nullptr : line.front();
    HintData* last = line.empty() ? nullptr : line.back();

    if (last && isFoundationToQueue(last)) {
        bool flag = false;
        bool valid = queue->isTopHintsValid(last, m_hintList, flag);
        if (!valid) {
            flag = false;
            valid = queue->isBottomHintsValid(heapHints, last, m_hintList, flag);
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

    HintList downs = collect->getBottomHints(last);
    for (HintData* candidate : downs) {
        if (!queue->tryBottomHint(candidate, last) || !isTryHintValid(line, candidate)) continue;
        line.pushBack(candidate);
        queue->doBottomHint(candidate);
        collect->doBottomHint(candidate);
        bool found = tryHintLevel(line, queue, collect, heapHints);
        queue->backBottomHint(candidate);
        collect->backBottomHint(candidate);
        line.popBack();
        if (found && !line.empty()) return true;
    }

    HintList middles = queue->getMiddleHints(last);
    for (HintData* candidate : middles) {
        if (!queue->tryMiddleHint(candidate) || !isTryHintValid(line, candidate)) continue;
        line.pushBack(candidate);
        queue->doBottomHint(candidate);
        bool found = tryHintLevel(line, queue, collect, heapHints);
        queue->backBottomHint(candidate);
        line.popBack();
        if (found && !line.empty()) return true;
    }
    return false;
}
