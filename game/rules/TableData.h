#pragma once
// The whole state of one card table and the controller the table view plays it through: the
// piles, the pool of undrawn identities, the move history, the hint list and the loss state.
// Render thread only; nothing is locked.
#include <vector>

#include "game/rules/CollectData.h"
#include "game/rules/HeapData.h"
#include "game/rules/HintData.h"
#include "game/rules/MoveData.h"
#include "game/rules/PoolData.h"
#include "game/rules/QueueData.h"

class LevelCfg;

class TableData : public engine::Ref {
public:
    // A table without a deal.
    static TableData* create();
    // A table for a level's deal: laid at once from a list of 52 ids or more, else generated
    // later by initValidTable.
    static TableData* create(LevelCfg* cfg);
    TableData();
    explicit TableData(LevelCfg* cfg);
    ~TableData() override;

    void initTable();

    QueueData* getQueue() const { return m_queue; }
    HeapData* getHeap() const { return m_heap; }
    CollectData* getCollect() const { return m_collect; }
    MoveData* getMove() const { return m_move; }
    PoolData* getPool() const { return m_pool; }
    const GameStatus& getGameStatus() const { return m_gameStatus; }
    void setGameStatus(const GameStatus& status) { m_gameStatus = status; }
    const int& getEasyPercent() const { return m_easyPercent; }
    void setEasyPercent(int easyPercent) { m_easyPercent = easyPercent; }
    const HintList& getHintList() const { return m_hintList; }
    HintData* getRecycleHint() const { return m_recycleHint; }
    bool getLoseFlag() const { return m_loseFlag; }
    int getVerifyCount() const { return m_verifyCount; }

    // Piles by kind: 1 the tableau, 2 the stock and waste, 3 the foundations.
    CardList getCards(CardType type, int column, int index) const;
    CardList moveOutCards(CardType type, int column, int index);
    void moveInCards(const CardList& cards, CardType type, int column, int index);

    // The touch protocol.
    CardList moveBegin(CardType type, int column, int index);
    CardList moveCancel(CardType type, int column, int index);
    CardList moveEnd(CardType type, int column, int index, CardList& turned);
    bool autoMoveAI(CardList& cards, CardList& turned, CardType& type, int& column, int& index);
    void clickBegin(CardType type, int column, int index);
    void clickCancel();
    CardList clickEnd();

    CardList heapTurn();
    CardList heapTurnBack();
    CardList queueTurn(int column, int index);

    CardList undo();
    bool checkWin() const;
    bool checkLose() const;
    void loseContinue();
    CardList preWin() const;
    void win(CardList& cards, std::vector<CardNum>& firstNums, std::vector<int>& targets) const;
    void backToOriginData();

    // Drawing identities for exposed blank cards.
    CardList popCards(int column, int index);
    CardList popCardsQueue(int column, int index);
    CardList popCardsHeap(int count);
    void popCardsEsayAndCollectEasy(CardList& result, CardList& candidates, int column, int index);
    void popCardsEsayAndCollectHard(CardList& result, CardList& candidates, int column, int index);
    void popCardsHard(CardList& result, CardList& candidates, int column, int index);
    int getColumnBegin();

    // Hints.
    void hint();
    HintList getHints() const;
    bool tryHint(HintList line, QueueData* queue, CollectData* collect, HintList heapHints);
    bool isTryHintValid(const HintList& line, const HintData* candidate) const;

    // Deal set-up and verification.
    void initTableWithConfig(LevelCfg* cfg);
    void initTableWithRandom(LevelCfg* cfg);
    bool isNeedValidTable() const { return m_needValidTable; }
    int initValidTable();
    CardList popCardsDeal();
    bool cardVerification();
    static int easyPercentForLevel(int level);

    // Props.
    HintList getMagics();
    void getShuffle(HintList& before, HintList& after);

private:
    void releaseAll();
    HeapTurnCount currentHeapTurnCount() const;
    void copyValidTable(TableData* other);
    // The search proper; line is this level's, restored before it returns.
    // heapHints null: the waste's own bottom hints, made only if a level asks for them.
    bool tryHintLevel(HintList& line, QueueData* queue, CollectData* collect, const HintList* heapHints);
    const HintList& searchHeapHints();

    int m_easyPercent = 0;
    GameStatus m_gameStatus = kGameStatusNone;
    PoolData* m_pool = nullptr;
    QueueData* m_queue = nullptr;
    HeapData* m_heap = nullptr;
    CollectData* m_collect = nullptr;
    MoveData* m_move = nullptr;
    HintList m_hintList;
    HintData* m_recycleHint = nullptr;
    bool m_loseFlag = false;
    int m_verifyCount = 0;
    bool m_needValidTable = false;
    // The hint search's copies of the tableau and foundations, kept between rebuilds and made
    // to match the table again at each one.
    QueueData* m_searchQueue = nullptr;
    CollectData* m_searchCollect = nullptr;
    // The search's line, empty between rebuilds; kept for its storage.
    HintList m_searchLine;
    HintList m_searchHeapHints;
    bool m_searchHeapHintsReady = false;
};
