/*
 * Draws one frame of the map view into a DrawTarget. renderFrame lays down the map floor by floor,
 * then the overlays on top of it. The floors are drawn as sprites, either cell by cell or from
 * kept drawings of floor blocks, or as one colour per tile in wide views, either in a single
 * picture or in kept chunks. The drawing paths share bounds_, which grows once per floor pass and
 * is read by later overlays, so every path has to grow it equally often. Work spread over the
 * cores writes to places of its own and is gathered afterwards in a fixed order.
 */
#include "view/core/map_renderer.h"

#include "files/game_sprite.h"
#include "files/normal_image.h"
#include "files/sprite_store.h"
#include "model/base_map.h"
#include "model/item_type_table.h"
#include "model/tile.h"
#include "model/work_on_cores.h"
#include "view/core/floor_block_drawings.h"
#include "view/core/map_layer_inputs.h"
#include "view/core/texture_request.h"
#include "view/core/tile_colour_chunks.h"
#include "view/core/tile_colours.h"
#include "view/core/tile_tint.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Server ids of the item sprites that mark waypoints, house exits and spawns.
constexpr std::uint16_t waypointMarkerId = 1397;
constexpr std::uint16_t houseExitMarkerId = 2019;
constexpr std::uint16_t spawnMarkerId = 1507;
// Client ids drawn as coloured squares (unless the look is the game's).
constexpr std::uint16_t yellowSquareClientId = 459;
constexpr std::uint16_t redSquareClientId = 460;

constexpr Rgba white{255, 255, 255, 255};
// For items that are not on the map at that place: those of the preview and those being dragged.
constexpr Rgba shadow{160, 160, 160, 160};
constexpr Rgba halfBlack{0, 0, 0, 128};

// The picture of a stack by its count: 1, 2, 3, 4, 5 to 9, 10 to 24, 25 to
// 49, 50 and more.
int stackPicture(int count)
{
    // Counts of 0 and below share the first picture. For example 4 gives 3, 9 gives 4, 24 gives 5
    // and 50 gives 7.
    if (count <= 1) {
        return 0;
    }
    if (count <= 4) {
        return count - 1;
    }
    if (count < 10) {
        return 4;
    }
    if (count < 25) {
        return 5;
    }
    return count < 50 ? 6 : 7;
}

// Darkens without making the colour more transparent: 255 becomes 127, and the alpha stays.
Rgba halved(Rgba colour)
{
    return {std::uint8_t(colour.red / 2), std::uint8_t(colour.green / 2), std::uint8_t(colour.blue / 2), colour.alpha};
}

Rgba withAlpha(Rgba colour, std::uint8_t alpha)
{
    colour.alpha = alpha;
    return colour;
}

bool isOneTile(const GameSprite& sprite)
{
    return sprite.width == 1 && sprite.height == 1;
}

// Rounds down for negative values too, where plain division rounds towards 0: -1 by 32 gives -1,
// not 0, and -33 gives -2. The divisor must be positive.
int floorDivided(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The index's leaves cover positions 0 to 65535; a lookup beyond them would
// find the leaf of a position on the other side of the map.
constexpr int mapSide = 65536;

} // namespace

// The bounds are computed here once and only grow while drawing, so a renderer is meant for a
// single frame.
MapRenderer::MapRenderer(DrawTarget& target, SpriteStore& sprites, const BaseMap& map, const MapScene& scene,
                         const RenderOptions& options)
    : target_(&target), sprites_(sprites), map_(map), scene_(scene), view_(scene.view), options_(options),
      bounds_(computeRenderBounds(scene.view, options.allFloors))
{
}

// The order is the stacking order. The overlays also have to follow drawMap because they use the
// bounds as its floor passes leave them.
void MapRenderer::renderFrame()
{
    target_->beginFrame(view_.width, view_.height, view_.zoom);
    drawMap();
    drawDraggingShadow();
    drawHigherFloorGhost();
    if (options_.boxSelecting) {
        drawSelectionBox();
    }
    drawBrushIndicator();
    drawIngameBox();
    if (options_.grid) {
        drawGrid();
    }
    target_->endFrame();
}

// The two limits differ only at a zoom of exactly 10, where the items of the map are already
// hidden but those of the preview and the ghost still show.
bool MapRenderer::itemsHidden(bool fromZoomTen) const
{
    return options_.hideItemsWhenZoomed && (fromZoomTen ? view_.zoom >= 10 : view_.zoom > 10);
}

