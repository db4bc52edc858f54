// Reading the node tree of an OTBM file into a Map.
#include "files/item_otbm.h"
#include "files/iomap_otbm.h"

#include "files/otbm_nodes.h"
#include "files/item_tree.h"
#include "files/side_file_names.h"
#include "model/container.h"
#include "model/item.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/node_file.h"
#include "model/path_text.h"
#include "model/teleport.h"
#include "model/reporter.h"
#include "model/tile.h"

#include <wx/filename.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Progress is reported on every so many children of the map data node.
constexpr int progressInterval = 15;

// Maps of client release 9 are read with the items.otb of release 8 (8.10)
// without a warning: the two share their items.
bool releaseReadsAsLoaded(uint32_t mapRelease, uint32_t loadedRelease)
{
    return mapRelease == 9 && loadedRelease == 8;
}

// Serves a single load and walks the node tree once: the root's header, the attributes of the map
// data node, its children, then the side files. The getters take the fields of a node one after
// another, so the order of the calls is the order of the file format and must not change. Trouble
// in the header or a missing map data node ends the load; trouble further down costs a warning and
// the part concerned.
class OtbmMapReader {
public:
    OtbmMapReader(IOMapOTBM& io, Map& map, NodeFileReadHandle& file, bool showProgress)
        : io_(io), items_(io.context().itemTypes), map_(map), file_(file), showProgress_(showProgress)
    {
    }

    bool read(const wxFileName& fileName);

private:
    bool readRoot(FileNode& root);
    bool refuseCutHeader(const char* missing);
    bool askToGoOn(const char* question, const char* refusal);
    void readMapDataAttributes(FileNode& mapData);
    void checkSideFileNames(const wxFileName& fileName);
    void readMapDataChildren(FileNode& mapData);
    void readTileArea(FileNode& area);
    void readTile(FileNode& node, int baseX, int baseY, int z);
    void readTileAttributes(FileNode& node, Tile& tile, const Position& position);
    void readTileItems(FileNode& node, Tile& tile, const Position& position);
    void checkTeleports(Item& item, const Position& position);
    House* houseOfTile(FileNode& node, const Position& position, bool& discard);
    void readTowns(FileNode& towns);
    void readTown(FileNode& node);
    void readWaypoints(FileNode& waypoints);
    void readWaypoint(FileNode& node);
    void reportProgress();
    void readSideFiles(const wxFileName& fileName);
    void markSideFileReadInPart(const std::string& path);

    IOMapOTBM& io_;
    const ItemTypeTable& items_;
    Map& map_;
    NodeFileReadHandle& file_;
    bool showProgress_;
    int childCount_ = 0;
    // Waypoints create the tiles they stand on, so they are placed only
    // after every tile of the file has been read.
    std::vector<std::unique_ptr<Waypoint>> waypoints_;
    // Consecutive tiles mostly share their 4 x 4 block and their house.
    QTreeNode* leaf_ = nullptr;
    // No valid tile has a negative block number, so the first tile does not match and fetches its
    // leaf.
    int leafX_ = -1;
    int leafY_ = -1;
    // Borrowed: the map's houses own it.
    House* lastHouse_ = nullptr;
};

// False only when the root, its header or the map data node fails. Later damage still answers
// true, and the map keeps what was read up to there.
bool OtbmMapReader::read(const wxFileName& fileName)
{
    FileNode* root = file_.getRootNode();
    if (!root) {
        io_.setError("Could not read root node.");
        return false;
    }
    if (!readRoot(*root)) {
        return false;
    }
    FileNode* mapData = root->getChild();
    uint8_t type = 0;
    if (!mapData || !mapData->getU8(type) || type != OTBM_MAP_DATA) {
        io_.setError("Could not get root child node. Cannot recover from fatal error!");
        return false;
    }
    readMapDataAttributes(*mapData);
    // Must stand between the attributes, which set the names, and readSideFiles, which opens the
    // files under them.
    checkSideFileNames(fileName);
    readMapDataChildren(*mapData);
    for (std::unique_ptr<Waypoint>& waypoint : waypoints_) {
        map_.waypoints().addWaypoint(std::move(waypoint));
    }
    // The loops over child nodes end on a null node without asking why, so whether the file ended
    // early is checked once here, after them.
    if (!file_.isOk()) {
        io_.warning("%s: the map file was read only in part (%llu tiles read); saving keeps the original file "
                    "as a copy",
                    file_.getErrorMessage().c_str(), static_cast<unsigned long long>(map_.getTileCount()));
        map_.markReadInPart(pathFromWxString(fileName.GetFullPath()));
    }
    readSideFiles(fileName);
    return true;
}

