#pragma once
// What a tileset page asks of the box that lists its brushes, whether a grid
// of buttons or a list.
class Brush;
class TilesetGroup;
class wxWindow;

class BrushBox {
public:
    explicit BrushBox(const TilesetGroup& group) : group_(group) {}
    virtual ~BrushBox() = default;

    virtual wxWindow* getWindow() = 0;
    virtual void selectFirstBrush() = 0;
    virtual Brush* getSelectedBrush() const = 0;
    // False when the box does not list the brush; none selects nothing.
    virtual bool selectBrush(const Brush* brush) = 0;

protected:
    const TilesetGroup& group_;
};
