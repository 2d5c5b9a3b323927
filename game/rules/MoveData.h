#pragma once
// The move under way and the history of completed moves, oldest first, without a bound: every
// move back to the deal can be undone until the history is emptied.
#include "game/rules/MoveColumnData.h"

class MoveData : public engine::Ref {
public:
    static MoveData* create();
    MoveData();
    ~MoveData() override;

    MoveColumnData* getTmp() const { return m_tmp; }
    const MoveColumnList& getMoveColumns() const { return m_moveColumns; }

    void pushMoveColumn();
    void popMoveColumn();
    void backToOriginData();

private:
    MoveColumnData* m_tmp = nullptr;
    MoveColumnList m_moveColumns;
};
