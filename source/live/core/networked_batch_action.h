#pragma once
// An undo step of a live session: a BatchAction that, while it applies or
// reverts its actions, collects what they change into one ChangedNodeList
// per operation and hands it to the sink (the peers' broadcast; none
// discards it). A selection batch collects nothing. Unlike a plain batch, a
// redo commits only the actions that are not applied, as a commit does.
#include "editing/batch_action.h"
#include "live/core/changed_node_list.h"

#include <functional>
#include <optional>

class NetworkedBatchAction : public BatchAction {
public:
    using ChangeSink = std::function<void(const ChangedNodeList&)>;

    NetworkedBatchAction(ActionQueue& queue, ActionKind kind, ChangeSink sink = {})
        : BatchAction(queue, kind), sink_(std::move(sink))
    {
    }

    // An action without changes is dropped; any other is committed, joins
    // the batch and stamps it.
    void addAndCommitAction(std::unique_ptr<Action> action) override;
    void commit() override;
    void undo() override;
    void redo() override { commit(); }

private:
    std::optional<ChangedNodeList> freshList() const;
    void finish(const std::optional<ChangedNodeList>& changes) const;

    ChangeSink sink_;
};
