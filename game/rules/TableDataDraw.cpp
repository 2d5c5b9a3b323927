// Drawing the identity of an exposed blank card: biased by easyPercent towards a card that can
// be played at once, and put to the deal guard so that the hidden cards never become unreachable.
#include <vector>

#include "engine/base/Random.h"
#include "game/rules/TableData.h"

namespace {

constexpr int kPercentMin = 1;
constexpr int kPercentMax = 100;
// With r2 at most this, an easy draw looks at the foundations before the tableau.
constexpr int kCollectFirstPercent = 40;
constexpr int kStockColumn = -1;
constexpr int kStockIndex = -1;

// getColumnBegin's bounds: the first column whose bound r is below, else column 6.
struct ColumnBeginRow {
    int easyPercent;
    int bounds[kQueueColumnCount - 1];
};
constexpr ColumnBeginRow kColumnBeginRows[] = {
    {100, {11, 16, 21, 26, 51, 76}},
    {90, {11, 21, 31, 41, 61, 81}},
    {80, {6, 21, 36, 51, 66, 81}},
    {70, {6, 26, 46, 66, 76, 86}},
    {60, {6, 31, 56, 81, 91, 96}},
};
constexpr int kEasyPercentUniformColumn = 50;

} // namespace

namespace {

// The candidates of one draw as plain pointers into the pool, which holds them for the whole draw:
// the same order and striking as a card list, without a reference count per card.
class DrawCandidates {
public:
    explicit DrawCandidates(const CardList& pool) {
        m_cards.reserve(pool.size());
        for (CardData* card : pool) m_cards.push_back(card);
    }
    size_t size() const { return m_cards.size(); }
    CardData* operator[](size_t j) const { return m_cards[j]; }
    void erase(size_t j) { m_cards.erase(m_cards.begin() + static_cast<long>(j)); }
    void eraseObject(CardData* card) {
        for (size_t j = 0; j < m_cards.size(); ++j) {
            if (m_cards[j] == card) {
                erase(j);
                return;
            }
        }
    }

private:
    std::vector<CardData*> m_cards;
};

// The tableau's easy tests for one draw: the tableau does not change while a draw looks.
class EasyColumns {
public:
    explicit EasyColumns(const QueueData* queue) : m_queue(queue) {
        const QueueColumnList& columns = queue->getQueueColumns();
        m_cached = columns.size() == kQueueColumnCount;
        if (!m_cached) return;
        for (int c = 0; c < kQueueColumnCount; ++c) m_ends[c] = columns[c]->getEasyEnds();
    }
    bool fits(const CardData* card, int column) const {
        if (!m_cached) return m_queue->isEasyPoolCard(card, column);
        return column >= 0 && column < kQueueColumnCount && QueueColumnData::isEasyPoolCard(m_ends[column], card);
    }
    bool fitsAny(const CardData* card) const {
        if (!m_cached) return m_queue->isEasyPoolCard(card);
        for (const auto& ends : m_ends) {
            if (QueueColumnData::isEasyPoolCard(ends, card)) return true;
        }
        return false;
    }

private:
    const QueueData* m_queue;
    bool m_cached = false;
    QueueColumnData::EasyEnds m_ends[kQueueColumnCount];
};

// The two passes every strategy is made of. Each looks at the cards its test accepts, from the
// top down, and takes the first one the deal guard allows, answering true; a card the guard
// refuses leaves the candidates. The pool stays as it was until a card is taken, which ends the
// strategy, so the pool's own list serves as the guard's snapshot.
template <typename Candidates, typename Accepts>
bool takeFromPool(TableData* table, CardList& result, Candidates& candidates, int column, int index,
                  Accepts accepts) {
    PoolData* poolData = table->getPool();
    const CardList& pool = poolData->getCardList();
    for (int i = poolData->getCount() - 1; i >= 0; --i) {
        CardData* card = pool[i];
        if (!accepts(card)) continue;
        if (table->getQueue()->isValidPoolCard(card, pool, column, index)) {
            result.pushBack(poolData->popSingleCards(i));
            return true;
        }
        candidates.eraseObject(card);
    }
    return false;
}

template <typename Candidates, typename Accepts>
bool takeFromCandidates(TableData* table, CardList& result, Candidates& candidates, int column, int index,
                        Accepts accepts) {
    PoolData* poolData = table->getPool();
    const CardList& pool = poolData->getCardList();
    for (size_t j = candidates.size(); j-- > 0;) {
        CardData* card = candidates[j];
        if (!accepts(card)) continue;
        if (table->getQueue()->isValidPoolCard(card, pool, column, index)) {
            result.pushBack(poolData->popSingleCards(card));
            return true;
        }
        candidates.erase(j);
    }
    return false;
}

// The three strategies, written once for both kinds of candidate list.
template <typename Candidates>
void collectFirst(TableData* table, CardList& result, Candidates& candidates, int column, int index) {
    int begin = table->getColumnBegin();
    EasyColumns easy(table->getQueue());
    const CollectData* collect = table->getCollect();
    auto toFoundation = [collect](const CardData* card) { return collect->isEasyPoolCard(card); };
    if (takeFromPool(table, result, candidates, column, index, toFoundation)) return;
    for (int k = 0; k < kQueueColumnCount; ++k) {
        int target = (begin + k) % kQueueColumnCount;
        auto toColumn = [&easy, target](const CardData* card) { return easy.fits(card, target); };
        if (takeFromCandidates(table, result, candidates, column, index, toColumn)) return;
    }
}

template <typename Candidates>
void tableauFirst(TableData* table, CardList& result, Candidates& candidates, int column, int index) {
    int begin = table->getColumnBegin();
    EasyColumns easy(table->getQueue());
    const CollectData* collect = table->getCollect();
    for (int k = 0; k < kQueueColumnCount; ++k) {
        int target = (begin + k) % kQueueColumnCount;
        auto toColumn = [&easy, target](const CardData* card) { return easy.fits(card, target); };
        if (takeFromPool(table, result, candidates, column, index, toColumn)) return;
    }
    auto toFoundation = [collect](const CardData* card) { return collect->isEasyPoolCard(card); };
    takeFromCandidates(table, result, candidates, column, index, toFoundation);
}

template <typename Candidates>
void hardOnly(TableData* table, CardList& result, Candidates& candidates, int column, int index) {
    // Drawn like the other strategies' column order, though this one visits no column in turn.
    table->getColumnBegin();
    EasyColumns easy(table->getQueue());
    const CollectData* collect = table->getCollect();
    auto hard = [&easy, collect](const CardData* card) {
        return !easy.fitsAny(card) && !collect->isEasyPoolCard(card);
    };
    takeFromPool(table, result, candidates, column, index, hard);
}

} // namespace

