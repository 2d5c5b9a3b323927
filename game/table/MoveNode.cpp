/*
 * Keeps card runs in a list and as child nodes at once, and changes both together. The newest run
 * can be taken away directly, while a flight ends in a callback that climbs from the run to its
 * parent and has that parent drop it. Flights are matched by card content, so the caller needs no
 * pointer to the run.
 */
#include "game/table/MoveNode.h"

#include "engine/base/Log.h"
#include "engine/scene/ActionInterval.h"
#include "framework/ui/QLActions.h"
#include "game/table/TableLayout.h"

namespace {

constexpr float kFlightStep = 0.1f;

// The flight's end finds the carrier through the run, so a carrier that has gone is never reached.
void removeFromOwnCarrier(engine::Ref* object) {
    auto* run = static_cast<MoveColumnNode*>(object);
    if (auto* carrier = dynamic_cast<MoveNode*>(run->getParent())) carrier->autoRemoveMoveColumnNode(run);
}

} // namespace

MoveNode* MoveNode::create() { return engine::createAutoreleased<MoveNode>(); }

bool MoveNode::init() { return engine::Node::init(); }

MoveColumnNode* MoveNode::createMoveColumnNode(const engine::Vec2& worldPosition, const CardList& cards) {
    MoveColumnNode* run = MoveColumnNode::create();
    run->setPosition(convertToNodeSpace(worldPosition));
    run->createCards(cards);
    m_moveColumnNodes.pushBack(run);
    addChild(run);
    engine::log("createMoveColumnNode %d", static_cast<int>(m_moveColumnNodes.size()));
    return run;
}

void MoveNode::removeMoveColumnNode() {
    MoveColumnNode* run = m_moveColumnNodes.back();
    if (!run) return;
    run->removeFromParentAndCleanup(true);
    m_moveColumnNodes.popBack();
    engine::log("removeMoveColumnNode %d", static_cast<int>(m_moveColumnNodes.size()));
}

// Without a matching run the sound still plays and the time is still answered. Three steps give 3
// x 0.1 = 0.3 s.
float MoveNode::moveAni(const CardList& cards, const engine::Vec2& worldTarget, int steps) {
    float duration = steps * kFlightStep;
    engine::Vec2 target = convertToNodeSpace(worldTarget);
    for (size_t i = m_moveColumnNodes.size(); i-- > 0;) {
        MoveColumnNode* run = m_moveColumnNodes.at(i);
        if (!run->isSameCards(cards)) continue;
        run->runAction(engine::Sequence::create(
            {engine::MoveTo::create(duration, target), quillo2d::QLCallFuncO::create(removeFromOwnCarrier, run)}));
    }
    tablelayout::playDealEffect();
    return duration;
}

void MoveNode::autoRemoveMoveColumnNode(engine::Ref* object) {
    auto* run = dynamic_cast<MoveColumnNode*>(object);
    // A run taken away earlier is no longer in the list, so a late or repeated call ends here.
    if (!run || !m_moveColumnNodes.contains(run)) return;
    run->removeFromParentAndCleanup(true);
    // The list's reference has kept the run alive since it left the scene, so it is dropped last.
    m_moveColumnNodes.eraseObject(run);
    engine::log("autoRemoveMoveColumnNode %d", static_cast<int>(m_moveColumnNodes.size()));
}