void MapRenderer::drawMap()
{
    if (drawsTilesAsColours(view_)) {
        drawMapAsColours();
        return;
    }
    const std::uint64_t contentInputs = mapContentInputs(map_, scene_, options_, sprites_);
    // When the target answers false, the passes below draw nothing and only grow the bounds.
    const bool drawsLayer = target_->beginMapLayer(view_.scrollX, view_.scrollY,
                                                   mapLayerInputs(map_, scene_, options_, sprites_), contentInputs);
    // Null when the target keeps no drawings; the cells are then drawn one by one.
    FloorBlockDrawings* kept = drawsLayer ? target_->floorBlockDrawings() : nullptr;
    if (kept) {
        kept->beginFrame(contentInputs, map_);
    }
    for (const FloorPass& pass : floorPasses(bounds_, view_.floor, options_.shade)) {
        if (!drawsLayer) {
            // The bounds still grow as the passes go: what is drawn over
            // the layer depends on them.
            bounds_.grow();
            continue;
        }
        // Darkens what the earlier passes drew, so it must come before the tiles of this one.
        if (pass.shadeFirst) {
            target_->flatRectangle(0, 0, int(view_.width * view_.zoom), int(view_.height * view_.zoom), halfBlack);
        }
        if (kept && pass.drawsTiles) {
            drawKeptCells(*kept, pass.floor);
        } else if (pass.drawsTiles) {
            forEachCell(pass.floor, [this](const TileCell& cell) { drawTileCell(cell); });
        }
        // Drawn within the pass, so that the tiles of later floors cover the preview of this one.
        drawPreview(pass.floor);
        bounds_.grow();
    }
    target_->endMapLayer(cellsWalked_);
}

// Paints each tile as one colour into a picture that covers the view, and hands it over in one
// piece after the last floor. With a target that keeps chunks, that work goes to
// drawMapAsKeptColours.
void MapRenderer::drawMapAsColours()
{
    if (TileColourChunks* chunks = target_->tileColourChunks()) {
        drawMapAsKeptColours(*chunks);
        return;
    }
    TilePicture picture(view_, true);
    std::vector<const TileCell*> marked;
    for (const FloorPass& pass : floorPasses(bounds_, view_.floor, options_.shade)) {
        if (pass.shadeFirst) {
            picture.shade();
        }
        if (pass.drawsTiles) {
            forEachCell(pass.floor, [&](const TileCell& cell) {
                if (const Tile* tile = cell.tile.get()) {
                    picture.paint(view_, cell.x, cell.y, cell.z,
                                  tileColour(*tile, options_, scene_.currentHouseId));
                    if (!options_.onlyTileFlags && hasMarkers(cell)) {
                        marked.push_back(&cell);
                    }
                }
            });
        }
        if (scene_.secondaryMap && !options_.hideExtras) {
            forEachPreviewTile(pass.floor, bounds_.startX, bounds_.startY, bounds_.endX, bounds_.endY,
                               [&](int x, int y, const Tile& tile) {
                                   picture.paint(view_, x, y, pass.floor,
                                                 previewColour(tile, options_, scene_.currentHouseId));
                               });
        }
        bounds_.grow();
    }
    if (!picture.empty()) {
        target_->colourPicture(picture.paintedLeft(), picture.paintedTop(), picture.painted());
    }
    // The markers stay what one looks for in a wide view: over the picture.
    for (const TileCell* cell : marked) {
        drawMarkers(*cell, view_.screenX(cell->x, cell->z), view_.screenY(cell->y, cell->z));
    }
}

// Divides the view into square chunks counted from the origin of the map rather than from the
// window's corner. Scrolling thus only moves the kept pictures, and only stale chunks are painted
// again.
void MapRenderer::drawMapAsKeptColours(TileColourChunks& chunks)
{
    const std::vector<FloorPass> passes = floorPasses(bounds_, view_.floor, options_.shade);
    const std::uint64_t inputs = mapContentInputs(map_, scene_, options_, sprites_);
    constexpr int size = TileColourChunks::chunkTiles;
    // The screen tiles of the view, and beyond its right and bottom edges
    // those whose markers still reach into it.
    const int reach = markerReachTiles();
    // Rounded down because the scroll can be negative: at -40 the first column is -2, which covers
    // the pixels -64 to -33.
    const int column0 = floorDivided(view_.scrollX, 32), row0 = floorDivided(view_.scrollY, 32);
    const int column1 = column0 + int(std::ceil(view_.width * view_.zoom / 32)) + reach;
    const int row1 = row0 + int(std::ceil(view_.height * view_.zoom / 32)) + reach;
    chunks.nextFrame(map_);
    // The floors and their shifts in whole tiles, worked out as colourChunk does, so that
    // staleness is judged by what would be painted.
    std::vector<TileColourChunks::FloorShift> floors;
    for (const FloorPass& pass : passes) {
        if (pass.drawsTiles) {
            floors.push_back({pass.floor, view_.floorOffset(pass.floor) / 32});
        }
    }
    struct Shown {
        int column;
        int row;
        TileColourChunks::Chunk* chunk;
    };
    std::vector<Shown> shown;
    std::vector<Shown> unmade;
    for (int column = floorDivided(column0, size); column <= floorDivided(column1, size); ++column) {
        for (int row = floorDivided(row0, size); row <= floorDivided(row1, size); ++row) {
            // The address is held until the pictures are shown, so chunks already asked for must
            // stay in place while others are added.
            TileColourChunks::Chunk& chunk = chunks.chunk(column, row);
            shown.push_back({column, row, &chunk});
            if (chunks.stale(chunk, column, row, inputs, floors)) {
                unmade.push_back(shown.back());
            }
        }
    }
    // Each chunk is made of its own tiles alone: the cores share them.
    std::vector<MadeColourChunk> made(unmade.size());
    // The results have one slot per task, sized beforehand, so no task touches another's.
    // Replacing the chunks and adding up the counts waits until all are done.
    forEachTaskOnCores(unmade.size(),
                       [&](std::size_t i) { made[i] = colourChunk(unmade[i].column, unmade[i].row, passes); });
    for (std::size_t i = 0; i < unmade.size(); ++i) {
        chunks.replace(*unmade[i].chunk, std::move(made[i].picture), std::move(made[i].marked), inputs);
        cellsWalked_ += made[i].cellsWalked;
    }
    std::vector<Position> marked;
    for (const Shown& each : shown) {
        const TilePicture& picture = each.chunk->picture;
        if (!picture.empty()) {
            // Column in the upper half, row in the lower. Going through 32 unsigned bits keeps the
            // sign of a negative row out of the column: column 1, row -1 gives 0x00000001FFFFFFFF.
            const std::uint64_t key = std::uint64_t(std::uint32_t(each.column)) << 32 | std::uint32_t(each.row);
            target_->keptColourPicture(picture.left() - view_.scrollX, picture.top() - view_.scrollY, picture.image(),
                                      key, each.chunk->version);
        }
        marked.insert(marked.end(), each.chunk->marked.begin(), each.chunk->marked.end());
    }
    // Grows the bounds as often as the other paths do, so the overlays find the same range
    // whichever way the map was drawn.
    for (std::size_t i = 0; i < passes.size(); ++i) {
        bounds_.grow();
    }
    // Over the pictures, in the order the floors and the leaves of the index
    // are walked, as a frame drawn whole would lay them.
    auto walkOrder = [](const Position& p) { return std::tuple(-p.z, p.x >> 2, p.y >> 2, p.x & 3, p.y & 3); };
    // The markers were gathered chunk by chunk and need sorting. The negated z puts deeper floors
    // first, then come the leaf and the place inside it: 5, 9, 7 gives -7, 1, 2, 1, 1 and precedes
    // 4, 12, 7 with -7, 1, 3, 0, 0.
    std::sort(marked.begin(), marked.end(),
              [&](const Position& a, const Position& b) { return walkOrder(a) < walkOrder(b); });
    for (const Position& position : marked) {
        // The chunks keep positions rather than pointers, so the cell is looked up anew, and a
        // position without one is passed over.
        if (const TileCell* cell = map_.getTileCell(position)) {
            drawMarkers(*cell, view_.screenX(position.x, position.z), view_.screenY(position.y, position.z));
        }
    }
}

