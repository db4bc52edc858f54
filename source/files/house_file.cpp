// The house side file: names, exits, rents, towns and guildhall flags of the
// houses that the map's house tiles created.
#include "files/iomap_otbm.h"

#include "files/side_file_names.h"
#include "model/map.h"
#include "model/tile.h"
#include "model/text_helpers.h"
#include "model/xml_helpers.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <wx/filename.h>

namespace {

const xmlChar* xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

bool isElement(xmlNodePtr node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xml(name)) == 0;
}

void setNumber(xmlNodePtr node, const char* name, long long value)
{
    xmlNewProp(node, xml(name), xml(std::to_string(value).c_str()));
}

void readHouse(IOMap& io, Map& map, xmlNodePtr element)
{
    int id = 0;
    if (!readXmlInteger(element, "houseid", id)) {
        return;
    }
    House* house = map.houses().getHouse(static_cast<uint32_t>(id));
    if (!house) {
        return;
    }
    if (!readXmlString(element, "name", house->name)) {
        house->name = "House #" + std::to_string(house->id);
    }
    int x = 0, y = 0, z = 0;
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
    int rent = 0, guildhall = 0, townId = 0;
    if (readXmlInteger(element, "rent", rent)) {
        house->rent = rent;
    }
    if (readXmlInteger(element, "guildhall", guildhall)) {
        house->guildhall = guildhall != 0;
    }
    if (readXmlInteger(element, "townid", townId)) {
        house->townId = static_cast<uint32_t>(townId);
    } else {
        io.warning("House %s has no town! House was removed.", house->name.c_str());
        map.houses().removeHouse(house);
    }
}

} // namespace

bool IOMapOTBM::loadHouses(const wxFileName& fileName, Map& map)
{
    const std::string path = sideFilePath(fileName, map.getHouseFilename());
    if (!wxFileName::FileExists(wxString::FromUTF8(path))) {
        return false;
    }
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    if (!document) {
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (!root || !isElement(root, "houses")) {
        xmlFreeDoc(document);
        return false;
    }
    for (xmlNodePtr element = root->children; element; element = element->next) {
        if (isElement(element, "house")) {
            readHouse(*this, map, element);
        }
    }
    xmlFreeDoc(document);
    return true;
}

bool IOMapOTBM::saveHouses(const wxFileName& fileName, Map& map)
{
    xmlDocPtr document = xmlNewDoc(xml("1.0"));
    xmlNodePtr root = xmlNewDocNode(document, nullptr, xml("houses"), nullptr);
    xmlDocSetRootElement(document, root);
    for (const auto& [id, house] : map.houses()) {
        xmlNodePtr element = xmlNewChild(root, nullptr, xml("house"), nullptr);
        xmlNewProp(element, xml("name"), xml(house->name.c_str()));
        setNumber(element, "houseid", house->id);
        setNumber(element, "entryx", house->getExit().x);
        setNumber(element, "entryy", house->getExit().y);
        setNumber(element, "entryz", house->getExit().z);
        setNumber(element, "rent", house->rent);
        if (house->guildhall) {
            xmlNewProp(element, xml("guildhall"), xml("1"));
        }
        setNumber(element, "townid", house->townId);
        setNumber(element, "size", house->getSize());
    }
    std::string bytes;
    const bool formatted = formatXmlDocument(document, bytes);
    xmlFreeDoc(document);
    return formatted && stageSideFile(sideFilePath(fileName, map.getHouseFilename()), bytes);
}
