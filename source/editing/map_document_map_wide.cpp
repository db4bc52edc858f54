// The borderize and randomize operations of MapDocument, over the whole map
// or the selection.
#include "editing/item_brushes.h"
#include "editing/map_document.h"

#include "editing/ground_brush.h"
#include "editing/map_document_host.h"
#include "model/reporter.h"
#include "model/work_on_cores.h"

namespace {

// Progress is reported every this many tiles.
constexpr uint64_t progressStep = 4096;

// Every placed tile in index order, with the load bar.
template <typename Visit>
void forEachTileWithProgress(Map& map, const std::string& caption, Visit visit)
{
    reporter().createLoadBar(caption);
    const uint64_t tileCount = map.getTileCount();
    uint64_t counted = 0;
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance(), ++counted) {
        if (counted % progressStep == 0) {
            reporter().setLoadDone(int(counted * 100 / tileCount));
        }
        visit(*it->tile);
    }
    reporter().destroyLoadBar();
}

// A new ground of the tile's own brush, chosen by chance, which keeps the
// action and unique id of the ground it replaces.
void repickGround(Map& map, Tile& tile, GroundBrush& brush)
{
    const uint16_t actionId = tile.ground->getActionId();
    const uint16_t uniqueId = tile.ground->getUniqueId();
    brush.draw(map, tile);
    if (!tile.ground) {
        return;
    }
    // Ids of 0 are not written: a ground without them stays without an
    // attribute map.
    if (actionId != 0) {
        tile.ground->setActionId(actionId);
    }
    if (uniqueId != 0) {
        tile.ground->setUniqueId(uniqueId);
    }
}

void markChanged(Map& map)
{
    if (map.setChanged()) {
        mapDocumentHost().updateTitles();
    }
}

} // namespace

void MapDocument::borderizeMap()
{
    forEachTileWithProgress(map_, "Borderizing map...", [this](Tile& tile) { GroundBrush::borderizeTile(map_, tile); });
    markChanged(map_);
}

void MapDocument::randomizeMap()
{
    forEachTileWithProgress(map_, "Randomizing map...", [this](Tile& tile) {
        if (GroundBrush* brush = groundBrushOf(tile)) {
            repickGround(map_, tile, *brush);
        }
        tile.update();
    });
    markChanged(map_);
}

void MapDocument::borderizeSelection()
{
    if (selection_.empty()) {
        reporter().setStatusText("No items selected. Can't borderize.");
    }
    auto action = actionQueue_->createAction(ActionKind::borderizeSelection);
    // The border pass draws no random numbers and reads only the map: the
    // copies are made and bordered on the cores, then recorded in order.
    const LargeList<Tile*>& tiles = selection_.getTiles();
    RecordedTiles copies = sizedOnCores<std::unique_ptr<Tile>>(tiles.size());
    forEachIndexOnCores(tiles.size(), [&](size_t index) {
        copies[index] = tiles[index]->deepCopy();
        GroundBrush::borderizeTile(map_, *copies[index]);
        copies[index]->select();
    });
    action->addTiles(std::move(copies));
    addAction(std::move(action), 0);
}

void MapDocument::randomizeSelection()
{
    if (selection_.empty()) {
        reporter().setStatusText("No items selected. Can't randomize.");
    }
    auto action = actionQueue_->createAction(ActionKind::randomizeSelection);
    for (const Tile* tile : selection_.getTiles()) {
        std::unique_ptr<Tile> copy = tile->deepCopy();
        GroundBrush* brush = groundBrushOf(*copy);
        if (!brush || !brush->randomize) {
            continue;
        }
        repickGround(map_, *copy, *brush);
        copy->select();
        action->addTile(std::move(copy));
    }
    addAction(std::move(action), 0);
}
