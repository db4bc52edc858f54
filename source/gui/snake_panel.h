#pragma once
// The snake game's panel in the About window.
#include "gui/game_panel.h"

class SnakeGame;

class SnakePanel : public GamePanel {
public:
    explicit SnakePanel(wxWindow* parent);

protected:
    void render(wxDC& dc) override;

private:
    SnakeGame& snake();
};
