#pragma once
// One map open for editing: it owns the Map, its undo history and its
// Selection, and refers to the editor's copy buffer. Every editing operation
// runs on a document.
#include "editing/action_queue.h"
#include "editing/selection.h"
#include "files/map_import.h"
#include "files/minimap_export.h"
#include "model/map.h"
#include "model/tile.h"

#include <memory>
#include <string>
#include <vector>

class CopyBuffer;
class GroundBrush;
struct BrushContext;
class wxFileName;

class MapDocument {
public:
    // Opens a map file, switching the loaded client release when the file
    // needs another one (every open map is closed first). Check isLoaded();
    // throws std::runtime_error when a map of the old release stays open.
    MapDocument(CopyBuffer& copyBuffer, const wxFileName& fileName);
    // A new, empty map "Untitled-N.otbm" of DEFAULT_CLIENT_VERSION; throws
    // std::runtime_error when a map of another release stays open or the
    // release cannot be loaded.
    explicit MapDocument(CopyBuffer& copyBuffer);
    ~MapDocument();
    MapDocument(const MapDocument&) = delete;
    MapDocument& operator=(const MapDocument&) = delete;

    bool isLoaded() const { return loaded_; }
    Map& getMap() { return map_; }
    const Map& getMap() const { return map_; }
    ActionQueue& getActionQueue() { return *actionQueue_; }
    Selection& getSelection() { return selection_; }
    CopyBuffer& getCopyBuffer() { return copyBuffer_; }

    // The ground brush an Alt stroke of a ground brush repaints.
    GroundBrush* getReplaceTarget() const { return replaceTarget_; }
    void setReplaceTarget(GroundBrush* brush) { replaceTarget_ = brush; }

    // One action as its own batch in the history (an empty one is dropped).
    void addAction(std::unique_ptr<Action> action, int delaySeconds);

    // Moves every selected thing to its position minus the offset as one
    // undo step, re-bordering the ring it left and the ring it reached.
    // Refused (false, nothing changed) when a destination would lie off the
    // map, a floor outside 0 to 15 included.
    bool moveSelection(const Position& offset);
    // Deletes the selected things as one undo step, the ring re-bordered.
    void deleteSelection();

    // Drawing with the brush state's current brush. Every stroke is one undo
    // step of kind draw, grouped with the strokes before it within two
    // seconds; positions off the map are skipped.
    //
    // The two-step path of the brushes that join their neighbours (ground,
    // eraser, table, carpet, door, wall): the painted tiles, then the ring
    // re-bordered or re-aligned from what the first step left in the map. An
    // erasing ground or eraser stroke appends the erased positions to the
    // ring. Any other brush paints the positions in one step.
    void applyBrushWithBorders(const BrushContext& context, const std::vector<Position>& painted,
                               std::vector<Position>& ring, bool alt, bool draw);
    // The positions in one step, without a ring (the optional-border tool
    // re-borders the tiles it marks).
    void applyBrush(const BrushContext& context, const std::vector<Position>& positions, bool alt, bool draw);
    // The one-position path of doodad, house-exit, waypoint, wall, spawn and
    // creature brushes; a doodad places the preview's contents there (and the
    // preview is filled again for the next placement). The parameter is the
    // modifier the brush reads (Shift or Alt).
    void applyBrushAt(const BrushContext& context, BaseMap& doodadPreview, const Position& position,
                      bool parameter, bool draw);
    // Re-borders every tile of the map, or re-picks every ground that has a
    // ground brush (keeping its action and unique id), in place under a load
    // bar: no undo step, the history is not touched, the map is marked as
    // changed.
    void borderizeMap();
    void randomizeMap();
    // The same for the selected tiles, as one undo step (kind 7 or 6); only
    // grounds of brushes that allow it are re-picked.
    void borderizeSelection();
    void randomizeSelection();

    // Merges another map file into this one (see MapImport): the selection
    // and the undo history are emptied once the file has loaded, since the
    // merge cannot be undone. False when the file did not load (it was
    // reported and the map is unchanged).
    bool importMap(const std::string& fileName, const MapImportOptions& options);
    // Writes one floor of the map as a minimap picture.
    MinimapExportResult exportMinimap(const std::string& fileName, int floor, bool showProgress) const;

    void drawAt(const BrushContext& context, BaseMap& doodadPreview, const Position& position, bool parameter)
    {
        applyBrushAt(context, doodadPreview, position, parameter, true);
    }
    void eraseAt(const BrushContext& context, BaseMap& doodadPreview, const Position& position, bool parameter)
    {
        applyBrushAt(context, doodadPreview, position, parameter, false);
    }

private:
    void open(const wxFileName& fileName);
    void createNew();
    // Makes the release current, closing the other maps first; false (with
    // the error shown) when it is not loaded afterwards.
    bool switchClientRelease(int releaseId);
    bool loadClientRelease(int releaseId);
    void restoreClientRelease(int releaseId);
    // The selected things of each selected tile lifted into holding tiles;
    // what stays behind is recorded in the action. The cells they were
    // lifted from come in the same order.
    struct LiftedSelection;
    LiftedSelection liftSelection(Action& removal, const Position& offset);
    void placeHeldTiles(Action& placing, RecordedTiles held,
                        const LargeList<TileCell*>& sources, const Position& offset);
    bool dragBordersAllowed() const;

    bool loaded_ = true;
    std::unique_ptr<ActionQueue> actionQueue_;
    CopyBuffer& copyBuffer_;
    GroundBrush* replaceTarget_ = nullptr;
    Map map_;
    // After the map: a pending selection step goes before the tiles' cells.
    Selection selection_;
};
