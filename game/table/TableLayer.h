#pragma once
// The card table of the game screen: one view per pile kind and the carrier of cards in hand,
// the deal, the touch road from a touch to the rule calls and their animations, undo, hints,
// the magic and shuffle props and the automatic finish. It reports upward only through its five
// callbacks; an unset callback is skipped.
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/scene/Action.h"
#include "engine/scene/Layer.h"
#include "game/rules/TableData.h"

namespace engine {
class Armature;
} // namespace engine

class CardNode;
class CollectNode;
class HeapNode;
class MoveColumnNode;
class MoveNode;
class QueueNode;

// The length of the magic effect, which the magic overlay waits for as well.
constexpr float kTimeMagicEffect = 1.67f;

class TableLayer : public engine::Layer {
public:
    static TableLayer* create(TableData* data, float topHeight, float bottomHeight, float width);
    TableLayer() = default;
    ~TableLayer() override;
    virtual bool init(TableData* data, float topHeight, float bottomHeight, float width);

    // The deal starts when the table has come on stage.
    void onEnterTransitionDidFinish() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool undo();
    bool isUndoValid() const;
    bool isCanTouch() const;
    void loseContinue();
    void updateLeftHand();

    HintList hint(bool all);
    void closeHint();
    bool isHintValid() const;
    HintList magic();
    void shuffle(HintList& first, HintList& second);
    void win();

    std::function<void()> addMovesCallback;
    std::function<void()> winAutoCallback;
    std::function<void()> winCallback;
    std::function<void()> loseCallback;
    std::function<void(int)> updateScoreCallback;

    TableData* getTableData() const { return m_tableData; }
    QueueNode* getQueueNode() const { return m_queueNode; }
    HeapNode* getHeapNode() const { return m_heapNode; }
    CollectNode* getCollectNode() const { return m_collectNode; }
    MoveNode* getMoveNode() const { return m_moveNode; }
    // Whether a claimed touch is under way.
    bool isHoldingTouch() const { return m_touchId != kNoTouch; }
    const std::map<int, engine::Armature*>& getCollectEffects() const { return m_collectEffects; }

    // Pile dispatchers by card kind: 1 the tableau, 2 the stock and waste, 3 the foundations;
    // any other kind does nothing and answers the zero point or false.
    engine::Vec2 getCardNodePosition(CardType type, int column, int index, bool world, bool extraFaceDown) const;
    void createCardNodes(const CardList& cards, CardType type, int column, int index, bool extraFaceDown);
    void removeCardNodesByIndex(CardType type, int column, int index);
    void removeCardNodesByCount(CardType type, int column, int index);
    void setCardNodesVisible(CardType type, int column, int index, bool visible);
    void setCardNodesIsAni(CardType type, int column, int index, bool isAni);
    bool getCardNodesIsAni(CardType type, int column) const;

protected:
    // Deal steps.
    void queueDeal();
    void heapDeal();
    void queueTurnInDeal();
    void heapTurnInDeal();
    void play();

    // Touch road steps.
    void moveBegin(CardType type, int column, int index);
    void clickBegin(CardType type, int column, int index);
    void clickEnd();
    void clickCancel();
    bool isTouchMove() const;
    void moveEnd(CardType type, int column, int index);
    void moveCancel();
    void autoMoveAI();
    void moveNodeFinish(CardType type, int column, int index, bool isMoveEnd);
    void queueTurn(const CardList& cards, int column, int index);
    void heapTurn(const CardList& cards);
    void heapTurnBack(const CardList& cards);
    void checkWin();
    void checkLose();

    void addMoves();
    void winAuto();
    void lose();
    void updateScore(int points);

    // Props and the finish.
    void winMove(engine::Ref* card, int column, int index, const engine::Vec2& start);
    void winEnd();
    void collectCardEffect(int column, int index);

private:
    static constexpr int kNoTouch = -1;

    bool isPropGateOpen() const;
    // Runs the function after the delay, in one sequence on the given node.
    void runAfter(engine::Node* node, float delay, const std::function<void()>& function);
    // The cards go back to where they were lifted from, as on a failed drop.
    void flyBack(CardType type, int column, int index, const CardList& cards);
    // The source pile after its cards left: the nodes go, an exposed card flips, the waste fans.
    void updateSourceNodes(CardType type, int column, int index, const CardList& turned);
    void fillWorldPositions(HintData* hint) const;
    // The carried run the claimed touch lifted, while the carrier still holds it.
    MoveColumnNode* heldRun() const;
    void clearTouch();
    // One loss report per move: the drop, the tap's flight and the exposed card's flip each
    // check, and the first one that finds no move left speaks for the move.
    void reportLoss(int move);
    // moveNodeFinish for a flight that belongs to the given move.
    void finishFlight(CardType type, int column, int index, bool isMoveEnd, int move);

    TableData* m_tableData = nullptr;
    QueueNode* m_queueNode = nullptr;
    HeapNode* m_heapNode = nullptr;
    CollectNode* m_collectNode = nullptr;
    MoveNode* m_moveNode = nullptr;
    engine::Vec2 m_touchBeginPos;
    engine::Vec2 m_touchLastPos;
    engine::Vector<engine::Action*> m_hintActions;
    std::map<int, engine::Armature*> m_collectEffects; // each retained

    int m_touchId = kNoTouch;
    MoveColumnNode* m_heldRun = nullptr; // not retained: compared against the carrier's runs
    bool m_dealStarted = false;
    int m_moveSerial = 0;
    int m_lossReportedMove = -1;
};
