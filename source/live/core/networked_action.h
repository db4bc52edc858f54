#pragma once
// An undo action of a live session: an Action that names the session user
// who made it (0 for a change made here).
#include "editing/action.h"

#include <cstdint>

class NetworkedAction : public Action {
public:
    NetworkedAction(MapDocument& document, ActionKind kind, uint32_t ownerId = 0)
        : Action(document, kind), ownerId_(ownerId)
    {
    }

    uint32_t getOwnerId() const { return ownerId_; }

private:
    uint32_t ownerId_;
};
