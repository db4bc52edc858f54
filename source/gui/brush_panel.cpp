/*
 * Wraps one tileset group in a page whose box can be dropped and rebuilt at will. Requests go to
 * the box while it exists; until then the group itself answers. Dropping the box loses its
 * selection, as a rebuilt one starts at the first brush.
 */
#include "gui/brush_panel.h"

#include "editing/tileset.h"
#include "gui/brush_icon_box.h"
#include "gui/brush_list_box.h"
#include "gui/palette_window.h"
#include "shell/core/workbench.h"

#include <wx/sizer.h>

#include <algorithm>

BrushPanel::BrushPanel(wxWindow* parent, const TilesetGroup& group)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      group_(group)
{
    SetSizer(new wxBoxSizer(wxVERTICAL));
    Bind(wxEVT_LISTBOX, &BrushPanel::onListSelect, this);
}

void BrushPanel::setViewStyle(const std::string& text)
{
    const PaletteViewStyle style = viewStyleFromText(text, style_);
    if (style != style_) {
        invalidateContents();
        style_ = style;
    }
}

void BrushPanel::invalidateContents()
{
    // Clear(false) only detaches the window, and Destroy then deletes it. The box and its window
    // are one object, so box_ must be reset with it.
    GetSizer()->Clear(false);
    if (box_) {
        box_->getWindow()->Destroy();
        box_ = nullptr;
    }
}

void BrushPanel::loadContents()
{
    if (box_) {
        return;
    }
    switch (style_) {
    case PaletteViewStyle::LargeIcons: box_ = new BrushIconBox(this, group_, true); break;
    case PaletteViewStyle::SmallIcons: box_ = new BrushIconBox(this, group_, false); break;
    // A list of names suits the text list style too.
    case PaletteViewStyle::ListBox:
    case PaletteViewStyle::TextListBox: box_ = new BrushListBox(this, group_); break;
    }
    GetSizer()->Add(box_->getWindow(), 1, wxEXPAND);
    Fit();
    box_->selectFirstBrush();
}

bool BrushPanel::selectBrush(const Brush* brush)
{
    const auto& brushes = group_.brushes;
    // This lets the palette search all its pages without building each one. A built page passes
    // every brush on, even none, so that its box can release its selection.
    if (!box_ && std::find(brushes.begin(), brushes.end(), brush) == brushes.end()) {
        return false;
    }
    loadContents();
    return box_->selectBrush(brush);
}

Brush* BrushPanel::getSelectedBrush() const
{
    if (box_) {
        return box_->getSelectedBrush();
    }
    // The same brush loadContents would select, so the answer does not change when the page is
    // built.
    return group_.brushes.empty() ? nullptr : group_.brushes.front();
}

void BrushPanel::selectFirstBrush()
{
    if (box_) {
        box_->selectFirstBrush();
    }
}

// Serves the list style, whose event travels up from the child; the icon grid offers its clicks
// itself. A row of -1 means no selection.
void BrushPanel::onListSelect(wxCommandEvent& event)
{
    const int row = event.GetSelection();
    if (row >= 0 && std::size_t(row) < group_.brushes.size()) {
        workbench().palettes().offerBrush(PaletteWindow::owning(this), group_.brushes[std::size_t(row)],
                                          group_.kind);
    }
}
