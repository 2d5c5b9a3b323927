#pragma once
// Runs the actions of every node, once per frame, in the order the targets got their first
// action. A target is kept alive while it has actions; an action is kept alive while it steps,
// so a callback may stop it, stop everything or remove the node.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target at once; a paused target's actions wait.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr; // retained while it has actions
        std::vector<Action*> actions; // each retained
        bool paused = false;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Stops and releases the action at the index (stop runs only for a started action).
    void removeAt(Element& element, size_t index);
    void pruneEmpty();

    std::vector<Element*> m_elements; // in order of arrival
    std::unordered_map<const Node*, Element*> m_index;
    bool m_updating = false;
};

} // namespace engine
