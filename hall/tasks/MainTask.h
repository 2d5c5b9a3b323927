#pragma once
// The launch tasks the hall runs, one after the other, once it has come in: the terms note while
// the terms are not accepted, then the crediting of purchases the store delivered but the game
// has not credited yet.
#include <functional>

#include "engine/base/Ref.h"

class MainMapLayer;

enum MainTaskType : int {
    kMainTaskTypeNote = 1,
    kMainTaskTypePendingTransactions = 2,
};

class MainTaskBase : public engine::Ref {
public:
    using CompletedCallback = std::function<void(MainTaskBase*)>;

    MainTaskBase(MainTaskType type, MainMapLayer* hall, const CompletedCallback& completed);
    ~MainTaskBase() override;
    // Completes at once unless a task waits for something.
    virtual void run();
    virtual void complete();

    MainTaskType getTaskType() const { return m_taskType; }

protected:
    MainTaskType m_taskType;
    MainMapLayer* m_mainMapLayer; // the hall owns the controller that owns the task
    CompletedCallback m_completedCallback;
};

class MainTaskNote : public MainTaskBase {
public:
    MainTaskNote(MainMapLayer* hall, const CompletedCallback& completed);
    static bool checkTaskEnable(MainMapLayer* hall);
    // Shows the note; the hall completes the task once the note has been dismissed.
    void run() override;
};

class MainTaskPendingTransactions : public MainTaskBase {
public:
    MainTaskPendingTransactions(MainMapLayer* hall, const CompletedCallback& completed);
    static bool checkTaskEnable(MainMapLayer* hall);
    // Credits the first pending purchase; a coin pack waits for its result dialog and coin fly.
    void run() override;
    // Runs again while a pass credited something and more is pending.
    void complete() override;
    void complete_Unit();

    int getPendingCount() const { return m_pendingCount; }

private:
    int m_pendingCount = 0;
};

class MainTaskFactory {
public:
    static bool checkTaskEnable(MainTaskType type, MainMapLayer* hall);
    // A new task the caller owns, or null when it cannot be allocated.
    static MainTaskBase* newTask(MainTaskType type, MainMapLayer* hall, const MainTaskBase::CompletedCallback& completed);
};
