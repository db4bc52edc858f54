#include "sample/sample_materials.h"

#include "sample/sample_dat.h"
#include "sample/sample_file.h"
#include "sample/sample_items.h"

#include <string>
#include <utility>
#include <vector>

namespace {

std::string id(const char* itemName)
{
    return std::to_string(sampleServerId(itemName));
}

// The border pieces of the catalogue by the edge names a border set uses.
const std::pair<const char*, const char*> grassBorderEdges[] = {
    {"n", "grass border north"},
    {"e", "grass border east"},
    {"s", "grass border south"},
    {"w", "grass border west"},
    {"cnw", "grass border north-west corner"},
    {"cne", "grass border north-east corner"},
    {"csw", "grass border south-west corner"},
    {"cse", "grass border south-east corner"},
    {"dnw", "grass border north-west diagonal"},
    {"dne", "grass border north-east diagonal"},
    {"dsw", "grass border south-west diagonal"},
    {"dse", "grass border south-east diagonal"},
};

struct SampleGround {
    const char* name;
    int zOrder;
    bool bordered;
};

// Grass lies above the others and draws its border over them.
const SampleGround grounds[] = {
    {"grass", 3500, true},
    {"sand", 3100, false},
    {"dirt", 3000, false},
    {"water", 2000, false},
};

std::string borderElement()
{
    std::string text = "\t<border id=\"1\">\n";
    for (const auto& [edge, item] : grassBorderEdges) {
        text += "\t\t<borderitem edge=\"" + std::string(edge) + "\" item=\"" + id(item) + "\"/>\n";
    }
    return text + "\t</border>\n";
}

std::string groundBrush(const SampleGround& ground)
{
    std::string text = "\t<brush name=\"" + std::string(ground.name) + "\" type=\"ground\" server_lookid=\"" +
                       id(ground.name) + "\" z-order=\"" + std::to_string(ground.zOrder) + "\">\n";
    text += "\t\t<item id=\"" + id(ground.name) + "\" chance=\"100\"/>\n";
    if (ground.bordered) {
        text += "\t\t<border align=\"outer\" id=\"1\"/>\n";
    }
    return text + "\t</brush>\n";
}

std::string wallBrush()
{
    std::string text = "\t<brush name=\"stone wall\" type=\"wall\" server_lookid=\"" + id("stone wall horizontal") + "\">\n";
    for (const char* direction : {"horizontal", "vertical"}) {
        const std::string piece = std::string("stone wall ") + direction;
        text += "\t\t<wall type=\"" + std::string(direction) + "\">\n";
        text += "\t\t\t<item id=\"" + id(piece.c_str()) + "\" chance=\"100\"/>\n";
        text += "\t\t\t<door id=\"" + id((piece + " door").c_str()) + "\" type=\"normal\" open=\"false\"/>\n";
        text += "\t\t\t<door id=\"" + id((piece + " window").c_str()) + "\" type=\"window\"/>\n";
        text += "\t\t</wall>\n";
    }
    for (const char* alignment : {"corner", "pole"}) {
        text += "\t\t<wall type=\"" + std::string(alignment) + "\">\n";
        text += "\t\t\t<item id=\"" + id((std::string("stone wall ") + alignment).c_str()) + "\" chance=\"100\"/>\n";
        text += "\t\t</wall>\n";
    }
    return text + "\t</brush>\n";
}

std::string tilesets()
{
    std::string text = "\t<tileset name=\"Terrain\">\n\t\t<terrain>\n";
    for (const SampleGround& ground : grounds) {
        text += "\t\t\t<brush name=\"" + std::string(ground.name) + "\"/>\n";
    }
    text += "\t\t\t<brush name=\"stone wall\"/>\n\t\t</terrain>\n\t</tileset>\n";
    const int first = firstSampleItemId(SampleObjectKind::Item) + sampleServerIdOffset;
    const int last = endSampleItemId(SampleObjectKind::Item) - 1 + sampleServerIdOffset;
    text += "\t<tileset name=\"Items\">\n\t\t<items_and_raw>\n";
    text += "\t\t\t<item fromid=\"" + std::to_string(first) + "\" toid=\"" + std::to_string(last) + "\"/>\n";
    return text + "\t\t</items_and_raw>\n\t</tileset>\n";
}

} // namespace

std::string sampleMaterialsXml()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<materials>\n";
    // Borders before the brushes that name them, brushes before the
    // tilesets that list them.
    text += borderElement();
    for (const SampleGround& ground : grounds) {
        text += groundBrush(ground);
    }
    text += wallBrush();
    text += tilesets();
    return text + "</materials>\n";
}

bool writeSampleMaterialsXml(const std::string& fileName)
{
    return writeSampleText(fileName, sampleMaterialsXml());
}