bool OtbmMapReader::readRoot(FileNode& root)
{
    uint32_t otbmVersion = 0;
    // The first byte of the root is passed over unchecked; the version follows it.
    if (!root.skip(1) || !root.getU32(otbmVersion)) {
        return refuseCutHeader("OTBM version");
    }
    // Stored before the question, so that openMapFile can copy the version to the map even when
    // the user refuses.
    io_.version.otbmVersion = otbmVersion;
    if (otbmVersion > highestKnownOtbmVersion &&
        !askToGoOn("The loaded map appears to be a OTBM format that is not supported by the editor."
                   "Do you still want to attempt to load the map?",
                   "Unsupported OTBM version, could not load map")) {
        return false;
    }
    uint16_t width = 0, height = 0;
    if (!root.getU16(width) || !root.getU16(height)) {
        return refuseCutHeader("map size");
    }
    map_.setWidth(width);
    map_.setHeight(height);
    // A header cut off before the items.otb versions is damage, not a sign
    // of another items.otb: there is nothing to ask the user about.
    uint32_t majorVersion = 0, minorVersion = 0;
    if (!root.getU32(majorVersion) || !root.getU32(minorVersion)) {
        return refuseCutHeader("items.otb version");
    }
    // Only a newer major version asks; an equal or older one goes on without a word.
    if (majorVersion > items_.majorVersion &&
        !askToGoOn("The loaded map appears to be a items.otb format that deviates from the items.otb loaded "
                   "by the editor. Do you still want to attempt to load the map?",
                   "Outdated items.otb, could not load map")) {
        return false;
    }
    io_.version.clientReleaseId = minorVersion;
    const uint32_t loadedMinor = items_.minorVersion;
    // A minor version only warns and never stops the load. With 8 loaded, a map of 9 passes in
    // silence and one of 10 warns; with 7 loaded, a map of 9 warns too. Maps older than the loaded
    // table are not mentioned.
    if (minorVersion > loadedMinor && !releaseReadsAsLoaded(minorVersion, loadedMinor)) {
        io_.warning("This editor needs an updated items.otb version");
    }
    return true;
}

// Answers false in every case, so that readRoot can set the error and return in one statement.
bool OtbmMapReader::refuseCutHeader(const char* missing)
{
    io_.setError("The map file is damaged: its header ends before the %s", missing);
    return false;
}

// True only when the user answers yes, and then a warning stays as a trace of the choice. Any
// other answer sets the refusal as the error of the load.
bool OtbmMapReader::askToGoOn(const char* question, const char* refusal)
{
    if (io_.context().frontEnd.popupDialog("Map error", question, DIALOG_STYLE_YES_NO) != DIALOG_YES) {
        // The text goes in as an argument, so a percent sign in it would not be taken for a
        // format.
        io_.setError("%s", refusal);
        return false;
    }
    io_.warning("Unsupported or damaged map version");
    return true;
}

