/*
 * Puts one creature type on tiles and takes creatures off again. The constructor links brush and
 * type both ways, and draw asks canDrawAt before it touches the tile, so a refused tile keeps the
 * creature it had. A null type is tolerated: such a brush has a fallback name and a default
 * outfit, and canDrawAt refuses every tile.
 */
#include "editing/creature_brush.h"

#include "model/base_map.h"
#include "model/creature_type.h"
#include "model/settings.h"
#include "model/tile.h"

CreatureBrush::CreatureBrush(CreatureType* type) : type_(type)
{
    if (type_) {
        // A later brush built for the same type replaces this link.
        type_->brush = this;
    }
}

std::string CreatureBrush::getName() const
{
    return type_ ? type_->name : "Creature Brush";
}

bool CreatureBrush::canDrawAt(const BaseMap& map, const Position& position) const
{
    const Tile* tile = map.getTile(position);
    if (!tile || !type_ || tile->isBlocking()) {
        return false;
    }
    if (tile->cell->getSpawnCount() == 0 && !settings().getBoolean(SettingId::ALLOW_CREATURES_WITHOUT_SPAWN)) {
        return false;
    }
    return !tile->isProtectionZone() || type_->isNpc;
}

void CreatureBrush::draw(BaseMap& map, Tile& tile, const DrawArguments& arguments)
{
    if (!canDrawAt(map, tile.getPosition())) {
        return;
    }
    tile.creature.reset();
    if (type_) {
        tile.creature = std::make_unique<Creature>(type_->name);
        tile.creature->spawnTime = arguments.spawnTime;
    }
}

void CreatureBrush::erase(BaseMap&, Tile& tile)
{
    tile.creature.reset();
}

Outfit CreatureBrush::indicatorOutfit() const
{
    return type_ ? type_->getOutfit() : Outfit();
}
