/*
 * Fills a wall brush from its XML element, then paints, erases and matches walls with the tables
 * it built. Loading files each wall item and door under its alignment and marks the item type, so
 * that an item on a tile leads back to its brush. Lookups that may use another brush's items go
 * through redirectChain. Links are resolved by name during loading, so the brush they name has to
 * be registered before. Painting puts down a provisional item; its final shape is left to the
 * alignment pass.
 */
#include "editing/wall_brush.h"

#include "editing/brush_registry.h"
#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "model/base_map.h"
#include "model/item_type.h"
#include "model/text_helpers.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The door kinds one "type" text of a door stands for; empty for an unknown
// text.
std::vector<uint32_t> doorTypesOf(const std::string& text)
{
    using namespace DoorType;
    if (text == "normal") return {normal};
    if (text == "locked") return {locked};
    if (text == "quest") return {quest};
    if (text == "magic") return {magic};
    if (text == "archway") return {archway};
    if (text == "window") return {window};
    if (text == "hatch_window" || text == "hatch window") return {hatchWindow};
    if (text == "any window") return {window, hatchWindow};
    if (text == "any door") return {archway, normal, locked, quest, magic};
    if (text == "any") return {window, hatchWindow, archway, normal, locked, quest, magic};
    // Leaves the decision to loadDoor, which warns and files the item under no kind.
    return {};
}

// Windows stand open unless the file says otherwise; other doors must say.
bool opensWithoutSaying(const std::string& type)
{
    return type == "window" || type == "any window" || type == "hatch window";
}

bool isInAlignmentTable(int alignment)
{
    // Items can carry an alignment outside the tables, which must not be used as an index.
    return alignment >= 0 && alignment < WallAlignment::count;
}

} // namespace

bool WallBrush::load(xmlNode* element, std::vector<std::string>& warnings)
{
    readLookId(element);
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isXmlElement(child, "wall")) {
            // Only an item type that cannot be claimed makes this false and ends the loading of
            // the brush. Unreadable attributes and unknown names cost a warning, and the loop goes
            // on.
            if (!loadWall(child, warnings)) {
                return false;
            }
        } else if (isXmlElement(child, "friend")) {
            loadFriend(child, warnings);
        }
    }
    return true;
}

bool WallBrush::loadWall(xmlNode* element, std::vector<std::string>& warnings)
{
    std::string typeName;
    if (!readXmlString(element, "type", typeName)) {
        warnings.push_back("Could not read type tag of wall node\n");
        return true;
    }
    const int alignment = parseWallAlignment(typeName);
    if (alignment < 0) {
        warnings.push_back("Unknown wall alignment '" + typeName + "'\n");
        return true;
    }
    // Children that are neither items nor doors are passed over without a warning.
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isXmlElement(child, "item") && !loadWallItem(child, alignment, warnings)) {
            return false;
        }
        if (isXmlElement(child, "door") && !loadDoor(child, alignment, warnings)) {
            return false;
        }
    }
    return true;
}

bool WallBrush::loadWallItem(xmlNode* element, int alignment, std::vector<std::string>& warnings)
{
    int id = 0;
    int chance = 0;
    if (!readXmlInteger(element, "id", id)) {
        warnings.push_back("Could not read id tag of item node\n");
        return true;
    }
    if (!readChance(element, "wall item", chance, warnings)) {
        return true;
    }
    // Claimed before anything is written, so a refused id leaves neither marks on the type nor an
    // entry in the table.
    ItemType* type = claimableItemType(id, this, warnings);
    if (!type) {
        return false;
    }
    // The type gets the same alignment as the slot its id is filed under; hasWall looks in the
    // slot of the item's own alignment only.
    type->borderAlignment = alignment;
    ItemBrushRoles& roles = itemBrushes().rolesOf(static_cast<uint16_t>(id));
    roles.owner = this;
    roles.wall = this;
    type->isWall = true;
    nodes[alignment].add(static_cast<uint16_t>(id), chance);
    return true;
}