void OtbmMapReader::readMapDataAttributes(FileNode& mapData)
{
    uint8_t attribute = 0;
    // Attributes may come in any order and number; the loop ends when the node has no byte left.
    // Each case must take its whole value, or the rest of it would be read as the next attribute.
    while (mapData.getU8(attribute)) {
        std::string text;
        switch (attribute) {
        case OTBM_ATTR_DESCRIPTION:
            if (mapData.getString(text)) {
                map_.setDescription(text);
            } else {
                io_.warning("Invalid map description tag");
            }
            break;
        case OTBM_ATTR_EXT_SPAWN_FILE:
            if (mapData.getString(text)) {
                map_.setSpawnFilename(text);
            } else {
                io_.warning("Invalid map spawnfile tag");
            }
            break;
        case OTBM_ATTR_EXT_HOUSE_FILE:
            if (mapData.getString(text)) {
                map_.setHouseFilename(text);
            } else {
                io_.warning("Invalid map housefile tag");
            }
            break;
        default:
            io_.warning("Unknown header node.");
            break;
        }
    }
}

// A side file must lie beside the map and must not be the map file or the
// other side file, or saving the map would overwrite the wrong file. A name
// the file does not give stays empty: the side file is then not found.
void OtbmMapReader::checkSideFileNames(const wxFileName& fileName)
{
    auto checked = [&](SideFile kind, const std::string& name, const std::string& other) {
        return name.empty() ? name : usableSideFileName(io_, kind, name, fileName, other);
    };
    const std::string houseFile = checked(SideFile::house, map_.getHouseFilename(), std::string());
    map_.setHouseFilename(houseFile);
    // The house name is settled first and passed as the other name, so when both are equal it is
    // the spawn name that meets the conflict.
    map_.setSpawnFilename(checked(SideFile::spawn, map_.getSpawnFilename(), houseFile));
}

void OtbmMapReader::readMapDataChildren(FileNode& mapData)
{
    for (FileNode* child = mapData.getChild(); child; child = child->advance()) {
        if (++childCount_ % progressInterval == 0) {
            reportProgress();
        }
        uint8_t type = 0;
        // Only this child is lost: continue still advances to its siblings.
        if (!child->getU8(type)) {
            io_.warning("Invalid map node");
            continue;
        }
        switch (type) {
        case OTBM_TILE_AREA:
            readTileArea(*child);
            break;
        case OTBM_TOWNS:
            readTowns(*child);
            break;
        case OTBM_WAYPOINTS:
            readWaypoints(*child);
            break;
        // Other node types are passed over without a warning, together with their children.
        default:
            break;
        }
    }
}

void OtbmMapReader::reportProgress()
{
    if (!showProgress_) {
        return;
    }
    const size_t size = file_.size();
    if (size > 0) {
        // Widened before the multiplication: at byte 50000000 the product is 5000000000, more than
        // 32 bits hold. The size test above keeps an empty file from dividing by zero.
        io_.context().frontEnd.setLoadDone(static_cast<int>(static_cast<uint64_t>(file_.tell()) * 100 / size));
    }
}

void OtbmMapReader::readTileArea(FileNode& area)
{
    uint16_t baseX = 0, baseY = 0;
    uint8_t z = 0;
    if (!area.getU16(baseX) || !area.getU16(baseY) || !area.getU8(z)) {
        io_.warning("Invalid map node, no base coordinate");
        return;
    }
    // The floor belongs to the whole area, so one test and one warning cover all its tiles.
    if (z > mapMaxFloor) {
        io_.warning("Tile area at %d:%d:%d lies outside the map, discarding its tiles", baseX, baseY, z);
        return;
    }
    for (FileNode* node = area.getChild(); node; node = node->advance()) {
        readTile(*node, baseX, baseY, z);
    }
}

