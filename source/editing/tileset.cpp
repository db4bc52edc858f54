/*
 * Fills the palette groups of a tileset from its XML. The name of a child element selects one or
 * two groups; each entry in it is then resolved to a brush through the registry, made visible and
 * placed in the group's ordered list. Item and creature brushes that do not exist yet are made on
 * the way, while named brushes must already be registered. Entries that cannot be resolved are
 * skipped, mostly with a warning, and loading goes on.
 */
#include "editing/tileset.h"

#include "editing/brush_registry.h"
#include "editing/creature_brush.h"
#include "editing/material_items.h"
#include "editing/raw_brush.h"
#include "model/creature_type_table.h"
#include "model/item_type.h"
#include "model/item_type_table.h"
#include "model/xml_helpers.h"

#include <algorithm>

namespace {

// The groups a child element of a tileset fills: the first, and a RAW group
// for the "_and_raw" forms.
struct GroupElement {
    const char* name;
    PaletteKind first;
    bool alsoRaw;
};

const GroupElement groupElements[] = {
    {"terrain", PaletteKind::Terrain, false},         {"doodad", PaletteKind::Doodad, false},
    {"items", PaletteKind::Item, false},              {"raw", PaletteKind::Raw, false},
    {"terrain_and_raw", PaletteKind::Terrain, true},  {"doodad_and_raw", PaletteKind::Doodad, true},
    {"items_and_raw", PaletteKind::Item, true},       {"creatures", PaletteKind::Creature, false},
};

const GroupElement* groupElementOf(xmlNode* element)
{
    for (const GroupElement& group : groupElements) {
        if (isXmlElement(element, group.name)) {
            return &group;
        }
    }
    return nullptr;
}

} // namespace

// Finds the group of a kind or appends an empty one. Groups are held by pointer, so a returned
// reference stays valid when a later call adds another group.
TilesetGroup& Tileset::getGroup(PaletteKind kind)
{
    for (const auto& group : groups) {
        if (group->kind == kind) {
            return *group;
        }
    }
    groups.push_back(std::make_unique<TilesetGroup>(kind, *this));
    return *groups.back();
}

bool Tileset::containsBrush(const Brush* brush) const
{
    return std::any_of(groups.begin(), groups.end(), [brush](const auto& group) {
        return std::find(group->brushes.begin(), group->brushes.end(), brush) != group->brushes.end();
    });
}

void Tileset::loadGroup(std::vector<std::string>& warnings, xmlNode* element)
{
    // An element whose name is not in the table is passed over without a warning.
    const GroupElement* kinds = groupElementOf(element);
    if (!kinds) {
        return;
    }
    TilesetGroup& first = getGroup(kinds->first);
    TilesetGroup* second = kinds->alsoRaw ? &getGroup(PaletteKind::Raw) : nullptr;
    if (first.kind == PaletteKind::Creature) {
        loadCreatures(warnings, element, first);
        return;
    }
    for (xmlNode* child = element->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        // In the "_and_raw" forms each child is read once for each group, so an unknown item id in
        // it warns twice.
        first.loadEntries(warnings, child);
        if (second) {
            second->loadEntries(warnings, child);
        }
    }
}

void Tileset::loadCreatures(std::vector<std::string>& warnings, xmlNode* element, TilesetGroup& group)
{
    forEachElement(element, "creature", [&](xmlNode* child) {
        std::string name;
        if (!readXmlString(child, "name", name)) {
            warnings.push_back("Couldn't read creature name tag of creature tileset");
            return;
        }
        CreatureType* type = creatureTypes().find(name);
        if (!type) {
            warnings.push_back("Unknown creature type \"" + name + "\"");
            return;
        }
        // The lines below use type->brush, so it must be set by the time the new brush is
        // registered.
        if (!type->brush) {
            registry.addBrush(std::make_unique<CreatureBrush>(type));
        }
        type->brush->setVisible(true);
        group.brushes.push_back(type->brush);
    });
}

