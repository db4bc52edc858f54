/*
 * Manages the building and dropping of a panel's buttons. Subclasses create them and finish with
 * layOut, which sets the loaded mark; invalidateContents undoes both.
 */
#include "gui/button_tool_panel.h"

#include "gui/core/brush_tool_buttons.h"

#include <wx/sizer.h>

ButtonToolPanel::ButtonToolPanel(wxWindow* parent, const char* name)
    : PalettePanel(parent, PaletteKind::None), name_(name)
{
}

void ButtonToolPanel::invalidateContents()
{
    if (!loaded_) {
        return;
    }
    DestroyChildren();
    SetSizer(nullptr);
    // The subclass's pointers refer to destroyed windows now and must go before anyone uses them.
    forgetButtons();
    loaded_ = false;
}

void ButtonToolPanel::setLargeIcons(bool large)
{
    // Nothing is rebuilt here; the next load reads the new size.
    invalidateContents();
    large_ = large;
}

void ButtonToolPanel::layOut(const std::vector<std::vector<int>>& rows, const std::function<wxWindow*(int)>& button,
                             int spacerSize)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const auto& indices : rows) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (int index : indices) {
            // Indices 0, SPACER, 1 give button 0, a gap, then button 1.
            if (index == SPACER) {
                row->AddSpacer(spacerSize);
            } else {
                row->Add(button(index));
            }
        }
        column->Add(row);
    }
    SetSizer(column);
    Fit();
    loaded_ = true;
}
