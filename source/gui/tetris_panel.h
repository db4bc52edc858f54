#pragma once
// The falling-blocks game's panel in the About window.
#include "gui/game_panel.h"

class TetrisGame;

class TetrisPanel : public GamePanel {
public:
    explicit TetrisPanel(wxWindow* parent);

protected:
    void render(wxDC& dc) override;

private:
    TetrisGame& tetris();
};
