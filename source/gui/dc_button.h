#pragma once
// The palettes' square owner-drawn button: a push or toggle button of 20 or
// 36 pixels showing a sprite, with the selection shadow over it while a
// pressed toggle button shows it.
#include <wx/panel.h>

class Sprite;

class DCButton : public wxPanel {
public:
    enum Kind { PUSH = 0, TOGGLE = 1 };
    enum ButtonSize { SMALL = 0, LARGE = 1 };

    DCButton(wxWindow* parent, wxWindowID id, const wxPoint& position, Kind kind, ButtonSize size, int spriteId);

    // The sprite store's picture of that id; 0 (or a missing id) shows none.
    void setSprite(int spriteId);
    void setPressed(bool pressed);
    bool isPressed() const { return pressed_; }
    void setOverlay(Sprite* overlay);
    // 20 or 36.
    int pixels() const { return size_ == LARGE ? 36 : 20; }

private:
    // The selection shadow while pressed and the setting shows it.
    void updateSelectionOverlay();
    void onPaint(wxPaintEvent& event);
    void onLeftDown(wxMouseEvent& event);

    Kind kind_;
    bool pressed_ = false;
    ButtonSize size_;
    Sprite* sprite_ = nullptr;
    Sprite* overlay_ = nullptr;
};
