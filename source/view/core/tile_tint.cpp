/*
 * Builds a tint step by step from a starting colour, white for map tiles and grey 160 for
 * previewed ones. Later marks mostly scale the channels that earlier ones left, so the order of
 * the tests shapes the result. A shown house takes the place of the protection zone's tint, while
 * the other zone flags add to either.
 */
#include "view/core/tile_tint.h"

#include "model/tile.h"

#include <algorithm>
#include <cmath>

namespace {

// How much a highlighted stack of 1 to 5 or more items darkens its tile.
constexpr float highlightFactors[] = {0.75f, 0.6f, 0.48f, 0.4f, 0.33f};

std::uint8_t scaled(int value, float factor)
{
    return static_cast<std::uint8_t>(std::trunc(float(value) * factor));
}

bool topItemIsBorder(const Tile& tile)
{
    // Needs a tile with items, which the caller tests first.
    return tile.items.back()->isBorder();
}

void highlightStack(const Tile& tile, Rgba& tint)
{
    // Needs at least one item, as the count picks the factor. Green is scaled from its value so
    // far but red is set anew: three items on a blocking tile give green 81 and red 122, with blue
    // left at 170.
    const int count = std::min<int>(int(tile.items.size()), 5);
    const float factor = highlightFactors[count - 1];
    tint.green = scaled(tint.green, factor);
    tint.red = scaled(255, factor);
}

void shadeSpawnArea(int spawnCount, Rgba& tint)
{
    float factor = 1.0f;
    for (int i = 0; i < spawnCount; ++i) {
        factor *= 0.7f;
    }
    // Two spawn areas give a factor of 0.49, so 255 becomes 124.
    tint.green = scaled(tint.green, factor);
    tint.blue = scaled(tint.blue, factor);
}

} // namespace

Rgba tileTint(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId)
{
    Rgba tint{255, 255, 255, 255};
    if (!tile.hasGround() && !options.onlyTileFlags) {
        return tint;
    }
    const bool zones = options.specialTiles || options.onlyTileFlags;
    if (tile.isBlocking() && tile.size() > 0 && options.blocking) {
        tint.green = tint.blue = 170;
    }
    if (options.highlightItems && !tile.items.empty() && !topItemIsBorder(tile)) {
        highlightStack(tile, tint);
    }
    if (tile.cell->getSpawnCount() > 0 && options.spawns) {
        shadeSpawnArea(tile.cell->getSpawnCount(), tint);
    }
    // From white, the current house gives (127, 255, 255) and another house (127, 127, 255).
    if (tile.houseId != 0 && options.houses) {
        tint.red /= 2;
        if (tile.houseId != currentHouseId) {
            tint.green /= 2;
        }
    } else if (zones && tile.isProtectionZone()) {
        tint.red /= 2;
        tint.blue /= 2;
    }
    if (zones) {
        if (tile.mapFlags & TileMapFlag::pvpZone) {
            tint.blue = std::uint8_t(2 * (tint.blue / 3));
            // Green is taken from red and drops what earlier marks made of it: 63 for a full red,
            // 31 inside a house.
            tint.green = std::uint8_t(tint.red / 4);
        }
        if (tile.mapFlags & TileMapFlag::noLogout) {
            tint.blue /= 2;
        }
        if (tile.mapFlags & TileMapFlag::noCombat) {
            tint.green /= 2;
        }
    }
    return tint;
}

Rgba previewTint(const Tile& tile, const RenderOptions& options, std::uint32_t currentHouseId)
{
    Rgba tint{160, 160, 160, 255};
    if (!tile.hasGround()) {
        return tint;
    }
    if (tile.isBlocking() && options.blocking) {
        // The map tint's 170 brought down to the grey: 160 * 170 / 255 is 106.
        tint.green = tint.blue = 106;
    }
    if (tile.houseId != 0 && options.houses) {
        tint.red = 80;
        if (tile.houseId != currentHouseId) {
            tint.green /= 2;
        }
    } else if (options.specialTiles && tile.isProtectionZone()) {
        tint.blue /= 2;
        tint.red = 80;
    }
    if (options.specialTiles) {
        if (tile.mapFlags & TileMapFlag::pvpZone) {
            tint.red = std::uint8_t(2 * (tint.red / 3));
            tint.blue = std::uint8_t(2 * (tint.red / 3));
        }
        if (tile.mapFlags & TileMapFlag::noLogout) {
            tint.blue /= 2;
        }
        if (tile.mapFlags & TileMapFlag::noCombat) {
            tint.green /= 2;
        }
    }
    return tint;
}
