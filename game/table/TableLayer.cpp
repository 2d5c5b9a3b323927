/*
 * Turns touches into rule calls on the table data, then brings the pile views in line with what
 * the model answers. The deal is a chain of delayed steps that moves the game status from none
 * through dealing to playing, and touches and undo are accepted in that last state alone. A lifted
 * or pressed card leaves a pending record in the model, and the release reads its source from
 * there. The length of the move history before and after a rule call tells whether a move really
 * happened. Flights run on the carrier while the pile's own nodes wait hidden and locked, and the
 * landing shows them again.
 */
#include "game/table/TableLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/effects/Armature.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayout.h"

namespace {

// Beyond this distance in design units a touch is a drag; at it, still a tap.
constexpr double kTouchMoveDistance = 10.0;
// The stock arrives this long before the tableau deal ends.
constexpr float kHeapDealOverlap = 1.0f;
constexpr float kDealStartDelay = 0.1f;
constexpr float kPlayDelay = 0.1f;
// Steps of 0.1 s for the carrier's flights.
constexpr int kFlightSteps = 1;

// Undo gives back the points of the move and costs two more. A tableau card sent to a foundation
// that exposes a face-down card earns 10 + 5 = 15; taking it back costs 2 + 10 + 5 = 17.
constexpr int kScoreQueueTurn = 5;
constexpr int kScoreHeapToQueue = 5;
constexpr int kScoreToCollect = 10;
constexpr int kScoreUndo = -2;

// How far below the table's top edge the piles stand, phone and tablet.
constexpr float kQueueTopPhone = 440;
constexpr float kQueueTopPad = 290;
constexpr float kRowTopPhone = 40;
constexpr float kRowTopPad = 10;

using tablelayout::R;

} // namespace

TableLayer* TableLayer::create(TableData* data, float topHeight, float bottomHeight, float width) {
    return engine::createAutoreleased<TableLayer>(data, topHeight, bottomHeight, width);
}

// The data and the effects hold a reference taken by this class and must be given back here. The
// pile views were handed to the scene tree with addChild and are not released.
TableLayer::~TableLayer() {
    engine::safeRelease(m_tableData);
    m_hintActions.clear();
    for (auto& entry : m_collectEffects) entry.second->release();
    m_collectEffects.clear();
}

