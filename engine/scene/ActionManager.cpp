/*
 * Steps the actions of many nodes from one update call. Each node with actions has one record,
 * reachable through a list that gives the stepping order and through a hash index that finds it by
 * node, so both tables must change together. Adding fills a record and starts the action. The
 * removing calls go through removeAt and then pruneEmpty, which deletes records left without
 * actions. While update runs, that deletion waits until the outermost pass is over, because the
 * pass holds plain pointers to the records.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

// A record emptied during update stays indexed until the pass ends, so a non-null answer does not
// prove that the node still has actions.
ActionManager::Element* ActionManager::find(const Node* target) {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: an action needs a target");
        return;
    }
    Element* element = find(target);
    if (element && std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        log("ActionManager: the action already runs on this node");
        return;
    }
    if (!element) {
        element = new Element();
        element->target = target;
        // The paused argument counts only when the record is made; for a node that already has
        // one, the state set earlier stands.
        element->paused = paused;
        target->retain();
        m_elements.push_back(element);
        m_index[target] = element;
    }
    // Retained and listed before it starts, so code run from startWithTarget can already find or
    // remove it.
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Takes the action out of the list before stopping it, so a stop that calls back here no longer
// finds it, and drops the list's reference last, so the action outlives its own stop. The record
// may be left empty; callers follow up with pruneEmpty.
void ActionManager::removeAt(Element& element, size_t index) {
    Action* action = element.actions[index];
    element.actions.erase(element.actions.begin() + static_cast<long>(index));
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::pruneEmpty() {
    // The snapshot in update points at these records, so none may be deleted until the pass has
    // ended.
    if (m_updating) return;
    std::vector<Element*> empty;
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        if ((*it)->actions.empty()) {
            empty.push_back(*it);
            m_index.erase((*it)->target);
            it = m_elements.erase(it);
        } else {
            ++it;
        }
    }
    // Releasing a target may destroy it, and its destructor comes back here: the tables are
    // already consistent by now.
    for (Element* element : empty) {
        // Read out first, since the record is gone by the time the node is released.
        Node* target = element->target;
        delete element;
        target->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it == element->actions.end()) return;
    removeAt(*element, static_cast<size_t>(it - element->actions.begin()));
    pruneEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    Element* element = find(target);
    if (!element) return;
    // Stops at the first match in order of adding: with tags 5, 7, 5, removing tag 5 leaves 7, 5.
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    pruneEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    // A stop may add or remove actions of the same node: take them one at a time.
    while (!element->actions.empty()) removeAt(*element, element->actions.size() - 1);
    pruneEmpty();
}

void ActionManager::removeAllActions() {
    std::vector<Element*> elements = m_elements;
    for (Element* element : elements)
        while (!element->actions.empty()) removeAt(*element, element->actions.size() - 1);
    pruneEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    const Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions)
        if (action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    return element ? element->actions.size() : 0;
}

// Actions of paused nodes count too, since pausing leaves them in their lists.
size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const Element* element : m_elements) count += element->actions.size();
    return count;
}

// Without a record there is no flag to set, so pausing a node that has no actions is not
// remembered; its first addAction decides through its own argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // Elements are only deleted outside the pass, so the snapshot stays valid however the
    // actions' callbacks change the tables.
    bool outer = !m_updating;
    // An update called from a callback finds the flag already set, so it leaves clearing it and
    // pruning to the outer call.
    m_updating = true;
    std::vector<Element*> elements = m_elements;
    std::vector<Action*> actions;
    for (Element* element : elements) {
        if (element->paused || element->actions.empty()) continue;
        // Copied because step may change the list. An action that a callback adds to this same
        // node is not in the copy and waits for a later update.
        actions = element->actions;
        for (Action* action : actions) {
            // A callback may pause the node halfway through; its remaining actions then wait as
            // well.
            if (element->paused) break;
            // The copy holds no references, so a pointer in it may be stale; it is only compared
            // here, not followed, until the list confirms it. With A, B, C, if A's callback
            // removes B, B is skipped and C still steps.
            auto it = std::find(element->actions.begin(), element->actions.end(), action);
            if (it == element->actions.end()) continue; // stopped by an earlier callback
            action->retain();
            action->step(dt);
            if (action->isDone()) {
                // Searched again because step may have removed this action or shifted its
                // position, which makes the earlier iterator unusable.
                it = std::find(element->actions.begin(), element->actions.end(), action);
                if (it != element->actions.end())
                    removeAt(*element, static_cast<size_t>(it - element->actions.begin()));
            }
            action->release();
        }
    }
    if (outer) {
        m_updating = false;
        // Must follow the clearing of the flag, or pruneEmpty would return at once and the empty
        // records would keep their nodes alive.
        pruneEmpty();
    }
}

} // namespace engine
