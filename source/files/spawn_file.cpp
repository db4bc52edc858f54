// The spawn side file: the spawns of a map and the creatures in them.
#include "files/iomap_otbm.h"

#include "files/side_file_names.h"
#include "model/creature_type_table.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <libxml/tree.h>
#include <wx/filename.h>

#include <vector>

namespace {

// The radius given to a creature that no spawn's area covers.
constexpr int32_t ownSpawnRadius = 5;

// Turns one spawn element at a time into a Spawn and its creatures on the map. It holds only
// references, so the IOMap, which takes the warnings, and the Map must outlive it; loadSpawns
// keeps it on the stack for one load.
class SpawnFileReader {
public:
    SpawnFileReader(IOMap& io, Map& map) : io_(io), map_(map) {}

    void readSpawn(xmlNodePtr element);

private:
    void readCreature(xmlNodePtr element, const Position& centre);

    IOMap& io_;
    Map& map_;
};

// All checks come before the first change to the map, so a rejected element leaves no tile behind,
// and the creatures inside it are dropped with it.
void SpawnFileReader::readSpawn(xmlNodePtr element)
{
    int x = 0, y = 0, z = 0, radius = 0;
    if (!readXmlInteger(element, "centerx", x) || !readXmlInteger(element, "centery", y) ||
        !readXmlInteger(element, "centerz", z)) {
        io_.warning("Bad position data on one spawn, discarding...");
        return;
    }
    if (!readXmlInteger(element, "radius", radius)) {
        io_.warning("Couldn't read radius of spawn.. discarding spawn...");
        return;
    }
    const Position centre(x, y, z);
    if (!centre.isValid()) {
        io_.warning("Spawn at %d:%d:%d lies outside the map, discarding spawn", x, y, z);
        return;
    }
    // However large, the radius is kept: the map bounds only the square it
    // counts.
    radius = std::max(radius, 1);
    // The first spawn at a position wins. The lookup does not create a tile, so a duplicate costs
    // nothing but the warning.
    Tile* tile = map_.getTile(centre);
    if (tile && tile->spawn) {
        io_.warning("Duplicate spawn on position %d:%d:%d\n", x, y, z);
        return;
    }
    // A spawn may be centred where the map has no tile yet, so one is made here. Creatures are
    // stricter: readCreature needs an existing tile.
    tile = map_.getOrCreateTile(centre);
    tile->spawn = std::make_unique<Spawn>(radius);
    map_.addSpawn(tile);
    // The creatures come after addSpawn, because readCreature asks how many spawns cover a tile.
    // Read earlier, they would not find this spawn counted and would get one of their own.
    for (xmlNodePtr creature = element->children; creature; creature = creature->next) {
        if (isXmlElement(creature, "monster") || isXmlElement(creature, "npc")) {
            readCreature(creature, centre);
        }
    }
}

void SpawnFileReader::readCreature(xmlNodePtr element, const Position& centre)
{
    const bool npc = isXmlElement(element, "npc");
    int spawnTime = io_.context().defaultSpawnTime;
    std::string name;
    if (!readXmlString(element, "name", name)) {
        io_.warning("No name of monster spawn at %d:%d:%d", centre.x, centre.y, centre.z);
        return;
    }
    // An empty name is dropped silently, while a missing one is reported above.
    if (name.empty()) {
        return;
    }
    // The result is not checked, since a creature without a spawn time is still placed; spawnTime
    // starts from the default for that case.
    readXmlInteger(element, "spawntime", spawnTime);
    int offsetX = 0, offsetY = 0;
    if (!readXmlInteger(element, "x", offsetX) || !readXmlInteger(element, "y", offsetY)) {
        io_.warning("Bad creature position data, discarding creature \"%s\" spawn %d:%d:%d...", name.c_str(),
                    centre.x, centre.y, centre.z);
        return;
    }
    // The offsets come from the file and can be any int: 1000 + 2147483647 does not fit in 32
    // bits, so the sum is made in 64. The narrowed position is used only after the range check
    // below has passed. An offset of -3 from centre 100 gives 97.
    const int64_t x = int64_t(centre.x) + offsetX, y = int64_t(centre.y) + offsetY;
    const Position position(static_cast<int32_t>(x), static_cast<int32_t>(y), centre.z);
    if (x < 0 || x > mapMaxCoordinate || y < 0 || y > mapMaxCoordinate) {
        io_.warning("Creature \"%s\" of spawn %d:%d:%d lies outside the map, discarding creature", name.c_str(),
                    centre.x, centre.y, centre.z);
        return;
    }
    Tile* tile = map_.getTile(position);
    if (!tile) {
        io_.warning("Discarding creature \"%s\" at %d:%d:%d due to invalid position", name.c_str(), position.x,
                    position.y, position.z);
        return;
    }
    // One creature fits on a tile, and the one read first stays, even when the two belong to
    // different spawns.
    if (tile->creature) {
        io_.warning("Duplicate creature \"%s\" at %d:%d:%d, discarding", name.c_str(), position.x, position.y,
                    position.z);
        return;
    }
    CreatureTypeTable& creatureTypes = io_.context().creatureTypes;
    // An unknown name is entered in the table as npc or monster after its element, so that
    // getTypeName below can find it. A known name keeps the kind it has, whatever the element
    // says.
    if (!creatureTypes.find(name)) {
        creatureTypes.addMissing(name, npc);
    }
    auto creature = std::make_unique<Creature>(creatureTypes.getTypeName(name));
    creature->spawnTime = spawnTime;
    tile->creature = std::move(creature);
    // The tile becomes the centre of a spawn of its own, so that saveSpawns finds the creature at
    // offset 0, 0. The count covers the spawns added up to this moment, not those further down the
    // file.
    if (tile->cell->getSpawnCount() == 0) {
        tile->spawn = std::make_unique<Spawn>(ownSpawnRadius);
        map_.addSpawn(tile);
    }
}

} // namespace