bool TableLayer::init(TableData* data, float topHeight, float bottomHeight, float width) {
    if (!engine::Layer::init() || !data) return false;
    engine::assignRetained(m_tableData, data);

    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The layer fills what the two bars leave, and with a centred anchor its position is the
    // middle of that strip. With a window 1000 high, a top bar of 100 and a bottom bar of 80, the
    // height is 820 and the centre lies at 1000 - 100 - 410 = 490, so the layer spans 80 to 900.
    float height = win.height - topHeight - bottomHeight;
    setContentSize(engine::Size(R(width), height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setAnchorCountsForPosition(true);
    setPosition(win.width / 2, win.height - topHeight - height / 2);

    const engine::Size& size = getContentSize();
    m_queueNode = QueueNode::create(data->getQueue());
    m_heapNode = HeapNode::create(data->getHeap());
    m_collectNode = CollectNode::create(data->getCollect());
    m_moveNode = MoveNode::create();
    if (!m_queueNode || !m_heapNode || !m_collectNode || !m_moveNode) {
        engine::log("TableLayer: a pile view could not be made");
        return false;
    }
    // Heights count up from the layer's bottom edge, so the distances from the top are subtracted
    // from its height. The stock and waste view has its origin at the right edge, the other two at
    // the left.
    m_queueNode->setPosition(0, size.height - tablelayout::pick(kQueueTopPhone, kQueueTopPad));
    addChild(m_queueNode);
    m_heapNode->setPosition(size.width, size.height - tablelayout::pick(kRowTopPhone, kRowTopPad));
    addChild(m_heapNode);
    m_collectNode->setPosition(0, size.height - tablelayout::pick(kRowTopPhone, kRowTopPad));
    addChild(m_collectNode);
    // The carrier goes in after the three piles, so that cards in hand are drawn over them.
    m_moveNode->setPosition(0, 0);
    addChild(m_moveNode);
    return true;
}

// The delay is clamped at zero because a caller may subtract an overlap from a short duration.
// Table steps hang on the layer itself, landings of flights on the carrier.
void TableLayer::runAfter(engine::Node* node, float delay, const std::function<void()>& function) {
    node->runAction(engine::Sequence::create({engine::DelayTime::create(std::max(0.0f, delay)),
                                              engine::CallFunc::create(function)}));
}

// --- deal ------------------------------------------------------------------------------------

// A table that leaves the stage and comes back (a screen pushed over it) is not dealt again.
void TableLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The flag is needed besides the status: the status stays at none until queueDeal runs 0.1 s
    // later, and a second entry within that time would otherwise start a second deal. A table that
    // arrives with another status is shown as it stands.
    if (m_dealStarted || m_tableData->getGameStatus() != kGameStatusNone) return;
    m_dealStarted = true;
    // The views were built in init from the cards as they were then. Once the model has put a
    // valid table in place, the tableau and the stock must be given the new cards before the deal
    // shows them.
    if (m_tableData->isNeedValidTable()) {
        m_tableData->initValidTable();
        m_queueNode->setValidCards(m_tableData->getQueue());
        m_heapNode->setValidCards(m_tableData->getHeap());
    }
    runAfter(this, kDealStartDelay, [this]() { queueDeal(); });
}

// From here until play, touches and undo are refused. A tableau deal of 1.8 s starts the stock
// after 0.8 s; one of 0.6 s gives -0.4, which runAfter turns into no wait.
void TableLayer::queueDeal() {
    m_tableData->setGameStatus(kGameStatusDealing);
    float duration = m_queueNode->deal();
    runAfter(this, duration - kHeapDealOverlap, [this]() { heapDeal(); });
}

void TableLayer::heapDeal() {
    float duration = m_heapNode->deal();
    runAfter(this, duration, [this]() { queueTurnInDeal(); });
}

void TableLayer::queueTurnInDeal() {
    float duration = m_queueNode->turnInDeal();
    runAfter(this, duration, [this]() { heapTurnInDeal(); });
}

// The model turns the cards first and the view animates what it returns. The hint call is made for
// its effect on the model, as its result is not used, and it comes before play opens the table to
// touches.
void TableLayer::heapTurnInDeal() {
    CardList cards = m_tableData->heapTurn();
    float duration = m_heapNode->turn(cards);
    engine::log("heapTurnInDeal hint");
    m_tableData->hint();
    runAfter(this, duration + kPlayDelay, [this]() { play(); });
}

void TableLayer::play() { m_tableData->setGameStatus(kGameStatusPlaying); }

bool TableLayer::isCanTouch() const { return m_tableData->getGameStatus() == kGameStatusPlaying; }

void TableLayer::loseContinue() { m_tableData->loseContinue(); }

// --- dispatchers -----------------------------------------------------------------------------

engine::Vec2 TableLayer::getCardNodePosition(CardType type, int column, int index, bool world,
                                             bool extraFaceDown) const {
    // The flag for an extra face-down card reaches the tableau alone; the other two piles have no
    // use for it. Undo sets it when the move being taken back had turned a card.
    switch (type) {
    case kCardTypeQueue: return m_queueNode->getCardNodePosition(column, index, world, extraFaceDown);
    case kCardTypeHeap: return m_heapNode->getCardNodePosition(column, index, world);
    case kCardTypeCollect: return m_collectNode->getCardNodePosition(column, index, world);
    default: return engine::Vec2();
    }
}

void TableLayer::createCardNodes(const CardList& cards, CardType type, int column, int index, bool extraFaceDown) {
    switch (type) {
    case kCardTypeQueue: m_queueNode->createCardNodes(cards, column, index, extraFaceDown); break;
    case kCardTypeHeap: m_heapNode->createCardNodes(cards, column, index); break;
    case kCardTypeCollect: m_collectNode->createCardNodes(cards, column, index); break;
    default: break;
    }
}

void TableLayer::removeCardNodesByIndex(CardType type, int column, int index) {
    switch (type) {
    case kCardTypeQueue: m_queueNode->removeCardNodesByIndex(column, index); break;
    case kCardTypeHeap: m_heapNode->removeCardNodesByIndex(column, index); break;
    case kCardTypeCollect: m_collectNode->removeCardNodesByIndex(column, index); break;
    default: break;
    }
}

void TableLayer::removeCardNodesByCount(CardType, int, int) {}

void TableLayer::setCardNodesVisible(CardType type, int column, int index, bool visible) {
    switch (type) {
    case kCardTypeQueue: m_queueNode->setCardNodesVisible(column, index, visible); break;
    case kCardTypeHeap: m_heapNode->setCardNodesVisible(column, index, visible); break;
    case kCardTypeCollect: m_collectNode->setCardNodesVisible(column, index, visible); break;
    default: break;
    }
}

void TableLayer::setCardNodesIsAni(CardType type, int column, int index, bool isAni) {
    switch (type) {
    case kCardTypeQueue: m_queueNode->setCardNodesIsAni(column, index, isAni); break;
    case kCardTypeHeap: m_heapNode->setCardNodesIsAni(column, index, isAni); break;
    case kCardTypeCollect: m_collectNode->setCardNodesIsAni(column, index, isAni); break;
    default: break;
    }
}

// The stock and the waste lock together: a turn moves cards on both sides.
bool TableLayer::getCardNodesIsAni(CardType type, int column) const {
    switch (type) {
    case kCardTypeQueue: return m_queueNode->getCardNodesIsAni(column);
    case kCardTypeHeap: return m_heapNode->getCardNodesIsAni();
    case kCardTypeCollect: return m_collectNode->getCardNodesIsAni(column);
    default: return false;
    }
}

// --- touch road ------------------------------------------------------------------------------

MoveColumnNode* TableLayer::heldRun() const {
    // The carrier can hold runs still in flight besides the one in hand, so the touch remembers
    // its own. The pointer is looked up by address before use, because the run may have been
    // removed since it was lifted.
    if (!m_heldRun) return nullptr;
    const auto& runs = m_moveNode->getMoveColumnNodes();
    return runs.contains(m_heldRun) ? m_heldRun : nullptr;
}

// This forgets the finger and its run but leaves the pending record in the model, which the
// release and cancel steps still have to read afterwards.
void TableLayer::clearTouch() {
    m_touchId = kNoTouch;
    m_heldRun = nullptr;
    m_touchBeginPos = engine::Vec2();
    m_touchLastPos = engine::Vec2();
}

// The straight distance between the first and the last point counts, not the path, so a finger
// that wanders off and returns is a tap. An offset of (6, 8) measures exactly 10 and is a tap; (6,
// 9) measures about 10.8 and is a drag.
bool TableLayer::isTouchMove() const {
    double dx = static_cast<double>(m_touchLastPos.x - m_touchBeginPos.x);
    double dy = static_cast<double>(m_touchLastPos.y - m_touchBeginPos.y);
    return std::sqrt(dx * dx + dy * dy) > kTouchMoveDistance;
}

// A second finger is refused before anything changes, so the touch under way keeps its points,
// its pending record and its run in hand.
bool TableLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch || m_touchId != kNoTouch) return false;
    m_touchBeginPos = m_touchLastPos = engine::Vec2();
    if (m_tableData->getGameStatus() != kGameStatusPlaying) return false;
    engine::Vec2 point = touch->getLocation();
    int column = kNoPosition;
    int index = kNoPosition;
    if (m_queueNode->isMoveBegin(point, column, index)) {
        moveBegin(kCardTypeQueue, column, index);
    } else if (m_heapNode->isMoveBegin(point, column, index)) {
        // A press on the stock lifts nothing: it is recorded, and the release decides whether the
        // cards turn. The waste, on the left, is lifted like a tableau card.
        if (column == kHeapColumnRight) {
            clickBegin(kCardTypeHeap, kHeapColumnRight, index);
        } else if (column == kHeapColumnLeft) {
            moveBegin(kCardTypeHeap, kHeapColumnLeft, index);
        } else {
            return false;
        }
    } else if (m_collectNode->isMoveBegin(point, column, index)) {
        moveBegin(kCardTypeCollect, column, index);
    } else {
        return false;
    }
    // The touch is claimed after a pile has accepted it, so each refusal above leaves the table
    // free for the next finger.
    m_touchBeginPos = m_touchLastPos = point;
    m_touchId = touch->getID();
    return true;
}

void TableLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch || m_touchId == kNoTouch || touch->getID() != m_touchId) return;
    engine::Vec2 point = touch->getLocation();
    MoveColumnNode* run = heldRun();
    // The run moves by the finger's step rather than jumping to the finger, which keeps the grip
    // where the card was touched. From (100, 200) to (104, 195) it shifts by (4, -5).
    if (run && run->getCardsCount() > 0) run->setPosition(run->getPosition() + (point - m_touchLastPos));
    // This is updated even with nothing in hand, since a stock press needs it to tell a tap from a
    // drag.
    m_touchLastPos = point;
}

void TableLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || m_touchId == kNoTouch || touch->getID() != m_touchId) return;
    // Both values must be taken before clearTouch resets what they rest on. Measured afterwards,
    // the distance would be zero and each drag would pass for a tap.
    bool drag = isTouchMove();
    MoveColumnNode* run = heldRun();
    // The touch is over before the steps run: a drop that finishes the table starts it at once.
    clearTouch();
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    // The pending record outlives the touch and shows that the press began on the stock. Sliding
    // off before letting go drops the press without turning cards.
    if (tmp->getPreCardType() == kCardTypeHeap && tmp->getPreCardColumn() == kHeapColumnRight) {
        if (drag) {
            clickCancel();
        } else {
            clickEnd();
        }
        return;
    }
    if (!run || run->getCardsCount() <= 0) return;
    if (!drag) {
        autoMoveAI();
        return;
    }
    // The drop is judged by the world position of the run's front card, not by the finger, which
    // may have gripped the card anywhere.
    CardNode* front = run->frontCard();
    engine::Vec2 point = run->convertToWorldSpace(front->getPosition());
    float columnHeight = getContentSize().height;
    int column = kNoPosition;
    int index = kNoPosition;
    // The foundations are asked before the tableau and take one card at a time. A longer run held
    // over a foundation falls through to the tableau test and, failing that, goes home.
    if (m_collectNode->isMoveEnd(point, front, columnHeight, column, index) && run->getCardsCount() == 1) {
        moveEnd(kCardTypeCollect, column, index);
    } else if (m_queueNode->isMoveEnd(point, front, columnHeight, column, index)) {
        moveEnd(kCardTypeQueue, column, index);
    } else {
        moveCancel();
    }
}

