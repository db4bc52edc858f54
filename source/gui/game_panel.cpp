/*
 * Drives a game from timer ticks and key presses; both end in followGame, which brings the
 * caption, focus, timer and picture in line with the game's state. The handlers use game_ without
 * a check, so a subclass must call start before events arrive. Stopping is final, since stopped_
 * is not reset.
 */
#include "gui/game_panel.h"

#include <wx/dcbuffer.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

namespace {

GameKey gameKeyOf(int keyCode)
{
    switch (keyCode) {
    case WXK_UP:
    case WXK_NUMPAD_UP: return GameKey::Up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return GameKey::Down;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return GameKey::Left;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return GameKey::Right;
    case WXK_SPACE: return GameKey::Space;
    default: return GameKey::Other;
    }
}

} // namespace

// wxWANTS_CHARS lets the panel receive the arrow keys, which could otherwise be taken for moving
// between controls.
GamePanel::GamePanel(wxWindow* parent, int width)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(width, HEIGHT), wxWANTS_CHARS), timer_(this)
{
    SetMinSize(wxSize(width, HEIGHT));
    // wxAutoBufferedPaintDC requires this style; the background is then painted by onPaint alone.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_TIMER, &GamePanel::onTimer, this);
    Bind(wxEVT_KEY_DOWN, &GamePanel::onKeyDown, this);
    Bind(wxEVT_PAINT, &GamePanel::onPaint, this);
}

GamePanel::~GamePanel()
{
    timer_.Stop();
}

void GamePanel::start(std::unique_ptr<Game> game)
{
    game_ = std::move(game);
    // Noting the count now keeps followGame from taking the focus for the game that start itself
    // brings.
    gamesSeen_ = game_->gamesBegun();
    followGame();
}

void GamePanel::stop()
{
    stopped_ = true;
    timer_.Stop();
}

void GamePanel::onTimer(wxTimerEvent&)
{
    // A tick that returns false changes nothing to show, so no repaint is asked for.
    if (game_->tick()) {
        followGame();
    }
}

void GamePanel::onKeyDown(wxKeyEvent& event)
{
    const GameKey key = gameKeyOf(event.GetKeyCode());
    if (key == GameKey::Other) {
        event.Skip();
        return;
    }
    game_->press(key);
    followGame();
}

void GamePanel::followGame()
{
    if (stopped_) {
        return;
    }
    if (wxWindow* window = wxGetTopLevelParent(this)) {
        const wxString title = wxString::FromUTF8(game_->title());
        if (window->GetLabel() != title) {
            window->SetLabel(title);
        }
    }
    if (game_->gamesBegun() != gamesSeen_) {
        gamesSeen_ = game_->gamesBegun();
        SetFocus();
    }
    // A running timer is left alone unless the interval changed, because Start begins the wait
    // anew. With a 50 ms interval, keys arriving every 30 ms would otherwise hold off the next
    // tick for as long as they came.
    if (!game_->isRunning()) {
        timer_.Stop();
    } else if (!timer_.IsRunning() || timer_.GetInterval() != game_->frameInterval()) {
        timer_.Start(game_->frameInterval());
    }
    Refresh(false);
}

void GamePanel::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    render(dc);
}

void GamePanel::drawSquare(wxDC& dc, int x, int y, const GameColour& colour)
{
    dc.SetPen(*wxBLACK_PEN);
    // The brush list keeps one brush per colour and owns it, so drawing many squares does not
    // create a brush for each.
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(wxColour(colour.red, colour.green, colour.blue)));
    dc.DrawRectangle(x, y, CELL, CELL);
}
