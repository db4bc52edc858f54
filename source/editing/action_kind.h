#pragma once
// What an Action or a BatchAction does; consecutive batches of one kind may be
// grouped into one undo step.
#include <cstdint>

enum class ActionKind : uint32_t {
    moveSelection = 0,
    // Committed and then dropped by the history; nothing makes it yet.
    appliedNotKept = 1,
    select = 2,
    deleteSelection = 3,
    cut = 4,
    paste = 5,
    randomizeSelection = 6,
    borderizeSelection = 7,
    draw = 8,
    switchDoor = 9,
    rotateItem = 10,
    changeProperties = 11,
};
