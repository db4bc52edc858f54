/*
 * Runs a list of actions as one step: commit and redo walk it front to back, undo back to front,
 * because a later action may build on what an earlier one left. Empty actions are turned away by
 * addAction, and each addition renews the time stamp from the queue's clock.
 */
#include "editing/batch_action.h"

#include "editing/action_queue.h"

namespace {

constexpr uint64_t batchBytes = 36;

} // namespace

void BatchAction::addAction(std::unique_ptr<Action> action)
{
    if (action->empty()) {
        return;
    }
    actions_.push_back(std::move(action));
    stamp();
}

void BatchAction::addAndCommitAction(std::unique_ptr<Action> action)
{
    if (action->empty()) {
        return;
    }
    action->commit();
    addAction(std::move(action));
}

void BatchAction::commit()
{
    for (const std::unique_ptr<Action>& action : actions_) {
        if (!action->isApplied()) {
            action->commit();
        }
    }
}

void BatchAction::undo()
{
    for (auto action = actions_.rbegin(); action != actions_.rend(); ++action) {
        (*action)->undo();
    }
}

void BatchAction::redo()
{
    for (const std::unique_ptr<Action>& action : actions_) {
        action->commit();
    }
}

// The cached memory size stays that of before the merge, which ActionQueue::addBatch subtracts
// from its total before recomputing.
void BatchAction::merge(BatchAction& other)
{
    for (std::unique_ptr<Action>& action : other.actions_) {
        actions_.push_back(std::move(action));
    }
    other.actions_.clear();
}

void BatchAction::stamp()
{
    timestamp_ = queue_.now();
}

uint64_t BatchAction::memorySize()
{
    // Zero means not yet computed; a computed size is at least batchBytes.
    return memorySize_ != 0 ? memorySize_ : recomputeMemorySize();
}

uint64_t BatchAction::recomputeMemorySize()
{
    memorySize_ = batchBytes;
    for (const std::unique_ptr<Action>& action : actions_) {
        memorySize_ += action->memorySize();
    }
    return memorySize_;
}