// Runs on several cores at once, so it changes no member: the picture, the markers and the count
// of cells all go into the result.
MapRenderer::MadeColourChunk MapRenderer::colourChunk(int column, int row, const std::vector<FloorPass>& passes) const
{
    constexpr int size = TileColourChunks::chunkTiles;
    MadeColourChunk made;
    TilePicture& picture = made.picture;
    picture = TilePicture(column * size, row * size, size, size);
    std::vector<Position>& marked = made.marked;
    for (const FloorPass& pass : passes) {
        if (pass.shadeFirst) {
            picture.shade();
        }
        // The tiles of the floor that land on the chunk's screen tiles.
        const int shift = view_.floorOffset(pass.floor) / 32;
        // A shift of 2 puts tile 10 on screen tile 12, so the shift is taken off the chunk's
        // screen tiles to get the tiles of the floor.
        const int left = column * size - shift, top = row * size - shift;
        if (pass.drawsTiles) {
            forEachCellWithin(pass.floor, left, top, left + size, top + size, made.cellsWalked, [&](const TileCell& cell) {
                if (const Tile* tile = cell.tile.get()) {
                    picture.paint(view_, cell.x, cell.y, cell.z, tileColour(*tile, options_, scene_.currentHouseId));
                    if (!options_.onlyTileFlags && hasMarkers(cell)) {
                        marked.emplace_back(cell.x, cell.y, cell.z);
                    }
                }
            });
        }
        if (scene_.secondaryMap && !options_.hideExtras) {
            // The ends are inclusive here but exclusive in forEachCellWithin, hence the -1.
            forEachPreviewTile(pass.floor, left, top, left + size - 1, top + size - 1,
                               [&](int x, int y, const Tile& tile) {
                                   picture.paint(view_, x, y, pass.floor,
                                                 previewColour(tile, options_, scene_.currentHouseId));
                               });
        }
    }
    return made;
}

// The squares of a sprite extend left and up from its tile, so a marker to the right of the view
// or below it can still show. The result is how many tiles further to look.
int MapRenderer::markerReachTiles() const
{
    int reach = 0;
    for (const std::uint16_t id : {waypointMarkerId, houseExitMarkerId, spawnMarkerId}) {
        if (const GameSprite* sprite = itemTypes().getItemType(id).sprite) {
            // A sprite two squares wide with an offset of 8 reaches 8 + 32 = 40 pixels, which
            // rounds up to 2 tiles. One square without offset reaches 0.
            const int pixels = std::max(sprite->drawOffsetX + 32 * (sprite->width - 1),
                                        sprite->drawOffsetY + 32 * (sprite->height - 1));
            reach = std::max(reach, (pixels + 31) / 32);
        }
    }
    return reach;
}

