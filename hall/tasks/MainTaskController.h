#pragma once
// Runs the hall's launch tasks in their order, one at a time.
#include <vector>

#include "engine/base/Ref.h"
#include "hall/tasks/MainTask.h"

class MainTaskController : public engine::Ref {
public:
    explicit MainTaskController(MainMapLayer* hall);
    ~MainTaskController() override;

    // The tasks whose condition holds now, in their order; any still waiting are dropped.
    void initTasks();
    void runTasks();
    void onTaskCompleted(MainTaskBase* task);
    MainTaskBase* getRunningTask() const { return m_runningTask; }
    bool isCompletedAllTasks() const { return !m_runningTask && m_tasks.empty(); }

private:
    void releaseWaitingTasks();

    MainMapLayer* m_mainMapLayer; // the owner
    MainTaskBase* m_runningTask = nullptr; // retained
    std::vector<MainTaskBase*> m_tasks;    // each retained
};
