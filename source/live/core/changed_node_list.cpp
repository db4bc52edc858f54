/*
 * Gathers changed positions into one floor mask a node; repeats change nothing.
 */
#include "live/core/changed_node_list.h"

#include "editing/action.h"
#include "live/core/live_node_key.h"

void ChangedNodeList::addPosition(const Position& position)
{
    // Floor 7 sets 1 << 7 = 128; floor 8 of that node makes it 384.
    floorsByNode[liveNodeKey(position.x, position.y, false)] |= static_cast<uint16_t>(1u << (position.z & 15));
}

void ChangedNodeList::addChangesOf(const Action& action)
{
    for (const ChangeRecord& record : action.getRecords()) {
        if (const std::optional<Position> position = record.getPosition()) {
            addPosition(*position);
        }
    }
}
