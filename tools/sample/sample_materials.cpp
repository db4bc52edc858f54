/*
 * Writes the sample client's materials as XML text, put together from strings. sampleMaterialsXml
 * joins the borders, brushes and tilesets, and the small helpers turn item names into server ids
 * on the way. The parts refer to one another by border number and brush name, so a change to
 * either has to be made at both ends. The write functions save this text and the extension's, and
 * writeMaterialsCorpus adds a set of odd documents to them.
 */
#include "sample/sample_materials.h"

#include "sample/sample_dat.h"
#include "sample/sample_file.h"
#include "sample/sample_items.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lets the brushes below be written in item names, with the number looked up at each use.
std::string id(const std::string& itemName)
{
    return std::to_string(sampleServerId(itemName));
}

// The edge names of a border set, in the order of sampleBorderEdgeNames.
const char* const borderEdges[] = {"n", "e", "s", "w", "cnw", "cne", "csw", "cse", "dnw", "dne", "dsw", "dse"};

// Names go into the text unescaped, here and in the other helpers, so they must hold no quotes,
// ampersands or angle brackets.
std::string itemElement(const std::string& tag, const std::string& itemName, int chance)
{
    return "<" + tag + " id=\"" + id(itemName) + "\" chance=\"" + std::to_string(chance) + "\"/>";
}

// The type is a ready-made attribute with its own leading space, or empty for an ordinary border.
std::string borderElement(int borderId, const std::string& pieces, const std::string& type)
{
    std::string text = "\t<border id=\"" + std::to_string(borderId) + "\"" + type + ">\n";
    // Walks two lists in step, the short edge names and the long ones that end the item names, so
    // both need the same order and length. A set needs an item for each of the twelve edges.
    for (size_t edge = 0; edge < std::size(borderEdges); ++edge) {
        text += "\t\t<borderitem edge=\"" + std::string(borderEdges[edge]) + "\" item=\"" +
                id(pieces + " " + sampleBorderEdgeNames[edge]) + "\"/>\n";
    }
    return text + "\t</border>\n";
}

// Leaves the element open: the caller adds the contents and the closing tag. Extra attributes come
// as ready text with a leading space. The look item is an item name, not an id.
std::string brushOpening(const std::string& name, const std::string& type, const std::string& lookItem,
                         const std::string& attributes = "")
{
    return "\t<brush name=\"" + name + "\" type=\"" + type + "\" server_lookid=\"" + id(lookItem) + "\"" +
           attributes + ">\n";
}

// Sand, highest, borders every other ground; grass borders dirt, and where
// its border runs north and south of one tile both pieces become the narrow
// strip; water has its shore towards every ground and none; dirt mounds are
// the optional border of dirt.
std::string groundBrushes()
{
    // The z-orders rank the grounds: water 2000, dirt 3000, grass 3500, sand 3600. A new ground
    // has to be fitted in between these to border the right neighbours.
    std::string text = brushOpening("grass", "ground", "grass", " z-order=\"3500\"");
    text += "\t\t" + itemElement("item", "grass", 100) + "\n";
    text += "\t\t<border align=\"outer\" id=\"1\">\n\t\t\t<specific>\n";
    // Both conditions name border 1, the one this same brush lays, so the rule is about its own
    // pieces meeting on a tile.
    text += "\t\t\t\t<conditions><match_border id=\"1\" edge=\"n\"/><match_border id=\"1\" edge=\"s\"/></conditions>\n";
    text += "\t\t\t\t<actions><replace_border id=\"1\" edge=\"n\" with=\"" + id("grass border north-south") +
            "\"/></actions>\n";
    text += "\t\t\t</specific>\n\t\t</border>\n\t</brush>\n";

    text += brushOpening("sand", "ground", "sand", " z-order=\"3600\"");
    text += "\t\t" + itemElement("item", "sand", 100) + "\n\t\t<border align=\"outer\" id=\"4\"/>\n\t</brush>\n";

    text += brushOpening("dirt", "ground", "dirt", " z-order=\"3000\"");
    // Border 3 is the one that sampleMaterialsXml writes with the optional type.
    text += "\t\t" + itemElement("item", "dirt", 100) + "\n\t\t<optional id=\"3\"/>\n\t</brush>\n";

    text += brushOpening("water", "ground", "water", " z-order=\"2000\" randomize=\"false\"");
    text += "\t\t" + itemElement("item", "water", 100) + "\n";
    // The same border set is named twice, once for the side towards no ground and once without a
    // target.
    text += "\t\t<border align=\"inner\" to=\"none\" id=\"2\"/>\n\t\t<border align=\"inner\" id=\"2\"/>\n";
    return text + "\t</brush>\n";
}

