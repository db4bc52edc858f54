/*
 * Loads doodad definitions from XML into alternatives and picks from them by weighted chance. load
 * reads the attributes first, then the alternate children, then the element's own entries. Loading
 * also enters this brush as the doodad role of the item ids it meets. Single items keep their own
 * chance and are picked by subtraction, while composites keep a running total and are picked by
 * comparison, so the two lists must be filled and read differently.
 */
#include "editing/doodad_brush.h"

#include "editing/chance_node.h"
#include "editing/item_brushes.h"
#include "editing/material_items.h"
#include "model/item_type_table.h"
#include "model/random.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/tile.h"
#include "model/xml_helpers.h"

#include <algorithm>

namespace {

// The coordinate of a composite tile, when present and within range; the
// warning for what is wrong otherwise.
bool readOffset(xmlNode* tile, const char* name, int limit, const char* missing, const char* outOfRange,
                int& value, std::vector<std::string>& warnings)
{
    // A null missing text makes the coordinate optional: a failed read then goes on to the range
    // check with the value the caller set beforehand.
    if (!readXmlInteger(tile, name, value) && missing) {
        warnings.push_back(missing);
        return false;
    }
    if (value < -limit || value > limit) {
        warnings.push_back(outOfRange);
        return false;
    }
    return true;
}

const std::vector<DoodadBrush::CompositeTile>& noTiles()
{
    // Static, so that pickComposite can return a reference that outlives the call.
    static const std::vector<DoodadBrush::CompositeTile> empty;
    return empty;
}

} // namespace

void DoodadBrush::readAttributes(xmlNode* element, std::vector<std::string>& warnings)
{
    readLookId(element);
    readXmlFlag(element, "on_blocking", onBlocking);
    readXmlFlag(element, "on_duplicate", onDuplicate);
    readXmlFlag(element, "one_size", oneSize);
    readXmlFlag(element, "draggable", draggable);
    // The name redo_borders wins; reborder is read only when the first is absent.
    if (xmlHasProp(element, xmlText("redo_borders"))) {
        readXmlFlag(element, "redo_borders", redoBorders);
    } else {
        readXmlFlag(element, "reborder", redoBorders);
    }
    if (xmlHasProp(element, xmlText("remove_optional_border"))) {
        removeOptionalBorder = true;
        // Relies on redoBorders having been read above, so the border attributes must stay ahead
        // of this check.
        if (!redoBorders) {
            warnings.push_back("remove_optional_border will not work without redo_borders\n");
        }
    }
    std::string text;
    if (readXmlString(element, "thickness", text)) {
        // A text of "25/100" gives thickness 25 and ceiling 100. For "30/10" the ceiling is raised
        // to 30, so the thickness never exceeds it. Without a slash both fields stay as they are.
        if (const size_t slash = text.find('/'); slash != std::string::npos) {
            thickness = stringToInt(text.substr(0, slash));
            thicknessCeiling = std::max(thickness, stringToInt(text.substr(slash + 1)));
        }
    }
}

bool DoodadBrush::load(xmlNode* element, std::vector<std::string>& warnings)
{
    readAttributes(element, warnings);
    for (xmlNode* child = element->children; child; child = child->next) {
        if (isXmlElement(child, "alternate")) {
            loadAlternative(child, warnings, nullptr);
        }
    }
    // Entries that stand directly in the element join the last alternate, or form an alternative
    // of their own when there is none. This has to follow the loop, which decides what the last
    // alternate is.
    loadAlternative(element, warnings, alternatives.empty() ? nullptr : alternatives.back().get());
    return true;
}

std::unique_ptr<Item> DoodadBrush::loadItem(xmlNode* element)
{
    std::unique_ptr<Item> item = Item::createFromXml(element);
    if (item) {
        if (itemTypes().findItemType(item->getId())) {
            // The role holds one brush per id, so a brush loaded later with the same id takes it
            // over. Ids unknown to the type table get no role, though their item is still used.
            itemBrushes().rolesOf(item->getId()).doodad = this;
        }
    }
    return item;
}

void DoodadBrush::loadComposite(xmlNode* element, std::vector<std::string>& warnings, Alternative& alternative)
{
    Composite composite;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!isXmlElement(child, "tile")) {
            continue;
        }
        int x = 0;
        int y = 0;
        int z = 0;
        // The checks stop at the first failure, so a bad tile adds one warning and is left out
        // while the rest of the composite still loads.
        if (!readOffset(child, "x", 32767, "Couldn't read positionX values of composite tile node.",
                        "Invalid range of x value on composite tile node.", x, warnings) ||
            !readOffset(child, "y", 32767, "Couldn't read positionY values of composite tile node.",
                        "Invalid range of y value on composite tile node.", y, warnings) ||
            !readOffset(child, "z", 7, nullptr, "Invalid range of z value on composite tile node.", z, warnings)) {
            continue;
        }
        CompositeTile tile{Position(x, y, z), {}};
        forEachElement(child, "item", [&](xmlNode* itemElement) {
            if (auto item = loadItem(itemElement)) {
                tile.items.push_back(std::move(item));
            }
        });
        if (!tile.items.empty()) {
            composite.tiles.push_back(std::move(tile));
        }
    }
    // Stores the running total, which the caller has already raised by this composite's own
    // chance. Chances of 10 and 30 are stored as 10 and 40, the upper bounds that pickComposite
    // compares with.
    composite.cumulativeChance = alternative.compositeChance;
    alternative.composites.push_back(std::move(composite));
}

