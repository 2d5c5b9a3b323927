// Setting up a level's deal: a configured card-id list laid at once, or a generated deal that a
// random play-out has won, found among up to 100 tries on scratch tables.
#include <new>

#include "engine/base/Random.h"
#include "framework/core/QLArray.h"
#include "app/records/LevelCfg.h"
#include "game/rules/TableData.h"

namespace {

constexpr int kMaxValidTableTries = 100;
// One above the largest possible try count, so a result of 100 still means that the hundredth deal
// was won.
constexpr int kNoValidTable = kMaxValidTableTries + 1;
constexpr int kMaxVerifySteps = 200;
constexpr int kDealPoolCount = kCardDeckCount;
constexpr int kEasyPercentStep = 10;
constexpr int kEasyPercentMax = 100;
constexpr int kEasyPercentMin = 50;

// Levels up to maxLevel draw U{low, high} steps of 10 below 100.
struct EasyBand {
    int maxLevel;
    int low;
    int high;
};
constexpr int kEasyFixedUpTo = 20;
// The first row whose maxLevel reaches the level is used, so rows must stay in ascending order.
// Level 45 passes 30 and 40, stops at 50 and gets 90 or 80. Results must stay among the values
// getColumnBegin knows; for others it returns column 0.
constexpr EasyBand kEasyBands[] = {
    {30, 0, 1}, {40, 0, 2}, {50, 1, 2}, {60, 1, 3}, {70, 2, 3},
    {100, 2, 4}, {150, 3, 4}, {200, 3, 5}, {300, 4, 5},
};

bool isBuildPair(const CardData* a, const CardData* b) {
    int gap = a->getNum() - b->getNum();
    return a->isOtherColour(b) && (gap == 1 || gap == -1);
}

} // namespace

TableData* TableData::create(LevelCfg* cfg) {
    return engine::newAutoreleased<TableData>(cfg);
}

TableData::TableData(LevelCfg* cfg) {
    // Comes first because the fixed-list set-up dereferences the pool and the piles, which start
    // out null.
    initTable();
    if (!cfg) return;
    if (cfg->getCardIDs() && cfg->getCardIDs()->count() >= kDealIdCount) {
        initTableWithConfig(cfg);
    } else {
        initTableWithRandom(cfg);
    }
}

void TableData::initTableWithConfig(LevelCfg* cfg) {
    if (!cfg) return;
    quillo2d::QLArray* ids = cfg->getCardIDs();
    m_pool->setLevelCfgCards(ids);
    int blankTops = m_queue->setLevelCfgCards(ids);
    m_heap->setLevelCfgCards(ids);
    if (blankTops >= 1) m_queue->setLevelCfgDealCards(m_pool->popCards(blankTops));
}

// Lays no cards: it raises the flag that calls for initValidTable and draws the percentage once,
// so that every scratch table of this deal shares it.
void TableData::initTableWithRandom(LevelCfg* cfg) {
    if (!cfg) return;
    m_needValidTable = true;
    m_easyPercent = easyPercentForLevel(cfg->getLevelID());
}

int TableData::easyPercentForLevel(int level) {
    if (level <= kEasyFixedUpTo) return kEasyPercentMax;
    for (const EasyBand& band : kEasyBands) {
        if (level <= band.maxLevel) return kEasyPercentMax - kEasyPercentStep * engine::randomInt(band.low, band.high);
    }
    return kEasyPercentMin;
}

// Picks the opening tableau cards so that, where possible, two of them differ in colour and are
// one rank apart. Anything but a full pool yields an empty list.
CardList TableData::popCardsDeal() {
    if (m_pool->getCount() != kDealPoolCount) return CardList();
    const CardList& pool = m_pool->getCardList();
    CardData* opening[kQueueColumnCount];
    // Candidates come from the end of the list: with 52 cards and seven columns, positions 51 down
    // to 45.
    for (int j = 0; j < kQueueColumnCount; ++j) opening[j] = pool[kDealPoolCount - 1 - j];

    for (int a = 0; a < kQueueColumnCount; ++a) {
        for (int b = a + 1; b < kQueueColumnCount; ++b) {
            if (isBuildPair(opening[a], opening[b])) return m_pool->popCards(kQueueColumnCount);
        }
    }

    int k = engine::randomInt(0, kQueueColumnCount - 1);
    // Starts just below the candidates, at 44 in that example. Slot k is skipped in the test
    // because its card is being replaced, so a pair with it would be lost. If nothing fits, the
    // candidates stay as they were.
    for (int p = kDealPoolCount - 1 - kQueueColumnCount; p >= 0; --p) {
        CardData* x = pool[p];
        bool fits = false;
        for (int j = 0; j < kQueueColumnCount && !fits; ++j) fits = j != k && isBuildPair(opening[j], x);
        if (fits) {
            opening[k] = x;
            break;
        }
    }
    // Held here, since taking them out of the pool drops the pool's references.
    CardList chosen;
    chosen.reserve(kQueueColumnCount);
    for (CardData* card : opening) chosen.pushBack(card);
    CardList result;
    result.reserve(kQueueColumnCount);
    // Removed by card, not by position, since the replacement may lie anywhere in the pool and
    // each removal can shift the rest.
    for (CardData* card : chosen) result.pushBack(m_pool->popSingleCards(card));
    return result;
}