// Builds the tile apart from the map and puts it into its cell as the last step, so the early
// returns leave no half-read tile behind. The type, the two offsets, the house id of a house tile,
// the attributes and the child items must be read in this order.
void OtbmMapReader::readTile(FileNode& node, int baseX, int baseY, int z)
{
    uint8_t type = 0;
    if (!node.getU8(type)) {
        io_.warning("Invalid tile type");
        return;
    }
    if (type != OTBM_TILE && type != OTBM_HOUSETILE) {
        io_.warning("Unknown type of tile node");
        return;
    }
    uint8_t offsetX = 0, offsetY = 0;
    if (!node.getU8(offsetX) || !node.getU8(offsetY)) {
        io_.warning("Could not read position of tile");
        return;
    }
    // The sum is an int: base 65535 with offset 10 gives 65545 for isValid to judge, where 16 bits
    // would wrap round to 9.
    const Position position(baseX + offsetX, baseY + offsetY, z);
    if (!position.isValid()) {
        io_.warning("Tile at %d:%d:%d lies outside the map, discarding tile", position.x, position.y, position.z);
        return;
    }
    // Shifting by 2 gives the number of the 4 x 4 block: x from 100 to 103 all give 25. Both
    // numbers must match before the leaf of the previous tile is used again.
    if (position.x >> 2 != leafX_ || position.y >> 2 != leafY_) {
        leaf_ = map_.getOrCreateLeaf(position.x, position.y);
        leafX_ = position.x >> 2;
        leafY_ = position.y >> 2;
    }
    TileCell& cell = QTreeNode::getOrCreateTileCell(leaf_, position.x, position.y, position.z);
    // The tile read first stays; a later one at the same position is dropped with its items.
    if (cell.tile) {
        io_.warning("Duplicate tile at %d:%d:%d, discarding duplicate", position.x, position.y, position.z);
        return;
    }
    std::unique_ptr<Tile> tile = Tile::create(&cell);
    House* house = nullptr;
    if (type == OTBM_HOUSETILE) {
        bool discard = false;
        // A null house has two meanings: with discard set the tile is dropped, without it the tile
        // is kept as one that belongs to no house.
        house = houseOfTile(node, position, discard);
        if (discard) {
            return;
        }
    }
    readTileAttributes(node, *tile, position);
    readTileItems(node, *tile, position);
    // Only after the attributes and child items, so that it works on the complete tile.
    tile->update(items_);
    if (house) {
        // The pointer has to be taken before the move below empties the unique_ptr. It stays good
        // afterwards, since the Tile itself does not change its address.
        house->addTile(tile.get());
    }
    QTreeNode::swapTile(leaf_, position.x, position.y, position.z, std::move(tile));
}

// Reads the house id and finds or creates its house. A missing id sets discard; id 0 warns and
// gives null, and the tile stays. The first tile to name an unknown id creates the house, so
// houses exist before the house side file is read.
House* OtbmMapReader::houseOfTile(FileNode& node, const Position& position, bool& discard)
{
    uint32_t houseId = 0;
    if (!node.getU32(houseId)) {
        io_.warning("House tile without house data, discarding tile");
        discard = true;
        return nullptr;
    }
    if (houseId == 0) {
        io_.warning("Invalid house id from tile %d:%d:%d", position.x, position.y, position.z);
        return nullptr;
    }
    if (lastHouse_ && lastHouse_->id == houseId) {
        return lastHouse_;
    }
    House* house = map_.houses().getHouse(houseId);
    if (!house) {
        auto created = std::make_unique<House>(&map_);
        // The id is set and the raw pointer taken before the move into addHouse, which leaves
        // created empty.
        created->id = houseId;
        house = created.get();
        map_.houses().addHouse(std::move(created));
    }
    lastHouse_ = house;
    return house;
}

