// Feeds arbitrary bytes to the materials reader as a whole materials.xml,
// over the sample client's item types, then finishes the load as a client
// release does (built-in brushes, generated tilesets), lets every brush draw
// and erase on a tile, and unloads again.
#include "editing/brush.h"
#include "editing/brush_registry.h"
#include "editing/material_catalog.h"
#include "fuzz_sample_data.h"
#include "model/base_map.h"
#include "model/item_type_table.h"
#include "model/tile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void drawEveryBrush()
{
    BaseMap map;
    int index = 0;
    for (const auto& [name, brush] : brushRegistry().brushes()) {
        const Position position(index % 64, index / 64, 7);
        ++index;
        Tile& tile = *map.getOrCreateTile(position);
        if (brush->canDrawAt(map, position)) {
            brush->draw(map, tile);
        }
        brush->erase(map, tile);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t maxInput = 64 * 1024;
    if (size > maxInput) {
        return 0;
    }
    const FuzzInputFile input("fuzz_materials", data, size, ".xml");
    if (!input.written()) {
        return 0;
    }
    std::string error;
    std::vector<std::string> warnings;
    // Materials mark the item types they name: every input starts afresh.
    itemTypes().clear();
    itemTypes().loadFromOtb(sampleItemsFile("fuzz_materials"), error, warnings);
    loadMaterials(input.name(), error, warnings);
    finishMaterials();
    drawEveryBrush();
    unloadMaterials();
    return 0;
}
