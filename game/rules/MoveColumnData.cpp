/*
 * Makes, resets and copies records of one move. The reset and the copy each name the seven fields
 * by hand, so a field added to the class must be added to both, or it keeps an old value.
 */
#include "game/rules/MoveColumnData.h"

#include <new>

MoveColumnData* MoveColumnData::create() {
    return engine::newAutoreleased<MoveColumnData>();
}

MoveColumnData* MoveColumnData::create(MoveColumnData* other) {
    MoveColumnData* record = create();
    // A null source is allowed and yields a record with its starting values.
    if (record && other) record->copyFrom(other);
    return record;
}

void MoveColumnData::clear() {
    m_preCardType = kCardTypeNone;
    m_preCardColumn = kNoPosition;
    m_preCardIndex = kNoPosition;
    m_lateCardType = kCardTypeNone;
    m_lateCardColumn = kNoPosition;
    m_lateCardIndex = kNoPosition;
    m_isQueueTurn = false;
}

void MoveColumnData::copyFrom(const MoveColumnData* other) {
    m_preCardType = other->m_preCardType;
    m_preCardColumn = other->m_preCardColumn;
    m_preCardIndex = other->m_preCardIndex;
    m_lateCardType = other->m_lateCardType;
    m_lateCardColumn = other->m_lateCardColumn;
    m_lateCardIndex = other->m_lateCardIndex;
    m_isQueueTurn = other->m_isQueueTurn;
}
