/*
 * Runs falling blocks with two grids: the board of landed cells, and a 4 x 4 grid for the falling
 * piece, placed on the board by its corner. Timed steps and arrow keys change the piece only after
 * fits has accepted the new place. A blocked step down either ends the game or copies the piece
 * into the board, clears full rows, scores them and draws the next piece.
 */
#include "gui/core/tetris_game.h"

namespace {

// Four x, y pairs and the index into the table in colour(). newPiece knows the bar by its place as
// kind 0, so it must stay first.
struct PieceKind {
    int cells[4][2];
    int colour;
};

// The cells of each kind in the 4 x 4 grid, [x][y].
constexpr PieceKind PIECE_KINDS[] = {
    {{{1, 0}, {1, 1}, {1, 2}, {1, 3}}, 1},
    {{{1, 1}, {1, 2}, {2, 1}, {2, 2}}, 2},
    {{{0, 2}, {1, 2}, {2, 2}, {1, 1}}, 4},
    {{{1, 1}, {1, 2}, {1, 3}, {2, 1}}, 6},
    {{{2, 1}, {2, 2}, {2, 3}, {1, 1}}, 7},
    {{{0, 1}, {1, 1}, {1, 2}, {2, 2}}, 5},
    {{{2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
};
constexpr int KIND_COUNT = int(sizeof(PIECE_KINDS) / sizeof(PIECE_KINDS[0]));

} // namespace

TetrisGame::TetrisGame(const GameClock& clock, GameRandom random, Reporter& boxes)
    : Game(clock, std::move(random), boxes)
{
    newGame();
}

void TetrisGame::newGame()
{
    newPiece();
    score_ = 0;
    lines_ = 0;
    beginGame();
    board_ = {};
}

std::string TetrisGame::title() const
{
    return "Ostrel's Tetris : " + std::to_string(score_) + " points  " + std::to_string(lines_) + " lines";
}

void TetrisGame::newPiece()
{
    const int kind = drawBelow(KIND_COUNT);
    // Clears the previous piece, whose cells would otherwise stay beside the new ones.
    piece_ = {};
    for (const auto& cell : PIECE_KINDS[kind].cells) {
        piece_[cell[0]][cell[1]] = PIECE_KINDS[kind].colour;
    }
    pieceX_ = 5;
    // The long bar fills its grid's top row: it starts one row lower.
    pieceY_ = kind == 0 ? 0 : -1;
}

void TetrisGame::setPiece(const Grid& grid, int x, int y)
{
    piece_ = grid;
    pieceX_ = x;
    pieceY_ = y;
}

// Only filled cells count, so the corner may lie off the board, as with a new piece at y = -1. The
// range tests come before the board lookup and guard its indices.
bool TetrisGame::fits(const Grid& grid, int x, int y) const
{
    for (int gx = 0; gx < GRID; ++gx) {
        for (int gy = 0; gy < GRID; ++gy) {
            if (grid[gx][gy] == 0) {
                continue;
            }
            const int bx = x + gx;
            const int by = y + gy;
            if (bx < 0 || bx >= WIDTH || by < 0 || by >= HEIGHT || board_[bx][by] != 0) {
                return false;
            }
        }
    }
    return true;
}

void TetrisGame::advance(std::int64_t)
{
    move(1, 0);
}

void TetrisGame::move(int dy, int dx)
{
    if (!collides(dx, dy)) {
        pieceX_ += dx;
        // A blocked move sideways does nothing; only a blocked single step down has consequences.
        pieceY_ += dy;
    } else if (dy == 1 && dx == 0) {
        // A piece stopped with its corner above row 1 has hardly left the start, so the board
        // counts as full.
        if (pieceY_ < 1) {
            endGame("You reached a score of " + std::to_string(score_) + "!");
        } else {
            land();
        }
    }
}

void TetrisGame::land()
{
    for (int gx = 0; gx < GRID; ++gx) {
        for (int gy = 0; gy < GRID; ++gy) {
            // Empty grid cells are skipped: they may lie off the board or over blocks that landed
            // earlier.
            if (piece_[gx][gy] != 0) {
                board_[pieceX_ + gx][pieceY_ + gy] = piece_[gx][gy];
            }
        }
    }
    addLines(removeFullRows());
    // Whether the new piece fits is not tested here; if its first step down is blocked, move ends
    // the game.
    newPiece();
}

int TetrisGame::removeFullRows()
{
    int removed = 0;
    // Going downwards, the rows shifted into y have already been found not full, so y needs no
    // second look. With rows 18 and 19 full, 18 goes first, 19 is still full on its turn, and 2 is
    // returned.
    for (int y = 0; y < HEIGHT; ++y) {
        bool full = true;
        for (int x = 0; x < WIDTH; ++x) {
            full = full && board_[x][y] != 0;
        }
        if (!full) {
            continue;
        }
        for (int x = 0; x < WIDTH; ++x) {
            // Copies from the bottom up, so each row is read before it is overwritten.
            for (int above = y; above > 0; --above) {
                board_[x][above] = board_[x][above - 1];
            }
            board_[x][0] = 0;
        }
        ++removed;
    }
    return removed;
}

void TetrisGame::addLines(int count)
{
    lines_ += count;
    // Four rows at once give 160 points, four single rows only 40.
    score_ += 10 * count * count;
}

void TetrisGame::rotate()
{
    Grid turned{};
    for (int a = 0; a < GRID; ++a) {
        for (int b = 0; b < GRID; ++b) {
            // A cell at (x, y) moves to (3 - y, x): the upright bar in column 1 becomes a level
            // bar in row 1.
            turned[a][b] = piece_[b][GRID - 1 - a];
        }
    }
    // The corner stays put; a turn that does not fit is dropped without trying a neighbouring
    // place.
    if (fits(turned, pieceX_, pieceY_)) {
        piece_ = turned;
    }
}

void TetrisGame::press(GameKey key)
{
    if (isOver()) {
        return;
    }
    switch (key) {
    case GameKey::Up: setPaused(false); rotate(); break;
    case GameKey::Left: setPaused(false); move(0, -1); break;
    case GameKey::Right: setPaused(false); move(0, 1); break;
    case GameKey::Down: setPaused(false); move(1, 0); break;
    case GameKey::Space: setPaused(!isPaused()); break;
    case GameKey::Other: break;
    }
}

GameColour TetrisGame::colour(int index)
{
    static constexpr GameColour COLOURS[] = {{0, 0, 0},       {255, 0, 0},   {0, 255, 255},   {0, 255, 0},
                                             {128, 128, 128}, {255, 255, 0}, {128, 0, 255},   {255, 255, 255}};
    // The range test keeps unknown indices from reading outside the eight colours.
    return index > 0 && index < 8 ? COLOURS[index] : GameColour{};
}
