#pragma once
// The creature page: the creatures of a tileset and the spawn brush, with
// the spawn time of placed creatures and the radius of placed spawns. The
// radius is the brush size while the page is active.
#include "gui/core/creature_palette_rows.h"
#include "gui/palette_panel.h"

class wxChoice;
class wxListBox;
class wxSpinCtrl;
class wxToggleButton;

class CreaturePalettePanel : public PalettePanel {
public:
    explicit CreaturePalettePanel(wxWindow* parent);

    void selectFirstBrush() override;
    Brush* getSelectedBrush() const override;
    int getBrushSize() const override;
    bool selectBrush(Brush* brush) override;
    void updateBrushSize(BrushShape shape, int size) override;
    void activate() override;
    void refreshMapContents() override;

    wxChoice* tilesetChoice() const { return tilesetChoice_; }
    wxListBox* creatureList() const { return creatureList_; }
    wxToggleButton* creatureToggle() const { return creatureToggle_; }
    wxToggleButton* spawnToggle() const { return spawnToggle_; }
    wxSpinCtrl* spawnTimeField() const { return spawnTimeField_; }
    wxSpinCtrl* spawnSizeField() const { return spawnSizeField_; }

private:
    void buildControls();
    // The tileset choice above the creature list.
    void buildCreatureBox();
    // The spawn time and spawn size fields with the two toggles.
    void buildBrushBox();
    void bindEvents();
    // The controls show the page's state: the whole of it, or the list's
    // selection and the toggles only.
    void showTilesets();
    void showCreatures();
    void showToggles();
    // The page's own control changed: its palette comes to the front and
    // that palette's brush becomes current.
    void reselectFrontBrush();
    void onTilesetChosen();
    void onCreatureChosen(int row);
    void onSpawnSizeChanged();

    CreaturePaletteState state_;
    wxChoice* tilesetChoice_ = nullptr;
    wxListBox* creatureList_ = nullptr;
    wxToggleButton* creatureToggle_ = nullptr;
    wxToggleButton* spawnToggle_ = nullptr;
    wxSpinCtrl* spawnTimeField_ = nullptr;
    wxSpinCtrl* spawnSizeField_ = nullptr;
    // Set while a spawn size is passed on, whose broadcast comes back here.
    bool passingSpawnSize_ = false;
};
