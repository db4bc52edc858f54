// Writing a Map as the node tree of an OTBM file.
#include "files/item_otbm.h"
#include "files/iomap_otbm.h"

#include "files/otbm_nodes.h"
#include "files/item_tree.h"
#include "files/side_file_names.h"
#include "model/item.h"
#include "model/item_type.h"
#include "model/item_type_table.h"
#include "model/map.h"
#include "model/node_file.h"
#include "model/reporter.h"
#include "model/tile.h"
#include "model/path_text.h"

#include <wx/filename.h>

#include <algorithm>
#include <optional>

namespace {

// Progress is reported on every so many tiles.
constexpr uint64_t progressInterval = 8192;

// Whether an attribute has its own field in the versions before the
// attribute map: action and unique ids (those too large for the field are
// named one by one), text and description.
bool isPlainAttribute(const std::string& key, const AttributeValue& value)
{
    if (key == "aid" || key == "uid") {
        return value.getInteger().has_value();
    }
    return (key == "text" || key == "desc") && value.getString();
}

bool itemTextTooLong(const Item& root, uint32_t otbmVersion)
{
    if (isPlainItem(root) && !root.hasAttributeMap()) {
        return false;
    }
    bool tooLong = false;
    visitItemTree(root, [&](const Item& item) {
        if (!item.hasAttributeMap()) {
            return;
        }
        for (const auto& [key, value] : *item.getAttributeMap()) {
            const std::string* text = value.getString();
            const bool shortField = otbmVersion < firstOtbmVersionWithAttributeMap && (key == "text" || key == "desc");
            tooLong = tooLong || key.size() > longestOtbmString ||
                      (shortField && text && text->size() > longestOtbmString);
        }
    });
    return tooLong;
}

// Whether an item of the tile holds a text too long for the 16-bit length of
// its field: every item counts, also those the file leaves out.
bool tileTextTooLong(const Tile& tile, uint32_t otbmVersion)
{
    bool tooLong = tile.ground && itemTextTooLong(*tile.ground, otbmVersion);
    for (const Item* item : tile.items) {
        tooLong = tooLong || itemTextTooLong(*item, otbmVersion);
    }
    return tooLong;
}

class OtbmMapWriter {
public:
    OtbmMapWriter(IOMapOTBM& io, Map& map, NodeFileWriteHandle& file, bool showProgress)
        : io_(io), items_(io.context().itemTypes), map_(map), file_(file), showProgress_(showProgress),
          otbmVersion_(io.version.otbmVersion), losesAttributes_(otbmVersion_ < firstOtbmVersionWithAttributeMap),
          losesCharges_(items_.minorVersion < firstReleaseWithCharges)
    {
    }

    bool write(const wxFileName& fileName);

private:
    void nameSideFiles(const wxFileName& fileName);
    void writeRoot();
    void writeMapData();
    bool writeTiles();
    void writeTile(const Tile& tile);
    void writeGround(const Tile& tile);
    void writeItem(const Item& item, const Tile& tile);
    void noteWhatTheFileLoses(const Item& item, const Tile& tile);
    void noteNumbersTooLarge(const Item& item, const Tile& tile);
    void writeTowns();
    void writeWaypoints();
    void warnOfLosses();

    // The type of an item, in the table the save works with.
    const ItemType& typeOf(const Item& item) const { return items_.getItemType(item.getId()); }

