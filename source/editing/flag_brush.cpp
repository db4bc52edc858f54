/*
 * Treats a zone as one bit of the tile's mapFlags, so setting or clearing it leaves the other
 * zones of the tile alone.
 */
#include "editing/flag_brush.h"

#include "files/editor_sprite_id.h"
#include "model/base_map.h"
#include "model/tile.h"

std::string FlagBrush::getName() const
{
    switch (flag_) {
    case TileMapFlag::protectionZone:
        return "PZ brush (0x01)";
    case TileMapFlag::noCombat:
        return "No combat zone brush (0x04)";
    case TileMapFlag::noLogout:
        return "No logout zone brush (0x08)";
    case TileMapFlag::pvpZone:
        return "PVP Zone brush (0x10)";
    default:
        return "Unknown flag brush";
    }
}

int FlagBrush::getLookId() const
{
    switch (flag_) {
    case TileMapFlag::protectionZone:
        return EDITOR_SPRITE_PROTECTION_ZONE;
    case TileMapFlag::noCombat:
        return EDITOR_SPRITE_NO_COMBAT_ZONE;
    case TileMapFlag::noLogout:
        return EDITOR_SPRITE_NO_LOGOUT_ZONE;
    case TileMapFlag::pvpZone:
        return EDITOR_SPRITE_PVP_ZONE;
    default:
        return 0;
    }
}

bool FlagBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    const Tile* tile = map.getTile(position);
    return tile && tile->hasGround();
}

void FlagBrush::draw(BaseMap&, Tile& tile, const DrawArguments&)
{
    // Tested here as well as in canDrawAt, so a direct call cannot flag a tile without ground.
    if (tile.hasGround()) {
        tile.mapFlags |= flag_;
    }
}

void FlagBrush::erase(BaseMap&, Tile& tile)
{
    // The complement is computed as an int, hence the cast back to 16 bits. With flag 0x04,
    // mapFlags 0x0D becomes 0x09.
    tile.mapFlags &= static_cast<uint16_t>(~flag_);
}