// Visits whole blocks of 4 by 4 cells, with inclusive limits. The first position is rounded down
// to a multiple of 4, as 5 to 4, so cells outside the range come along; a caller that needs exact
// limits must filter. Places without a leaf or without this floor are skipped.
template <typename Visit>
void MapRenderer::forEachFloorBlock(int floor, int firstX, int lastX, int firstY, int lastY, Visit visit) const
{
    for (int nodeX = firstX & ~3; nodeX <= lastX; nodeX += 4) {
        for (int nodeY = firstY & ~3; nodeY <= lastY; nodeY += 4) {
            const QTreeNode* leaf = map_.getLeaf(nodeX, nodeY);
            if (const FloorBlock* block = leaf ? leaf->floorBlock(floor) : nullptr) {
                visit(*block);
            }
        }
    }
}

template <typename Visit>
void MapRenderer::forEachCell(int floor, Visit visit)
{
    // Goes one leaf beyond the one that holds the end: an end of 10 lies in the leaf at 8, and the
    // leaf at 12 is walked too.
    forEachFloorBlock(floor, bounds_.startX, (bounds_.endX & ~3) + 4, bounds_.startY, (bounds_.endY & ~3) + 4,
                      [&](const FloorBlock& block) {
                          for (int dx = 0; dx < 4; ++dx) {
                              for (int dy = 0; dy < 4; ++dy) {
                                  // The cells of a block lie column by column: dx 2 and dy 3 give
                                  // index 11.
                                  visit(block.cell(dx << 2 | dy));
                              }
                          }
                          cellsWalked_ += floorBlockCells;
                      });
}

// Works in three stages: find the kept squares of each block, record the missing ones on the
// cores, then hand all of them to the target in walking order. The last stage stays on the calling
// thread, so the drawing order does not depend on which task finishes first.
void MapRenderer::drawKeptCells(FloorBlockDrawings& kept, int floor)
{
    const bool withItems = !itemsHidden(true);
    struct Unrecorded {
        std::size_t shown;
        const FloorBlock* block;
        std::vector<KeptSquare>* squares;
    };
    std::vector<const std::vector<KeptSquare>*> shown;
    std::vector<Unrecorded> unrecorded;
    for (int nodeX = bounds_.startX & ~3; nodeX <= (bounds_.endX & ~3) + 4; nodeX += 4) {
        for (int nodeY = bounds_.startY & ~3; nodeY <= (bounds_.endY & ~3) + 4; nodeY += 4) {
            const std::vector<KeptSquare>* squares = kept.find(nodeX, nodeY, floor, withItems);
            if (!squares) {
                // A place without a block gets an entry too, an empty one, so that a later find
                // can answer for it. The reference is used after further calls of keep, so the
                // kept lists must not move.
                std::vector<KeptSquare>& drawn = kept.keep(nodeX, nodeY, floor, withItems);
                const QTreeNode* leaf = map_.getLeaf(nodeX, nodeY);
                if (const FloorBlock* block = leaf ? leaf->floorBlock(floor) : nullptr) {
                    // The size is the index this block's list is about to take in shown; the last
                    // loop uses it to recognise the block.
                    unrecorded.push_back({shown.size(), block, &drawn});
                }
                squares = &drawn;
            }
            shown.push_back(squares);
        }
    }
    // A task of a few blocks is worth a thread; the requests of its blocks
    // follow one another.
    constexpr std::size_t blocksPerTask = 32;
    // Rounded up: 33 blocks make 2 tasks, and none make 0.
    const std::size_t tasks = (unrecorded.size() + blocksPerTask - 1) / blocksPerTask;
    std::vector<std::vector<TextureRequest>>& requests = kept.requestLists();
    // The lists only ever grow in number, so those past the current tasks may hold requests of an
    // earlier frame. That is why the count is passed on to preparePictures.
    if (requests.size() < tasks) {
        requests.resize(tasks);
    }
    forEachTaskOnCores(tasks, [&](std::size_t task) {
        // Filled apart from the others: the lists of the tasks lie side by side.
        std::vector<TextureRequest> taskRequests = std::move(requests[task]);
        taskRequests.clear();
        const std::size_t end = std::min(unrecorded.size(), (task + 1) * blocksPerTask);
        for (std::size_t i = task * blocksPerTask; i < end; ++i) {
            recordFloorBlock(*unrecorded[i].block, withItems, *unrecorded[i].squares, taskRequests);
        }
        requests[task] = std::move(taskRequests);
    });
    cellsWalked_ += long(unrecorded.size()) * floorBlockCells;
    preparePictures(requests, tasks);
    std::size_t next = 0, taken = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The unrecorded blocks are in the same order as the shown ones, so a single running index
        // finds them.
        const bool recorded = next < unrecorded.size() && unrecorded[next].shown == i;
        if (recorded) {
            // Blocks of one task share a request list, and taken is how far into it the earlier
            // ones came. Each new list starts at 0 again, as at block 32, the first of the second
            // task.
            taken = nameTextures(*unrecorded[next].squares, requests[next / blocksPerTask],
                                 next % blocksPerTask == 0 ? 0 : taken);
            ++next;
        }
        target_->keptSquares(*shown[i], withItems, recorded, view_.scrollX, view_.scrollY);
    }
}