void OtbmMapReader::readTileAttributes(FileNode& node, Tile& tile, const Position& position)
{
    uint8_t attribute = 0;
    while (node.getU8(attribute)) {
        if (attribute == OTBM_ATTR_TILE_FLAGS) {
            uint32_t flags = 0;
            if (node.getU32(flags)) {
                // The file gives 32 bits, of which the lower 16 are kept: 0x00010005 adds 0x0005.
                // They are or-ed in, so flags already on the tile stay.
                tile.mapFlags |= static_cast<uint16_t>(flags & 0xFFFF);
            } else {
                io_.warning("Invalid tile flags of tile on %d:%d:%d", position.x, position.y, position.z);
            }
        } else if (attribute == OTBM_ATTR_ITEM) {
            // An item given as an attribute has no node of its own, so readItemNode is not called
            // for it; items with attributes or contents come as child nodes, see readTileItems.
            std::unique_ptr<Item> item = createItemFromNode(io_, node);
            if (item) {
                checkTeleports(*item, position);
                tile.addItem(std::move(item), items_);
            } else {
                io_.warning("Invalid item at tile %d:%d:%d", position.x, position.y, position.z);
            }
        } else {
            io_.warning("Unknown tile attribute at %d:%d:%d", position.x, position.y, position.z);
        }
    }
}

// Runs after readTileAttributes, so child items are added after those given as attributes, and in
// file order. A bad child is skipped and the next one read.
void OtbmMapReader::readTileItems(FileNode& node, Tile& tile, const Position& position)
{
    for (FileNode* child = node.getChild(); child; child = child->advance()) {
        uint8_t type = 0;
        if (!child->getU8(type)) {
            io_.warning("Unknown item type %d:%d:%d", position.x, position.y, position.z);
            continue;
        }
        if (type != OTBM_ITEM) {
            io_.warning("Unknown type of tile child node");
            continue;
        }
        std::unique_ptr<Item> item = createItemFromNode(io_, *child);
        if (!item) {
            continue;
        }
        bool nestedTooDeep = false;
        // Neither a failure here nor nesting that is too deep drops the item: it is added with
        // what could be read. The two are told apart because they bring different warnings.
        if (!readItemNode(*item, io_, *child, &nestedTooDeep)) {
            io_.warning("Couldn't unserialize item attributes at %d:%d:%d", position.x, position.y, position.z);
        }
        if (nestedTooDeep) {
            io_.warning("Containers nested deeper than %zu at %d:%d:%d, their contents discarded",
                        maximumContainerNesting, position.x, position.y, position.z);
        }
        // After readItemNode, so that teleports inside containers are there to be visited, and
        // before the move hands the item to the tile.
        checkTeleports(*item, position);
        tile.addItem(std::move(item), items_);
    }
}

// A destination outside the map would send the editor's jump, and the game,
// off the map: it is dropped with a warning.
void OtbmMapReader::checkTeleports(Item& item, const Position& position)
{
    visitItemTree(item, [&](Item& visited) {
        Teleport* teleport = asTeleport(visited);
        if (!teleport) {
            return;
        }
        const Position destination(teleport->getDestinationX(), teleport->getDestinationY(),
                                   teleport->getDestinationZ());
        if (!destination.isValid()) {
            io_.warning("Teleport at %d:%d:%d leads outside the map (%d:%d:%d), destination cleared", position.x,
                        position.y, position.z, destination.x, destination.y, destination.z);
            teleport->setDestination(0, 0, 0);
        }
    });
}

void OtbmMapReader::readTowns(FileNode& towns)
{
    for (FileNode* node = towns.getChild(); node; node = node->advance()) {
        readTown(*node);
    }
}

// The town joins the map as soon as its id is known to be new. A failure after that returns early
// but keeps it: without a name when the name is cut off, or with a name and no temple set when the
// position is bad.
void OtbmMapReader::readTown(FileNode& node)
{
    uint8_t type = 0;
    if (!node.getU8(type)) {
        io_.warning("Invalid town type (1)");
        return;
    }
    if (type != OTBM_TOWN) {
        io_.warning("Invalid town type (2)");
        return;
    }
    uint32_t id = 0;
    if (!node.getU32(id)) {
        io_.warning("Invalid town id");
        return;
    }
    if (map_.towns().getTown(id)) {
        io_.warning("Duplicate town id %d, discarding duplicate", static_cast<int>(id));
        return;
    }
    auto created = std::make_unique<Town>(id);
    Town* town = created.get();
    // The raw pointer is used only after addTown has accepted the town; on refusal it may point to
    // nothing.
    if (!map_.towns().addTown(std::move(created))) {
        return;
    }
    std::string name;
    if (!node.getString(name)) {
        io_.warning("Invalid town name");
        return;
    }
    town->setName(name);
    uint16_t x = 0, y = 0;
    uint8_t z = 0;
    if (!node.getU16(x) || !node.getU16(y) || !node.getU8(z)) {
        io_.warning("Invalid town temple position");
        return;
    }
    const Position temple(x, y, z);
    if (!temple.isValid()) {
        io_.warning("Temple of town %s lies outside the map (%d:%d:%d), temple cleared", name.c_str(), temple.x,
                    temple.y, temple.z);
        return;
    }
    town->temple = temple;
}