// Only what the winning play-out turned up is fixed here; every card it never saw is drawn
// later, when the player uncovers it.
int TableData::initValidTable() {
    m_needValidTable = false;
    TableData* lastTried = nullptr;
    int tries = 0;
    while (true) {
        TableData* scratch = new (std::nothrow) TableData();
        if (!scratch) break;
        scratch->m_easyPercent = m_easyPercent;
        scratch->m_pool->randomCards();
        // The opening must be taken before the stock turn and the play-out, because popCardsDeal
        // needs the pool still full.
        scratch->m_queue->setDealCards(scratch->popCardsDeal());
        scratch->heapTurn();
        bool won = scratch->cardVerification();
        ++tries;
        // Rewound after wins and losses alike, since copyValidTable reads the pool and piles as
        // they stand.
        scratch->backToOriginData();
        engine::safeRelease(lastTried);
        lastTried = scratch;
        if (won) {
            copyValidTable(lastTried);
            engine::safeRelease(lastTried);
            return tries;
        }
        if (tries >= kMaxValidTableTries) break;
    }
    // With no win, the last deal tried is laid anyway, and the return value tells the caller so.
    // If not even one scratch table could be allocated, this table keeps its state.
    if (lastTried) copyValidTable(lastTried);
    engine::safeRelease(lastTried);
    return kNoValidTable;
}

// The pool is emptied first: identities already in it would otherwise be dealt twice.
void TableData::copyValidTable(TableData* other) {
    if (m_pool->getCount() > 0) m_pool->popAllCards();
    m_pool->setValidCards(other->m_pool->getCardList());
    m_queue->setValidCards(other->m_queue->getQueueColumns());
    m_heap->setValidCards(other->m_heap->getHeapRight());
}

// Plays randomly chosen hints until the tableau reports a win, so false means only that this
// play-out failed. The step count rises before the checks: on a fresh table the 200th round may
// still find a win but makes no move, which leaves at most 199 moves.
bool TableData::cardVerification() {
    while (true) {
        ++m_verifyCount;
        const MoveColumnList& history = m_move->getMoveColumns();
        // Must be read before hint(), which may itself remember or clear the recycle. If a recycle
        // was already remembered and is again the sole hint after a stock move, no other move has
        // turned up in between, and the play-out is lost.
        bool checkRecycle = !history.empty() && history.back()->getLateCardType() == kCardTypeHeap &&
                            !m_recycleHint->isClear();
        hint();
        if (checkRecycle && m_hintList.size() == 1 && m_hintList[0]->isRecycle()) m_loseFlag = true;

        if (m_queue->checkWin()) return true;
        if (m_hintList.empty() || (!m_recycleHint->isClear() && m_loseFlag) || m_verifyCount >= kMaxVerifySteps) {
            return false;
        }

        HintList hints = getHints();
        // The list cannot be empty here: m_hintList has entries and getHints always takes the
        // first, so the upper bound is at least 0.
        HintData* chosen = hints[static_cast<size_t>(engine::randomInt(0, static_cast<int>(hints.size()) - 1))];
        MoveColumnData* tmp = m_move->getTmp();
        if (chosen->getLateCardType() == kCardTypeHeap) {
            HeapRightData* stock = m_heap->getHeapRight();
            // Counted before the turn changes it. If 24 cards lie in the stock and three are
            // turned, the move is recorded as from index 23 to index 21.
            int n = stock->getCount();
            if (n >= 1) {
                CardList turned = heapTurn();
                tmp->setPre(chosen->getPreCardType(), kHeapColumnRight, n - 1);
                tmp->setLate(kCardTypeHeap, kHeapColumnRight, n - static_cast<int>(turned.size()));
            } else {
                CardList recycled = m_heap->turnBack();
                tmp->setPre(chosen->getPreCardType(), kHeapColumnRight, kNoPosition);
                tmp->setLate(kCardTypeHeap, kHeapColumnRight, static_cast<int>(recycled.size()));
            }
        } else {
            CardType preType = chosen->getPreCardType();
            int preColumn = chosen->getPreCardColumn();
            int preIndex = chosen->getPreCardIndex();
            tmp->setPre(preType, preColumn, preIndex);
            tmp->setLate(chosen->getLateCardType(), chosen->getLateCardColumn(), chosen->getLateCardIndex());
            CardList cards = moveOutCards(preType, preColumn, preIndex);
            if (preType == kCardTypeQueue) {
                // Only after the run has left can the card beneath be turned: a run taken from
                // index 4 exposes index 3. The move record keeps whether a card really turned.
                CardList turned = queueTurn(preColumn, preIndex - 1);
                tmp->setIsQueueTurn(!turned.empty());
            }
            if (chosen->getLateCardType() == kCardTypeCollect) {
                m_collect->moveInCards(cards, chosen->getLateCardColumn(), chosen->getLateCardIndex());
            } else if (chosen->getLateCardType() == kCardTypeQueue) {
                m_queue->moveInCards(cards, chosen->getLateCardColumn(), chosen->getLateCardIndex());
            }
        }
        // Pushed once the record is complete, because the next round reads the newest history
        // entry to see whether the last move was on the stock.
        m_move->pushMoveColumn();
        tmp->clear();
    }
}