// A wall brush with an item for every alignment, so that ends, corners and
// Ts join, and its doors and windows in the straight pieces.
std::string wallBrush(const std::string& name, const std::vector<std::string>& doors)
{
    // The horizontal piece stands for the whole brush, so each wall needs an item of that name.
    std::string text = brushOpening(name, "wall", name + " horizontal");
    for (const char* alignment : sampleWallAlignmentNames) {
        const std::string piece = name + " " + alignment;
        text += "\t\t<wall type=\"" + std::string(alignment) + "\">\n";
        text += "\t\t\t" + itemElement("item", piece, 100) + "\n";
        // Doors are tied to straight pieces, and their item names are built from wall, alignment
        // and door, as in "stone wall horizontal door". The scenery puts down items by these same
        // names.
        if (std::string(alignment) == "horizontal" || std::string(alignment) == "vertical") {
            for (const std::string& door : doors) {
                // Door and open door are both of type normal and differ only in the open attribute
                // below; a locked door is written as closed, and a window gets no open attribute
                // at all.
                const std::string type = door == "window" ? "window" : door == "locked door" ? "locked" : "normal";
                const std::string open =
                    door == "window" ? "" : door == "open door" ? " open=\"true\"" : " open=\"false\"";
                text += "\t\t\t<door id=\"" + id(piece + " " + door) + "\" type=\"" + type + "\"" + open + "/>\n";
            }
        }
        text += "\t\t</wall>\n";
    }
    return text + "\t</brush>\n";
}

// The door lists differ because each entry is looked up as an item in both straight directions. An
// entry added here needs those two items as well.
std::string wallBrushes()
{
    std::string text = wallBrush("stone wall", {"door", "open door", "locked door", "window"});
    text += wallBrush("wooden wall", {"door", "open door", "window"});
    // A decoration, with pieces for the two straight directions only, so it does not go through
    // wallBrush, which writes an element for each alignment.
    text += brushOpening("wall torches", "wall decoration", "wall torch horizontal");
    for (const char* direction : {"horizontal", "vertical"}) {
        text += "\t\t<wall type=\"" + std::string(direction) + "\">" +
                itemElement("item", std::string("wall torch ") + direction, 100) + "</wall>\n";
    }
    return text + "\t</brush>\n";
}

// The counter has a piece for six alignments, and a counter standing alone uses the plain table
// item. The carpet takes its edges from the same two lists as the borders.
std::string furnitureBrushes()
{
    std::string text = brushOpening("counter", "table", "counter horizontal");
    for (const char* piece : {"north", "south", "east", "west", "horizontal", "vertical"}) {
        text += "\t\t<table align=\"" + std::string(piece) + "\">" +
                itemElement("item", std::string("counter ") + piece, 100) + "</table>\n";
    }
    text += "\t\t<table align=\"alone\">" + itemElement("item", "table", 100) + "</table>\n\t</brush>\n";

    text += brushOpening("red carpet", "carpet", "red carpet center");
    for (size_t edge = 0; edge < std::size(borderEdges); ++edge) {
        text += "\t\t<carpet align=\"" + std::string(borderEdges[edge]) + "\">" +
                itemElement("item", std::string("red carpet ") + sampleBorderEdgeNames[edge], 100) + "</carpet>\n";
    }
    // The centre gives its id on the carpet element itself, where the edges above hold an item
    // element, so both ways of writing it occur.
    text += "\t\t<carpet align=\"center\" id=\"" + id("red carpet center") + "\"/>\n";
    return text + "\t</brush>\n";
}

