#pragma once
// Actions undone and redone together: one stroke, one paste, one selection
// step. The time stamp tells the history whether a following batch of the
// same kind still belongs to it.
#include "editing/action.h"

#include <cstdint>
#include <memory>
#include <vector>

class ActionQueue;

class BatchAction {
public:
    BatchAction(ActionQueue& queue, ActionKind kind) : queue_(queue), kind_(kind) {}
    // A live session's batches tell the peers what they change (see
    // live/core/networked_batch_action.h).
    virtual ~BatchAction() = default;
    BatchAction(const BatchAction&) = delete;
    BatchAction& operator=(const BatchAction&) = delete;

    ActionKind getKind() const { return kind_; }
    bool empty() const { return actions_.empty(); }
    size_t size() const { return actions_.size(); }
    const std::vector<std::unique_ptr<Action>>& getActions() const { return actions_; }

    // An action with records joins the batch (and stamps it); an empty one
    // is dropped.
    void addAction(std::unique_ptr<Action> action);
    // The same, committing the action first.
    virtual void addAndCommitAction(std::unique_ptr<Action> action);

    // Commits the actions not yet applied, in order.
    virtual void commit();
    // Every action, last to first.
    virtual void undo();
    // Every action again, in order.
    virtual void redo();
    // Takes over the other batch's actions, which is left empty.
    void merge(BatchAction& other);

    // Seconds of the calendar clock; 64 bits, so stamps go on past 2038.
    int64_t getTimestamp() const { return timestamp_; }
    void stamp();
    void clearTimestamp() { timestamp_ = 0; }

    // The estimate the history trims by, cached; a recomputation refreshes
    // the cache.
    uint64_t memorySize();
    uint64_t recomputeMemorySize();

private:
    ActionQueue& queue_;
    ActionKind kind_;
    int64_t timestamp_ = 0;
    uint64_t memorySize_ = 0;
    std::vector<std::unique_ptr<Action>> actions_;
};
