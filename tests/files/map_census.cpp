/*
 * Counts the contents of an OTBM map and its house and spawn files. The map's bytes are first
 * unescaped into a tree of raw nodes, and one walk over that tree counts tiles and items and
 * collects the positions and the house, town and waypoint keys in sets, so duplicates count once.
 * The house ids then select among the entries of the house file, and the spawn file may add
 * positions to the tile set. The number of tiles is therefore taken last. Unreadable side files
 * leave their counts untouched, while a broken node structure fails the whole census.
 */
#include "map_census.h"

#include "support/file_contents.h"

#include "model/settings.h"

#include <libxml/parser.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The data is already unescaped, and its first byte is the node's type. It can be empty, so
// readers check the size first.
struct RawNode {
    std::string data;
    std::vector<RawNode> children;
};

// Node container: 0xFE starts a node, 0xFF ends it, 0xFD escapes the next byte.
bool parseNode(const std::string& bytes, size_t& at, RawNode& node)
{
    // The caller has already consumed this node's 0xFE. The position is shared through all levels,
    // so after a child's 0xFF the parent continues right behind it. Running out of bytes before
    // the node's own 0xFF is a failure.
    while (at < bytes.size()) {
        const uint8_t byte = bytes[at++];
        if (byte == 0xFD) {
            if (at == bytes.size()) {
                return false;
            }
            node.data += bytes[at++];
        } else if (byte == 0xFE) {
            node.children.emplace_back();
            if (!parseNode(bytes, at, node.children.back())) {
                return false;
            }
        } else if (byte == 0xFF) {
            return true;
        } else {
            node.data += static_cast<char>(byte);
        }
    }
    return false;
}

// Reads little-endian from the highest byte down: 34 12 with width 2 gives 0x1234. The caller
// makes sure that the bytes exist.
uint32_t little(const std::string& data, size_t at, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(data[at + i]);
    }
    return value;
}

size_t countItemNodes(const RawNode& node)
{
    size_t count = 0;
    for (const RawNode& child : node.children) {
        // Only nodes of type 6 are counted and entered: a chest holding a bag that holds a coin
        // makes three.
        if (!child.data.empty() && child.data[0] == 6) {
            count += 1 + countItemNodes(child);
        }
    }
    return count;
}

void countTiles(const RawNode& area, MapCensus& census, std::set<std::tuple<int, int, int>>& seen,
                std::set<uint32_t>& houseIds)
{
    // One type byte, two bytes each for base x and y and one for z make the six bytes needed.
    if (area.data.size() < 6) {
        return;
    }
    const int baseX = little(area.data, 1, 2), baseY = little(area.data, 3, 2), z = uint8_t(area.data[5]);
    for (const RawNode& tile : area.children) {
        const std::string& data = tile.data;
        // A house tile has four bytes of house id after its type and two offsets, hence seven. A
        // shorter one is skipped altogether, not counted as a plain tile.
        const bool houseTile = data.size() >= 7 && data[0] == 14;
        if (data.size() < 3 || (data[0] != 5 && !houseTile)) {
            continue;
        }
        // Of several tiles at one position only the first counts; the items and house id of the
        // others are ignored too.
        if (!seen.insert({baseX + uint8_t(data[1]), baseY + uint8_t(data[2]), z}).second) {
            continue;
        }
        size_t at = 3;
        if (houseTile) {
            const uint32_t houseId = little(data, 3, 4);
            at = 7;
            if (houseId != 0) {
                ++census.houseTiles;
                houseIds.insert(houseId);
            }
        }
        while (at < data.size()) {
            const uint8_t attribute = data[at++];
            // Attribute 3 has four bytes to skip, attribute 9 a two-byte item id. The length of
            // any other is not known here, so reading stops there.
            if (attribute == 3) {
                at += 4;
            } else if (attribute == 9 && at + 2 <= data.size()) {
                ++census.items;
                ++census.tileItems;
                at += 2;
            } else {
                break;
            }
        }
        census.items += countItemNodes(tile);
        census.tileItems += std::count_if(tile.children.begin(), tile.children.end(),
                                          [](const RawNode& child) { return !child.data.empty() && child.data[0] == 6; });
    }
}

std::string lowerCase(std::string text)
{
    // Changes only A to Z, whatever the locale; bytes above 0x7F stay as they are.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return text;
}

