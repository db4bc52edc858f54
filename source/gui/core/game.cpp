#include "gui/core/game.h"

#include "model/reporter.h"

#include <algorithm>
#include <utility>

Game::Game(const GameClock& clock, GameRandom random, Reporter& boxes)
    : clock_(clock), random_(std::move(random)), boxes_(boxes)
{
}

bool Game::tick()
{
    const std::int64_t elapsed = clock_.milliseconds() - stopwatchStart_;
    // The timer fires once a frame; a strict comparison would skip every
    // frame that fires exactly on time and halve the game's speed.
    if (elapsed < frameInterval()) {
        return false;
    }
    stopwatchStart_ = clock_.milliseconds();
    if (!isRunning()) {
        return false;
    }
    advance(elapsed);
    return true;
}

void Game::beginGame()
{
    stopwatchStart_ = clock_.milliseconds();
    paused_ = false;
    over_ = false;
    ++gamesBegun_;
}

void Game::endGame(const std::string& message)
{
    over_ = true;
    boxes_.popupDialog("Game Over", message, DIALOG_STYLE_OK);
    newGame();
}

int Game::drawBelow(int count)
{
    const double scaled = random_() / 4294967295.0 * count;
    return std::min(count - 1, int(scaled));
}