// A creature that no spawn's square covers has no place in the spawn file;
// it is named, so that the user can give it a spawn before the map is gone.
void IOMapOTBM::warnOfCreaturesOutsideSpawns(Map& map)
{
    for (TileIterator it = map.begin(), end = map.end(); !(it == end); it.advance()) {
        const Tile& tile = *it->tile;
        // saveSpawns sets saved on each creature it writes and clears it after this pass, so a
        // flag still unset here means that no searched square reached the creature.
        if (tile.creature && !tile.creature->saved) {
            warning("Creature \"%s\" at %d:%d:%d lies in no spawn: it was not saved", tile.creature->name.c_str(),
                    tile.getX(), tile.getY(), tile.getZ());
        }
    }
}

// False means that no root element was obtained. Spawns or creatures dropped on the way give
// warnings but still end in true.
bool IOMapOTBM::loadSpawns(const wxFileName& fileName, Map& map)
{
    // A side file that is missing or cannot be read adds nothing to the map.
    XmlDocument document;
    xmlNodePtr root =
        readSideFileRoot(*this, SideFile::spawn, sideFilePath(fileName, map.getSpawnFilename()), "spawns", document);
    if (!root) {
        return false;
    }
    SpawnFileReader reader(*this, map);
    forEachElement(root, "spawn", [&](xmlNodePtr element) { reader.readSpawn(element); });
    return true;
}

// Builds the whole document in memory and then hands it to stageSideFile, whose result is
// returned. The saved flags of the creatures serve as scratch marks during the run and are cleared
// before the end.
bool IOMapOTBM::saveSpawns(const wxFileName& fileName, Map& map)
{
    const XmlDocument document(xmlNewDoc(xmlText("1.0")));
    xmlNodePtr root = xmlNewDocNode(document.get(), nullptr, xmlText("spawns"), nullptr);
    xmlDocSetRootElement(document.get(), root);
    const CreatureTypeTable& creatureTypes = context().creatureTypes;
    std::vector<Creature*> written;
    for (const Position& centre : map.spawnPositions()) {
        const Tile* spawnTile = map.getTile(centre);
        if (!spawnTile || !spawnTile->spawn) {
            continue;
        }
        const int32_t radius = spawnTile->spawn->radius;
        // Only the counted square is searched for creatures: the radius of a
        // damaged file could span the whole map many times over.
        const int32_t searched = map.countedSpawnRadius(radius);
        xmlNodePtr spawn = xmlNewChild(root, nullptr, xmlText("spawn"), nullptr);
        setXmlNumber(spawn, "centerx", centre.x);
        setXmlNumber(spawn, "centery", centre.y);
        setXmlNumber(spawn, "centerz", centre.z);
        // The full radius is written, not the searched one, so saving does not shrink a spawn
        // whose radius exceeds the counted square.
        setXmlNumber(spawn, "radius", radius);
        // The square includes its centre: a searched radius of 5 visits 11 x 11 = 121 positions.
        for (int32_t dy = -searched; dy <= searched; ++dy) {
            for (int32_t dx = -searched; dx <= searched; ++dx) {
                const Tile* tile = map.getTileAt(centre.x + dx, centre.y + dy, centre.z);
                Creature* creature = tile ? tile->creature.get() : nullptr;
                // Squares may overlap, and the first spawn to reach a creature gets it. With
                // centres at x 100 and 104 on one row and radius 5, a creature at 102 is written
                // under the first with x = 2 and skipped under the second.
                if (!creature || creature->saved) {
                    continue;
                }
                // A creature whose kind is no longer known keeps the name it has.
                std::string name = creatureTypes.getTypeName(creature->name);
                if (name.empty()) {
                    name = creature->name;
                }
                xmlNodePtr element = xmlNewChild(spawn, nullptr,
                                                 xmlText(creatureTypes.isNpc(creature->name) ? "npc" : "monster"), nullptr);
                xmlNewProp(element, xmlText("name"), xmlText(name.c_str()));
                // x and y are offsets from the centre, just as readCreature adds them back; z is
                // the floor itself, which readCreature takes from the centre instead.
                setXmlNumber(element, "x", dx);
                setXmlNumber(element, "y", dy);
                setXmlNumber(element, "z", centre.z);
                setXmlNumber(element, "spawntime", creature->spawnTime);
                creature->saved = 1;
                written.push_back(creature);
            }
        }
    }
    warnOfCreaturesOutsideSpawns(map);
    // A flag left set would keep its creature out of the next save, so the flags are cleared
    // before staging, whether or not that succeeds.
    for (Creature* creature : written) {
        creature->saved = 0;
    }
    return stageSideFile(SideFile::spawn, sideFilePath(fileName, map.getSpawnFilename()), document.get());
}
