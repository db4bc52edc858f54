#pragma once
// The terrain, doodad, item and RAW pages: a choice of tilesets, each a page
// of the brushes of its group of the page's kind, and the tool panels below.
// A tool chosen on a tileset page comes back when that page is entered again.
#include "gui/palette_panel.h"

#include <map>
#include <string>

class BrushPanel;
class wxBookCtrlEvent;
class wxChoicebook;

class BrushPalettePanel : public PalettePanel {
public:
    BrushPalettePanel(wxWindow* parent, PaletteKind kind);

    // Every tileset page takes the style of the setting's text.
    void setViewStyle(const std::string& text);

    void invalidateContents() override;
    void loadCurrentContents() override;
    void loadAllContents() override;
    void selectFirstBrush() override;
    Brush* getSelectedBrush() const override;
    bool selectBrush(Brush* brush) override;
    void activate() override;

    wxChoicebook* tilesetBook() const { return tilesetBook_; }

private:
    BrushPanel* currentTilesetPage() const;
    BrushPanel* tilesetPage(std::size_t index) const;
    void selectToolBrush(Brush* brush);
    void onSwitchingPage(wxBookCtrlEvent& event);
    void onPageChanged(wxBookCtrlEvent& event);

    wxChoicebook* tilesetBook_;
    // The tool last chosen while a tileset page was shown.
    std::map<BrushPanel*, Brush*> rememberedTools_;
};
