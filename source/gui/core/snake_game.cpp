/*
 * Plays snake on a board whose cells count down: a segment's number is how many more steps it
 * stays, and the head holds the full length. An ordinary step lowers every segment by one and
 * writes a new head, so the tail vanishes by reaching 0. Eating skips the lowering, which makes
 * the snake one longer. Timed steps and arrow keys both go through move.
 */
#include "gui/core/snake_game.h"

#include <cmath>

namespace {

bool reverses(SnakeGame::Direction from, SnakeGame::Direction to)
{
    using D = SnakeGame::Direction;
    return (from == D::UP && to == D::DOWN) || (from == D::DOWN && to == D::UP) ||
           (from == D::LEFT && to == D::RIGHT) || (from == D::RIGHT && to == D::LEFT);
}

bool directionOfKey(GameKey key, SnakeGame::Direction& direction)
{
    switch (key) {
    case GameKey::Up: direction = SnakeGame::UP; return true;
    case GameKey::Down: direction = SnakeGame::DOWN; return true;
    case GameKey::Left: direction = SnakeGame::LEFT; return true;
    case GameKey::Right: direction = SnakeGame::RIGHT; return true;
    default: return false;
    }
}

} // namespace

SnakeGame::SnakeGame(const GameClock& clock, GameRandom random, Reporter& boxes)
    : Game(clock, std::move(random), boxes)
{
    newGame();
}

void SnakeGame::newGame()
{
    beginGame();
    length_ = 3;
    direction_ = UP;
    board_ = {};
    // A single cell holding 3: the snake unfolds to three cells over its first two steps. It is
    // placed before the food, so the food cannot land on it.
    board_[10][10] = length_;
    placeFood();
}

std::string SnakeGame::title() const
{
    return "Ostrel's Snake : " + std::to_string(length_) + " segments";
}

void SnakeGame::advance(std::int64_t)
{
    move(direction_);
}

void SnakeGame::press(GameKey key)
{
    if (key == GameKey::Space) {
        // While the game-over box is up the game only forgets its pause.
        setPaused(isOver() ? false : !isPaused());
        return;
    }
    Direction direction;
    if (isOver() || !directionOfKey(key, direction)) {
        return;
    }
    setPaused(false);
    // An arrow key steps at once, in addition to the timed steps.
    move(direction);
}

void SnakeGame::placeFood()
{
    bool anyEmpty = false;
    for (const auto& column : board_) {
        for (int value : column) {
            anyEmpty = anyEmpty || value == 0;
        }
    }
    // On a full board the drawing loop below would never end.
    if (!anyEmpty) {
        return;
    }
    int x;
    int y;
    do {
        x = drawBelow(BOARD_SIZE);
        y = drawBelow(BOARD_SIZE);
    } while (board_[x][y] != 0);
    board_[x][y] = FOOD;
}

// Body segments hold less than length_, so the match is unique. On failure x and y are left off
// the board and must not be used.
bool SnakeGame::findHead(int& x, int& y) const
{
    for (x = 0; x < BOARD_SIZE; ++x) {
        for (y = 0; y < BOARD_SIZE; ++y) {
            if (board_[x][y] == length_) {
                return true;
            }
        }
    }
    return false;
}

void SnakeGame::move(Direction direction)
{
    if (reverses(direction_, direction)) {
        return;
    }
    int x;
    int y;
    if (!findHead(x, y)) {
        return;
    }
    x += direction == LEFT ? -1 : direction == RIGHT ? 1 : 0;
    y += direction == UP ? -1 : direction == DOWN ? 1 : 0;
    const bool onBoard = x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE;
    // The tail's last cell, holding 1, still blocks although it would empty in this very step.
    if (!onBoard || board_[x][y] > 0) {
        endGame("You reached a length of " + std::to_string(length_) + "!");
    } else if (board_[x][y] == FOOD) {
        ++length_;
        // Runs while the eaten food still marks its cell, so the new food cannot be drawn there,
        // under the head written next.
        placeFood();
        board_[x][y] = length_;
    } else {
        // Lowering comes before the new head is written; otherwise the head would lose one too and
        // findHead would miss it. Food is negative and stays.
        for (auto& column : board_) {
            for (int& value : column) {
                if (value > 0) {
                    --value;
                }
            }
        }
        board_[x][y] = length_;
    }
    // The next game too goes on in the direction of the fatal step.
    direction_ = direction;
}

bool SnakeGame::cellColour(int value, int length, GameColour& colour)
{
    if (value == FOOD) {
        colour = {255, 0, 0};
        return true;
    }
    if (value <= 0 || length <= 0) {
        return false;
    }
    // The head has share 1 and gets (127, 0, 255); a middle segment with share 0.5 gets (255, 127,
    // 127).
    const double share = double(value) / length;
    colour = {int(255 * (1 - std::abs(0.5 - share))), int(255 * (1 - share)), int(255 * (1 - std::abs(1 - share)))};
    return true;
}
