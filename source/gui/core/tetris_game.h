#pragma once
// The falling blocks of the About window: a 10 x 20 board, seven kinds of
// piece, full rows cleared for 10 x n x n points, one step a second faster
// for every 10 cleared lines.
#include "gui/core/game.h"

#include <array>

class TetrisGame : public Game {
public:
    static constexpr int WIDTH = 10;
    static constexpr int HEIGHT = 20;
    static constexpr int GRID = 4;
    using Board = std::array<std::array<int, HEIGHT>, WIDTH>;
    using Grid = std::array<std::array<int, GRID>, GRID>;

    TetrisGame(const GameClock& clock, GameRandom random, Reporter& boxes);

    void press(GameKey key) override;
    std::string title() const override;
    int framesPerSecond() const override { return lines_ / 10 + 3; }

    // Colour indices 0 (empty) to 7, [x][y] with y downwards.
    int boardCell(int x, int y) const { return board_[x][y]; }
    int pieceCell(int x, int y) const { return piece_[x][y]; }
    // The board cell of the piece grid's corner (0, 0).
    int pieceX() const { return pieceX_; }
    int pieceY() const { return pieceY_; }
    int score() const { return score_; }
    int lines() const { return lines_; }

    // The piece moved by (dx, dy) when nothing is in its way; a blocked move
    // one row down lands it, or ends the game near the top.
    void move(int dy, int dx);
    // A quarter turn clockwise, when the turned piece fits.
    void rotate();

    // The colours of the indices; black for 0 and anything unknown.
    static GameColour colour(int index);

    // For a test that sets up a position.
    void setBoard(const Board& board) { board_ = board; }
    void setPiece(const Grid& grid, int x, int y);

protected:
    void advance(std::int64_t elapsed) override;
    void newGame() override;

private:
    void newPiece();
    bool fits(const Grid& grid, int x, int y) const;
    bool collides(int dx, int dy) const { return !fits(piece_, pieceX_ + dx, pieceY_ + dy); }
    void land();
    int removeFullRows();
    void addLines(int count);

    Board board_{};
    Grid piece_{};
    int pieceX_ = 0;
    int pieceY_ = 0;
    int score_ = 0;
    int lines_ = 0;
};