bool DoodadBrush::loadAlternative(xmlNode* element, std::vector<std::string>& warnings, Alternative* target)
{
    std::unique_ptr<Alternative> made;
    // Creates the alternative on first use and returns the same one afterwards, so an element
    // whose children are all rejected leaves no entry that the user would step through.
    const auto alternative = [&]() -> Alternative& {
        if (!target) {
            made = std::make_unique<Alternative>();
            target = made.get();
        }
        return *target;
    };
    for (xmlNode* child = element->children; child; child = child->next) {
        const bool isItem = isXmlElement(child, "item");
        if (!isItem && !isXmlElement(child, "composite")) {
            continue;
        }
        int chance = 0;
        if (!xmlHasProp(child, xmlText("chance"))) {
            warnings.push_back(isItem ? "Can't read chance tag of doodad item node."
                                      : "Can't read chance tag of doodad composite node.");
            continue;
        }
        if (!readChance(child, isItem ? "doodad item" : "doodad composite", chance, warnings)) {
            continue;
        }
        if (!isItem) {
            Alternative& into = alternative();
            // The total must grow before loadComposite runs, because that call copies it into the
            // new composite.
            addChance(into.compositeChance, chance);
            loadComposite(child, warnings, into);
            continue;
        }
        std::unique_ptr<Item> item = loadItem(child);
        if (!item) {
            warnings.push_back("Can't create item from doodad item node.");
            continue;
        }
        // Reached only with a created item, so a failed one neither makes an alternative nor adds
        // to the single chance.
        Alternative& into = alternative();
        into.singleItems.push_back({chance, std::move(item)});
        addChance(into.singleChance, chance);
    }
    if (made) {
        alternatives.push_back(std::move(made));
    }
    return true;
}

const DoodadBrush::Alternative* DoodadBrush::alternativeOf(int variation) const
{
    if (alternatives.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(alternatives.size());
    // Brings negative variations into range too: with 3 alternatives, 4 gives index 1, and -1
    // gives (-1 + 3) % 3 = 2.
    return alternatives[static_cast<size_t>(((variation % count) + count) % count)].get();
}

int32_t DoodadBrush::getAlternativeChance(int variation) const
{
    const Alternative* alternative = alternativeOf(variation);
    if (!alternative) {
        return 0;
    }
    int32_t total = alternative->singleChance;
    addChance(total, alternative->compositeChance);
    return total;
}

int32_t DoodadBrush::getCompositeChance(int variation) const
{
    const Alternative* alternative = alternativeOf(variation);
    return alternative ? alternative->compositeChance : 0;
}

bool DoodadBrush::hasSingleItems(int variation) const
{
    const Alternative* alternative = alternativeOf(variation);
    return alternative && alternative->singleChance > 0;
}

bool DoodadBrush::hasComposites(int variation) const
{
    return getCompositeChance(variation) > 0;
}

const std::vector<DoodadBrush::CompositeTile>& DoodadBrush::pickComposite(int variation) const
{
    const Alternative* alternative = alternativeOf(variation);
    if (!alternative) {
        return noTiles();
    }
    // The first composite whose running total reaches the roll wins. With totals 10 and 40, a roll
    // of 10 takes the first and 11 the second. The returned list belongs to the brush, so callers
    // must clone its items and not hold it across a change of the alternatives.
    const int n = randomBetween(1, alternative->compositeChance);
    for (const Composite& composite : alternative->composites) {
        if (composite.cumulativeChance >= n) {
            return composite.tiles;
        }
    }
    return noTiles();
}

bool DoodadBrush::isEmptyAt(int variation) const
{
    if (hasSingleItems(variation) || hasComposites(variation)) {
        return false;
    }
    // With thickness 0 the answer is false even when the alternative has nothing to place, and the
    // preview goes on.
    return thickness > 0;
}

bool DoodadBrush::ownsItem(const Item& item) const
{
    if (doodadBrushOf(item) == this) {
        return true;
    }
    const uint16_t id = item.getId();
    // The role link names one brush per id, so this search is what recognises an item whose role
    // another brush has taken over.
    for (const auto& alternative : alternatives) {
        for (const SingleItem& single : alternative->singleItems) {
            if (single.item->getId() == id) {
                return true;
            }
        }
        for (const Composite& composite : alternative->composites) {
            for (const CompositeTile& tile : composite.tiles) {
                if (std::any_of(tile.items.begin(), tile.items.end(),
                                [id](const auto& part) { return part->getId() == id; })) {
                    return true;
                }
            }
        }
    }
    return false;
}

void DoodadBrush::draw(BaseMap&, Tile& tile, const DrawArguments& arguments)
{
    const Alternative* alternative = alternativeOf(arguments.variation);
    if (!alternative) {
        return;
    }
    // Each entry passed over lowers the roll by its chance. With chances 10 and 30, a roll of 25
    // misses the first, becomes 15 and takes the second. The item is cloned because the brush
    // keeps its own as the pattern for later draws.
    int n = randomBetween(1, alternative->singleChance);
    for (const SingleItem& single : alternative->singleItems) {
        if (n <= single.chance) {
            tile.addItem(single.item->clone());
            break;
        }
        n -= single.chance;
    }
    // Independent of the pick above: the mark is cleared even when the alternative has no single
    // items.
    if (removeOptionalBorder) {
        tile.clearOptionalBorderMark();
    }
}

void DoodadBrush::erase(BaseMap&, Tile& tile)
{
    const bool leaveUnique = settings().getBoolean(SettingId::ERASER_LEAVE_UNIQUE);
    // The test asks for a link to some doodad brush, not to this one. With the setting on, items
    // that have an attribute map stay.
    tile.deleteItemsWhere([leaveUnique](const Item& item) {
        return doodadBrushOf(item) != nullptr && !(leaveUnique && item.hasAttributeMap());
    });
    if (tile.ground && doodadBrushOf(*tile.ground)) {
        tile.ground.reset();
    }
}