CardList TableData::popCards(int column, int index) {
    CardList result;
    if (m_pool->getCount() == 0) return result;
    DrawCandidates candidates(m_pool->getCardList());
    int r1 = engine::randomInt(kPercentMin, kPercentMax);
    if (r1 > m_easyPercent) {
        hardOnly(this, result, candidates, column, index);
    } else {
        int r2 = engine::randomInt(kPercentMin, kPercentMax);
        if (r2 <= kCollectFirstPercent) {
            collectFirst(this, result, candidates, column, index);
        } else {
            tableauFirst(this, result, candidates, column, index);
        }
    }
    if (result.empty()) {
        // Nothing was taken yet, so the pool still is the snapshot the guard judges against.
        for (size_t j = candidates.size(); j-- > 0;) {
            CardData* card = candidates[j];
            if (m_queue->isValidPoolCard(card, m_pool->getCardList(), column, index)) {
                result = m_pool->popSingleCards(card);
                break;
            }
        }
    }
    if (result.empty()) result = m_pool->popCards(1);
    return result;
}

CardList TableData::popCardsQueue(int column, int index) { return popCards(column, index); }

CardList TableData::popCardsHeap(int count) {
    CardList result;
    if (count < 1 || m_pool->getCount() < count) return result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) result.pushBack(popCards(kStockColumn, kStockIndex));
    return result;
}

void TableData::popCardsEsayAndCollectEasy(CardList& result, CardList& candidates, int column, int index) {
    collectFirst(this, result, candidates, column, index);
}

void TableData::popCardsEsayAndCollectHard(CardList& result, CardList& candidates, int column, int index) {
    tableauFirst(this, result, candidates, column, index);
}

void TableData::popCardsHard(CardList& result, CardList& candidates, int column, int index) {
    hardOnly(this, result, candidates, column, index);
}

int TableData::getColumnBegin() {
    int r = engine::randomInt(kPercentMin, kPercentMax);
    if (m_easyPercent == kEasyPercentUniformColumn) return engine::randomInt(0, kQueueColumnCount - 1);
    for (const ColumnBeginRow& row : kColumnBeginRows) {
        if (row.easyPercent != m_easyPercent) continue;
        for (int column = 0; column < kQueueColumnCount - 1; ++column) {
            if (r < row.bounds[column]) return column;
        }
        return kQueueColumnCount - 1;
    }
    return 0;
}
