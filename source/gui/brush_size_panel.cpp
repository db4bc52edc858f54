/*
 * Offers brush shapes and sizes as two sets of toggle buttons built from shared tables. Clicks
 * change the workbench's brush, and updateBrushSize makes the buttons show a given shape and size.
 * Both button vectors keep the order of their tables, on which the indexing relies.
 */
#include "gui/brush_size_panel.h"

#include "gui/core/brush_tool_buttons.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/tglbtn.h>

BrushSizePanel::BrushSizePanel(wxWindow* parent) : ButtonToolPanel(parent, "Brush Size")
{
    Bind(wxEVT_TOGGLEBUTTON, &BrushSizePanel::onClick, this);
}

void BrushSizePanel::loadAllContents()
{
    if (isLoaded()) {
        return;
    }
    // The leading :: reaches the table function; the bare name would find this class's accessor.
    for (const ShapeButton& shape : ::shapeButtons()) {
        shapeButtons_.push_back(new DCButton(this, shape.id, wxDefaultPosition, DCButton::TOGGLE, buttonSize(),
                                             shape.sprite));
    }
    // Index 0 is the square and 1 the circle. No size is pressed until updateBrushSize runs.
    shapeButtons_[0]->setPressed(true);
    for (const SizeButton& size : ::sizeButtons()) {
        auto* button = new DCButton(this, size.id, wxDefaultPosition, DCButton::TOGGLE, buttonSize(), size.squareSprite);
        button->SetToolTip(size.toolTip);
        sizeButtons_.push_back(button);
    }
    shapeButtons_[0]->SetToolTip(::shapeButtons()[0].toolTip);
    shapeButtons_[1]->SetToolTip(::shapeButtons()[1].toolTip);
    const bool large = buttonSize() == DCButton::LARGE;
    layOut(
        sizePanelRows(large),
        [this](int index) -> wxWindow* {
            // The two shape indices are sorted out first; what remains is a position in the size
            // table.
            return index == SQUARE_BUTTON ? shapeButtons_[0]
                 : index == CIRCLE_BUTTON ? shapeButtons_[1]
                                          : sizeButtons_[std::size_t(index)];
        },
        large ? 36 : 18);
}

void BrushSizePanel::forgetButtons()
{
    shapeButtons_.clear();
    sizeButtons_.clear();
}

void BrushSizePanel::updateBrushSize(BrushShape shape, int size)
{
    if (!isLoaded()) {
        return;
    }
    const bool square = shape == BrushShape::SQUARE;
    shapeButtons_[0]->setPressed(square);
    shapeButtons_[1]->setPressed(!square);
    const auto& table = ::sizeButtons();
    for (std::size_t i = 0; i < sizeButtons_.size(); ++i) {
        // The size buttons mirror the shape: for a circle each takes its circle sprite. All are
        // released here so that the one pressed below stands alone.
        sizeButtons_[i]->setSprite(square ? table[i].squareSprite : table[i].circleSprite);
        sizeButtons_[i]->setPressed(false);
    }
    sizeButtons_[std::size_t(sizeButtonIndex(size))]->setPressed(true);
}

void BrushSizePanel::onClick(wxCommandEvent& event)
{
    workbench().palettes().activatePalette(owningPalette());
    // The id is looked up in both tables, and the handler leaves the buttons' look to
    // updateBrushSize.
    for (const SizeButton& size : ::sizeButtons()) {
        if (size.id == event.GetId()) {
            workbench().brush().setBrushSize(size.brushSize);
        }
    }
    for (const ShapeButton& shape : ::shapeButtons()) {
        if (shape.id == event.GetId()) {
            workbench().brush().setBrushShape(shape.shape);
        }
    }
}
