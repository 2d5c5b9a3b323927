/*
 * Plays a hint through the table's own paired calls, a begin and then an end, so it takes the same
 * path as a click or a drag. A null table or hint does nothing.
 */
#include "game/rules/PlayHint.h"

#include "game/rules/HeapData.h"
#include "game/rules/HeapRightData.h"
#include "game/rules/HintData.h"
#include "game/rules/TableData.h"

void playHint(TableData* table, const HintData* hint) {
    if (!table || !hint) return;
    if (hint->getLateCardType() == kCardTypeHeap) {
        // The index is that of the last card, or -1 when the pile is empty.
        table->clickBegin(kCardTypeHeap, kHeapColumnRight, table->getHeap()->getHeapRight()->getCount() - 1);
        table->clickEnd();
        return;
    }
    CardList turned;
    table->moveBegin(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex());
    table->moveEnd(hint->getLateCardType(), hint->getLateCardColumn(), hint->getLateCardIndex(), turned);
}
