/*
 * Presents the built-in brushes as toggle buttons and treats the pressed one as the selected tool.
 * A click only offers the brush to the palettes; selectBrush is what presses one tool and releases
 * the others. Before the buttons are built, no tool is selected and selectBrush fails.
 */
#include "gui/brush_tool_panel.h"

#include "editing/brush_registry.h"
#include "gui/brush_button.h"
#include "gui/core/brush_tool_buttons.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/tglbtn.h>

BrushToolPanel::BrushToolPanel(wxWindow* parent) : ButtonToolPanel(parent, "Tools")
{
    Bind(wxEVT_TOGGLEBUTTON, &BrushToolPanel::onClick, this);
}

void BrushToolPanel::loadAllContents()
{
    if (isLoaded()) {
        return;
    }
    for (const ToolButton& tool : toolButtons()) {
        auto* button = new BrushButton(this, buttonSize(), tool.id, tool.brush(brushRegistry().builtins()));
        // Replaces the tool tip BrushButton made from the brush's name.
        button->SetToolTip(tool.toolTip);
        buttons_.push_back(button);
    }
    const bool large = buttonSize() == DCButton::LARGE;
    // The layout's indices are positions in buttons_, so the buttons must be made in table order
    // before this call.
    layOut(toolPanelRows(large), [this](int index) -> wxWindow* { return buttons_[std::size_t(index)]; }, 20);
}

Brush* BrushToolPanel::getSelectedBrush() const
{
    for (BrushButton* button : buttons_) {
        if (button->isPressed()) {
            return button->brush();
        }
    }
    return nullptr;
}

bool BrushToolPanel::selectBrush(Brush* brush)
{
    BrushButton* found = nullptr;
    for (BrushButton* button : buttons_) {
        // The null check matters because a button may have no brush and would match none. The
        // first match wins, and is pressed after the loop has released everything.
        if (!found && brush && button->brush() == brush) {
            found = button;
        }
        button->setPressed(false);
    }
    if (!found) {
        return false;
    }
    found->setPressed(true);
    return true;
}

void BrushToolPanel::onClick(wxCommandEvent& event)
{
    auto* button = dynamic_cast<BrushButton*>(event.GetEventObject());
    if (button && button->brush()) {
        workbench().palettes().offerBrush(owningPalette(), button->brush(), PaletteKind::None);
    } else if (button) {
        // A tool without a brush has nothing to offer, so it pops out again.
        button->setPressed(false);
    }
}
