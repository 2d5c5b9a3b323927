#pragma once
// Small helpers that lay exact positions onto a table for the rules tests: piles are emptied
// and filled through the piles' own operations, so the table owns every card it holds.
#include <initializer_list>
#include <string>
#include <vector>

#include "app/records/DataManager.h"
#include "game/rules/PlayHint.h"
#include "game/rules/TableData.h"

namespace rulestest {

inline int id(CardShape shape, CardNum num) { return (shape - 1) * kCardRankCount + num; }

inline CardList makeCards(std::initializer_list<int> ids, bool faceUp) {
    CardList cards;
    for (int i : ids) {
        CardData* card = CardData::create(i);
        card->setIsForward(faceUp);
        cards.pushBack(card);
    }
    return cards;
}

// Column: the first `down` ids face down, the rest face up.
inline void setColumn(TableData* table, int column, std::initializer_list<int> ids, int down) {
    QueueData* queue = table->getQueue();
    queue->moveOutCards(column, 0);
    CardList cards;
    int i = 0;
    for (int cardId : ids) {
        CardData* card = CardData::create(cardId);
        card->setIsForward(i++ >= down);
        cards.pushBack(card);
    }
    queue->moveInCards(cards, column, 0);
}

inline void clearTableau(TableData* table) {
    for (int c = 0; c < kQueueColumnCount; ++c) table->getQueue()->moveOutCards(c, 0);
}

inline void setStock(TableData* table, std::initializer_list<int> ids) {
    HeapData* heap = table->getHeap();
    heap->moveOutCards(kHeapColumnRight, 0);
    heap->moveInCards(makeCards(ids, false), kHeapColumnRight, 0);
}

inline void setWaste(TableData* table, std::initializer_list<int> ids) {
    HeapData* heap = table->getHeap();
    heap->moveOutCards(kHeapColumnLeft, 0);
    heap->moveInCards(makeCards(ids, true), kHeapColumnLeft, 0);
}

inline void setFoundation(TableData* table, int column, CardShape shape, CardNum upTo) {
    CollectData* collect = table->getCollect();
    collect->moveOutCards(column, 0);
    CardList cards;
    for (CardNum n = 1; n <= upTo; ++n) {
        CardData* card = CardData::create(id(shape, n));
        card->setIsForward(true);
        cards.pushBack(card);
    }
    collect->moveInCards(cards, column, 0);
}

inline void setPool(TableData* table, std::initializer_list<int> ids) {
    PoolData* pool = table->getPool();
    if (pool->getCount() > 0) pool->popAllCards();
    pool->setValidCards(makeCards(ids, false));
}

inline std::vector<int> idsOf(const CardList& cards) {
    std::vector<int> ids;
    for (const CardData* card : cards) ids.push_back(card->getCardID());
    return ids;
}

inline void setHeapTurnCount(HeapTurnCount count) { DataManager::sharedAppSettings()->setHeapTurnCount(count); }

// Every card the table holds, pool included.
inline std::vector<CardData*> allCards(const TableData* table) {
    std::vector<CardData*> cards;
    auto add = [&cards](const CardList& list) { cards.insert(cards.end(), list.begin(), list.end()); };
    for (const QueueColumnData* column : table->getQueue()->getQueueColumns()) add(column->getCardList());
    add(table->getHeap()->getHeapRight()->getCardList());
    add(table->getHeap()->getHeapLeft()->getCardList());
    for (const CollectColumnData* column : table->getCollect()->getCollectColumns()) add(column->getCardList());
    return cards;
}

// Empty when the table keeps its invariants, else what is wrong.
std::string checkInvariants(const TableData* table, bool expectPoolCoversBlanks);

} // namespace rulestest
