#pragma once
// The small vocabulary of the card rules: suits, ranks, pile kinds, the table's status and the
// stock turn size, with the named values the rules test against.
#include "app/records/HeapTurnCount.h"

typedef int CardShape;     // 1-4 the suits, 0 a blank card
typedef int CardNum;       // 1 ace .. 13 king, 0 a blank card
typedef int CardType;      // the kind of pile a card lies on
typedef int GameStatus;    // the table's state, set by the view

constexpr CardShape kCardShapeNone = 0;
constexpr int kCardSuitCount = 4;
constexpr CardNum kCardNumNone = 0;
constexpr CardNum kCardNumAce = 1;
constexpr CardNum kCardNumKing = 13;
constexpr int kCardRankCount = 13;
constexpr int kCardDeckCount = kCardSuitCount * kCardRankCount;

constexpr CardType kCardTypeNone = 0;
constexpr CardType kCardTypeQueue = 1;
constexpr CardType kCardTypeHeap = 2;
constexpr CardType kCardTypeCollect = 3;

constexpr int kQueueColumnCount = 7;
constexpr int kCollectColumnCount = 4;
constexpr int kHeapColumnLeft = 0;  // the waste
constexpr int kHeapColumnRight = 1; // the stock
constexpr int kHeapDealCount = 24;
// The deal's card-id list: 28 tableau positions, then 24 stock positions, then the pool.
constexpr int kQueueDealCount = kQueueColumnCount * (kQueueColumnCount + 1) / 2;
constexpr int kDealIdCount = kQueueDealCount + kHeapDealCount;

constexpr GameStatus kGameStatusNone = 0;
constexpr GameStatus kGameStatusDealing = 1;
constexpr GameStatus kGameStatusPlaying = 2;
constexpr GameStatus kGameStatusWon = 3;

// No column or index: the cleared value of a position.
constexpr int kNoPosition = -1;
