/*
 * Builds the item types and the empty material state that brush tests start from, turns XML
 * fragments into loaded materials, and lists a tile's ids for comparison. The constructor unloads
 * the materials before it fills the type table, and the destructor unloads them again.
 */
#include "brush_fixture.h"

#include "editing/material_catalog.h"
#include "model/item_type.h"
#include "model/xml_helpers.h"

#include <libxml/parser.h>

BrushTest::BrushTest()
{
    unloadMaterials();
    for (uint16_t id = 10; id < 1000; ++id) {
        ItemType& type = id >= 900 && id < 950 ? types.add(id, ItemKind::Door) : types.add(id);
        type.id = id;
        type.clientId = static_cast<uint16_t>(id + 5000);
        type.name = "item " + std::to_string(id);
        if (id < 100) {
            type.group = ItemGroup::Ground;
        }
    }
}

BrushTest::~BrushTest()
{
    // The body runs before the members are destroyed, so the materials go while the scoped item
    // types still exist.
    unloadMaterials();
}

std::vector<std::string> BrushTest::load(const std::string& body)
{
    const std::string text = "<materials>" + body + "</materials>";
    XmlDocument document(xmlReadMemory(text.data(), static_cast<int>(text.size()), "materials.xml", nullptr, 0));
    // EXPECT_NE records a failure but goes on, so the null check below is what keeps unparsed text
    // away from the catalog.
    EXPECT_NE(document, nullptr) << text;
    std::vector<std::string> warnings;
    if (!document) {
        return warnings;
    }
    materialCatalog().loadNodes("materials.xml", warnings, xmlDocGetRootElement(document.get()));
    return warnings;
}

Tile& BrushTest::tileAt(int x, int y)
{
    return *map.getOrCreateTile(x, y, 7);
}

std::vector<uint16_t> tileIds(const Tile& tile)
{
    std::vector<uint16_t> ids{tile.ground ? tile.ground->getId() : uint16_t(0)};
    for (const Item* item : tile.items) {
        ids.push_back(item->getId());
    }
    return ids;
}
