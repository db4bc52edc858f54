#pragma once
// What the About window's two games share: the stopwatch that paces their
// steps, the paused and game-over flags, the random draws and the game-over
// box. A game knows nothing of windows: its panel calls tick() from a timer
// at frameInterval() and passes on the keys.
#include "gui/core/game_clock.h"

#include <cstdint>
#include <functional>
#include <string>

class Reporter;

struct GameColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const GameColour&) const = default;
};

enum class GameKey { Up, Down, Left, Right, Space, Other };

// 32-bit draws, from the program's one generator unless a test gives its own.
using GameRandom = std::function<std::uint32_t()>;

class Game {
public:
    Game(const GameClock& clock, GameRandom random, Reporter& boxes);
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One turn of the loop: a step when more than a frame's time has passed
    // since the last, unless the game is paused or over. True when it stepped.
    bool tick();
    // The milliseconds between two steps.
    int frameInterval() const { return 1000 / framesPerSecond(); }
    // Neither paused nor over: the loop has something to do.
    bool isRunning() const { return !paused_ && !over_; }
    bool isPaused() const { return paused_; }
    // Only while the game-over box is up.
    bool isOver() const { return over_; }
    // Counts the games begun, the first one too: a change means a game ended.
    int gamesBegun() const { return gamesBegun_; }

    virtual void press(GameKey key) = 0;
    // The caption of the window that holds the game.
    virtual std::string title() const = 0;
    virtual int framesPerSecond() const = 0;

protected:
    virtual void advance(std::int64_t elapsed) = 0;
    virtual void newGame() = 0;

    // What every new game does first: stopwatch, flags, the count.
    void beginGame();
    void setPaused(bool paused) { paused_ = paused; }
    // Shows "Game Over" with the message, then starts a new game.
    void endGame(const std::string& message);
    // A draw scaled to 0 .. count - 1.
    int drawBelow(int count);

private:
    const GameClock& clock_;
    GameRandom random_;
    Reporter& boxes_;
    std::int64_t stopwatchStart_ = 0;
    bool paused_ = false;
    bool over_ = false;
    int gamesBegun_ = 0;
};