// The system took the touch away: cards in hand go home as on a failed drop and a stock press is
// forgotten, so nothing stays in hand or hidden.
void TableLayer::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    if (!touch || m_touchId == kNoTouch || touch->getID() != m_touchId) return;
    MoveColumnNode* run = heldRun();
    clearTouch();
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    if (tmp->getPreCardType() == kCardTypeHeap && tmp->getPreCardColumn() == kHeapColumnRight) {
        clickCancel();
    } else if (run && run->getCardsCount() > 0) {
        moveCancel();
    }
}

// The source nodes are hidden, not removed, while a copy of the run travels in the carrier. A
// failed drop then has just to show them again, and a good one removes them in updateSourceNodes.
// The position is measured in world space so that the run appears exactly over the cards it
// replaces.
void TableLayer::moveBegin(CardType type, int column, int index) {
    CardList cards = m_tableData->moveBegin(type, column, index);
    engine::Vec2 position = getCardNodePosition(type, column, index, true, false);
    setCardNodesVisible(type, column, index, false);
    m_heldRun = m_moveNode->createMoveColumnNode(position, cards);
}

void TableLayer::clickBegin(CardType type, int column, int index) { m_tableData->clickBegin(type, column, index); }

void TableLayer::clickCancel() { m_tableData->clickCancel(); }

void TableLayer::clickEnd() {
    // The source is copied out of the record before the model call, since the call works on that
    // same record.
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    CardType type = tmp->getPreCardType();
    int column = tmp->getPreCardColumn();
    int index = tmp->getPreCardIndex();
    size_t history = m_tableData->getMove()->getMoveColumns().size();
    CardList cards = m_tableData->clickEnd();
    if (type != kCardTypeHeap || column != kHeapColumnRight) return;
    // An unchanged history length means that the model recorded nothing, so no animation runs and
    // no move is counted.
    if (m_tableData->getMove()->getMoveColumns().size() == history) return;
    // The sign of the recorded index tells the two stock moves apart: zero or more turns cards
    // over, a negative one takes the waste back. Undo reads the same sign to choose its animation.
    if (index >= 0) {
        heapTurn(cards);
    } else {
        heapTurnBack(cards);
    }
    addMoves();
}

void TableLayer::heapTurn(const CardList& cards) {
    float duration = m_heapNode->turn(cards);
    runAfter(this, duration, [this]() { checkLose(); });
}

void TableLayer::heapTurnBack(const CardList& cards) {
    float duration = m_heapNode->turnBack(cards);
    runAfter(this, duration, [this]() { checkLose(); });
}

