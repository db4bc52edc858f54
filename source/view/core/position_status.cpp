/*
 * Builds the status texts from plain values and from the tile under the pointer. pointerTileText
 * picks one thing to describe by testing spawn, creature and top item in that order, and the first
 * that is present and shown hides the rest. Items go through itemText, which appends optional
 * parts to a fixed beginning.
 */
#include "view/core/position_status.h"

#include "model/creature_type_table.h"
#include "model/item.h"
#include "model/tile.h"

#include <charconv>

namespace {

// Two decimals with a point, whatever the locale says.
std::string twoDecimals(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
    return std::string(text, result.ptr);
}

std::string itemText(const Item& item)
{
    std::string text = "Item \"" + item.getName() + "\" id:" + std::to_string(item.getId()) +
                       " cid:" + std::to_string(item.getClientId());
    // Zero counts as no unique id, and likewise for the action id below, so neither label appears
    // for it.
    if (item.getUniqueId() != 0) {
        text += " uid:" + std::to_string(item.getUniqueId());
    }
    if (item.getActionId() != 0) {
        text += " aid:" + std::to_string(item.getActionId());
    }
    if (item.isPickupable()) {
        text += " weight: " + twoDecimals(item.getWeight());
    }
    return text;
}

} // namespace

std::string pointerPositionText(int x, int y, int floor)
{
    return "x: " + std::to_string(x) + " y:" + std::to_string(y) + " z:" + std::to_string(floor);
}

std::string pointerTileText(const Tile* tile, bool showSpawns, bool showCreatures)
{
    if (!tile) {
        return "Nothing";
    }
    // With spawns switched off, a tile holding one falls through to its creature or item.
    if (tile->spawn && showSpawns) {
        return "Spawn radius: " + std::to_string(tile->spawn->radius);
    }
    if (tile->creature && showCreatures) {
        const std::string& name = tile->creature->name;
        return std::string(creatureTypes().isNpc(name) ? "NPC" : "Monster") + " \"" +
               creatureTypes().getTypeName(name) + "\" spawntime: " + std::to_string(tile->creature->spawnTime);
    }
    const Item* item = tile->getTopItem();
    return item ? itemText(*item) : "Nothing";
}
