/*
 * Finishes a built map by laying borders and aligning walls, tables and carpets, tile by tile. The
 * materials this needs are global, so a guard object loads them in its constructor and unloads
 * them when the function returns, on failure too.
 */
#include "sample/sample_map_borders.h"

#include "editing/carpet_brush.h"
#include "editing/ground_brush.h"
#include "editing/material_catalog.h"
#include "editing/table_brush.h"
#include "editing/wall_brush.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/tile_iterator.h"
#include "sample/sample_materials.h"

#include <filesystem>
#include <vector>

namespace {

// The materials are loaded only while the borders are laid.
class LoadedSampleMaterials {
public:
    LoadedSampleMaterials(const std::string& folder, std::string& error)
    {
        const std::string file = (std::filesystem::path(folder) / "materials.xml").string();
        std::vector<std::string> warnings;
        // Drops whatever materials were loaded before the call; they are not brought back
        // afterwards.
        unloadMaterials();
        loaded_ = writeSampleMaterialsXml(file) && loadMaterials(file, error, warnings);
        if (loaded_) {
            finishMaterials();
        }
        std::error_code ignored;
        // Needed only while it is parsed, so the file goes whether or not loading worked.
        std::filesystem::remove(file, ignored);
    }
    ~LoadedSampleMaterials() { unloadMaterials(); }
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

} // namespace

bool borderizeWithSampleMaterials(Map& map, const std::string& scratchFolder, std::string& error)
{
    const LoadedSampleMaterials materials(scratchFolder, error);
    if (!materials.loaded()) {
        return false;
    }
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        // Changes tiles in place and adds none itself, going through the map once.
        Tile& tile = *it->tile;
        // The status of table and carpet items comes with the materials.
        tile.update();
        GroundBrush::borderizeTile(map, tile);
        WallBrush::alignTile(map, tile);
        TableBrush::alignTile(tile, map);
        CarpetBrush::alignTile(tile, map);
    }
    return true;
}
