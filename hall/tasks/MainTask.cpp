/*
 * Decides which launch tasks are needed, creates them and runs their work through the hall. A task
 * ends by calling its completed callback, on which the controller starts the next one, so a task
 * that never calls it holds up the queue. The pending-transactions task may make several passes
 * before it reports.
 */
#include "hall/tasks/MainTask.h"

#include <new>

#include "app/records/AppInfo.h"
#include "app/records/AppPurchase.h"
#include "app/records/DataManager.h"
#include "framework/core/QLDictionary.h"
#include "hall/map/MainMapLayer.h"
#include "platform/purchases/IAPCallback.h"

namespace {
quillo2d::QLDictionary* pendingTransactions() {
    AppPurchase* purchase = DataManager::sharedAppPurchase();
    return purchase ? purchase->getPendingTransactions() : nullptr;
}

// A missing purchase record or list counts as nothing pending.
int pendingCount() {
    quillo2d::QLDictionary* pending = pendingTransactions();
    return pending ? static_cast<int>(pending->count()) : 0;
}
} // namespace

MainTaskBase::MainTaskBase(MainTaskType type, MainMapLayer* hall, const CompletedCallback& completed)
    : m_taskType(type), m_mainMapLayer(hall), m_completedCallback(completed) {}

MainTaskBase::~MainTaskBase() = default;

void MainTaskBase::run() { complete(); }

void MainTaskBase::complete() {
    if (m_completedCallback) m_completedCallback(this);
}

MainTaskNote::MainTaskNote(MainMapLayer* hall, const CompletedCallback& completed)
    : MainTaskBase(kMainTaskTypeNote, hall, completed) {}

bool MainTaskNote::checkTaskEnable(MainMapLayer*) {
    AppInfo* info = DataManager::sharedAppInfo();
    return info && !info->isAcceptGDPRConsent();
}

void MainTaskNote::run() {
    if (m_mainMapLayer) m_mainMapLayer->showNoteLayer();
}

MainTaskPendingTransactions::MainTaskPendingTransactions(MainMapLayer* hall, const CompletedCallback& completed)
    : MainTaskBase(kMainTaskTypePendingTransactions, hall, completed) {}

bool MainTaskPendingTransactions::checkTaskEnable(MainMapLayer*) { return pendingCount() > 0; }

void MainTaskPendingTransactions::run() {
    if (!m_mainMapLayer || pendingCount() == 0) {
        // Bypasses complete, which would call run again if purchases were pending but the hall was
        // null, and so recurse without end.
        complete_Unit();
        return;
    }
    // Noted before the pass so that complete can tell whether the pass changed the list.
    m_pendingCount = pendingCount();
    MainMapLayer* hall = m_mainMapLayer;
    // A true result means a result dialog is up, and completion arrives later from the end of the
    // coin fly. Otherwise this pass is finished now.
    bool waits = IAPCallback::checkPendingTransaction(
        [hall](IAPProductID productID, int quantity) { hall->showPurchaseSuccessLayer(productID, quantity); });
    if (!waits) complete();
}

// With 3 pending at run and 2 now, the pass made progress and another follows. If the count is
// still 3, the task ends, so a purchase that cannot be credited does not loop for ever.
void MainTaskPendingTransactions::complete() {
    int count = pendingCount();
    if (count > 0 && count != m_pendingCount) {
        run();
        return;
    }
    complete_Unit();
}

void MainTaskPendingTransactions::complete_Unit() {
    if (m_completedCallback) m_completedCallback(this);
}

bool MainTaskFactory::checkTaskEnable(MainTaskType type, MainMapLayer* hall) {
    switch (type) {
    case kMainTaskTypeNote: return MainTaskNote::checkTaskEnable(hall);
    case kMainTaskTypePendingTransactions: return MainTaskPendingTransactions::checkTaskEnable(hall);
    default: return false;
    }
}

MainTaskBase* MainTaskFactory::newTask(MainTaskType type, MainMapLayer* hall,
                                       const MainTaskBase::CompletedCallback& completed) {
    switch (type) {
    case kMainTaskTypePendingTransactions: return new (std::nothrow) MainTaskPendingTransactions(hall, completed);
    case kMainTaskTypeNote: return new (std::nothrow) MainTaskNote(hall, completed);
    // A type without a class of its own gets the base task, which completes as soon as it runs.
    // checkTaskEnable refuses such types, so the controller's queue does not receive one.
    default: return new (std::nothrow) MainTaskBase(type, hall, completed);
    }
}
