// Undo steps of a live session: they apply and revert like plain batches,
// name their owner in what they collect for the peers, and a redo commits
// only what is not applied.
#include "editing_fixture.h"

#include "live/core/live_node_key.h"
#include "live/core/networked_action.h"
#include "live/core/networked_batch_action.h"
#include "sample/sample_map.h"

#include <gtest/gtest.h>

namespace {

class NetworkedActions : public EditingTest {
protected:
    // An action with one change, a copy of the tile at the position with a rock added. It is not
    // applied yet: addAndCommitAction() does that. The tests place a tile at the position first.
    std::unique_ptr<NetworkedAction> paintedAction(const Position& position, uint32_t owner = 0,
                                                   ActionKind kind = ActionKind::draw)
    {
        auto action = std::make_unique<NetworkedAction>(*document, kind, owner);
        action->addTile(paintedCopy(position, SampleMapItem::rock));
        return action;
    }
    std::unique_ptr<NetworkedBatchAction> batch(ActionKind kind = ActionKind::draw)
    {
        // Keeps a copy of each list the batch reports, in order, so that a test can count the
        // reports and read the latest. The callback holds the fixture's this, so the batch must
        // not report after the fixture is gone.
        return std::make_unique<NetworkedBatchAction>(history(), kind,
                                                      [this](const ChangedNodeList& list) { sent.push_back(list); });
    }

    std::vector<ChangedNodeList> sent;
};

TEST_F(NetworkedActions, AnActionWithoutChangesIsDroppedAndLeavesTheBatchAsItWas)
{
    std::unique_ptr<NetworkedBatchAction> step = batch();
    // It names an owner but holds no tile, and an owner alone does not count as a change.
    step->addAndCommitAction(std::make_unique<NetworkedAction>(*document, ActionKind::draw, 4));
    EXPECT_TRUE(step->empty());
    // The time stays at 0; the next test shows that a step which takes an action gets the clock's
    // time.
    EXPECT_EQ(step->getTimestamp(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(NetworkedActions, CommitsTellThePeersWhoChangedWhichNodes)
{
    const Position first(10, 10, 7);
    // Chosen to fall in another node than the first: 10 >> 2 is 2 and 21 >> 2 is 5, so each
    // position has its own key.
    const Position second(21, 10, 9);
    placeTile(first);
    placeTile(second);
    std::unique_ptr<NetworkedBatchAction> step = batch();
    step->addAndCommitAction(paintedAction(first, 5));
    EXPECT_EQ(step->getTimestamp(), clock);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ownerId, 5u);
    // The value has one bit for each floor: floor 7 gives 1 << 7 = 128, and floor 9 below gives 1
    // << 9 = 512.
    EXPECT_EQ(sent[0].floorsByNode, (std::map<uint32_t, uint16_t>{{liveNodeKey(10, 10, false), 1 << 7}}));

    // A local action says owner 0.
    step->addAndCommitAction(paintedAction(second));
    EXPECT_EQ(sent.back().ownerId, 0u);
    EXPECT_EQ(map().getTile(first)->items.size(), 1u);

    step->undo();
    EXPECT_TRUE(map().getTile(first)->items.empty());
    // Undoing the step reports the nodes of both actions in one list.
    EXPECT_EQ(sent.back().floorsByNode, (std::map<uint32_t, uint16_t>{{liveNodeKey(10, 10, false), 1 << 7},
                                                                      {liveNodeKey(21, 10, false), 1 << 9}}));
    step->commit();
    // The latest list names owner 5, although the local action with owner 0 was added after that
    // one.
    EXPECT_EQ(sent.back().ownerId, 5u);
    EXPECT_EQ(map().getTile(second)->items.size(), 1u);
}

TEST_F(NetworkedActions, RedoCommitsOnlyTheActionsThatAreNotApplied)
{
    const Position first(10, 10, 7);
    const Position second(11, 10, 7);
    placeTile(first);
    placeTile(second);
    std::unique_ptr<NetworkedBatchAction> step = batch();
    step->addAndCommitAction(paintedAction(first));
    step->addAndCommitAction(paintedAction(second, 3));
    // The tests compare addresses: commit and undo swap whole tiles, so the same pointer means
    // that the very same painted tile is on the map.
    Tile* paintedFirst = map().getTile(first);
    Tile* paintedSecond = map().getTile(second);
    // Undone on the action itself and not through the step, which leaves the step with one applied
    // and one unapplied action.
    step->getActions()[1]->undo();
    ASSERT_NE(map().getTile(second), paintedSecond);

    // Forgets the earlier reports, so that the checks below see only those of the redo.
    sent.clear();
    step->redo();
    // The applied action is not swapped back out.
    EXPECT_EQ(map().getTile(first), paintedFirst);
    EXPECT_EQ(map().getTile(second), paintedSecond);
    ASSERT_EQ(sent.size(), 1u);
    // Both tiles lie in one node, as 10 >> 2 and 11 >> 2 are both 2. It is the owner, 3 and not 0,
    // that shows which action was committed.
    EXPECT_EQ(sent[0].ownerId, 3u);
    EXPECT_EQ(sent[0].floorsByNode.size(), 1u);
}

TEST_F(NetworkedActions, ASelectionStepAppliesLikeAPlainOneAndCollectsNothing)
{
    const Position position(10, 10, 7);
    Tile* original = placeTile(position);
    // The batch and its action are both of the select kind. The tiles are swapped as for a drawing
    // step, but no list is reported.
    std::unique_ptr<NetworkedBatchAction> step = batch(ActionKind::select);
    step->addAndCommitAction(paintedAction(position, 2, ActionKind::select));
    Tile* painted = map().getTile(position);
    EXPECT_NE(painted, original);
    history().addBatch(std::move(step), 0);
    history().undo();
    EXPECT_EQ(map().getTile(position), original);
    history().redo();
    EXPECT_EQ(map().getTile(position), painted);
    EXPECT_TRUE(sent.empty());
}

TEST_F(NetworkedActions, TheHistoryUndoesAndRedoesANetworkedStep)
{
    const Position position(10, 10, 7);
    Tile* original = placeTile(position);
    std::unique_ptr<NetworkedBatchAction> step = batch();
    step->addAndCommitAction(paintedAction(position, 9));
    Tile* painted = map().getTile(position);
    history().addBatch(std::move(step), 0);
    ASSERT_TRUE(history().canUndo());
    history().undo();
    EXPECT_EQ(map().getTile(position), original);
    history().redo();
    EXPECT_EQ(map().getTile(position), painted);
    // One list comes from addAndCommitAction(); the other three come from adding the step to the
    // history, the undo and the redo together.
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.back().ownerId, 9u);
}

} // namespace
