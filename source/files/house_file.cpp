// The house side file: names, exits, rents, towns and guildhall flags of the
// houses that the map's house tiles created.
#include "files/iomap_otbm.h"

#include "files/side_file_names.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/text_helpers.h"
#include "model/xml_helpers.h"

#include <libxml/tree.h>
#include <wx/filename.h>

namespace {

// Fills in a house that already exists and creates none, so the map's tiles must be read first: an
// element without a houseid, or with an id that no house has, is skipped without a warning.
void readHouse(IOMap& io, Map& map, xmlNodePtr element)
{
    uint32_t id = 0;
    if (!readXmlUnsigned(element, "houseid", id)) {
        return;
    }
    House* house = map.houses().getHouse(id);
    if (!house) {
        return;
    }
    // A missing name is replaced by one made from the id, such as "House #12", so the warnings
    // below have a name to show.
    if (!readXmlString(element, "name", house->name)) {
        house->name = "House #" + std::to_string(house->id);
    }
    int x = 0, y = 0, z = 0;
    // All three coordinates are needed; when one is missing the exit stays as it was, without a
    // warning.
    if (readXmlInteger(element, "entryx", x) && readXmlInteger(element, "entryy", y) &&
        readXmlInteger(element, "entryz", z)) {
        const Position exit(x, y, z);
        if (!exit.isValid()) {
            io.warning("The exit of house %s lies outside the map (%d:%d:%d), exit not set", house->name.c_str(), x,
                       y, z);
        } else {
            house->setExit(exit, map);
        }
    }
    int rent = 0, guildhall = 0;
    uint32_t townId = 0;
    if (readXmlInteger(element, "rent", rent)) {
        house->rent = rent;
    }
    if (readXmlInteger(element, "guildhall", guildhall)) {
        house->guildhall = guildhall != 0;
    }
    // This comes last because it may remove the house: the warning reads the name before
    // removeHouse, and nothing may use the pointer afterwards. What counts is that the attribute
    // can be read, not which town it names.
    if (readXmlUnsigned(element, "townid", townId)) {
        house->townId = townId;
    } else {
        io.warning("House %s has no town! House was removed.", house->name.c_str());
        map.houses().removeHouse(house);
    }
}

// Whether the map file keeps a tile of the house: a tile with nothing on it
// is not written, and a house comes back only with its tiles.
bool hasKeptTile(const Map& map, const House& house)
{
    // A listed position is not enough: the tile there must still name this house and hold
    // something. One such tile settles it.
    for (const Position& position : house.getTiles()) {
        const Tile* tile = map.getTile(position);
        if (tile && tile->houseId == house.id && tile->size() != 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IOMapOTBM::loadHouses(const wxFileName& fileName, Map& map)
{
    // A side file that is missing or cannot be read adds nothing to the map.
    XmlDocument document;
    // The nodes belong to document, which therefore has to outlive root and the loop below.
    xmlNodePtr root =
        readSideFileRoot(*this, SideFile::house, sideFilePath(fileName, map.getHouseFilename()), "houses", document);
    if (!root) {
        return false;
    }
    forEachElement(root, "house", [&](xmlNodePtr element) { readHouse(*this, map, element); });
    return true;
}

bool IOMapOTBM::saveHouses(const wxFileName& fileName, Map& map)
{
    const XmlDocument document(xmlNewDoc(xmlText("1.0")));
    xmlNodePtr root = xmlNewDocNode(document.get(), nullptr, xmlText("houses"), nullptr);
    xmlDocSetRootElement(document.get(), root);
    for (const auto& [id, house] : map.houses()) {
        // The house is only warned about here and is still written to the side file.
        if (!hasKeptTile(map, *house)) {
            warning("House %s (ID %u) has no tile with anything on it: the map file cannot keep it, and it will be "
                    "gone when the map is loaded again",
                    house->name.c_str(), static_cast<unsigned>(house->id));
        }
        xmlNodePtr element = xmlNewChild(root, nullptr, xmlText("house"), nullptr);
        xmlNewProp(element, xmlText("name"), xmlText(house->name.c_str()));
        setXmlNumber(element, "houseid", house->id);
        setXmlNumber(element, "entryx", house->getExit().x);
        setXmlNumber(element, "entryy", house->getExit().y);
        setXmlNumber(element, "entryz", house->getExit().z);
        setXmlNumber(element, "rent", house->rent);
        // Left out when false; readHouse then leaves the flag as it is.
        if (house->guildhall) {
            xmlNewProp(element, xmlText("guildhall"), xmlText("1"));
        }
        // Set for every house, because readHouse removes a house that has no townid.
        setXmlNumber(element, "townid", house->townId);
        setXmlNumber(element, "size", house->getSize());
    }
    return stageSideFile(SideFile::house, sideFilePath(fileName, map.getHouseFilename()), document.get());
}
