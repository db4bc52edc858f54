#pragma once
// The panel a game of the About window draws on: it steps the game from a
// timer at the game's frame rate (stopped while the game is paused, so an
// idle game costs nothing), passes the arrow keys and Space on, keeps the
// window's caption on the game's title and paints through a buffer.
#include "gui/core/game.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class wxDC;

class GamePanel : public wxPanel {
public:
    static constexpr int HEIGHT = 320;
    static constexpr int CELL = 16;

    GamePanel(wxWindow* parent, int width);
    ~GamePanel() override;

    Game& game() { return *game_; }
    bool isTimerRunning() const { return timer_.IsRunning(); }
    // The window closes: no more steps.
    void stop();

protected:
    const GameClock& clock() const { return clock_; }
    // Called once by the subclass's constructor: the game starts.
    void start(std::unique_ptr<Game> game);
    virtual void render(wxDC& dc) = 0;
    // A cell-sized square at (x, y) in pixels, outlined in black.
    static void drawSquare(wxDC& dc, int x, int y, const GameColour& colour);

private:
    void onTimer(wxTimerEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onPaint(wxPaintEvent& event);
    // After every step or key: caption, focus after a lost game, timer, paint.
    void followGame();

    SteadyGameClock clock_;
    std::unique_ptr<Game> game_;
    wxTimer timer_;
    int gamesSeen_ = 0;
    bool stopped_ = false;
};