void OtbmMapReader::readWaypoints(FileNode& waypoints)
{
    for (FileNode* node = waypoints.getChild(); node; node = node->advance()) {
        readWaypoint(*node);
    }
}

// Unlike a town, a waypoint counts only when complete: a missing name or a position that is cut
// off or outside the map drops it. A good one waits in waypoints_ until read adds it to the map.
void OtbmMapReader::readWaypoint(FileNode& node)
{
    uint8_t type = 0;
    if (!node.getU8(type)) {
        io_.warning("Invalid waypoint type (1)");
        return;
    }
    if (type != OTBM_WAYPOINT) {
        io_.warning("Invalid waypoint type (2)");
        return;
    }
    auto waypoint = std::make_unique<Waypoint>();
    if (!node.getString(waypoint->name)) {
        io_.warning("Invalid waypoint name");
        return;
    }
    uint16_t x = 0, y = 0;
    uint8_t z = 0;
    if (!node.getU16(x) || !node.getU16(y) || !node.getU8(z)) {
        io_.warning("Invalid waypoint position");
        return;
    }
    waypoint->position = Position(x, y, z);
    if (!waypoint->position.isValid()) {
        io_.warning("Waypoint %s lies outside the map (%d:%d:%d), discarding waypoint", waypoint->name.c_str(), x, y,
                    z);
        return;
    }
    waypoints_.push_back(std::move(waypoint));
}

// A side file that fails does not fail the load: the map stays open with warnings, and the name of
// that file goes back to the default one.
void OtbmMapReader::readSideFiles(const wxFileName& fileName)
{
    if (io_.context().housesInSideFile) {
        // Worked out before loading, because the name is replaced after a failure and the mark
        // must go to the file the map named.
        const std::string houseFile = sideFilePath(fileName, map_.getHouseFilename());
        if (!io_.loadHouses(fileName, map_)) {
            io_.warning("Failed to load houses.");
            markSideFileReadInPart(houseFile);
            map_.setHouseFilename(defaultSideFileName(fileName, SideFile::house));
        }
    }
    const std::string spawnFile = sideFilePath(fileName, map_.getSpawnFilename());
    if (!io_.loadSpawns(fileName, map_)) {
        io_.warning("Failed to load spawns.");
        markSideFileReadInPart(spawnFile);
        map_.setSpawnFilename(defaultSideFileName(fileName, SideFile::spawn));
    }
}

// A side file that is there but could not be read is not what the map holds
// of it: the save that replaces it keeps it.
void OtbmMapReader::markSideFileReadInPart(const std::string& path)
{
    std::error_code error;
    // With the error code the test answers false instead of throwing. A file that is simply not
    // there is therefore not marked, and only the caller's warning remains.
    if (std::filesystem::is_regular_file(path, error)) {
        io_.warning("%s was read only in part; saving keeps the original file as a copy", path.c_str());
        map_.markReadInPart(path);
    }
}

} // namespace

bool IOMapOTBM::readMapNodes(Map& map, NodeFileReadHandle& file, const wxFileName& fileName, bool showProgress)
{
    // A new reader for each call, so no leaf, house or waypoint of an earlier load carries over.
    return OtbmMapReader(*this, map, file, showProgress).read(fileName);
}
