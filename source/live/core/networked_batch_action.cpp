/*
 * Applies and reverts a batch's actions while gathering their changes for the sink. Each operation
 * starts with freshList, adds the changes of the actions it runs and ends in finish, which makes
 * one call to the sink at most. An empty optional stands for a selection batch and switches the
 * collecting off throughout.
 */
#include "live/core/networked_batch_action.h"

#include "live/core/networked_action.h"

namespace {

uint32_t ownerOf(const Action& action)
{
    const auto* networked = dynamic_cast<const NetworkedAction*>(&action);
    return networked ? networked->getOwnerId() : 0;
}

} // namespace

std::optional<ChangedNodeList> NetworkedBatchAction::freshList() const
{
    if (getKind() == ActionKind::select) {
        return std::nullopt;
    }
    return ChangedNodeList();
}

void NetworkedBatchAction::finish(const std::optional<ChangedNodeList>& changes) const
{
    // This tests that a list exists, not that it holds anything: a commit that finds every action
    // applied still sends an empty list.
    if (changes && sink_) {
        sink_(*changes);
    }
}

void NetworkedBatchAction::addAndCommitAction(std::unique_ptr<Action> action)
{
    if (action->empty()) {
        return;
    }
    std::optional<ChangedNodeList> changes = freshList();
    action->commit();
    if (changes) {
        // Owner and changes are read before the action is moved into the batch below.
        changes->ownerId = ownerOf(*action);
        changes->addChangesOf(*action);
    }
    addAction(std::move(action));
    finish(changes);
}

void NetworkedBatchAction::commit()
{
    std::optional<ChangedNodeList> changes = freshList();
    for (const std::unique_ptr<Action>& action : getActions()) {
        if (action->isApplied()) {
            continue;
        }
        action->commit();
        if (changes) {
            changes->addChangesOf(*action);
            if (const uint32_t owner = ownerOf(*action)) {
                // The last owner other than 0 wins: actions owned by 0, 7 and 0 give 7.
                changes->ownerId = owner;
            }
        }
    }
    finish(changes);
}

void NetworkedBatchAction::undo()
{
    std::optional<ChangedNodeList> changes = freshList();
    const std::vector<std::unique_ptr<Action>>& actions = getActions();
    // Newest first, so each action is reverted on the state it left behind.
    for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
        (*action)->undo();
        if (changes) {
            changes->addChangesOf(**action);
        }
    }
    finish(changes);
}