// A tree, stones in two looks, and a rock formation of four tiles.
std::string doodadBrushes()
{
    std::string text = brushOpening("big tree", "doodad", "big tree", " draggable=\"true\" thickness=\"1/5\"");
    text += "\t\t" + itemElement("item", "big tree", 10) + "\n\t</brush>\n";

    // Two alternates: the first holds just the stone, the second a pillar or a stone with equal
    // chances of 5.
    text += brushOpening("stones", "doodad", "stone", " on_blocking=\"false\" thickness=\"3/10\"");
    text += "\t\t<alternate>" + itemElement("item", "stone", 10) + "</alternate>\n";
    text += "\t\t<alternate>" + itemElement("item", "pillar", 5) + itemElement("item", "stone", 5) +
            "</alternate>\n\t</brush>\n";

    text += brushOpening("rocks", "doodad", "rock north-west", " one_size=\"true\" redo_borders=\"true\"");
    text += "\t\t<composite chance=\"10\">\n";
    // Offsets within a block of two by two tiles, x before y, with the item for that corner. They
    // have to agree with the names: 1, 0 is the north-east.
    const char* const corners[][3] = {
        {"0", "0", "rock north-west"}, {"1", "0", "rock north-east"},
        {"0", "1", "rock south-west"}, {"1", "1", "rock south-east"}};
    for (const auto& [x, y, item] : corners) {
        // Wrapping x in a string makes the rest of the chain string concatenation; two bare
        // character pointers could not be added.
        text += "\t\t\t<tile x=\"" + std::string(x) + "\" y=\"" + y + "\"><item id=\"" + id(item) + "\"/></tile>\n";
    }
    return text + "\t\t</composite>\n\t</brush>\n";
}

// Lists brushes by name, so each name here must match one opened by the brush functions above.
std::string tilesets()
{
    std::string text = "\t<tileset name=\"Terrain\">\n\t\t<terrain>\n";
    for (const char* brush : {"grass", "sand", "dirt", "water", "stone wall", "wooden wall", "wall torches"}) {
        text += "\t\t\t<brush name=\"" + std::string(brush) + "\"/>\n";
    }
    text += "\t\t</terrain>\n\t</tileset>\n";
    text += "\t<tileset name=\"Nature\">\n\t\t<doodad_and_raw>\n";
    for (const char* brush : {"big tree", "stones", "rocks"}) {
        text += "\t\t\t<brush name=\"" + std::string(brush) + "\"/>\n";
    }
    text += "\t\t</doodad_and_raw>\n\t</tileset>\n";
    text += "\t<tileset name=\"Furniture\">\n\t\t<doodad>\n\t\t\t<brush name=\"counter\"/>\n";
    text += "\t\t\t<brush name=\"red carpet\"/>\n\t\t</doodad>\n\t</tileset>\n";
    // The end id is one past the last, hence the 1 taken off: ids from 100 with an end of 130 give
    // a range of 100 to 129. The same offset is then added to both ends to make server ids of
    // them.
    const int first = firstSampleItemId(SampleObjectKind::Item) + sampleServerIdOffset;
    const int last = endSampleItemId(SampleObjectKind::Item) - 1 + sampleServerIdOffset;
    text += "\t<tileset name=\"Items\">\n\t\t<items_and_raw>\n";
    text += "\t\t\t<item fromid=\"" + std::to_string(first) + "\" toid=\"" + std::to_string(last) + "\"/>\n";
    text += "\t\t</items_and_raw>\n\t</tileset>\n";
    text += "\t<tileset name=\"Creatures\">\n\t\t<creatures>\n\t\t\t<creature name=\"Rat\"/>\n";
    text += "\t\t\t<creature name=\"Giant\"/>\n\t\t</creatures>\n\t</tileset>\n";
    return text;
}

} // namespace

// The border numbers 1 to 4 given here are the ones groundBrushes refers to.
std::string sampleMaterialsXml()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<materials>\n";
    // Borders before the brushes that name them, brushes before the
    // tilesets that list them.
    text += borderElement(1, "grass border", "");
    text += borderElement(2, "water border", "");
    text += borderElement(3, "dirt mound border", " type=\"optional\"");
    text += borderElement(4, "sand border", "");
    text += groundBrushes();
    text += wallBrushes();
    text += furnitureBrushes();
    text += doodadBrushes();
    text += tilesets();
    return text + "</materials>\n";
}

