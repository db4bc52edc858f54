#pragma once
// The snake of the About window: a 20 x 20 board, seven steps a second, the
// snake grows by one for every food it eats, and the game ends where it
// leaves the board or bites itself.
#include "gui/core/game.h"

#include <array>

class SnakeGame : public Game {
public:
    static constexpr int BOARD_SIZE = 20;
    static constexpr int FOOD = -1;
    enum Direction { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

    SnakeGame(const GameClock& clock, GameRandom random, Reporter& boxes);

    void press(GameKey key) override;
    std::string title() const override;
    int framesPerSecond() const override { return 7; }

    // 0 empty, FOOD, or a segment that leaves after that many more steps:
    // the head holds the length.
    int cell(int x, int y) const { return board_[x][y]; }
    int length() const { return length_; }
    Direction direction() const { return direction_; }
    // One cell on in the direction, as a step or an arrow key takes it; a
    // reversal is ignored.
    void move(Direction direction);

    // How a cell is drawn; none for an empty one.
    static bool cellColour(int value, int length, GameColour& colour);

protected:
    void advance(std::int64_t elapsed) override;
    void newGame() override;

private:
    void placeFood();
    bool findHead(int& x, int& y) const;

    std::array<std::array<int, BOARD_SIZE>, BOARD_SIZE> board_{};
    int length_ = 3;
    Direction direction_ = UP;
};
