/*
 * Shows a brush group as a scrolling grid of toggle buttons that acts as a single choice. The
 * pressed button is the only record of the selection: getSelectedBrush reads it back from the
 * buttons, and both select methods release them all before pressing one. A click is offered to the
 * workbench's palettes together with the group's kind.
 */
#include "gui/brush_icon_box.h"

#include "editing/tileset.h"
#include "gui/brush_button.h"
#include "gui/core/brush_box_grid.h"
#include "gui/palette_window.h"
#include "model/settings.h"
#include "shell/core/workbench.h"

#include <wx/sizer.h>
#include <wx/tglbtn.h>

namespace {
constexpr int SCROLL_UNIT = 20;
}

BrushIconBox::BrushIconBox(wxWindow* parent, const TilesetGroup& group, bool large)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL, "panel"), BrushBox(group),
      columns_(brushBoxColumns(settings().getInteger(SettingId::PALETTE_COL_COUNT), large))
{
    auto* rows = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = nullptr;
    for (Brush* brush : group.brushes) {
        if (!row) {
            row = new wxBoxSizer(wxHORIZONTAL);
        }
        auto* button = new BrushButton(this, large ? DCButton::LARGE : DCButton::SMALL, wxID_ANY, brush);
        row->Add(button);
        buttons_.push_back(button);
        // A full row is handed over at once and the next brush opens a new one. With 14 brushes in
        // 6 columns, rows close at 6 and 12 and the last 2 are added after the loop. The column
        // count is a divisor and must not be 0.
        if (buttons_.size() % std::size_t(columns_) == 0) {
            rows->Add(row);
            row = nullptr;
        }
    }
    if (row) {
        rows->Add(row);
    }
    SetSizer(rows);
    SetScrollbars(SCROLL_UNIT, SCROLL_UNIT, 8, brushBoxScrollUnits(int(buttons_.size()), columns_));
    Bind(wxEVT_TOGGLEBUTTON, &BrushIconBox::onClickBrushButton, this);
}

void BrushIconBox::releaseAll()
{
    for (BrushButton* button : buttons_) {
        button->setPressed(false);
    }
}

void BrushIconBox::selectFirstBrush()
{
    if (buttons_.empty()) {
        return;
    }
    releaseAll();
    buttons_.front()->setPressed(true);
    scrollIntoView(buttons_.front());
}

Brush* BrushIconBox::getSelectedBrush() const
{
    for (BrushButton* button : buttons_) {
        if (button->isPressed()) {
            return button->brush();
        }
    }
    return nullptr;
}

bool BrushIconBox::selectBrush(const Brush* brush)
{
    // None leaves every button released and answers false; the palette panel clears the grid this
    // way when a tool takes over.
    releaseAll();
    for (BrushButton* button : buttons_) {
        if (brush && button->brush() == brush) {
            button->setPressed(true);
            scrollIntoView(button);
            return true;
        }
    }
    return false;
}

void BrushIconBox::scrollIntoView(BrushButton* button)
{
    int firstX = 0, firstY = 0;
    GetViewStart(&firstX, &firstY);
    int unscrolledX = 0, unscrolledY = 0;
    // Child positions move with the scrolling, so the button's y is first turned back into one
    // that counts from the top of the grid.
    CalcUnscrolledPosition(0, button->GetPosition().y, &unscrolledX, &unscrolledY);
    // At y 460 the unit is 23; a view starting at unit 5 and 300 pixels high reaches to unit 20,
    // so it scrolls to 23.
    const int unit = std::min(unscrolledY / SCROLL_UNIT, GetVirtualSize().GetHeight() / SCROLL_UNIT);
    if (unit < firstY || unit > firstY + GetClientSize().GetHeight() / SCROLL_UNIT) {
        Scroll(-1, unit);
    }
}

void BrushIconBox::onClickBrushButton(wxCommandEvent& event)
{
    if (auto* button = dynamic_cast<BrushButton*>(event.GetEventObject())) {
        workbench().palettes().offerBrush(PaletteWindow::owning(this), button->brush(), group_.kind);
    }
}
