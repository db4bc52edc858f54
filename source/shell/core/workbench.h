#pragma once
// The Workbench: the one global editor state. It owns separate parts (the
// front-end seam, the open maps, the brush state, the hotkeys, the minimap,
// the palettes) and ties them together at a release switch and at shut-down.
// Its front end is the reporter of the libraries below it, installed while
// it lives.
#include "model/render_lock.h"
#include "shell/core/brush_state.h"
#include "shell/core/edit_mode.h"
#include "shell/core/front_end_reporter.h"
#include "shell/core/minimap.h"
#include "shell/core/numeric_hotkeys.h"
#include "shell/core/open_maps.h"
#include "shell/core/palette_list.h"

#include <memory>
#include <string>
#include <vector>

class BaseMap;
class CopyBuffer;
class MapDocument;
class MinimapPane;
class ReleaseMaterials;
class SpriteStore;

class Workbench {
public:
    Workbench();
    ~Workbench();
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    // The parts; a window or a core function is handed the one it uses.
    FrontEndReporter& frontEnd() { return frontEnd_; }
    OpenMaps& maps() { return maps_; }
    const OpenMaps& maps() const { return maps_; }
    NumericHotkeys& hotkeys() { return hotkeys_; }
    Minimap& minimap() { return minimap_; }
    BrushState& brush() { return brush_; }
    const BrushState& brush() const { return brush_; }
    // The palette windows, the active one in front.
    PaletteList& palettes() { return palettes_; }
    // Everything drawable of the loaded client release and the editor's own
    // pictures; lives as long as the Workbench.
    SpriteStore& spriteStore() { return *spriteStore_; }
    CopyBuffer& getCopyBuffer() { return *copyBuffer_; }

    // Makes the release's data current (see loadClientRelease in the files
    // library): the release every document of a map needs. The palettes and
    // the minimap of the release that goes are taken down, and put up again
    // for the new one.
    bool loadClientRelease(int releaseId, std::string& error, std::vector<std::string>& warnings, bool force);
    // The shut-down sequence: every map closed (a Cancel to a save question
    // stops it and gives false), then the client data unloaded and the recent
    // files, client folders and settings written, in that order.
    bool shutDownEditor();

    // Menu accelerators fire only while enabled (a text field that takes
    // every key turns them off while it has the focus).
    bool acceleratorsEnabled() const { return acceleratorsEnabled_; }
    void enableAccelerators() { acceleratorsEnabled_ = true; }
    void disableAccelerators() { acceleratorsEnabled_ = false; }

private:
    FrontEndReporter frontEnd_;
    bool acceleratorsEnabled_ = true;
    std::unique_ptr<SpriteStore> spriteStore_;
    std::unique_ptr<CopyBuffer> copyBuffer_;
    // The brush state comes before the maps, whose new tabs start in its
    // edit mode.
    BrushState brush_;
    OpenMaps maps_;
    PaletteList palettes_;
    NumericHotkeys hotkeys_;
    Minimap minimap_;
    // Loads and unloads the brushes and tilesets with each client release.
    std::unique_ptr<ReleaseMaterials> releaseMaterials_;
};

// The single Workbench of the process.
Workbench& workbench();
