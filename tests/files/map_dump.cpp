/*
 * Turns a map into text so that two maps can be compared as plain strings. The header line comes
 * first, then the tiles in the map's iteration order, then towns, houses, waypoints and spawn
 * positions. A tile writes its ground, items, creature and spawn, and a container item calls the
 * item writer again for its contents. The helpers append to one stream passed down by reference,
 * so the order of calls is the order of the text, and two maps that hold the same things in
 * another order differ, except for the tiles of a house.
 */
#include "map_dump.h"

#include "model/container.h"
#include "model/depot.h"
#include "model/door.h"
#include "model/item.h"
#include "model/map.h"
#include "model/teleport.h"
#include "model/tile.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// The letter in front keeps the types apart: the text 5 gives s'5' and the integer 5 gives i5, so
// an attribute that comes back with another type shows as a difference.
void dumpValue(std::ostream& out, const AttributeValue& value)
{
    if (const std::string* text = value.getString()) {
        out << "s'" << *text << "'";
    } else if (auto number = value.getInteger()) {
        out << "i" << *number;
    } else if (auto real = value.getFloat()) {
        // The stream's default precision gives six significant digits, so 0.1234567 prints as
        // f0.123457.
        out << "f" << *real;
    } else if (auto flag = value.getBoolean()) {
        out << "b" << *flag;
    } else {
        out << "none";
    }
}

void dumpItem(std::ostream& out, const Item& item, int depth)
{
    out << std::string(2 * depth, ' ') << "item " << item.getId() << " sub " << item.getSubtype();
    if (item.getAttributeMap()) {
        for (const auto& [key, value] : *item.getAttributeMap()) {
            out << " " << key << "=";
            dumpValue(out, value);
        }
    }
    if (const auto* teleport = dynamic_cast<const Teleport*>(&item)) {
        out << " to " << teleport->getDestinationX() << ":" << teleport->getDestinationY() << ":"
            << teleport->getDestinationZ();
    }
    if (const auto* door = dynamic_cast<const Door*>(&item)) {
        // The cast makes the id print as a number even where its type is a byte, which a stream
        // would write as a character.
        out << " door " << int(door->getDoorId());
    }
    if (const auto* depot = dynamic_cast<const Depot*>(&item)) {
        out << " depot " << int(depot->getDepotId());
    }
    out << "\n";
    // Contents follow the container's own line, one level deeper, so the indentation shows which
    // bag an item lies in.
    if (const auto* container = dynamic_cast<const Container*>(&item)) {
        for (const std::unique_ptr<Item>& content : container->getContents()) {
            dumpItem(out, *content, depth + 1);
        }
    }
}

void dumpTile(std::ostream& out, const Tile& tile)
{
    out << "tile " << tile.getPosition() << " flags " << tile.mapFlags << " house " << tile.houseId << "\n";
    if (tile.ground) {
        out << " ground ";
        // Depth 0, as the ground continues the line begun with its label instead of starting an
        // indented one.
        dumpItem(out, *tile.ground, 0);
    }
    for (const Item* item : tile.items) {
        dumpItem(out, *item, 1);
    }
    if (tile.creature) {
        out << " creature " << tile.creature->name << " " << tile.creature->spawnTime << "\n";
    }
    if (tile.spawn) {
        out << " spawn " << tile.spawn->radius << "\n";
    }
}

} // namespace

std::string dumpMap(const Map& map)
{
    std::ostringstream out;
    out << "map " << map.getWidth() << "x" << map.getHeight() << " '" << map.getDescription() << "' tiles "
        << map.getTileCount() << "\n";
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        dumpTile(out, *it->tile);
    }
    for (const auto& [id, town] : map.towns()) {
        out << "town " << id << " '" << town->getName() << "' " << town->temple << "\n";
    }
    for (const auto& [id, house] : map.houses()) {
        std::vector<Position> tiles = house->getTiles();
        // Sorts the local copy, so that a house whose tiles were added in another order still
        // gives the same text.
        std::sort(tiles.begin(), tiles.end());
        out << "house " << id << " '" << house->name << "' rent " << house->rent << " town " << house->townId
            << " guildhall " << int(house->guildhall) << " exit " << house->getExit() << " tiles";
        for (const Position& position : tiles) {
            out << " " << position;
        }
        out << "\n";
    }
    for (const auto& [key, waypoint] : map.waypoints()) {
        out << "waypoint '" << waypoint->name << "' " << waypoint->position << "\n";
    }
    // The map's own set of spawn positions is printed besides the spawns on the tiles, so a spawn
    // that is on a tile but not in the set, or the reverse, shows up.
    for (const Position& position : map.spawnPositions()) {
        out << "spawn at " << position << "\n";
    }
    return out.str();
}