bool WallBrush::loadDoor(xmlNode* element, int alignment, std::vector<std::string>& warnings)
{
    int id = 0;
    std::string typeName;
    if (!readXmlInteger(element, "id", id)) {
        warnings.push_back("Could not read id tag of item node\n");
        return true;
    }
    if (!readXmlString(element, "type", typeName)) {
        warnings.push_back("Could not read type tag of item node\n");
        return true;
    }
    bool open = true;
    // A "window" without the attribute keeps the default of open, while a "normal" door without it
    // is skipped with a warning.
    if (!readXmlFlag(element, "open", open) && !opensWithoutSaying(typeName)) {
        warnings.push_back("Could not read open tag of item node\n");
        return true;
    }
    bool hate = false;
    // The result is ignored because the attribute is optional; without it walls join the door.
    readXmlFlag(element, "hate", hate);
    ItemType* type = claimableItemType(id, this, warnings);
    if (!type) {
        return false;
    }
    type->hatesWalls = hate;
    ItemBrushRoles& roles = itemBrushes().rolesOf(static_cast<uint16_t>(id));
    roles.owner = this;
    roles.wall = this;
    type->isWall = true;
    type->isBrushDoor = true;
    type->isOpenDoor = open;
    type->borderAlignment = alignment;
    const std::vector<uint32_t> kinds = doorTypesOf(typeName);
    // The item is marked as a door of this brush by now; an unknown type only keeps it out of the
    // door table.
    if (kinds.empty()) {
        warnings.push_back("Unknown door type '" + typeName + "'\n");
    }
    // One id can be filed several times: "any window" adds it as window and as hatchWindow.
    for (const uint32_t kind : kinds) {
        doors[alignment].push_back({kind, static_cast<uint16_t>(id)});
    }
    return true;
}

void WallBrush::loadFriend(xmlNode* element, std::vector<std::string>& warnings)
{
    std::string name;
    if (!readXmlString(element, "name", name)) {
        return;
    }
    Brush* other = brushRegistry().getBrush(name);
    if (name != "all") {
        if (other) {
            friends.push_back(other->getId());
        } else {
            warnings.push_back("Brush '" + name + "' is not defined.");
        }
    }
    bool redirects = false;
    // Without a true "redirect" the element is a plain friend link and ends here.
    if (!readXmlFlag(element, "redirect", redirects) || !redirects) {
        return;
    }
    // The cast gives null for an undefined brush too, so a redirect to a missing name is warned
    // about here as well.
    auto* target = dynamic_cast<WallBrush*>(other);
    if (!target) {
        warnings.push_back("Wall brush redirect link: '" + name + "' is not a wall brush.");
    } else if (redirect) {
        // The first redirect stays in force; later ones are only reported.
        warnings.push_back("Wall brush '" + getName() + "' has more than one redirect link.");
    } else {
        redirect = target;
    }
}

std::vector<const WallBrush*> WallBrush::redirectChain() const
{
    // Starting with this brush also stops a link to itself: A to A gives just A, and A to B to A
    // gives A, B.
    std::vector<const WallBrush*> chain{this};
    for (const WallBrush* next = redirect; next; next = next->redirect) {
        if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
            break;
        }
        chain.push_back(next);
    }
    return chain;
}

bool WallBrush::hasWall(const Item& item) const
{
    const int alignment = item.getWallAlignment();
    if (!isInAlignmentTable(alignment)) {
        return false;
    }
    const uint16_t id = item.getId();
    // Redirect targets are searched in the same slot, so their items count as this brush's walls
    // too.
    for (const WallBrush* brush : redirectChain()) {
        const auto& entries = brush->nodes[alignment].items;
        const auto& doorEntries = brush->doors[alignment];
        if (std::any_of(entries.begin(), entries.end(), [id](const auto& entry) { return entry.id == id; }) ||
            std::any_of(doorEntries.begin(), doorEntries.end(),
                        [id](const DoorEntry& entry) { return entry.id == id; })) {
            return true;
        }
    }
    return false;
}