// A document of its own with one brush, flowers at chance 3 and bush at chance 1. Its tileset has
// the name and the section of the Nature tileset above, so the brush is meant to join that list.
std::string sampleExtensionXml()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<materialsextension name=\"Garden\" author=\"Ostrel\" description=\"Flowers and bushes\" "
            "client=\"all\">\n";
    text += brushOpening("garden plants", "doodad", "flowers", " thickness=\"2/10\"");
    text += "\t\t" + itemElement("item", "flowers", 3) + "\n\t\t" + itemElement("item", "bush", 1) + "\n\t</brush>\n";
    text += "\t<tileset name=\"Nature\">\n\t\t<doodad_and_raw>\n\t\t\t<brush name=\"garden plants\"/>\n";
    return text + "\t\t</doodad_and_raw>\n\t</tileset>\n</materialsextension>\n";
}

bool writeSampleMaterialsXml(const std::string& fileName)
{
    return writeSampleText(fileName, sampleMaterialsXml());
}

bool writeSampleExtension(const std::string& fileName)
{
    return writeSampleText(fileName, sampleExtensionXml());
}

// Puts the two regular documents and the odd ones into the folder, under names without an
// extension. The result is true only if every file was written.
bool writeMaterialsCorpus(const std::string& folder)
{
    const std::filesystem::path base(folder);
    bool written = writeSampleText(base / "sample", sampleMaterialsXml());
    // The write stands left of the && so that it runs even after an earlier one failed; turned
    // round, the first failure would skip the files that follow.
    written = writeSampleText(base / "sample-extension", sampleExtensionXml()) && written;
    // Pairs of file name and text, each straining one part of the format: includes of the folder
    // itself and of an absent file, an id beyond 16 bits, a range from below zero to the largest
    // 32-bit number, a wall that is its own friend, negative chances and thickness, a border group
    // and an edge name outside the usual ones, another root element, and text that breaks off
    // inside an attribute.
    const std::pair<const char*, const char*> odd[] = {
        {"includes", "<materials><include file=\".\"/><include file=\"absent.xml\"/><include/></materials>"},
        {"ranges", "<materials><metaitem id=\"70000\"/><metaitem id=\"3000\"/><tileset name=\"t\"><items_and_raw>"
                   "<item fromid=\"-5\" toid=\"2147483647\"/><item id=\"2000\" afteritem=\"2001\"/></items_and_raw>"
                   "<creatures><creature name=\"Rat\"/></creatures></tileset></materials>"},
        {"walls", "<materials><brush name=\"a\" type=\"wall\"><wall type=\"untouchable\"><item id=\"2030\" "
                  "chance=\"1\"/></wall><friend name=\"a\" redirect=\"yes\"/></brush><brush name=\"b\" "
                  "type=\"wall decoration\"><wall type=\"pole\"><door id=\"2031\" type=\"any\" open=\"no\"/>"
                  "</wall><friend name=\"a\" redirect=\"1\"/></brush></materials>"},
        {"doodads", "<materials><brush name=\"d\" type=\"doodad\" thickness=\"-3/-9\"><composite chance=\"-1\"/>"
                    "<composite chance=\"2\"><tile x=\"32767\" y=\"-32767\" z=\"-7\"><item id=\"2040\"/></tile>"
                    "</composite><item id=\"0\" chance=\"2147483647\"/><item id=\"2041\" chance=\"2147483647\"/>"
                    "</brush></materials>"},
        {"grounds", "<materials><border id=\"1\" group=\"99999\"><x edge=\"dsw\" item=\"2010\"/></border>"
                    "<brush name=\"g\" type=\"ground\"><optional ground_equivalent=\"2000\"><x edge=\"n\" "
                    "item=\"2011\"/></optional><border id=\"1\" to=\"g\"><specific><conditions><match_group "
                    "group=\"1\" edge=\"q\"/></conditions><actions><replace_border id=\"1\" edge=\"dsw\" "
                    "with=\"2012\"/></actions></specific></border><item id=\"2000\" chance=\"-1\"/>"
                    "<clear_borders/></brush></materials>"},
        {"wrong-root", "<materialsextension/>"},
        {"cut", "<materials><brush name=\"a"},
    };
    for (const auto& [name, text] : odd) {
        written = writeSampleText(base / name, text) && written;
    }
    return written;
}
