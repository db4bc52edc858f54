#pragma once
// A tool panel of toggle buttons in rows (the brush size and the tools
// panels): built when its page is first activated, dropped when the icon
// size changes.
#include "gui/dc_button.h"
#include "gui/palette_panel.h"

#include <functional>
#include <vector>

class ButtonToolPanel : public PalettePanel {
public:
    ButtonToolPanel(wxWindow* parent, const char* name);

    wxString GetName() const override { return name_; }
    void invalidateContents() override;
    void loadCurrentContents() override { loadAllContents(); }
    void setLargeIcons(bool large) override;
    void activate() override { loadCurrentContents(); }

protected:
    bool isLoaded() const { return loaded_; }
    DCButton::ButtonSize buttonSize() const { return large_ ? DCButton::LARGE : DCButton::SMALL; }
    // Puts the buttons into rows (an index of the spacer leaves a square
    // gap of the spacer's size) and marks the panel built.
    void layOut(const std::vector<std::vector<int>>& rows, const std::function<wxWindow*(int)>& button,
                int spacerSize);
    // The panel's buttons are gone.
    virtual void forgetButtons() = 0;

private:
    wxString name_;
    bool loaded_ = false;
    bool large_ = true;
};
