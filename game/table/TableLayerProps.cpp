/*
 * Carries out the hint, magic and shuffle props, and the finish that flies the remaining cards to
 * the foundations. The props pass one gate, ask the model for moves, write world positions into
 * the moves they show, and hide card nodes that timed actions show again later. The finish sets
 * the status to won, which shuts that gate, then times one flight per card and a last call after
 * them. As much of the work runs on timers, what a later step needs is captured before the nodes
 * change.
 */
#include <algorithm>

#include "engine/effects/Armature.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/ActionInterval.h"
#include "game/table/CardNode.h"
#include "game/table/CollectNode.h"
#include "game/table/DeviceUtil.h"
#include "game/table/GameResLoader.h"
#include "game/table/HeapNode.h"
#include "game/table/MoveNode.h"
#include "game/table/QueueNode.h"
#include "game/table/TableLayer.h"

namespace {

constexpr float kHintShowTime = 2.5f;
constexpr float kMagicRemoveWait = 1.0f;
constexpr float kMagicGlideWait = 1.5f;
constexpr float kShuffleStep = 0.1f;
constexpr float kShuffleShowWait = 2.0f;
constexpr float kWinSuitStep = 0.2f;
constexpr float kWinRankStep = 0.16f;
constexpr float kWinEndWait = 1.0f;
// The finish's flights last 0.2 s.
constexpr int kWinFlightSteps = 2;
constexpr int kCollectEffectId = 1;

constexpr int kScoreMagicToCollect = 10;
constexpr int kScoreMagicToQueue = 5;
constexpr int kScoreWinCard = 10;

} // namespace

// While a touch is held its cards are in hand: a prop would change the model under them.
bool TableLayer::isPropGateOpen() const {
    if (m_tableData->getGameStatus() != kGameStatusPlaying || m_touchId != kNoTouch) return false;
    if (m_queueNode->getCardNodesIsAni() || m_heapNode->getCardNodesIsAni() || m_collectNode->getCardNodesIsAni())
        return false;
    // Shut on a won table too, even while its status still says playing.
    return !m_tableData->checkWin();
}

bool TableLayer::isHintValid() const { return isPropGateOpen(); }

// Reads both ends from the nodes as they stand at the call, so calling it before or after a node
// change decides which position the hint carries.
void TableLayer::fillWorldPositions(HintData* hint) const {
    hint->setPreCardPosWorld(getCardNodePosition(hint->getPreCardType(), hint->getPreCardColumn(),
                                                 hint->getPreCardIndex(), true, false));
    hint->setLateCardPosWorld(getCardNodePosition(hint->getLateCardType(), hint->getLateCardColumn(),
                                                  hint->getLateCardIndex(), true, false));
}

// Returns the hints put on show, with their world positions filled in: every one for all,
// otherwise just the first. A closed gate gives an empty list and leaves the table as it is.
HintList TableLayer::hint(bool all) {
    if (!isPropGateOpen()) return HintList();
    HintList hints = m_tableData->getHints();
    // With no hint to give the game is treated as lost, and the caller gets the same empty list as
    // for a closed gate.
    if (hints.empty()) {
        lose();
        return HintList();
    }
    HintList shown;
    if (all) {
        shown = hints;
    } else {
        shown.pushBack(hints.front());
    }
    // Earlier sequences run out on their own and show their cards again at their end.
    m_hintActions.clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        HintData* hint = shown.at(i);
        fillWorldPositions(hint);
        CardType type = hint->getPreCardType();
        int column = hint->getPreCardColumn();
        int index = hint->getPreCardIndex();
        // The hints take turns: number i waits i * 2.5 s, hides its source cards for 2.5 s and
        // shows them again. The third (i = 2) hides at 5.0 s and shows at 7.5 s.
        engine::Action* sequence = engine::Sequence::create(
            {engine::DelayTime::create(kHintShowTime * static_cast<float>(i)),
             engine::CallFunc::create([this, type, column, index]() { setCardNodesVisible(type, column, index, false); }),
             engine::DelayTime::create(kHintShowTime),
             engine::CallFunc::create([this, type, column, index]() { setCardNodesVisible(type, column, index, true); })});
        runAction(sequence);
        m_hintActions.pushBack(sequence);
    }
    return shown;
}

void TableLayer::closeHint() {
    for (engine::Action* action : m_hintActions) stopAction(action);
    m_hintActions.clear();
    // A sequence stopped between its two calls never reaches the one that shows the cards, so the
    // source cards of all current hints are made visible here.
    for (HintData* hint : m_tableData->getHints()) {
        setCardNodesVisible(hint->getPreCardType(), hint->getPreCardColumn(), hint->getPreCardIndex(), true);
    }
}