// The index is where the lifted run began, so the card it exposes lies one above. Lifting from
// index 4 removes the nodes from there and flips the card at index 3; when the model turned
// nothing, the list is empty and no flip runs.
void TableLayer::updateSourceNodes(CardType type, int column, int index, const CardList& turned) {
    switch (type) {
    case kCardTypeQueue:
        m_queueNode->removeCardNodesByIndex(column, index);
        if (!turned.empty()) queueTurn(turned, column, index - 1);
        break;
    case kCardTypeHeap:
        m_heapNode->removeCardNodesByIndex(column, index);
        m_heapNode->leftMoveEndAni();
        break;
    case kCardTypeCollect: m_collectNode->removeCardNodesByIndex(column, index); break;
    default: break;
    }
}

void TableLayer::reportLoss(int move) {
    // A move that exposes a card can find the loss twice, once at the landing and once after the
    // flip. For move 7 the first check stores 7 and reports, and the second sees 7 and stops. The
    // stored value starts at -1, so number 0 can be reported too.
    if (m_lossReportedMove == move) return;
    m_lossReportedMove = move;
    lose();
}

void TableLayer::moveEnd(CardType type, int column, int index) {
    // The source is copied before the model call, because both the way home and the clean-up of
    // the source pile need it afterwards.
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    CardType sourceType = tmp->getPreCardType();
    int sourceColumn = tmp->getPreCardColumn();
    int sourceIndex = tmp->getPreCardIndex();
    size_t history = m_tableData->getMove()->getMoveColumns().size();
    CardList turned;
    CardList moved = m_tableData->moveEnd(type, column, index, turned);
    // The model refuses a drop it cannot land and records nothing; the cards go home.
    if (m_tableData->getMove()->getMoveColumns().size() == history) {
        flyBack(sourceType, sourceColumn, sourceIndex, moved);
        return;
    }
    // The number must go up before the source pile is updated: the flip started there takes the
    // current number along for its own loss check.
    int move = ++m_moveSerial;
    updateSourceNodes(sourceType, sourceColumn, sourceIndex, turned);
    // A dragged run is already at its target, so the new nodes appear at once and the carrier's
    // copy goes without a flight.
    createCardNodes(moved, type, column, index, false);
    m_moveNode->removeMoveColumnNode();
    addMoves();
    if (type == kCardTypeQueue && sourceType == kCardTypeHeap) {
        updateScore(kScoreHeapToQueue);
    } else if (type == kCardTypeCollect) {
        updateScore(kScoreToCollect);
    }
    // With no hint left the game has ended one way or the other. A won table goes straight into
    // the finish here, while a win found after a flip is merely offered through winAuto.
    if (m_tableData->getHints().empty()) {
        if (m_tableData->checkWin()) {
            win();
        } else {
            reportLoss(move);
        }
    }
    if (type == kCardTypeCollect) collectCardEffect(column, index);
}

void TableLayer::queueTurn(const CardList& cards, int column, int index) {
    // The number is taken when the flip starts, not when it ends. The player may move again during
    // the flip, and a loss found then still counts for the move that exposed the card.
    int move = m_moveSerial;
    float duration = m_queueNode->turn(cards, column, index);
    runAfter(this, duration, [this, move]() {
        if (m_tableData->checkWin()) {
            winAuto();
        } else if (m_tableData->checkLose()) {
            reportLoss(move);
        }
    });
    updateScore(kScoreQueueTurn);
}

void TableLayer::checkWin() {
    if (m_tableData->checkWin()) {
        winAuto();
    } else if (m_tableData->checkLose()) {
        lose();
    }
}

void TableLayer::checkLose() {
    if (m_tableData->checkLose()) lose();
}

void TableLayer::moveCancel() {
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    CardType type = tmp->getPreCardType();
    int column = tmp->getPreCardColumn();
    int index = tmp->getPreCardIndex();
    CardList cards = m_tableData->moveCancel(type, column, index);
    flyBack(type, column, index, cards);
}

// The target is the resting place of the nodes still hidden in the source pile. They are marked as
// moving until the landing, which keeps undo away from that pile, and the final false skips the
// win and loss checks because no move was made.
void TableLayer::flyBack(CardType type, int column, int index, const CardList& cards) {
    engine::Vec2 target = getCardNodePosition(type, column, index, true, false);
    setCardNodesIsAni(type, column, index, true);
    float duration = m_moveNode->moveAni(cards, target, kFlightSteps);
    runAfter(m_moveNode, duration, [this, type, column, index]() { moveNodeFinish(type, column, index, false); });
}

