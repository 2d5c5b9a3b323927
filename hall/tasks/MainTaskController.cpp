#include "hall/tasks/MainTaskController.h"

MainTaskController::MainTaskController(MainMapLayer* hall) : m_mainMapLayer(hall) {}

MainTaskController::~MainTaskController() {
    engine::safeRelease(m_runningTask);
    releaseWaitingTasks();
}

void MainTaskController::releaseWaitingTasks() {
    for (MainTaskBase* task : m_tasks) task->release();
    m_tasks.clear();
}

void MainTaskController::initTasks() {
    releaseWaitingTasks();
    for (MainTaskType type : {kMainTaskTypeNote, kMainTaskTypePendingTransactions}) {
        if (!MainTaskFactory::checkTaskEnable(type, m_mainMapLayer)) continue;
        MainTaskBase* task = MainTaskFactory::newTask(
            type, m_mainMapLayer, [this](MainTaskBase* completed) { onTaskCompleted(completed); });
        if (task) m_tasks.push_back(task); // the creation reference becomes the queue's
    }
}

void MainTaskController::runTasks() {
    if (m_tasks.empty() || m_runningTask) return;
    m_runningTask = m_tasks.front();
    m_tasks.erase(m_tasks.begin());
    m_runningTask->run();
}

void MainTaskController::onTaskCompleted(MainTaskBase* task) {
    if (!task || task != m_runningTask) return;
    // The task that reports is still on the stack, so it goes at the end of the frame.
    m_runningTask->autorelease();
    m_runningTask = nullptr;
    runTasks();
}