uint32_t WallBrush::getDoorTypeOfItem(uint16_t id) const
{
    // Leaves out slot 16. The first entry with the id wins, so one filed by "any window" is
    // reported as window.
    for (int alignment = 0; alignment < WallAlignment::drawnCount; ++alignment) {
        for (const DoorEntry& entry : doors[alignment]) {
            if (entry.id == id) {
                return entry.type;
            }
        }
    }
    return DoorType::none;
}

bool WallBrush::hasMatchingWallAt(const BaseMap& map, int32_t x, int32_t y, int32_t z, const WallBrush& brush)
{
    const Tile* tile = map.getTileAt(x, y, z);
    if (!tile) {
        return false;
    }
    for (const Item* item : tile->items) {
        const WallBrush* other = item->isWall() ? wallBrushOf(*item) : nullptr;
        if (!other) {
            continue;
        }
        // A friend link on either side is enough, so two brushes need not name each other.
        if (other == &brush || brush.countsAsFriend(other->getId()) || other->countsAsFriend(brush.getId())) {
            // The first related wall on the tile decides. If it is a door that walls do not join,
            // the answer is false even with a joining wall above it.
            return !item->getItemType().hatesWalls;
        }
    }
    return false;
}

void WallBrush::removeOwnWalls(Tile& tile) const
{
    // Uses hasWall and not the owning brush, so walls listed by the redirect targets are deleted
    // as well.
    tile.deleteItemsWhere([this](const Item& item) { return item.isWall() && hasWall(item); });
}

void WallBrush::erase(BaseMap&, Tile& tile)
{
    removeOwnWalls(tile);
}

void WallBrush::switchAlignment(Tile& tile) const
{
    // Here the item's brush must be this very one; a wall of a redirect target is not switched.
    const auto wall = std::find_if(tile.items.begin(), tile.items.end(),
                                   [this](const Item* item) { return item->isWall() && wallBrushOf(*item) == this; });
    if (wall == tile.items.end()) {
        return;
    }
    // The alignments after the wall's own, cyclically, each once; a wall
    // outside the drawn alignments tries them all from the first.
    const int current = (*wall)->getWallAlignment();
    // From 9 the order is 10 to 15, then 0 to 8, which makes 15 tries. An untouchable wall (16)
    // starts at 0 and has 16.
    const int start = current < WallAlignment::drawnCount ? current + 1 : 0;
    const int tries = current < WallAlignment::drawnCount ? WallAlignment::drawnCount - 1 : WallAlignment::drawnCount;
    // One brush's alignments are all tried before the next brush is asked. If none has an item the
    // wall stays as it is.
    for (const WallBrush* brush : redirectChain()) {
        for (int step = 0; step < tries; ++step) {
            if (const uint16_t id = brush->nodes[(start + step) % WallAlignment::drawnCount].pick(); id != 0) {
                (*wall)->setId(id);
                return;
            }
        }
    }
}

void WallBrush::addWall(Tile& tile) const
{
    // Takes the lowest alignment that has an item, whatever the neighbours are. Nothing is added
    // when the whole chain has none.
    for (const WallBrush* brush : redirectChain()) {
        for (int alignment = 0; alignment < WallAlignment::drawnCount; ++alignment) {
            if (const uint16_t id = brush->nodes[alignment].pick(); id != 0) {
                addNewItem(tile, id);
                return;
            }
        }
    }
}

void WallBrush::draw(BaseMap&, Tile& tile, const DrawArguments& arguments)
{
    // Switching alters the wall already there and must return, as the steps below would replace
    // it.
    if (arguments.switchWallAlignment) {
        switchAlignment(tile);
        return;
    }
    // Removal comes first, because hasWall would match the new wall too; it also keeps repeated
    // strokes from stacking walls.
    removeOwnWalls(tile);
    addWall(tile);
}

void WallBrush::clearBeforePainting(Tile& tile) const
{
    removeWallsOf(tile, this);
}
