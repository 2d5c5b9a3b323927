// The two rescue props: magic lays one hidden tableau card face up where it can be played;
// shuffle permutes the cards of a set of positions. Both empty the move history, so neither can
// be undone.
#include "engine/base/Random.h"
#include "game/rules/TableData.h"

namespace {
// Number of random pair swaps made by one shuffle. A draw may pick the same record twice, which
// leaves that pass without effect.
constexpr int kShuffleSwapCount = 1000;
}

// Tries four sources in order and stops at the first card that fits: pool to tableau, hidden card
// to tableau, pool to collect, hidden card to collect. The result holds one record, or is empty
// when nothing fits, and then neither cards nor history have changed.
HintList TableData::getMagics() {
    HintList result;
    HintList pop;
    HintList unPop;
    m_queue->getPopAndUnPopHints(pop, unPop);
    // Drawing from the pool needs a blank to receive the identity as well as a card to give. The
    // check also keeps the random pick over unPop from running with an upper bound of -1.
    bool canDraw = !unPop.empty() && m_pool->getCount() > 0;

    auto layFaceUp = [this](HintData* record, CardType type, int column, int index) {
        CardData* card = record->getCards()[0];
        card->setIsForward(true);
        int fromColumn = record->getPreCardColumn();
        // The target index was worked out while the card still lay in that column. Taking the card
        // out first moves the insertion point down by one, so a target of 5 becomes 4.
        if (type == kCardTypeQueue && fromColumn == column) --index;
        CardList moved = m_queue->moveOutMagicCards(fromColumn, record->getPreCardIndex());
        if (type == kCardTypeQueue) {
            m_queue->moveInCards(moved, column, index);
        } else {
            m_collect->moveInCards(moved, column, index);
        }
        // Stores the corrected index, so the record names the place where the card really went.
        record->setLate(type, column, index);
    };

    // A pool card that fits, given to a random hidden blank.
    auto fromPool = [&](CardType type) -> HintData* {
        const CardList& pool = m_pool->getCardList();
        for (int i = m_pool->getCount() - 1; i >= 0; --i) {
            int column = kNoPosition;
            int index = kNoPosition;
            CardData* card = pool[i];
            bool fits = type == kCardTypeQueue ? m_queue->isValidMagicCard(card, column, index)
                                               : m_collect->isValidMagicCard(card, column, index);
            if (!fits) continue;
            // The pool shrinks only after a fit is found, and the lambda returns in the same pass,
            // so the loop never goes on over a changed list.
            CardList taken = m_pool->popSingleCards(i);
            HintData* record = unPop[static_cast<size_t>(engine::randomInt(0, static_cast<int>(unPop.size()) - 1))];
            // The blank on the table takes over the drawn card's identity; it is the blank's own
            // card object that is then turned and moved.
            record->getCards()[0]->copyIdentity(taken[0]);
            layFaceUp(record, type, column, index);
            return record;
        }
        return nullptr;
    };

    // A hidden card that already holds an identity.
    auto fromHidden = [&](CardType type) -> HintData* {
        for (HintData* record : pop) {
            int column = kNoPosition;
            int index = kNoPosition;
            CardData* card = record->getCards()[0];
            bool fits = type == kCardTypeQueue ? m_queue->isValidMagicCard(card, column, index)
                                               : m_collect->isValidMagicCard(card, column, index);
            if (!fits) continue;
            layFaceUp(record, type, column, index);
            return record;
        }
        return nullptr;
    };

    HintData* made = canDraw ? fromPool(kCardTypeQueue) : nullptr;
    if (!made) made = fromHidden(kCardTypeQueue);
    if (!made && canDraw) made = fromPool(kCardTypeCollect);
    if (!made) made = fromHidden(kCardTypeCollect);
    if (!made) return result;
    // Reached only when a card was moved; the return above leaves the history alone.
    m_move->backToOriginData();
    result.pushBack(made);
    return result;
}

// Fills before with the state ahead of the shuffle and after with the state behind it. Without a
// shuffled record from the tableau both lists stay as they came in, and the heap is not asked.
void TableData::getShuffle(HintList& before, HintList& after) {
    HintList shuffled;
    HintList kept;
    m_queue->getShuffleAndUnShuffleHints(shuffled, kept);
    if (shuffled.empty()) return;
    m_heap->getShuffleHints(shuffled);

    before.pushBack(kept);
    for (HintData* record : shuffled) {
        // A deep copy is needed because the swaps below overwrite the pre positions of the live
        // records, and the writes to the table follow from them.
        HintData* copy = HintData::create();
        CardData* card = CardData::create(0);
        card->copyIdentity(record->getCards()[0]);
        card->setIsForward(record->getCards()[0]->getIsForward());
        copy->getCards().pushBack(card);
        copy->setPre(record->getPreCardType(), record->getPreCardColumn(), record->getPreCardIndex());
        copy->setLate(record->getLateCardType(), record->getLateCardColumn(), record->getLateCardIndex());
        before.pushBack(copy);
    }

    // With a single record last is 0, so both draws give 0 and the card keeps its place.
    int last = static_cast<int>(shuffled.size()) - 1;
    for (int k = 0; k < kShuffleSwapCount; ++k) {
        int a = engine::randomInt(0, last);
        int b = engine::randomInt(0, last);
        HintData* ha = shuffled[static_cast<size_t>(a)];
        HintData* hb = shuffled[static_cast<size_t>(b)];
        // The cards stay in their records and trade pre positions. If A stands at column 2, index
        // 3 and B at column 5, index 0, A ends at 5/0 and B at 2/3.
        CardType type = ha->getPreCardType();
        int column = ha->getPreCardColumn();
        int index = ha->getPreCardIndex();
        ha->setPre(hb->getPreCardType(), hb->getPreCardColumn(), hb->getPreCardIndex());
        hb->setPre(type, column, index);
    }

    // The pre position is now the card's new place, so its type decides whether tableau or heap
    // takes the record.
    for (HintData* record : shuffled) {
        if (record->getPreCardType() == kCardTypeHeap) m_heap->shuffle(record);
        if (record->getPreCardType() == kCardTypeQueue) m_queue->shuffle(record);
    }

    // Runs after the permuted cards are written back, so the count describes the new layout. A
    // column that reports exactly one gets its last position, count - 1, drawn from the pool and
    // turned.
    for (int k = 0; k < kQueueColumnCount; ++k) {
        if (m_queue->getPoolPopCardCount(k) != 1) continue;
        CardList drawn = popCards(k, m_queue->getColumn(k)->getCount() - 1);
        m_queue->turn(drawn, k);
    }
    int wasteBlanks = m_heap->getShufflePoolPopCardCount();
    if (wasteBlanks >= 1) m_heap->shufflePoolPopCard(popCardsHeap(wasteBlanks));

    after.pushBack(kept);
    after.pushBack(shuffled);
    if (!before.empty() && !after.empty()) m_move->backToOriginData();
}