void TableLayer::autoMoveAI() {
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    CardType sourceType = tmp->getPreCardType();
    int sourceColumn = tmp->getPreCardColumn();
    int sourceIndex = tmp->getPreCardIndex();
    CardType type = kCardTypeNone;
    int column = kNoPosition;
    int index = kNoPosition;
    CardList moved;
    CardList turned;
    size_t history = m_tableData->getMove()->getMoveColumns().size();
    // A tap counts as a move when the model both says yes and adds to its history; either one
    // missing sends the cards back.
    bool ok = m_tableData->autoMoveAI(moved, turned, type, column, index) &&
              m_tableData->getMove()->getMoveColumns().size() != history;
    if (!ok) {
        // The record is emptied here, which is why the source was copied at the start. The
        // carrier's copy is dropped and the hidden nodes shown before the pile's own cancel step,
        // so that it works on visible cards.
        m_tableData->getMove()->getTmp()->clear();
        m_moveNode->removeMoveColumnNode();
        moveNodeFinish(sourceType, sourceColumn, sourceIndex, false);
        switch (sourceType) {
        case kCardTypeQueue: m_queueNode->autoMoveCancel(sourceColumn, sourceIndex); break;
        case kCardTypeHeap: m_heapNode->autoMoveCancel(sourceColumn, sourceIndex); break;
        case kCardTypeCollect: m_collectNode->autoMoveCancel(sourceColumn, sourceIndex); break;
        default: break;
        }
        return;
    }
    int move = ++m_moveSerial;
    updateSourceNodes(sourceType, sourceColumn, sourceIndex, turned);
    // The nodes at the target are made before the flight so that their position can be measured.
    // They stay hidden and locked while the carrier's cards travel, or the cards would be seen in
    // two places at once.
    createCardNodes(moved, type, column, index, false);
    setCardNodesVisible(type, column, index, false);
    setCardNodesIsAni(type, column, index, true);
    engine::Vec2 target = getCardNodePosition(type, column, index, true, false);
    float duration = m_moveNode->moveAni(moved, target, kFlightSteps);
    // The landing keeps this move's own number, because another move may have raised the counter
    // by the time the cards arrive.
    runAfter(m_moveNode, duration,
             [this, type, column, index, move]() { finishFlight(type, column, index, true, move); });
    addMoves();
    if (type == kCardTypeQueue && sourceType == kCardTypeHeap) {
        updateScore(kScoreHeapToQueue);
    } else if (type == kCardTypeCollect) {
        updateScore(kScoreToCollect);
    }
}

void TableLayer::moveNodeFinish(CardType type, int column, int index, bool isMoveEnd) {
    finishFlight(type, column, index, isMoveEnd, m_moveSerial);
}

// Showing and unlocking come first and apply to failed moves and undos as well. Only a real move
// goes on to the foundation effect and to the question whether the game is over.
void TableLayer::finishFlight(CardType type, int column, int index, bool isMoveEnd, int move) {
    setCardNodesVisible(type, column, index, true);
    setCardNodesIsAni(type, column, index, false);
    if (!isMoveEnd) return;
    if (type == kCardTypeCollect) collectCardEffect(column, index);
    if (m_tableData->getHints().empty()) {
        if (m_tableData->checkWin()) {
            win();
        } else {
            reportLoss(move);
        }
    }
}

// --- undo ------------------------------------------------------------------------------------

// While a touch is held the pending record belongs to it: an undo then would change the model
// under the cards in hand.
bool TableLayer::isUndoValid() const {
    if (m_tableData->getGameStatus() != kGameStatusPlaying || m_touchId != kNoTouch) return false;
    const MoveColumnList& history = m_tableData->getMove()->getMoveColumns();
    if (history.empty()) return false;
    const MoveColumnData* last = history.back();
    // Both ends of the last move must be at rest, since undo removes nodes at one and rebuilds
    // them at the other. A flight on an unrelated column does not block it.
    if (getCardNodesIsAni(last->getPreCardType(), last->getPreCardColumn())) return false;
    if (getCardNodesIsAni(last->getLateCardType(), last->getLateCardColumn())) return false;
    return true;
}

