/*
 * Starts a TetrisGame in the GamePanel and paints it in two layers, the board's cells and then the
 * falling piece.
 */
#include "gui/tetris_panel.h"

#include "gui/core/tetris_game.h"
#include "model/random.h"
#include "model/reporter.h"

TetrisPanel::TetrisPanel(wxWindow* parent) : GamePanel(parent, TetrisGame::WIDTH * CELL)
{
    start(std::make_unique<TetrisGame>(clock(), nextRandom, reporter()));
}

TetrisGame& TetrisPanel::tetris()
{
    return static_cast<TetrisGame&>(game());
}

void TetrisPanel::render(wxDC& dc)
{
    const TetrisGame& board = tetris();
    for (int x = 0; x < TetrisGame::WIDTH; ++x) {
        for (int y = 0; y < TetrisGame::HEIGHT; ++y) {
            drawSquare(dc, x * CELL, y * CELL, TetrisGame::colour(board.boardCell(x, y)));
        }
    }
    // The piece comes second, or the board's squares would cover it. Its cells are relative to its
    // corner: with pieceX 3, cell 1 lands in column 4. Zero cells are skipped to keep the board
    // visible.
    for (int x = 0; x < TetrisGame::GRID; ++x) {
        for (int y = 0; y < TetrisGame::GRID; ++y) {
            if (board.pieceCell(x, y) != 0) {
                drawSquare(dc, (board.pieceX() + x) * CELL, (board.pieceY() + y) * CELL,
                           TetrisGame::colour(board.pieceCell(x, y)));
            }
        }
    }
}
