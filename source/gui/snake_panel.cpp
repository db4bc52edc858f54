/*
 * Starts a SnakeGame in the GamePanel and paints its board as squares of CELL pixels.
 */
#include "gui/snake_panel.h"

#include "gui/core/snake_game.h"
#include "model/random.h"
#include "model/reporter.h"

SnakePanel::SnakePanel(wxWindow* parent) : GamePanel(parent, SnakeGame::BOARD_SIZE * CELL)
{
    start(std::make_unique<SnakeGame>(clock(), nextRandom, reporter()));
}

SnakeGame& SnakePanel::snake()
{
    // The unchecked cast relies on the constructor having started a SnakeGame.
    return static_cast<SnakeGame&>(game());
}

void SnakePanel::render(wxDC& dc)
{
    const SnakeGame& board = snake();
    for (int x = 0; x < SnakeGame::BOARD_SIZE; ++x) {
        for (int y = 0; y < SnakeGame::BOARD_SIZE; ++y) {
            GameColour colour;
            // A cell for which cellColour returns false is not drawn, so the background stays
            // there.
            if (SnakeGame::cellColour(board.cell(x, y), board.length(), colour)) {
                drawSquare(dc, x * CELL, y * CELL, colour);
            }
        }
    }
}
