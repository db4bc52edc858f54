#pragma once
// The About window of the ABOUT command: what the program is and what it
// runs on, an OK button and a button for the licence. The keys t and s turn
// it into a game until it closes.
#include <wx/dialog.h>

class GamePanel;
class wxSizer;

enum AboutWindowId {
    ABOUT_START_TETRIS_ID = 7074,
    ABOUT_START_SNAKE_ID = 7075,
    ABOUT_LICENSE_ID = 7076,
};

class AboutWindow : public wxDialog {
public:
    explicit AboutWindow(wxWindow* parent);

    // The game shown, none until a key starts one.
    GamePanel* gamePanel() const { return gamePanel_; }

private:
    void onCharHook(wxKeyEvent& event);
    void onCommand(wxCommandEvent& event);
    // Replaces the text and buttons by the game; nothing once one runs.
    void startGame(int commandId);
    void showLicence();
    // OK, Escape and the close box: the game stops, the dialog ends with 0.
    void finish();

    wxSizer* topSizer_;
    GamePanel* gamePanel_ = nullptr;
};

// The About window over the parent, modal, destroyed once it closes.
void showAboutWindow(wxWindow* parent);
