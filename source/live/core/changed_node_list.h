#pragma once
// What one networked commit or undo changed, for the peers of a live
// session: the user who made the change (0 for a local one) and, for each
// changed node (its key above ground, see live_node_key.h), a mask of the
// floors changed in it.
#include "model/position.h"

#include <cstdint>
#include <map>

class Action;

struct ChangedNodeList {
    uint32_t ownerId = 0;
    std::map<uint32_t, uint16_t> floorsByNode;

    void addPosition(const Position& position);
    // Every position the action's records change.
    void addChangesOf(const Action& action);
};
