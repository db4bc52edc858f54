#pragma once
// Draws one frame of a map view in a fixed order of passes: the floors with
// their tiles and previews, the dragged selection, the ghost of the floor
// above, the selection box, the brush indicator, the in-game box and the
// grid. Built for one paint; it changes nothing of the map or the canvas.
#include "view/core/draw_target.h"
#include "view/core/map_scene.h"
#include "view/core/render_bounds.h"
#include "view/core/render_options.h"
#include "view/core/tile_colour_chunks.h"

#include <cstdint>
#include <vector>

class BaseMap;
class FloorBlock;
class FloorBlockDrawings;
class FloorBlockRecorder;
class GameSprite;
class Item;
class SpriteStore;
class TileCell;
class TextureRequest;
struct KeptSquare;
class TilePicture;
struct Outfit;

class MapRenderer {
public:
    MapRenderer(DrawTarget& target, SpriteStore& sprites, const BaseMap& map, const MapScene& scene,
                const RenderOptions& options);

    void renderFrame();
    // The tiles the in-game box and the grid cover (after renderFrame).
    const RenderBounds& bounds() const { return bounds_; }
    // The cells of the map's floors the frame walked (after renderFrame):
    // none for a layer the target kept from the last frame.
    long cellsWalked() const { return cellsWalked_; }

private:
    void drawMap();
    // The cells of the floor inside the bounds, by whole 4 x 4 leaves of the
    // index; absent leaves and floors are skipped without creating anything.
    template <typename Visit>
    void forEachCell(int floor, Visit visit);
    // The floor's blocks of the leaves from the node at (firstX, firstY)
    // (its low bits cleared) up to those at lastX, lastY.
    template <typename Visit>
    void forEachFloorBlock(int floor, int firstX, int lastX, int firstY, int lastY, Visit visit) const;
    // The cells of the floor from (left, top) to before (right, bottom),
    // counted in walked.
    template <typename Visit>
    void forEachCellWithin(int floor, int left, int top, int right, int bottom, long& walked, Visit visit) const;
    // The tiles of the pasted or previewed map under the map positions from
    // (startX, startY) to (endX, endY), with the map position they are shown at.
    template <typename Visit>
    void forEachPreviewTile(int floor, int startX, int startY, int endX, int endY, Visit visit) const;
    // The floor's cells as forEachCell walks them, each block from what the
    // target kept of it when it has that, else drawn and kept: the blocks
    // to draw are recorded side by side on the cores, then laid in order.
    void drawKeptCells(FloorBlockDrawings& kept, int floor);
    // The block's cells into the squares, the textures they need into the
    // requests. Reads the map and nothing else.
    void recordFloorBlock(const FloorBlock& block, bool withItems, std::vector<KeptSquare>& squares,
                          std::vector<TextureRequest>& requests) const;
    void drawTileCell(const TileCell& cell);
    // With or without the items and the creature; what the zoom hides of
    // them marked as such in the recorder when one takes the drawing down.
    void drawTileCell(const TileCell& cell, bool withItems);
    // The waypoint, house-exit and spawn markers of a cell at its place.
    bool hasMarkers(const TileCell& cell) const;
    void drawMarkers(const TileCell& cell, int cellX, int cellY);
    void drawPreview(int floor);
    // The map pass of a view zoomed out to tiles of a pixel or two: one
    // colour per tile, floors, shade and previews composed into one picture,
    // the markers over it.
    void drawMapAsColours();
    // The same from the pictures the target keeps, making only those whose
    // inputs changed.
    void drawMapAsKeptColours(TileColourChunks& chunks);
    // A chunk's picture made afresh, with its markers and the cells walked
    // for it; it reads the map and nothing else, so that chunks may be made
    // side by side.
    struct MadeColourChunk {
        TilePicture picture{0, 0, 0, 0};
        std::vector<Position> marked;
        long cellsWalked = 0;
    };
    MadeColourChunk colourChunk(int column, int row, const std::vector<FloorPass>& passes) const;
    // How many tiles beyond a marker's cell its sprite reaches up and left.
    int markerReachTiles() const;
    void drawHigherFloorGhostAsColours();
    // x and y carry the elevation from item to item of one tile. The tile
    // (none for a dragged item over empty ground) gives the hook direction,
    // patternX and patternY the pattern.
    void drawItem(int& x, int& y, const Tile* tile, int patternX, int patternY, const Item& item, bool ephemeral,
                  Rgba colour);
    void drawDraggingShadow();
    void drawHigherFloorGhost();
    void drawSelectionBox();
    void drawBrushIndicator();
    void drawIngameBox();
    void drawGrid();

    void drawFlatSquare(int x, int y, Rgba colour);
    // A square of the requested texture, or while a floor block is
    // recorded, of the request.
    void drawTexture(const TextureRequest& request, int x, int y, Rgba colour);
    void drawItemTypeSprite(int x, int y, std::uint16_t itemId, Rgba colour);
    void drawSpriteParts(int x, int y, GameSprite& sprite, Rgba colour);
    void drawOutfit(int x, int y, const Outfit& outfit, Rgba colour);
    bool itemsHidden(bool fromZoomTen) const;

    // Where the drawing goes: the frame's target, or while a floor block is
    // drawn to be kept, its recorder.
    DrawTarget* target_;
    // While a floor block is drawn to be kept, the target.
    FloorBlockRecorder* recorder_ = nullptr;
    SpriteStore& sprites_;
    const BaseMap& map_;
    const MapScene& scene_;
    const ViewGeometry& view_;
    RenderOptions options_;
    RenderBounds bounds_;
    long cellsWalked_ = 0;
};
