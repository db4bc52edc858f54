#pragma once
// Where a game reads the time: the steady clock of the program, or one a test
// moves by hand so that the game's steps never depend on how fast it runs.
#include <cstdint>

class GameClock {
public:
    virtual ~GameClock() = default;
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::int64_t milliseconds() const = 0;
};

class SteadyGameClock : public GameClock {
public:
    std::int64_t milliseconds() const override;
};