// Plays the move out only when the model offers exactly one. Several moves go back as the model
// gave them, with no node changed, no world position filled in and no score added here.
HintList TableLayer::magic() {
    if (!isPropGateOpen()) return HintList();
    HintList moves = m_tableData->getMagics();
    if (moves.empty()) return moves;
    m_tableData->hint();
    if (moves.size() != 1) return moves;

    HintData* move = moves.front();
    int sourceColumn = move->getPreCardColumn();
    int sourceIndex = move->getPreCardIndex();
    CardType targetType = move->getLateCardType();
    int targetColumn = move->getLateCardColumn();
    int targetIndex = move->getLateCardIndex();
    // Asked before the node leaves its column: the column's face-down count drops with it, and
    // the overlay shows the effect where the card lies.
    engine::Vec2 sourceWorld = getCardNodePosition(kCardTypeQueue, sourceColumn, sourceIndex, true, false);
    // Held by the sequence until it removes the node, and let go with it if the table goes first.
    engine::Vector<CardNode*> erased;
    erased.pushBack(m_queueNode->eraseMagicCardNodeByIndex(sourceColumn, sourceIndex));
    createCardNodes(move->getCards(), targetType, targetColumn, targetIndex, false);
    // The target card exists from now on but stays hidden until the last step of the sequence, so
    // it is not seen in two places during the effect.
    setCardNodesVisible(targetType, targetColumn, targetIndex, false);
    fillWorldPositions(move);
    // fillWorldPositions() has just asked for the source after its node left the column, so that
    // answer is replaced by the position taken beforehand.
    move->setPreCardPosWorld(sourceWorld);

    // Taken now and captured, so reportLoss() gets the number of this very move even if
    // m_moveSerial has risen by the time the sequence ends.
    int serial = ++m_moveSerial;
    // Once the effect time is over the old node is removed; 1.0 s later the source column closes
    // up, and 1.5 s after that the target card appears. Win and loss are judged only then, with
    // the win tested first.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTimeMagicEffect), engine::CallFunc::create([this, sourceColumn, erased]() {
             if (!erased.empty()) m_queueNode->removeMagicCardNode(sourceColumn, erased.front());
         }),
         engine::DelayTime::create(kMagicRemoveWait),
         engine::CallFunc::create(
             [this, sourceColumn, sourceIndex]() { m_queueNode->magicCardNodesAni(sourceColumn, sourceIndex); }),
         engine::DelayTime::create(kMagicGlideWait),
         engine::CallFunc::create([this, targetType, targetColumn, targetIndex, serial]() {
             setCardNodesVisible(targetType, targetColumn, targetIndex, true);
             if (m_tableData->checkWin()) {
                 winAuto();
             } else if (m_tableData->checkLose()) {
                 reportLoss(serial);
             }
         })}));
    addMoves();
    // A magic move scores 10 on a foundation and 5 on a queue column; another target type adds
    // nothing.
    if (targetType == kCardTypeCollect) {
        updateScore(kScoreMagicToCollect);
    } else if (targetType == kCardTypeQueue) {
        updateScore(kScoreMagicToQueue);
    }
    return moves;
}

// Both lists are filled for the caller. If either comes back empty nothing on the table changes
// and no move is counted. The first list only gets its world positions, while the cards of the
// second are also rearranged and hidden.
void TableLayer::shuffle(HintList& first, HintList& second) {
    if (!isPropGateOpen()) return;
    m_tableData->getShuffle(first, second);
    if (first.empty() || second.empty()) return;
    m_tableData->hint();
    for (HintData* move : first) fillWorldPositions(move);
    float longest = 0.0f;
    for (HintData* move : second) {
        fillWorldPositions(move);
        CardType type = move->getPreCardType();
        int column = move->getPreCardColumn();
        int index = move->getPreCardIndex();
        switch (type) {
        case kCardTypeQueue:
            m_queueNode->shuffle(move);
            m_queueNode->setCardNodesVisible(column, index, false);
            break;
        case kCardTypeHeap:
            m_heapNode->shuffle(move);
            m_heapNode->setCardNodesVisible(column, index, false);
            break;
        case kCardTypeCollect: m_collectNode->setCardNodesVisible(column, index, false); break;
        default: break;
        }
        // A card's wait grows with its place: index 4 in column 6 gives 10 * 0.1 = 1.0 s. Heap
        // cards are left out, so a long heap does not stretch the delay.
        float wait = static_cast<float>(index + column) * kShuffleStep;
        if (wait > longest && column != kHeapColumnRight && type != kCardTypeHeap) longest = wait;
    }
    float delay = 2.0f * longest + kShuffleShowWait;
    // A second pass, because the delay is known only once every card has been measured. All cards
    // reappear together: a longest wait of 1.0 s gives 2 * 1.0 + 2.0 = 4.0 s, and no wait at all
    // gives 2.0 s.
    for (HintData* move : second) {
        CardType type = move->getPreCardType();
        int column = move->getPreCardColumn();
        int index = move->getPreCardIndex();
        runAfter(this, delay, [this, type, column, index]() { setCardNodesVisible(type, column, index, true); });
    }
    addMoves();
}