bool TableLayer::undo() {
    if (!isUndoValid()) return false;
    // The flat cost is charged for each accepted undo, stock turns included; the points of the
    // move itself are given back further down.
    updateScore(kScoreUndo);
    CardList cards = m_tableData->undo();
    engine::log("undo hint");
    m_tableData->hint();
    if (cards.empty()) return true;
    // After the undo this record describes the move taken back: the earlier position is where the
    // cards return to, the later one where they lie now.
    const MoveColumnData* tmp = m_tableData->getMove()->getTmp();
    CardType preType = tmp->getPreCardType();
    int preColumn = tmp->getPreCardColumn();
    int preIndex = tmp->getPreCardIndex();
    CardType lateType = tmp->getLateCardType();
    int lateColumn = tmp->getLateCardColumn();
    int lateIndex = tmp->getLateCardIndex();
    bool queueTurned = tmp->getIsQueueTurn();
    // A move that ended on the stock or waste is a turn of the stock, so that view animates it
    // alone. It earned no points, and nothing beyond the flat cost is taken.
    if (lateType == kCardTypeHeap) {
        if (preIndex < 0) {
            m_heapNode->undoTurnBack(cards);
        } else {
            m_heapNode->undoTurn(cards);
        }
        return true;
    }
    engine::Vec2 start;
    if (lateType == kCardTypeQueue || lateType == kCardTypeCollect) {
        // The start is measured before the nodes go, because the pile view works it out from the
        // cards it holds.
        start = getCardNodePosition(lateType, lateColumn, lateIndex, true, false);
        removeCardNodesByIndex(lateType, lateColumn, lateIndex);
    }
    m_moveNode->createMoveColumnNode(start, cards);
    // The returning cards are rebuilt in the source pile, hidden and locked as for a tap's flight.
    // The same flag goes to the creation and to the target position, so the flight ends where the
    // rebuilt nodes stand when the card above them is to lie face down again.
    createCardNodes(cards, preType, preColumn, preIndex, queueTurned);
    setCardNodesVisible(preType, preColumn, preIndex, false);
    setCardNodesIsAni(preType, preColumn, preIndex, true);
    engine::Vec2 target = getCardNodePosition(preType, preColumn, preIndex, true, queueTurned);
    // The points given back follow where the cards had gone: 10 from a foundation, 5 for waste to
    // tableau. The waste then rearranges itself around the returned card, while a tableau column
    // turns its exposed card back and gives up the 5 points of the flip.
    if (preType == kCardTypeHeap) {
        if (lateType == kCardTypeCollect) {
            updateScore(-kScoreToCollect);
        } else if (lateType == kCardTypeQueue) {
            updateScore(-kScoreHeapToQueue);
        }
        m_heapNode->leftMoveEndAni();
    } else {
        if (lateType == kCardTypeCollect) updateScore(-kScoreToCollect);
        if (preType == kCardTypeQueue && queueTurned) {
            m_queueNode->undoTurn(preColumn, preIndex);
            updateScore(-kScoreQueueTurn);
        }
    }
    float duration = m_moveNode->moveAni(cards, target, kFlightSteps);
    runAfter(m_moveNode, duration,
             [this, preType, preColumn, preIndex]() { moveNodeFinish(preType, preColumn, preIndex, false); });
    return true;
}

// --- left hand -------------------------------------------------------------------------------

void TableLayer::updateLeftHand() {
    m_queueNode->updateLeftHand();
    m_heapNode->updateLeftHand();
    m_collectNode->updateLeftHand();
    // The running effects are dropped rather than moved when the hand changes. Leaving the parent
    // and releasing are separate steps, as the map holds a reference of its own, and the map is
    // emptied so that the destructor does not release them again.
    for (auto& entry : m_collectEffects) {
        entry.second->removeFromParentAndCleanup(true);
        entry.second->release();
    }
    m_collectEffects.clear();
}

// --- callbacks -------------------------------------------------------------------------------

void TableLayer::addMoves() {
    if (addMovesCallback) addMovesCallback();
}

// Offered only while playing: once the finish runs, a flip that ends late offers nothing.
void TableLayer::winAuto() {
    if (m_tableData->getGameStatus() != kGameStatusPlaying) return;
    if (winAutoCallback) winAutoCallback();
}

void TableLayer::lose() {
    if (loseCallback) loseCallback();
}

void TableLayer::updateScore(int points) {
    if (updateScoreCallback) updateScoreCallback(points);
}
