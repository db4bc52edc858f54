// Fills a map with ten million tiles (a ground and one item each), walks it,
// deep-copies a hundred thousand of its tiles, and prints tiles per second
// and resident bytes per tile. Each figure comes with its ratio to a plain
// reference measured in the same run: as many bare heap allocations of a
// tile's size, or the raw size of a tile's records.
#include "model/base_map.h"
#include "model/item_type_table.h"
#include "model/tile.h"

#include "bench_support.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr uint64_t tileTarget = 10'000'000;
constexpr size_t copiedTiles = 100'000;
constexpr uint16_t groundId = 100;
constexpr uint16_t itemId = 200;

double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0;
}

// Allocations per second of plain heap blocks as large as a tile, its ground
// and its item, touched once each.
double referenceAllocationsPerSecond(size_t count)
{
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(count * 3);
    const Clock::time_point start = Clock::now();
    for (size_t index = 0; index < count; ++index) {
        for (size_t size : {sizeof(Tile), sizeof(Item), sizeof(Item)}) {
            blocks.emplace_back(new char[size]);
            blocks.back()[0] = char(index);
        }
    }
    return double(count) / secondsSince(start);
}

void defineTypes()
{
    auto ground = std::make_unique<ItemType>();
    ground->id = groundId;
    ground->group = ItemGroup::Ground;
    itemTypes().grow(groundId) = std::move(ground);
    auto item = std::make_unique<ItemType>();
    item->id = itemId;
    itemTypes().grow(itemId) = std::move(item);
}

void report(const char* name, double value, const char* unit, double ratio)
{
    std::printf("%s %.0f %s %.3f\n", name, value, unit, ratio);
}

} // namespace

int main()
{
    defineTypes();

    auto map = std::make_unique<BaseMap>();
    const int side = int(std::ceil(std::sqrt(double(tileTarget))));
    Clock::time_point start = Clock::now();
    uint64_t placed = 0;
    for (int y = 0; y < side && placed < tileTarget; ++y) {
        for (int x = 0; x < side && placed < tileTarget; ++x, ++placed) {
            Tile* tile = map->getOrCreateTile(1000 + x, 1000 + y, groundFloor);
            tile->addItem(Item::create(groundId));
            tile->addItem(Item::create(itemId));
        }
    }
    const double fillRate = double(map->getTileCount()) / secondsSince(start);
    const double bytesPerTile = peakResidentBytes() / double(map->getTileCount());

    start = Clock::now();
    uint64_t walked = 0;
    size_t items = 0;
    for (TileIterator it = map->begin(); it != map->end(); ++it) {
        ++walked;
        items += it->tile->items.size();
    }
    const double walkRate = double(walked) / secondsSince(start);

    std::vector<std::unique_ptr<Tile>> copies;
    copies.reserve(copiedTiles);
    start = Clock::now();
    for (TileIterator it = map->begin(); it != map->end() && copies.size() < copiedTiles; ++it) {
        copies.push_back(it->tile->deepCopy());
    }
    const double copyRate = double(copies.size()) / secondsSince(start);

    // Measured last, so that its blocks do not count in the peak above.
    const double referenceRate = referenceAllocationsPerSecond(copiedTiles * 10);
    const double rawBytes = double(sizeof(TileCell) + sizeof(Tile) + 2 * sizeof(Item));
    report("fill_tiles_per_second", fillRate, "tiles/s", fillRate / referenceRate);
    report("walk_tiles_per_second", walkRate, "tiles/s", walkRate / referenceRate);
    report("deep_copy_tiles_per_second", copyRate, "tiles/s", copyRate / referenceRate);
    report("bytes_per_tile", bytesPerTile, "bytes", bytesPerTile / rawBytes);
    if (walked != map->getTileCount() || items != walked) {
        std::fprintf(stderr, "walk saw %llu tiles and %zu items of %llu tiles\n", (unsigned long long)walked,
                     items, (unsigned long long)map->getTileCount());
        return 1;
    }
    return 0;
}
