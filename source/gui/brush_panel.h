#pragma once
// One tileset page of a brush page: the brushes of one tileset's group in a
// box of the page's view style, built when it is first needed.
#include "gui/core/palette_view_style.h"

#include <wx/panel.h>

#include <string>

class Brush;
class BrushBox;
class TilesetGroup;

class BrushPanel : public wxPanel {
public:
    BrushPanel(wxWindow* parent, const TilesetGroup& group);

    // A style that differs from the present one drops the box; the next
    // load builds the new one.
    void setViewStyle(const std::string& text);
    // Builds the box and selects its first brush; nothing when built.
    void loadContents();
    // Drops the box; the style stays.
    void invalidateContents();
    bool isLoaded() const { return box_ != nullptr; }
    // None selects nothing. An unbuilt page is built only when its group
    // holds the brush.
    bool selectBrush(const Brush* brush);
    // The box's brush; unbuilt, the group's first.
    Brush* getSelectedBrush() const;
    void selectFirstBrush();

    const TilesetGroup& group() const { return group_; }
    BrushBox* box() const { return box_; }

private:
    void onListSelect(wxCommandEvent& event);

    const TilesetGroup& group_;
    // A child window of the page; none until built.
    BrushBox* box_ = nullptr;
    PaletteViewStyle style_ = PaletteViewStyle::ListBox;
};
