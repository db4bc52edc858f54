#pragma once
// Sets the least records an action swaps on the cores for as long as it
// lives: 0 sends every action there, a large count none.
#include "editing/action.h"

#include <cstddef>

class LeastRecordsOnCores {
public:
    explicit LeastRecordsOnCores(size_t records) { Action::setLeastRecordsOnCores(records); }
    ~LeastRecordsOnCores() { Action::setLeastRecordsOnCores(previous_); }
    LeastRecordsOnCores(const LeastRecordsOnCores&) = delete;
    LeastRecordsOnCores& operator=(const LeastRecordsOnCores&) = delete;

private:
    size_t previous_ = Action::leastRecordsOnCores();
};