// Runs on several cores at once. Drawing through a copy of the renderer leaves this one's target
// and recorder untouched, and gives each block its own.
void MapRenderer::recordFloorBlock(const FloorBlock& block, bool withItems, std::vector<KeptSquare>& squares,
                                   std::vector<TextureRequest>& requests) const
{
    FloorBlockRecorder recorder(view_.scrollX, view_.scrollY, squares, requests);
    // A renderer of the block's own, drawing into its recorder.
    MapRenderer recording(*this);
    // Both are needed: flat squares go through the target, while textured ones go to the recorder
    // as requests instead of asking for a texture.
    recording.target_ = &recorder;
    recording.recorder_ = &recorder;
    for (int dx = 0; dx < 4; ++dx) {
        for (int dy = 0; dy < 4; ++dy) {
            recording.drawTileCell(block.cell(dx << 2 | dy), withItems);
        }
    }
}

// Visits exactly the cells from left and top up to, but not including, right and bottom. The count
// goes to the caller's variable because tasks running side by side must not share the member.
template <typename Visit>
void MapRenderer::forEachCellWithin(int floor, int left, int top, int right, int bottom, long& walked,
                                    Visit visit) const
{
    // A range wholly outside the map becomes empty here, and the walk then visits nothing.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, mapSide);
    bottom = std::min(bottom, mapSide);
    forEachFloorBlock(floor, left, right - 1, top, bottom - 1, [&](const FloorBlock& block) {
        for (int dx = 0; dx < 4; ++dx) {
            for (int dy = 0; dy < 4; ++dy) {
                const TileCell& cell = block.cell(dx << 2 | dy);
                // A shifted chunk need not start at a block's edge. Without this test, cells of a
                // block on the border would be visited for both neighbouring chunks.
                if (cell.x >= left && cell.x < right && cell.y >= top && cell.y < bottom) {
                    visit(cell);
                    ++walked;
                }
            }
        }
    });
}

// Walks the places of the main map, ends included, and visits the tile of the secondary map that
// falls on each. Its origin lies under the mouse: with origin x 100 and the mouse at 50, place 52
// shows tile 102.
template <typename Visit>
void MapRenderer::forEachPreviewTile(int floor, int startX, int startY, int endX, int endY, Visit visit) const
{
    const BaseMap* secondary = scene_.secondaryMap;
    const Position& origin = scene_.secondaryOrigin;
    // Floors shift along with x and y: origin floor 7 seen from floor 6 puts floor 6 of the
    // secondary map on floor 5. Results outside 0 to 15 have no tiles.
    const int z = origin.z + floor - view_.floor;
    if (!secondary || z < 0 || z > 15) {
        return;
    }
    for (int x = startX; x <= endX; ++x) {
        for (int y = startY; y <= endY; ++y) {
            if (const Tile* tile =
                    secondary->getTileAt(origin.x + x - scene_.mouseTile.x, origin.y + y - scene_.mouseTile.y, z)) {
                visit(x, y, *tile);
            }
        }
    }
}

void MapRenderer::drawTileCell(const TileCell& cell)
{
    drawTileCell(cell, !itemsHidden(true));
}

void MapRenderer::drawTileCell(const TileCell& cell, bool withItems)
{
    const Tile* tile = cell.tile.get();
    if (!tile) {
        return;
    }
    int x = view_.screenX(cell.x, cell.z);
    int y = view_.screenY(cell.y, cell.z);
    // drawItem moves x and y up the stack, so the place of the cell itself is kept for the
    // markers.
    const int cellX = x, cellY = y;
    const Rgba tint = tileTint(*tile, options_, scene_.currentHouseId);
    // Leaves before the markers as well, which is why the colour paths gather none in this mode. A
    // white tint means there is nothing to show.
    if (options_.onlyTileFlags) {
        if (tint != white) {
            target_->flatRectangle(x, y, 32, 32, withAlpha(tint, 128));
        }
        return;
    }
    if (tile->ground) {
        drawItem(x, y, tile, cell.x, cell.y, *tile->ground, false, tint);
    }
    if (withItems) {
        // The flag is raised for just the part that withItems can leave out; the ground and the
        // markers are recorded without it.
        if (recorder_) {
            recorder_->hiddenWhenZoomed = true;
        }
        for (const Item* item : tile->items) {
            drawItem(x, y, tile, cell.x, cell.y, *item, false, item->isBorder() ? tint : white);
        }
        if (tile->creature && options_.creatures) {
            const std::uint8_t k = tile->creature->isSelected() && !options_.hideExtras ? 127 : 255;
            drawOutfit(x, y, tile->creature->getOutfit(), {k, k, k, 255});
        }
        if (recorder_) {
            recorder_->hiddenWhenZoomed = false;
        }
    }
    drawMarkers(cell, cellX, cellY);
}

// Has to agree with the conditions in drawMarkers, because the colour paths draw markers only for
// the cells picked here.
bool MapRenderer::hasMarkers(const TileCell& cell) const
{
    const HouseExitList* exits = cell.getHouseExits();
    return (options_.houses && (cell.getWaypointCount() > 0 || (exits && !exits->empty()))) ||
           (options_.spawns && cell.tile && cell.tile->spawn);
}