// The name of the brush to insert behind, empty for the end of the list. A known afteritem
// overrides after, even with an empty name when that item has no raw brush yet; an unknown one
// leaves after as read.
std::string TilesetGroup::positionName(xmlNode* element) const
{
    std::string after;
    readXmlString(element, "after", after);
    int afterItem = 0;
    if (readXmlInteger(element, "afteritem", afterItem)) {
        if (findMaterialItemType(afterItem)) {
            const ItemBrushRoles* roles = tileset.registry.itemBrushes().find(static_cast<uint16_t>(afterItem));
            after = roles && roles->raw ? roles->raw->getName() : std::string();
        }
    }
    return after;
}

std::vector<Brush*>::iterator TilesetGroup::insertionPoint(const std::string& after)
{
    if (after.empty()) {
        return brushes.end();
    }
    const auto found =
        std::find_if(brushes.begin(), brushes.end(), [&after](const Brush* brush) { return brush->getName() == after; });
    // An anchor that is not in this group falls back to the end. Otherwise the new entry goes
    // directly behind it: with A, B in the list, inserting X and then Y after A gives A, Y, X, B.
    return found == brushes.end() ? brushes.end() : found + 1;
}

Brush* TilesetGroup::itemBrush(std::vector<std::string>& warnings, int id)
{
    if (!findMaterialItemType(id)) {
        warnings.push_back("Unknown item id #" + std::to_string(id) + ".");
        return nullptr;
    }
    ItemBrushRoles& roles = tileset.registry.itemBrushes().rolesOf(static_cast<uint16_t>(id));
    // The same roles entry is read again below, so makeFor has to fill its raw brush.
    if (!roles.raw) {
        RAWBrush::makeFor(static_cast<uint16_t>(id), tileset.registry);
    }
    // In terrain and doodad groups the raw brush also stands in as the item's doodad brush, but
    // one set earlier is kept.
    if ((kind == PaletteKind::Terrain || kind == PaletteKind::Doodad) && !roles.doodad) {
        roles.doodad = roles.raw;
    }
    roles.raw->setVisible(true);
    return roles.raw;
}

void TilesetGroup::collectItemBrushes(std::vector<std::string>& warnings, xmlNode* element,
                                      std::vector<Brush*>& collected)
{
    int from = 0;
    int to = 0;
    if (readXmlInteger(element, "id", from)) {
        to = from;
    } else {
        if (!readXmlInteger(element, "fromid", from)) {
            warnings.push_back("Couldn't read raw ids.");
        }
        readXmlInteger(element, "toid", to);
        // A toid below fromid shrinks the range to its first id: 10 to 5 reads only 10.
        to = std::max(from, to);
    }
    const auto collect = [&](int id) {
        if (Brush* brush = itemBrush(warnings, id)) {
            collected.push_back(brush);
        }
    };
    // The first id is always read (an unknown one is worth its warning); the
    // rest of a range only as far as the item table reaches, so a range of
    // billions of ids neither hangs the load nor floods the warnings.
    collect(from);
    // The cap also keeps ids within 16 bits. With a table of 100 types the last id is 99, so a
    // range of 98 to 5000 collects 98 and 99.
    const int lastInTable = static_cast<int>(std::min<size_t>(itemTypes().size(), UINT16_MAX + 1)) - 1;
    // Counted in 64 bits: a first id at the top of the int range must not
    // step past it.
    for (int64_t id = std::max<int64_t>(from, -1) + 1; id <= std::min<int64_t>(to, lastInTable); ++id) {
        // A negative first id resumes at 0: -5 to 2 tries -5, then 0, 1 and 2.
        collect(static_cast<int>(id));
    }
}

void TilesetGroup::loadEntries(std::vector<std::string>& warnings, xmlNode* element)
{
    const std::string after = positionName(element);
    if (isXmlElement(element, "brush")) {
        std::string name;
        if (!readXmlString(element, "name", name)) {
            return;
        }
        Brush* brush = tileset.registry.getBrush(name);
        if (!brush) {
            warnings.push_back("Brush \"" + name + "\" doesn't exist.");
            return;
        }
        brush->setVisible(true);
        brushes.insert(insertionPoint(after), brush);
    } else if (isXmlElement(element, "item")) {
        std::vector<Brush*> collected;
        collectItemBrushes(warnings, element, collected);
        // The whole range goes in at one point, which keeps its ids in ascending order behind the
        // anchor.
        brushes.insert(insertionPoint(after), collected.begin(), collected.end());
    }
}
