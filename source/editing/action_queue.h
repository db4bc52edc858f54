#pragma once
// The undo history of one map document: its batches, oldest first, of which
// the first `getCurrentIndex()` are applied and the rest form the redo tail.
// It is bounded by UNDO_MEM_SIZE megabytes of estimated memory and by
// UNDO_SIZE batches, and with GROUP_ACTIONS on it folds a batch that follows
// the last one of its kind within the grouping delay into it.
//
// Large dropped batches (trimmed, cut off as the redo tail, cleared) are
// deleted and their memory given back on a thread of their own, so that the
// step that dropped them does not wait for it: nothing they hold is in the
// map, the Selection or any house's or spawn's list any more.
#include "editing/batch_action.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class MapDocument;

class ActionQueue {
public:
    // Seconds of the calendar clock; tests set their own.
    using Clock = std::function<int64_t()>;

    explicit ActionQueue(MapDocument& document);
    ~ActionQueue();
    ActionQueue(const ActionQueue&) = delete;
    ActionQueue& operator=(const ActionQueue&) = delete;

    MapDocument& getDocument() const { return document_; }

    // Creating an action reads nothing but the document, so box-selection
    // workers call it from their own threads.
    std::unique_ptr<Action> createAction(ActionKind kind) const;
    std::unique_ptr<Action> createActionForBatch(const BatchAction& batch) const;
    std::unique_ptr<BatchAction> createBatch(ActionKind kind);

    // Commits the batch and keeps it as the newest undo step (see the
    // trimming and grouping rules above); an empty batch is dropped. The
    // delay is the grouping window in seconds; 0 never groups.
    void addBatch(std::unique_ptr<BatchAction> batch, int delaySeconds);

    // The newest batch gets the time stamp 0, so that the next step is
    // never grouped with it (a mouse stroke has ended); nothing for an
    // empty history.
    void resetTimer();

    void undo();
    void redo();
    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ < batches_.size(); }
    void clear();
    // Waits until every batch dropped so far is deleted and its memory given
    // back, for those who measure that memory.
    void settleDroppedBatches();

    size_t size() const { return batches_.size(); }
    size_t getCurrentIndex() const { return current_; }
    uint64_t getMemoryTotal() const { return memoryTotal_; }
    const BatchAction& getBatch(size_t index) const { return *batches_[index]; }

    void setClock(Clock clock) { clock_ = std::move(clock); }
    int64_t now() const { return clock_(); }

private:
    // Batches taken off the history, deleted together once it is settled.
    using DroppedBatches = std::vector<std::unique_ptr<BatchAction>>;
    void dropRedoTail(DroppedBatches& dropped);
    void dropOldest(DroppedBatches& dropped);
    void trim(DroppedBatches& dropped);
    bool mergesIntoLast(const BatchAction& batch, int delaySeconds) const;
    // Deletes the batches and, when they held enough, gives the memory back:
    // a few records here, more on a thread after those dropped before (on
    // this one when no thread can be had).
    void deleteDropped(DroppedBatches dropped, uint64_t freedBytes);

    MapDocument& document_;
    std::deque<std::unique_ptr<BatchAction>> batches_;
    size_t current_ = 0;
    uint64_t memoryTotal_ = 0;
    Clock clock_;
    // The last thread deleting dropped batches; each joins the one before.
    std::thread deletion_;
};