// Expects a cell that holds a tile, since the spawn is read from it.
void MapRenderer::drawMarkers(const TileCell& cell, int cellX, int cellY)
{
    const Tile* tile = cell.tile.get();
    if (options_.houses && cell.getWaypointCount() > 0) {
        drawItemTypeSprite(cellX, cellY, waypointMarkerId, {64, 64, 255, 255});
    }
    const HouseExitList* exits = cell.getHouseExits();
    if (options_.houses && exits && !exits->empty()) {
        // An exit can belong to several houses; it gets the lighter colour when the current house
        // is among them.
        const bool current = std::find(exits->begin(), exits->end(), scene_.currentHouseId) != exits->end();
        drawItemTypeSprite(cellX, cellY, houseExitMarkerId, current ? Rgba{64, 255, 255, 255} : Rgba{64, 64, 255, 255});
    }
    if (options_.spawns && tile->spawn) {
        drawItemTypeSprite(cellX, cellY, spawnMarkerId, tile->spawn->isSelected() ? Rgba{128, 128, 128, 255} : white);
    }
}

void MapRenderer::drawPreview(int floor)
{
    if (options_.hideExtras) {
        return;
    }
    forEachPreviewTile(floor, bounds_.startX, bounds_.startY, bounds_.endX, bounds_.endY,
                       [&](int x, int y, const Tile& tile) {
        int screenX = view_.screenX(x, floor);
        int screenY = view_.screenY(y, floor);
        const Rgba tint = withAlpha(previewTint(tile, options_, scene_.currentHouseId), 160);
        if (tile.ground) {
            // The pattern follows the tile's position in its own map, not the place where the
            // preview shows it.
            drawItem(screenX, screenY, &tile, tile.getX(), tile.getY(), *tile.ground, true, tint);
        }
        // Leaves only this tile's visit; the ground of the others is still drawn.
        if (itemsHidden(false)) {
            return;
        }
        for (const Item* item : tile.items) {
            drawItem(screenX, screenY, &tile, tile.getX(), tile.getY(), *item, true, item->isBorder() ? tint : shadow);
        }
        if (tile.creature && options_.creatures) {
            const std::uint8_t k = tile.creature->isSelected() ? 127 : 255;
            drawOutfit(screenX, screenY, tile.creature->getOutfit(), {k, k, k, 255});
        }
    });
}

// Draws one item and moves x and y by its height, so that the next item of the stack stands on it.
// Items that return early leave the position alone. Ephemeral items, from the preview or a drag,
// are not darkened as selected, not hidden by the items option and not made transparent.
void MapRenderer::drawItem(int& x, int& y, const Tile* tile, int patternX, int patternY, const Item& item,
                           bool ephemeral, Rgba colour)
{
    const ItemType& type = itemTypes().getItemType(item.getId());
    if (!options_.hideExtras && !ephemeral && item.isSelected()) {
        colour = halved(colour);
    }
    if (type.clientId == 0) {
        drawFlatSquare(x, y, {255, 0, 0, colour.alpha});
        return;
    }
    if (!options_.hideExtras && type.clientId == yellowSquareClientId) {
        // Two thirds of the alpha, dividing first: 255 gives 170 and 160 gives 106.
        drawFlatSquare(x, y, {colour.red, colour.green, 0, std::uint8_t(2 * (colour.alpha / 3))});
        return;
    }
    if (!options_.hideExtras && type.clientId == redSquareClientId) {
        drawFlatSquare(x, y, {colour.red, 0, 0, std::uint8_t(2 * (colour.alpha / 3))});
        return;
    }
    GameSprite* sprite = type.sprite;
    if (type.isMetaItem || !sprite || (!options_.items && !ephemeral && item.isPickupable())) {
        return;
    }
    // Taken before x and y move, as an item's height raises only what comes after it.
    const int drawX = x - sprite->drawOffsetX;
    const int drawY = y - sprite->drawOffsetY;
    x -= sprite->drawHeight;
    y -= sprite->drawHeight;

    // Repeats the pattern across the map: at position 10 a pattern of 4 shows part 2. The lower
    // limit of 1 avoids a division by 0.
    int px = patternX % std::max<int>(sprite->patternX, 1);
    const int py = patternY % std::max<int>(sprite->patternY, 1);
    // Stays -1 for items whose picture does not depend on a subtype or count.
    int subtype = -1;
    if (type.isSplash() || type.isFluidContainer()) {
        subtype = item.getSubtype();
    } else if (type.isHangable) {
        // A hangable item takes its picture from the tile it hangs on instead of from its
        // position. The tile can be null when an item is dragged over an empty place.
        px = !tile ? 0 : tile->hasProperty(5) ? 2 : tile->hasProperty(6) ? 1 : 0;
    } else if (type.stackable) {
        subtype = stackPicture(item.getSubtype());
    }
    if (options_.transparentItems && !ephemeral) {
        // Ground and borders of one tile, and splashes, keep their alpha; everything else is
        // halved, from 255 to 127.
        const bool keepsAlpha = (type.isGroundTile() && isOneTile(*sprite)) || type.isSplash() ||
                                (type.isBorder && isOneTile(*sprite));
        if (!keepsAlpha) {
            colour.alpha /= 2;
        }
    }
    for (int w = 0; w < sprite->width; ++w) {
        for (int h = 0; h < sprite->height; ++h) {
            for (int layer = 0; layer < sprite->layers; ++layer) {
                if (GameSprite::NormalImage* picture = sprite->pictureAt(subtype, w, h, layer, px, py)) {
                    // The further squares of a large sprite lie to the left of the tile and above
                    // it.
                    drawTexture(TextureRequest(*picture), drawX - 32 * w, drawY - 32 * h, colour);
                }
            }
        }
    }
}

