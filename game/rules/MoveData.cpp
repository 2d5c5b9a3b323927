/*
 * Works as a stack beside one scratch record: a push stores a copy of the scratch record, and a
 * pop loads the newest copy back into it.
 */
#include "game/rules/MoveData.h"

#include <new>

#include "engine/base/Log.h"

MoveData* MoveData::create() {
    return engine::newAutoreleased<MoveData>();
}

MoveData::MoveData() : m_tmp(new MoveColumnData()) {}

MoveData::~MoveData() { engine::safeRelease(m_tmp); }

void MoveData::pushMoveColumn() {
    MoveColumnData* record = new MoveColumnData();
    // A copy is stored because m_tmp is reused; pushing m_tmp itself would put the same object in
    // the history each time.
    record->copyFrom(m_tmp);
    m_moveColumns.pushBack(record);
    record->release();
}

void MoveData::popMoveColumn() {
    if (m_moveColumns.empty()) return;
    m_tmp->clear();
    m_tmp->copyFrom(m_moveColumns.back());
    m_moveColumns.popBack();
    engine::log("popMoveColumn m_moveColumns %d", static_cast<int>(m_moveColumns.size()));
}

void MoveData::backToOriginData() { m_moveColumns.clear(); }