// The model answers, per suit, the first rank that flies in; the piles' delays count from the
// rank on top, one less (a full foundation's first rank 0 stands for a king on top).
void TableLayer::win() {
    if (m_tableData->getGameStatus() != kGameStatusPlaying || m_touchId != kNoTouch) return;
    // Set before anything flies: a second call returns at the check above, and the props stay shut
    // during the flights.
    m_tableData->setGameStatus(kGameStatusWon);
    std::vector<CardNum> tops(kCollectColumnCount, kCardNumNone);
    std::vector<int> columns(kCollectColumnCount, kNoPosition);
    CardList drawn = m_tableData->preWin();
    CardList cards;
    m_tableData->win(cards, tops, columns);
    // A suit whose first flying rank is 5 has a 4 on top. A suit the model left at kCardNumNone
    // counts as topped by a king.
    for (CardNum& top : tops) top = top == kCardNumNone ? kCardNumKing : top - 1;
    m_heapNode->preWin(drawn);

    float maxDelay = 0.0f;
    for (CardData* card : cards) {
        engine::Vec2 start;
        float delay = 0.0f;
        // The queue is asked first and the heap only if it declines; the one that accepts fills in
        // start and delay. A card neither accepts gets no flight.
        if (!m_queueNode->win(card, tops, start, delay) && !m_heapNode->win(card, tops, start, delay)) continue;
        int suit = card->getShape();
        // Suits count from 1 and the vectors from 0, so this check also keeps columns[suit - 1]
        // within its bounds.
        if (suit < 1 || suit > kCollectColumnCount) continue;
        maxDelay = std::max(maxDelay, delay);
        int column = columns[suit - 1];
        int index = card->getNum() - 1;
        CardList held;
        held.pushBack(card);
        runAfter(this, delay, [this, held, column, index, start]() { winMove(held.front(), column, index, start); });
    }
    // Counted from the latest start: with flights of 0.2 s the last card has been down for about
    // 0.8 s. With no card to fly the end still comes, after 1.0 s.
    runAfter(this, maxDelay + kWinEndWait, [this]() { winEnd(); });
}

// Flies one card from start to its foundation place. The move and its 10 points are counted at
// take-off, not on landing; an object that is not a CardData is ignored.
void TableLayer::winMove(engine::Ref* object, int column, int index, const engine::Vec2& start) {
    CardData* card = engine::refCast<CardData>(object);
    if (!card) return;
    CardList cards;
    cards.pushBack(card);
    engine::Vec2 target = m_collectNode->getCardNodePosition(column, index, true);
    m_moveNode->createMoveColumnNode(start, cards);
    float duration = m_moveNode->moveAni(cards, target, kWinFlightSteps);
    // The foundation gets its own node only when the flight is over, and the effect follows it.
    // The timer runs on m_moveNode, the node that carries the flight.
    runAfter(m_moveNode, duration, [this, cards, column, index]() {
        m_collectNode->createCardNodes(cards, column, index);
        collectCardEffect(column, index);
    });
    addMoves();
    updateScore(kScoreWinCard);
}

void TableLayer::winEnd() {
    if (winCallback) winCallback();
}

// Each foundation column keeps one armature, built at its first card and played again for later
// ones. Without a loader or an armature the card simply lands with no effect.
void TableLayer::collectCardEffect(int column, int index) {
    AnimationLoader* loader = GameResLoader::animationLoader();
    if (!loader) return;
    engine::Armature* armature = nullptr;
    auto found = m_collectEffects.find(column);
    if (found != m_collectEffects.end()) {
        armature = found->second;
    } else {
        armature = loader->getArmature(kCollectEffectId);
        if (!armature) return;
        armature->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // Set once, from the first card's place and in this layer's own space; later cards of the
        // column reuse it.
        armature->setPosition(convertToNodeSpace(m_collectNode->getCardNodePosition(column, index, true)));
        if (DeviceUtil::isScaleForPad()) armature->setScale(DeviceUtil::getCardScaleForPad());
        addChild(armature);
        // The map stores a bare pointer, so this extra reference keeps the armature alive apart
        // from its parent. It needs a matching release when the entry is dropped.
        armature->retain();
        m_collectEffects[column] = armature;
    }
    loader->playArmature(armature, loader->getArmatureName(kCollectEffectId), false, false);
}