// Shows the selected things where a drop would put them. It runs after all floors are drawn, so
// the shadow lies over the map even when it belongs to a lower floor.
void MapRenderer::drawDraggingShadow()
{
    if (scene_.selectionStepOpen || !scene_.selectionDragging || options_.hideExtras) {
        return;
    }
    const Position offset(scene_.mouseTile.x - scene_.dragStart.x, scene_.mouseTile.y - scene_.dragStart.y,
                          view_.floor - scene_.dragStart.z);
    if (offset == Position(0, 0, 0)) {
        return;
    }
    for (const Tile* tile : scene_.selectedTiles) {
        const Position from = tile->getPosition();
        const Position to(from.x + offset.x, from.y + offset.y, from.z + offset.z);
        // Starts one tile early, because large sprites reach left and up: with a start of 100,
        // column 99 passes and 98 does not.
        if (to.z < 0 || to.z > 15 || !(bounds_.startX < to.x + 2 && to.x < bounds_.endX) ||
            !(bounds_.startY < to.y + 2 && to.y < bounds_.endY)) {
            continue;
        }
        int x = view_.screenX(to.x, to.z);
        int y = view_.screenY(to.y, to.z);
        // The tile at the new place, which decides how a hangable item will look there.
        const Tile* target = map_.getTile(to);
        for (const Item* item : tile->getSelectedItems()) {
            drawItem(x, y, target, to.x, to.y, *item, true, shadow);
        }
        if (tile->creature && tile->creature->isSelected() && options_.creatures) {
            drawOutfit(x, y, tile->creature->getOutfit(), {127, 127, 127, 255});
        }
        if (tile->spawn && tile->spawn->isSelected()) {
            drawItemTypeSprite(x, y, spawnMarkerId, shadow);
        }
    }
}

void MapRenderer::drawHigherFloorGhost()
{
    const int floor = view_.floor;
    // Floor 0 has none above it, and from floor 8 the one above is not shown either.
    if (!options_.transparentFloors || floor == 0 || floor == 8) {
        return;
    }
    if (drawsTilesAsColours(view_)) {
        drawHigherFloorGhostAsColours();
        return;
    }
    for (int x = bounds_.startX; x <= bounds_.endX; ++x) {
        for (int y = bounds_.startY; y <= bounds_.endY; ++y) {
            const Tile* tile = map_.getTileAt(x, y, floor - 1);
            if (!tile) {
                continue;
            }
            int screenX = view_.screenX(x, floor - 1);
            int screenY = view_.screenY(y, floor - 1);
            if (tile->ground) {
                // Lowering red and blue gives the ground of a protection zone a green tone.
                const std::uint8_t m = tile->isProtectionZone() ? 128 : 255;
                drawItem(screenX, screenY, tile, x, y, *tile->ground, false, {m, 255, m, 96});
            }
            if (itemsHidden(false)) {
                continue;
            }
            for (const Item* item : tile->items) {
                drawItem(screenX, screenY, tile, x, y, *item, false, {255, 255, 255, 96});
            }
        }
    }
}

// Needs a picture of its own, as the one of the map has already been handed to the target.
void MapRenderer::drawHigherFloorGhostAsColours()
{
    const int floor = view_.floor - 1;
    TilePicture picture(view_, false);
    forEachCell(floor, [&](const TileCell& cell) {
        if (const Tile* tile = cell.tile.get()) {
            picture.paint(view_, cell.x, cell.y, floor, ghostColour(*tile));
        }
    });
    if (!picture.empty()) {
        target_->colourPicture(picture.paintedLeft(), picture.paintedTop(), picture.painted());
    }
}

void MapRenderer::drawSelectionBox()
{
    if (options_.hideExtras) {
        return;
    }
    // The start of the box is held in map pixels and stays on its place while the view scrolls.
    // The cursor is in window pixels and is scaled: 100 at zoom 2 becomes 200.
    const int ax = scene_.boxStartX - view_.scrollX;
    const int ay = scene_.boxStartY - view_.scrollY;
    const int bx = int(scene_.cursorX * view_.zoom);
    const int by = int(scene_.cursorY * view_.zoom);
    target_->line(ax, ay, bx, ay, white, true);
    target_->line(bx, ay, bx, by, white, true);
    target_->line(bx, by, ax, by, white, true);
    target_->line(ax, by, ax, ay, white, true);
}

