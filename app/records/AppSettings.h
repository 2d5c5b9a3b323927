#pragma once
// The player's options, saved with the application data. The card rules read the cards-per-turn
// setting at every stock turn.
#include "engine/base/Ref.h"
#include "app/records/HeapTurnCount.h"

class AppSettings : public engine::Ref {
public:
    static AppSettings* create();

    HeapTurnCount getHeapTurnCount() const { return m_heapTurnCount; }
    // Marks the record changed only when the value differs; saving is the caller's.
    void setHeapTurnCount(HeapTurnCount count);
    bool isCoderNeed() const { return m_isChanged; }

private:
    bool m_isChanged = false;
    HeapTurnCount m_heapTurnCount = kHeapTurnCountOne;
};
