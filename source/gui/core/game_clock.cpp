/*
 * Reads the steady clock, dropping fractions of a millisecond.
 */
#include "gui/core/game_clock.h"

#include <chrono>

std::int64_t SteadyGameClock::milliseconds() const
{
    using namespace std::chrono;
    // Without std::chrono::, milliseconds would name this method, not the duration.
    return duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count();
}