    IOMapOTBM& io_;
    const ItemTypeTable& items_;
    Map& map_;
    NodeFileWriteHandle& file_;
    bool showProgress_;
    uint32_t otbmVersion_;
    // Whether the version has no place for custom item attributes, for charges.
    bool losesAttributes_;
    bool losesCharges_;
    bool itemsWritten_ = true;
    size_t itemsLosingAttributes_ = 0;
    size_t itemsLosingCharges_ = 0;
    size_t teleportsOffTheMap_ = 0;
    bool areaOpen_ = false;
    int areaX_ = 0;
    int areaY_ = 0;
    int areaZ_ = 0;
};

bool OtbmMapWriter::write(const wxFileName& fileName)
{
    // A file that says a version this writer does not know would be read as
    // that version, with layouts the writer never wrote.
    if (otbmVersion_ > highestKnownOtbmVersion) {
        io_.setError("The map cannot be saved as OTBM version %u: the editor writes versions 0 to %u",
                     static_cast<unsigned>(otbmVersion_), static_cast<unsigned>(highestKnownOtbmVersion));
        return false;
    }
    nameSideFiles(fileName);
    writeRoot();
    writeMapData();
    if (!writeTiles()) {
        return false;
    }
    writeTowns();
    if (otbmVersion_ >= firstOtbmVersionWithWaypoints) {
        writeWaypoints();
    }
    file_.endNode();
    file_.endNode();
    warnOfLosses();
    if (!file_.isOk() || !itemsWritten_) {
        io_.setError("Could not write the map file %s: %s", pathFromWxString(fileName.GetFullPath()).c_str(),
                     file_.getErrorMessage().c_str());
        return false;
    }
    if (showProgress_) {
        io_.context().frontEnd.setLoadDone(100, "Saving spawns...");
    }
    if (!io_.saveSpawns(fileName, map_)) {
        io_.setError("Could not write the spawn file %s: %s",
                     sideFilePath(fileName, map_.getSpawnFilename()).c_str(), io_.sideFileFailure().c_str());
        return false;
    }
    if (io_.context().housesInSideFile) {
        if (showProgress_) {
            io_.context().frontEnd.setLoadDone(100, "Saving houses...");
        }
        if (!io_.saveHouses(fileName, map_)) {
            io_.setError("Could not write the house file %s: %s",
                         sideFilePath(fileName, map_.getHouseFilename()).c_str(), io_.sideFileFailure().c_str());
            return false;
        }
    }
    return true;
}

// The side files are written beside the map under their plain names; a name
// that would hit the map file itself or the other side file is replaced.
void OtbmMapWriter::nameSideFiles(const wxFileName& fileName)
{
    const std::string houseFile = usableSideFileName(io_, SideFile::house, map_.getHouseFilename(), fileName, "");
    const std::string spawnFile =
        usableSideFileName(io_, SideFile::spawn, map_.getSpawnFilename(), fileName, houseFile);
    if (houseFile != map_.getHouseFilename()) {
        map_.setHouseFilename(houseFile);
    }
    if (spawnFile != map_.getSpawnFilename()) {
        map_.setSpawnFilename(spawnFile);
    }
}

void OtbmMapWriter::writeRoot()
{
    file_.addNode(OTBM_ROOT);
    file_.addU32(otbmVersion_);
    file_.addU16(map_.getWidth());
    file_.addU16(map_.getHeight());
    file_.addU32(items_.majorVersion);
    file_.addU32(items_.minorVersion);
}

void OtbmMapWriter::writeMapData()
{
    file_.addNode(OTBM_MAP_DATA);
    file_.addU8(OTBM_ATTR_DESCRIPTION);
    file_.addString(otbmSavedWithText);
    file_.addU8(OTBM_ATTR_DESCRIPTION);
    file_.addString(map_.getDescription());
    file_.addU8(OTBM_ATTR_EXT_SPAWN_FILE);
    file_.addString(map_.getSpawnFilename());
    if (io_.context().housesInSideFile) {
        file_.addU8(OTBM_ATTR_EXT_HOUSE_FILE);
        file_.addString(map_.getHouseFilename());
    }
}

// False with the error set when a text of an item is too long for its field:
// the save is refused and what was written is dropped.
bool OtbmMapWriter::writeTiles()
{
    const uint64_t total = std::max<uint64_t>(map_.getTileCount(), 1);
    uint64_t visited = 0;
    for (TileIterator it = map_.begin(), end = map_.end(); !(it == end); it.advance()) {
        if (++visited % progressInterval == 0 && showProgress_) {
            io_.context().frontEnd.setLoadDone(static_cast<int>(visited * 100 / total));
        }
        const Tile& tile = *it->tile;
        if (tile.size() == 0) {
            continue;
        }
        if (tileTextTooLong(tile, otbmVersion_)) {
            io_.refuseOverlongText("text of an item at " + std::to_string(tile.getX()) + ":" +
                                   std::to_string(tile.getY()) + ":" + std::to_string(tile.getZ()));
            return false;
        }
        writeTile(tile);
    }
    if (areaOpen_) {
        file_.endNode();
    }
    return true;
}

void OtbmMapWriter::writeTile(const Tile& tile)
{
    const int x = tile.getX(), y = tile.getY(), z = tile.getZ();
    if (!areaOpen_ || x < areaX_ || x > areaX_ + 255 || y < areaY_ || y > areaY_ + 255 || z != areaZ_) {
        if (areaOpen_) {
            file_.endNode();
        }
        areaX_ = x & 0xFF00;
        areaY_ = y & 0xFF00;
        areaZ_ = z;
        areaOpen_ = true;
        file_.addNode(OTBM_TILE_AREA);
        file_.addU16(static_cast<uint16_t>(areaX_));
        file_.addU16(static_cast<uint16_t>(areaY_));
        file_.addU8(static_cast<uint8_t>(areaZ_));
    }
    file_.addNode(tile.houseId != 0 ? OTBM_HOUSETILE : OTBM_TILE);
    file_.addU8(static_cast<uint8_t>(x & 0xFF));
    file_.addU8(static_cast<uint8_t>(y & 0xFF));
    if (tile.houseId != 0) {
        file_.addU32(tile.houseId);
    }
    if (tile.mapFlags != 0) {
        file_.addU8(OTBM_ATTR_TILE_FLAGS);
        file_.addU32(tile.mapFlags);
    }
    writeGround(tile);
    for (const Item* item : tile.items) {
        if (!typeOf(*item).isMetaItem) {
            writeItem(*item, tile);
        }
    }
    file_.endNode();
}

void OtbmMapWriter::writeGround(const Tile& tile)
{
    const Item* ground = tile.ground.get();
    if (!ground) {
        return;
    }
    const ItemType& type = typeOf(*ground);
    if (type.isMetaItem) {
        return;
    }
    if (type.isGroundEquivalent) {
        const uint16_t id = ground->getId();
        // The border item that names it brings it back when the map is read.
        const bool restoredByBorder = std::any_of(tile.items.begin(), tile.items.end(),
                                                  [this, id](const Item* item) { return typeOf(*item).groundEquivalent == id; });
        if (!restoredByBorder) {
            writeItem(*ground, tile);
        }
        return;
    }
    // The compact form carries nothing but the id, and the oldest version
    // reads a subtype byte behind the id of the types that have one.
    const bool subtypeByteRead = otbmVersion_ == 0 && (type.stackable || type.isFluidContainer() || type.isSplash());
    if (ground->hasAttributeMap() || subtypeByteRead) {
        writeItem(*ground, tile);
        return;
    }
    file_.addU8(OTBM_ATTR_ITEM);
    itemsWritten_ = writeItemId(*ground, io_, file_) && itemsWritten_;
}

void OtbmMapWriter::writeItem(const Item& item, const Tile& tile)
{
    itemsWritten_ = writeItemNode(item, io_, file_) && itemsWritten_;
    noteWhatTheFileLoses(item, tile);
}

// What an item holds that the file has no place for.
void OtbmMapWriter::noteWhatTheFileLoses(const Item& root, const Tile& tile)
{
    // Most items are plain, without attributes or a large count, and lose
    // nothing.
    if (!losesCharges_ && isPlainItem(root) && !root.hasAttributeMap() &&
        root.getStoredSubtype() <= largestOtbmSubtypeByte) {
        return;
    }
    visitItemTree(root, [this, &tile](const Item& item) {
        noteNumbersTooLarge(item, tile);
        if (const auto* teleport = asTeleport(item)) {
            const Position destination(teleport->getDestinationX(), teleport->getDestinationY(),
                                       teleport->getDestinationZ());
            teleportsOffTheMap_ += !destination.isValid();
        }
        if (losesAttributes_ && item.hasAttributeMap()) {
            const auto& attributes = *item.getAttributeMap();
            itemsLosingAttributes_ += std::any_of(attributes.begin(), attributes.end(),
                                                  [](const auto& entry) { return !isPlainAttribute(entry.first, entry.second); });
        }
        if (!losesCharges_) {
            return;
        }
        const ItemType& type = typeOf(item);
        if ((type.clientCharges || type.extraCharges) && item.getStoredSubtype() != 0 && !type.stackable &&
            !type.isFluidContainer() && !type.isSplash()) {
            ++itemsLosingCharges_;
        }
    });
}

// Numbers that the file's fields cannot hold are named one by one: they are
// saved as the nearest the field holds or not at all, never as some other
// number that the field's low bits would make of them.
void OtbmMapWriter::noteNumbersTooLarge(const Item& item, const Tile& tile)
{
    const ItemType& type = typeOf(item);
    const bool countInAByte = type.stackable || type.isFluidContainer() || type.isSplash();
    if (countInAByte && type.hasSubtype() && item.getStoredSubtype() > largestOtbmSubtypeByte) {
        io_.warning("The count %u of the item at %d:%d:%d is more than a map file holds: it was saved as %u",
                    unsigned{item.getStoredSubtype()}, tile.getX(), tile.getY(), tile.getZ(),
                    unsigned{largestOtbmSubtypeByte});
    }
    if (!losesAttributes_ || !item.hasAttributeMap()) {
        return;
    }
    for (const char* key : {"aid", "uid"}) {
        const std::optional<int32_t> id = item.getIntegerAttribute(key);
        if (id && (*id < 0 || *id > largestOtbmPlainId)) {
            io_.warning("The %s %d of the item at %d:%d:%d does not fit OTBM version %u (at most %d): it was not "
                        "saved",
                        key[0] == 'a' ? "action id" : "unique id", *id, tile.getX(), tile.getY(), tile.getZ(),
                        static_cast<unsigned>(otbmVersion_), largestOtbmPlainId);
        }
    }
}

void OtbmMapWriter::writeTowns()
{
    file_.addNode(OTBM_TOWNS);
    for (const auto& [id, town] : map_.towns()) {
        file_.addNode(OTBM_TOWN);
        file_.addU32(town->id);
        file_.addString(town->getName());
        file_.addU16(static_cast<uint16_t>(town->temple.x));
        file_.addU16(static_cast<uint16_t>(town->temple.y));
        file_.addU8(static_cast<uint8_t>(town->temple.z));
        file_.endNode();
    }
    file_.endNode();
}

void OtbmMapWriter::writeWaypoints()
{
    file_.addNode(OTBM_WAYPOINTS);
    for (const auto& [key, waypoint] : map_.waypoints()) {
        file_.addNode(OTBM_WAYPOINT);
        file_.addString(waypoint->name);
        file_.addU16(static_cast<uint16_t>(waypoint->position.x));
        file_.addU16(static_cast<uint16_t>(waypoint->position.y));
        file_.addU8(static_cast<uint8_t>(waypoint->position.z));
        file_.endNode();
    }
    file_.endNode();
}

void OtbmMapWriter::warnOfLosses()
{
    const unsigned version = otbmVersion_;
    if (version < firstOtbmVersionWithWaypoints && !map_.waypoints().empty()) {
        io_.warning("OTBM version %u cannot hold waypoints: %zu waypoints were not saved", version,
                    map_.waypoints().size());
    }
    if (itemsLosingAttributes_ > 0) {
        io_.warning("OTBM version %u cannot hold custom item attributes: those of %zu items were not saved", version,
                    itemsLosingAttributes_);
    }
    if (teleportsOffTheMap_ > 0) {
        io_.warning("%zu teleports lead outside the map: they were saved without a destination", teleportsOffTheMap_);
    }
    if (itemsLosingCharges_ > 0) {
        io_.warning("Maps of this client release cannot hold item charges: those of %zu items were not saved",
                    itemsLosingCharges_);
    }
}

} // namespace

bool IOMapOTBM::writeMapNodes(Map& map, NodeFileWriteHandle& file, const wxFileName& fileName, bool showProgress)
{
    return OtbmMapWriter(*this, map, file, showProgress).write(fileName);
}
