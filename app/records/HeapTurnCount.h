#pragma once
// The stock turn size is the player's setting, so it lives with the settings record; the card
// rules take it from here.

typedef int HeapTurnCount; // cards turned by one stock click, 1 or 3

constexpr HeapTurnCount kHeapTurnCountOne = 1;
constexpr HeapTurnCount kHeapTurnCountThree = 3;