void MapRenderer::drawBrushIndicator()
{
    if (!scene_.indicator || options_.hideExtras) {
        return;
    }
    const BrushIndicatorInput& input = *scene_.indicator;
    const int floor = view_.floor;
    for (const IndicatorMark& mark : brushIndicatorMarks(input)) {
        const int x = view_.screenX(mark.x, floor);
        const int y = view_.screenY(mark.y, floor);
        switch (mark.look) {
        case IndicatorMark::Look::Square:
            // The size of a mark is in tiles: 3 by 1 gives 96 by 32 pixels.
            target_->flatRectangle(x, y, 32 * mark.width, 32 * mark.height, mark.colour);
            break;
        case IndicatorMark::Look::ItemSprite:
            if (GameSprite* sprite = itemTypes().getItemType(input.rawItemId).sprite) {
                drawSpriteParts(x, y, *sprite, mark.colour);
            }
            break;
        case IndicatorMark::Look::Outfit:
            drawOutfit(x, y, input.creatureOutfit, mark.colour);
            break;
        }
    }
}

// Darkens everything around a frame of 18 by 14 tiles near the middle of the view.
void MapRenderer::drawIngameBox()
{
    if (!options_.ingameBox) {
        return;
    }
    const int viewWidth = int(view_.width * view_.zoom);
    const int viewHeight = int(view_.height * view_.zoom);
    // Dividing by 64 gives half the view in tiles: 1280 map pixels make 20.
    const int c = bounds_.startX + viewWidth / 64;
    const int d = bounds_.startY + viewHeight / 64;
    const int left = c * 32 - view_.scrollX;
    const int right = left + 18 * 32;
    const int top = (d + 1) * 32 - view_.scrollY;
    const int bottom = (d + 15) * 32 - view_.scrollY;
    // The side strips take the full height, and the top and bottom ones only the width between
    // them. Overlapping strips would darken the corners twice.
    if (c >= bounds_.startX) {
        target_->flatRectangle(0, 0, left, viewHeight, halfBlack);
    }
    if (c + 18 < bounds_.endX) {
        target_->flatRectangle(right, 0, viewWidth - right, viewHeight, halfBlack);
    }
    if (d + 1 >= bounds_.startY) {
        target_->flatRectangle(left, 0, right - left, top, halfBlack);
    }
    if (d + 15 < bounds_.endY) {
        target_->flatRectangle(left, bottom, right - left, viewHeight - bottom, halfBlack);
    }
}

void MapRenderer::drawGrid()
{
    const Rgba colour{255, 255, 255, 128};
    const int left = bounds_.startX * 32 - view_.scrollX;
    const int right = bounds_.endX * 32 - view_.scrollX;
    const int top = bounds_.startY * 32 - view_.scrollY;
    const int bottom = bounds_.endY * 32 - view_.scrollY;
    for (int y = bounds_.startY; y < bounds_.endY; ++y) {
        const int lineY = y * 32 - view_.scrollY;
        target_->line(left, lineY, right, lineY, colour, false);
    }
    for (int x = bounds_.startX; x < bounds_.endX; ++x) {
        const int lineX = x * 32 - view_.scrollX;
        target_->line(lineX, top, lineX, bottom, colour, false);
    }
}

void MapRenderer::drawFlatSquare(int x, int y, Rgba colour)
{
    target_->flatRectangle(x, y, 32, 32, colour);
}

// While recording, only the request is stored, and drawKeptCells has its texture named after the
// tasks are done. Otherwise a texture of 0 means there is nothing to draw.
void MapRenderer::drawTexture(const TextureRequest& request, int x, int y, Rgba colour)
{
    if (recorder_) {
        recorder_->requestedSquare(request, x, y, colour);
    } else if (const std::uint32_t texture = request.texture()) {
        target_->texturedSquare(texture, x, y, colour);
    }
}

// Applies the sprite's offset as drawItem does, but leaves the caller's position unchanged. An id
// without a sprite draws nothing.
void MapRenderer::drawItemTypeSprite(int x, int y, std::uint16_t itemId, Rgba colour)
{
    GameSprite* sprite = itemTypes().getItemType(itemId).sprite;
    if (sprite) {
        drawSpriteParts(x - sprite->drawOffsetX, y - sprite->drawOffsetY, *sprite, colour);
    }
}

// Always takes the first pattern and no subtype, so the picture does not vary with the place on
// the map.
void MapRenderer::drawSpriteParts(int x, int y, GameSprite& sprite, Rgba colour)
{
    for (int w = 0; w < sprite.width; ++w) {
        for (int h = 0; h < sprite.height; ++h) {
            for (int layer = 0; layer < sprite.layers; ++layer) {
                if (GameSprite::NormalImage* picture = sprite.pictureAt(-1, w, h, layer, 0, 0)) {
                    drawTexture(TextureRequest(*picture), x - 32 * w, y - 32 * h, colour);
                }
            }
        }
    }
}

void MapRenderer::drawOutfit(int x, int y, const Outfit& outfit, Rgba colour)
{
    // A look that is an item goes before the creature type, which is then ignored.
    if (outfit.lookItem != 0) {
        drawItemTypeSprite(x, y, std::uint16_t(outfit.lookItem), colour);
        return;
    }
    GameSprite* sprite = outfit.lookType > 0 ? sprites_.getCreatureSprite(outfit.lookType) : nullptr;
    if (!sprite) {
        return;
    }
    for (int w = 0; w < sprite->width; ++w) {
        for (int h = 0; h < sprite->height; ++h) {
            drawTexture(TextureRequest(*sprite, w, h, outfit), x - 32 * w, y - 32 * h, colour);
        }
    }
}