bool hasAttribute(xmlNodePtr node, const char* name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool named(xmlNodePtr node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::string attributeText(xmlNodePtr node, const char* name)
{
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// House ids of the tiles whose element in the house file names a town.
void countHouses(const std::string& path, const std::set<uint32_t>& houseIds, MapCensus& census)
{
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    if (!document) {
        return;
    }
    std::set<uint32_t> withoutTown;
    for (xmlNodePtr house = xmlDocGetRootElement(document)->children; house; house = house->next) {
        if (named(house, "house") && !hasAttribute(house, "townid")) {
            withoutTown.insert(std::stoul(attributeText(house, "houseid")));
        }
    }
    for (uint32_t id : houseIds) {
        // Only an id whose element lacks townid is left out, so an id without any house element
        // still counts.
        census.houses += withoutTown.count(id) == 0;
    }
    xmlFreeDoc(document);
}

int integerAttribute(xmlNodePtr node, const char* name)
{
    // A missing or non-numeric attribute gives 0.
    return std::atoi(attributeText(node, name).c_str());
}

using Positions = std::set<std::tuple<int, int, int>>;

void cover(Positions& covered, int x, int y, int z, int radius)
{
    // Covers a square with the centre included: radius 5 makes 11 by 11, or 121 positions.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            covered.insert({x + dx, y + dy, z});
        }
    }
}

// A spawn stands on a tile of its own when the map has none there; a creature
// outside every spawn read so far gets a spawn of radius 5 around it.
void countSpawns(const std::string& path, Positions& tilePositions, MapCensus& census)
{
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    if (!document) {
        return;
    }
    // Grows in document order, which decides the result: a creature is not measured against spawns
    // that come later in the file.
    Positions covered;
    for (xmlNodePtr spawn = xmlDocGetRootElement(document)->children; spawn; spawn = spawn->next) {
        if (!named(spawn, "spawn")) {
            continue;
        }
        ++census.spawns;
        const int x = integerAttribute(spawn, "centerx"), y = integerAttribute(spawn, "centery"),
                  z = integerAttribute(spawn, "centerz");
        tilePositions.insert({x, y, z});
        // The editor counts no more of a spawn's square than the setting says.
        const int radius = std::max(integerAttribute(spawn, "radius"), 1);
        cover(covered, x, y, z, std::min(radius, settings().getInteger(SettingId::MAX_SPAWN_RADIUS)));
        for (xmlNodePtr creature = spawn->children; creature; creature = creature->next) {
            if (!named(creature, "monster") && !named(creature, "npc")) {
                continue;
            }
            ++census.creatures;
            // Creature positions are offsets from the spawn's centre, on the spawn's floor.
            const int cx = x + integerAttribute(creature, "x"), cy = y + integerAttribute(creature, "y");
            if (covered.count({cx, cy, z}) == 0) {
                ++census.spawns;
                // The new square counts for later creatures as well: after a stray one at x 100,
                // another at 105 in the same row needs no further spawn.
                cover(covered, cx, cy, z, 5);
            }
        }
    }
    xmlFreeDoc(document);
}

} // namespace

bool takeMapCensus(const std::string& otbmPath, const std::string& housePath,
                   const std::string& spawnPath, MapCensus& census)
{
    const std::string bytes = readFile(otbmPath);
    // The length is given because the literal starts with zero bytes, which would otherwise end
    // the string at once.
    if (bytes.size() < 5 || bytes.compare(0, 5, std::string("\0\0\0\0\xFE", 5)) != 0) {
        return false;
    }
    RawNode root;
    size_t at = 5;
    // Type, OTBM version, width, height, items.otb major and minor version.
    if (!parseNode(bytes, at, root) || root.children.empty() || root.data.size() < 17) {
        return false;
    }
    census.otbmVersion = little(root.data, 1, 4);
    census.itemsMajorVersion = little(root.data, 9, 4);
    census.itemsMinorVersion = little(root.data, 13, 4);
    std::set<std::tuple<int, int, int>> tilePositions;
    std::set<uint32_t> houseIds, townIds;
    std::set<std::string> waypointNames;
    for (const RawNode& child : root.children[0].children) {
        const uint8_t type = child.data.empty() ? 0 : child.data[0];
        if (type == 4) {
            countTiles(child, census, tilePositions, houseIds);
        }
        for (const RawNode& entry : child.children) {
            if (type == 12 && entry.data.size() >= 5 && entry.data[0] == 13) {
                townIds.insert(little(entry.data, 1, 4));
            } else if (type == 15 && entry.data.size() >= 3 && entry.data[0] == 16) {
                // The name follows a two-byte length; substr cuts a length that runs past the
                // data.
                waypointNames.insert(lowerCase(entry.data.substr(3, little(entry.data, 1, 2))));
            }
        }
    }
    census.towns = townIds.size();
    census.waypoints = waypointNames.size();
    countHouses(housePath, houseIds, census);
    countSpawns(spawnPath, tilePositions, census);
    census.tiles = tilePositions.size();
    return true;
}
